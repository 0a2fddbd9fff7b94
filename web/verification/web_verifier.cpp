/*
 * Forwards the three verifier calls to one process-wide set of function objects, empty until
 * InstallVerifierRoutines replaces it whole. Each call tests its own slot, so a partly filled set
 * still serves the calls it covers.
 */
#include "web/verification/web_verifier.h"

#include "platform/service_slots.h"

namespace WebVerification {
namespace {
VerifierRoutines& Routines() {
    static VerifierRoutines routines;
    return routines;
}
}  // namespace

void InstallVerifierRoutines(VerifierRoutines routines) {
    // The slots are tested here because the move below may empty them.
    NoteServiceSlot("InstallVerifierRoutines",
                    routines.reset && routines.setConfigurationFilePath && routines.field024AssignOne);
    Routines() = std::move(routines);
}

void Reset(Utf8MarcRecordClass& scratchRecord) {
    if (Routines().reset) Routines().reset(scratchRecord);
}
void SetConfigurationFilePath(const std::string& folder) {
    if (Routines().setConfigurationFilePath) Routines().setConfigurationFilePath(folder);
}
bool Field024AssignOne(Utf8MarcRecordClass& record) {
    return Routines().field024AssignOne ? Routines().field024AssignOne(record) : false;
}
}  // namespace WebVerification
