#pragma once

// The web verifier as the record operations call it: reset for a session, the
// configuration folder, and the 024 identifier enrichment. The verifier's routines are
// put behind these by the program's composition root (InstallWebVerifier); a library
// tested without the verifier sees them change nothing.

#include <functional>
#include <string>

class Utf8MarcRecordClass;

namespace WebVerification {

void Reset(Utf8MarcRecordClass& scratchRecord);
void SetConfigurationFilePath(const std::string& folder);
// Completes the 024 fields of the record from the web; false when nothing was added.
bool Field024AssignOne(Utf8MarcRecordClass& record);

struct VerifierRoutines {
    std::function<void(Utf8MarcRecordClass&)> reset;
    std::function<void(const std::string&)> setConfigurationFilePath;
    std::function<bool(Utf8MarcRecordClass&)> field024AssignOne;
};
// Puts the verifier's routines behind the calls above (empty routines: nothing happens).
void InstallVerifierRoutines(VerifierRoutines routines);

}  // namespace WebVerification
