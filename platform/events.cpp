#include "platform/events.h"

#include <utility>

#include "platform/service_slots.h"

namespace {
struct EventsState {
    std::function<void()> hook;
    std::function<void()> refused;
    int busyDepth = 0;
};

EventsState& State() {
    static EventsState state;
    return state;
}
}  // namespace

void YieldToEvents() {
    auto& hook = State().hook;
    if (hook) hook();
}

void SetYieldToEventsHook(std::function<void()> hook) {
    NoteServiceSlot("SetYieldToEventsHook", static_cast<bool>(hook));
    State().hook = std::move(hook);
}

BusyScope::BusyScope() { ++State().busyDepth; }
BusyScope::~BusyScope() { --State().busyDepth; }

bool IsBusy() { return State().busyDepth > 0; }
int BusyDepth() { return State().busyDepth; }

CommandOutcome TryRunCommand(const std::function<void()>& command) {
    if (IsBusy()) {
        if (State().refused) State().refused();
        return CommandOutcome::Refused;
    }
    if (command) command();
    return CommandOutcome::Ran;
}

void SetRefusedCommandHook(std::function<void()> hook) {
    NoteServiceSlot("SetRefusedCommandHook", static_cast<bool>(hook));
    State().refused = std::move(hook);
}
