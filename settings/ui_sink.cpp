#include "settings/ui_sink.h"

#include "platform/service_slots.h"

namespace {
struct UiSinkState {
    OptionUiSink none;
    OptionUiSink* installed = nullptr;
};
UiSinkState& State() {
    static UiSinkState state;
    return state;
}
}  // namespace

OptionUiSink& OptionUi() {
    UiSinkState& s = State();
    return s.installed ? *s.installed : s.none;
}

void SetOptionUiSink(OptionUiSink* sink) {
    NoteServiceSlot("SetOptionUiSink", sink != nullptr);
    State().installed = sink;
}
