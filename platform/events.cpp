#include "platform/events.h"

#include <utility>

#include "platform/service_slots.h"

namespace {
struct EventsState {
    std::function<void()> hook;
    std::function<void()> refused;
    int busyDepth = 0;
    long yields = 0;
    ProgressHooks progress;
    int progressDepth = 0;
    bool progressShown = false;
    bool cancelRequested = false;
};

EventsState& State() {
    static EventsState state;
    return state;
}
}  // namespace

void YieldToEvents() {
    ++State().yields;
    auto& hook = State().hook;
    if (hook) hook();
}

long YieldCount() { return State().yields; }

bool YieldToEventsHooked() { return static_cast<bool>(State().hook); }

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

void SetProgressHooks(ProgressHooks hooks) {
    NoteServiceSlot("SetProgressHooks", static_cast<bool>(hooks.show));
    State().progress = std::move(hooks);
}

ProgressScope::ProgressScope() {
    if (State().progressDepth++ == 0) State().cancelRequested = false;
}

ProgressScope::~ProgressScope() {
    EventsState& state = State();
    if (--state.progressDepth > 0) return;
    state.cancelRequested = false;
    if (state.progressShown && state.progress.hide) state.progress.hide();
    state.progressShown = false;
}

void ProgressScope::Report(const std::string& text) {
    EventsState& state = State();
    state.progressShown = true;
    if (state.progress.show) state.progress.show(text);
}

void RequestCancel() {
    if (State().progressDepth > 0) State().cancelRequested = true;
}

bool CancelRequested() { return State().cancelRequested; }
