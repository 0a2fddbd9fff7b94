#pragma once

// The web verifier as the record operations call it: reset for a session, the
// configuration folder, and the 024 identifier enrichment. The verifier joins later;
// until then these change nothing.

#include <string>

class Utf8MarcRecordClass;

namespace WebVerification {

void Reset(Utf8MarcRecordClass& scratchRecord);
void SetConfigurationFilePath(const std::string& folder);
// Completes the 024 fields of the record from the web; false when nothing was added.
bool Field024AssignOne(Utf8MarcRecordClass& record);

}  // namespace WebVerification
