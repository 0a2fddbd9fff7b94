#include "platform/events.h"

#include <utility>

namespace {
struct EventsState {
    std::function<void()> hook;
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

void SetYieldToEventsHook(std::function<void()> hook) { State().hook = std::move(hook); }
