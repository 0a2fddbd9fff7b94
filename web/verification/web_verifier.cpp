#include "web/verification/web_verifier.h"

namespace WebVerification {
void Reset(Utf8MarcRecordClass& /*scratchRecord*/) {}
void SetConfigurationFilePath(const std::string& /*folder*/) {}
bool Field024AssignOne(Utf8MarcRecordClass& /*record*/) { return false; }
}  // namespace WebVerification
