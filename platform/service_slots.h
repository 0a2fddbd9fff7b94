#pragma once

// A service slot is a place where a library keeps a service that a higher library puts in
// (a callback, an interface object): the inversion that lets a lower library reach up.
// The program's services are all installed in one place, the composition root
// (ui/startup/program_services.cpp). Each slot's setter reports here what it now holds,
// so that the wiring can be checked as a whole.

#include <string>

// Called by a slot's setter with its own name and whether it now holds a service (an
// empty function or nullptr holds none).
void NoteServiceSlot(const std::string& slot, bool holdsService);
// True when the slot's last setting put a service in; false for a slot never set.
bool ServiceSlotHolds(const std::string& slot);

// A setter's body for a slot that keeps an interface object: puts the object (nullptr:
// none) in and notes it.
template <typename Object>
void FillServiceSlot(const std::string& slot, Object*& place, Object* object) {
    NoteServiceSlot(slot, object != nullptr);
    place = object;
}
