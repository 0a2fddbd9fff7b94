#include "settings/ui_sink.h"

#include "platform/service_slots.h"

namespace {
struct UiSinkState {
    OptionUiSink none;
    OptionUiSink* installed = nullptr;
};
UiSinkState& Sink() {
    static UiSinkState state;
    return state;
}
}  // namespace

OptionUiSink& OptionUi() {
    UiSinkState& s = Sink();
    return s.installed ? *s.installed : s.none;
}

void SetOptionUiSink(OptionUiSink* sink) {
    NoteServiceSlot("SetOptionUiSink", sink != nullptr);
    Sink().installed = sink;
}
