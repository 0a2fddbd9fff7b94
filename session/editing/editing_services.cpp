#include "session/editing/editing_services.h"

namespace {
EditingServiceHooks*& Installed() {
    static EditingServiceHooks* hooks = nullptr;
    return hooks;
}
}  // namespace

EditingServiceHooks& EditingServices() {
    static EditingServiceHooks none;
    return Installed() ? *Installed() : none;
}

void SetEditingServices(EditingServiceHooks* hooks) { Installed() = hooks; }
