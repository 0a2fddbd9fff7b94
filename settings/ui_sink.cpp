/*
 * Hands out the sink that receives the option set's window changes, falling back to one that
 * ignores them. Both live in one function-local static, built on first use.
 */
#include "settings/ui_sink.h"

#include "platform/service_slots.h"

namespace {
// No window yet: the values stay in the option set.
class NoOptionUi : public OptionUiSink {
public:
    void SetAssistTabLocked(bool) override {}
    void SelectAssistRadioButton(int) override {}
    void ApplyCaptionFontSize(int) override {}
    void EnableBatchMenu(bool) override {}
    void FillSubfield2List(const std::vector<std::string>&, int) override {}
    void RebuildRomanizeMenu(const std::string&) override {}
    void ShowIso639LanguageList(bool) override {}
    void ClearRecordPanes() override {}
    void ShowMainWindowLists(const MainWindowLists&) override {}
};

struct UiSinkState {
    NoOptionUi none;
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
    // Only the pointer is kept, so the sink must outlive its installation: install another or
    // nullptr before destroying it.
    Sink().installed = sink;
}
