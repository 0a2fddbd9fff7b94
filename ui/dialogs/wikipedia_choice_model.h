#pragma once

// The Wikimedia review panel (frmWikipediaChoice) without its window: which tab is up,
// the highlighted lines of each tab and how the boxes show them, the eight buttons'
// captions and states, and what each button does to the line lists of Wikimedia().
// No Qt here.

#include <set>
#include <string>

class WikipediaChoiceModel {
public:
    // The buttons, by their index in the panel.
    enum Command { kMove = 0, kDelete = 1, kMake4xx = 2, kOk = 3, kCancel = 4, kHelp = 5, kKeep = 6, kMake024 = 7 };
    static constexpr int kCommandCount = 8;
    struct Button {
        std::string Caption;
        bool Visible = true;
        bool Enabled = true;
    };
    // What the window does after a button.
    enum class After { Stay, Close, OpenHelp };

    static const char* Caption() { return "Wikimedia aliases, descriptions, labels and identifiers"; }
    static const char* TabCaption(int tab);
    static const char* HelpAnchor() { return "#wikimediaelaboratehandling"; }

    // As the digestion shows the panel: the result "CANCEL", the removed identifiers
    // emptied, "Make 4XX" enabled, "Make 024" hidden, the alias tab up. The lines a tab's
    // selection names (the default identifier sources) start highlighted.
    void Open();

    int CurrentTab() const { return tab_; }
    void SelectTab(int tab);

    // A click on display line `line` of a tab's box: line 0 is the empty paragraph
    // before the first line, line k shows the tab's line k. The line's highlight turns
    // over and the tab's selection follows the highlighted lines.
    void Click(int tab, int line);
    bool Highlighted(int tab, int line) const { return highlighted_[Checked(tab)].count(line) > 0; }
    bool AnyHighlighted(int tab) const { return !highlighted_[Checked(tab)].empty(); }

    const Button& ButtonState(int index) const { return buttons_[index]; }

    // The tab's last rendering (the hidden label) and the box: that rendering with the
    // highlighted lines in bold.
    const std::string& OriginalRtf(int tab) const;
    std::string ShownRtf(int tab) const;

    // A button pressed on the current tab; a hidden or disabled one does nothing.
    After Press(int index);
    // "OK" or "CANCEL".
    const std::string& Result() const { return result_; }

private:
    static int Checked(int tab) { return tab < 0 ? 0 : tab > 2 ? 2 : tab; }
    void ShowButtonsOfTab();
    void EnableMarkingButton(int tab);
    void Rerendered(int tab);
    void WriteSelection(int tab);

    int tab_ = 0;
    std::set<int> highlighted_[3];
    Button buttons_[kCommandCount];
    std::string result_ = "CANCEL";
};
