#pragma once

// A window side of the option set that shows nothing: test sinks derive from it and
// override what they watch. The interface itself has no bodies, so the main window
// cannot leave a member out.

#include "settings/ui_sink.h"

class SilentOptionUiSink : public OptionUiSink {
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
