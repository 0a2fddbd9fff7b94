/*
 * Keeps one shared set of option hooks and a list of named reset functions, both created on first
 * use, so registration does not depend on the order of static initialisation.
 */
#include "settings/reset_hooks.h"

#include <utility>
#include <vector>

#include "platform/service_slots.h"

namespace {
struct HookState {
    OptionSetHooks hooks;
    std::vector<std::pair<std::string, std::function<void()>>> resets;
};
HookState& State() {
    static HookState state;
    return state;
}
}  // namespace

OptionSetHooks& OptionHooks() { return State().hooks; }

void AddWorkingStateReset(const std::string& name, std::function<void()> reset) {
    NoteServiceSlot("AddWorkingStateReset " + name, static_cast<bool>(reset));
    for (auto& entry : State().resets) {
        if (entry.first == name) {
            // The entry keeps its place, so a replacement runs where the earlier function did.
            entry.second = std::move(reset);
            return;
        }
    }
    State().resets.emplace_back(name, std::move(reset));
}

void RunWorkingStateResets() {
    // Copy first: a reset may register another.
    auto resets = State().resets;
    for (auto& entry : resets) {
        if (entry.second) entry.second();
    }
}
