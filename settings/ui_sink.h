#pragma once

// The widget side of the option set: what setters and loaders change in windows. The
// main window implements it (and passes the options dialog's part on); until one is
// installed every call does nothing. Every member is pure: a window that forgets one
// does not compile.

#include <string>
#include <vector>

#include "settings/main_window_lists.h"

class OptionUiSink {
public:
    virtual ~OptionUiSink() = default;
    // The "Locked" check box of the "Assist" tab, set to the opposite value and then
    // to the value so that its click handling runs with the value.
    virtual void SetAssistTabLocked(bool value) = 0;
    // The options dialog's "Default work area" option button (0 "046 (Date)",
    // 1 "371 (Address)").
    virtual void SelectAssistRadioButton(int index) = 0;
    // The label font of every loaded window.
    virtual void ApplyCaptionFontSize(int size) = 0;
    // The three items of the Edit, Batch menu.
    virtual void EnableBatchMenu(bool enabled) = 0;
    // The subfield $2 combo box of the "Choices" tab.
    virtual void FillSubfield2List(const std::vector<std::string>& terms, int selected) = 0;
    // The Romanize submenu, rebuilt from the languages to display.
    virtual void RebuildRomanizeMenu(const std::string& languages) = 0;
    // Which language list the "Choices" tab shows (true: ISO 639-3).
    virtual void ShowIso639LanguageList(bool iso639) = 0;
    // The two record panes of the main window emptied.
    virtual void ClearRecordPanes() = 0;
    // The pick lists of the main window, filled and with their selections.
    virtual void ShowMainWindowLists(const MainWindowLists& lists) = 0;
};

// The installed sink (never null: a do-nothing sink when none is installed).
OptionUiSink& OptionUi();
// Installs a sink; nullptr restores the do-nothing one. The caller keeps ownership.
void SetOptionUiSink(OptionUiSink* sink);
