#include "platform/service_slots.h"

#include <unordered_map>

namespace {

std::unordered_map<std::string, bool>& Slots() {
    static std::unordered_map<std::string, bool> slots;
    return slots;
}

}  // namespace

void NoteServiceSlot(const std::string& slot, bool holdsService) { Slots()[slot] = holdsService; }

bool ServiceSlotHolds(const std::string& slot) {
    const auto it = Slots().find(slot);
    return it != Slots().end() && it->second;
}
