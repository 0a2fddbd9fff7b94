/*
 * Keeps the pointer to the program's installed services and, while it is null, hands callers a
 * do-nothing object instead, so they need no null check.
 */
#include "session/editing/editing_services.h"

#include "platform/service_slots.h"

namespace {

// Without the program: no page is read and no field has identifying subfields.
class NoEditingServices : public EditingServiceHooks {
public:
    int MoveUrlFrom670(const std::string&, std::string&, Utf8MarcRecordClass&) override { return 0; }
    std::string IdentifyingSubfields(const std::string&, Utf8MarcRecordClass&) override { return ""; }
};

EditingServiceHooks*& Installed() {
    static EditingServiceHooks* hooks = nullptr;
    return hooks;
}

}  // namespace

EditingServiceHooks& EditingServices() {
    static NoEditingServices none;
    return Installed() ? *Installed() : none;
}

void SetEditingServices(EditingServiceHooks* hooks) {
    NoteServiceSlot("SetEditingServices", hooks != nullptr);
    // Nothing here deletes the old or the new object, so clear the slot before destroying an
    // installed one.
    Installed() = hooks;
}
