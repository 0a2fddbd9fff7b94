/*
 * Turns clicks and button presses on three tabs into edits of the line lists shared through
 * Wikimedia(). Open sets the starting state and has to run before the other calls mean anything.
 * Click then turns line numbers on and off in the tab's set, and WriteSelection mirrors that set
 * as text into WikimediaSelection. Press hands the current tab to HandleWebResource1, after which
 * Rerendered drops the highlights of the tabs whose lines changed.
 */
#include "ui/dialogs/wikipedia_choice_model.h"

#include <sstream>

#include "record/text/text_helpers.h"
#include "sources/wikimedia/wikimedia_lines.h"
#include "ui/widgets/rtf_runs.h"

const char* WikipediaChoiceModel::TabCaption(int tab) {
    static const char* const captions[] = {"Aliases/Labels", "Descriptions", "Identifiers"};
    return captions[Checked(tab)];
}

void WikipediaChoiceModel::Open() {
    // The captions stand in the order of the Command enum, which indexes buttons_.
    static const char* const captions[kCommandCount] = {"Move to Descriptions", "Delete highlighted", "Make 4XX", "&OK",
                                                        "&Cancel", "?", "Keep highlighted", "Make 024"};
    for (int i = 0; i < kCommandCount; ++i) buttons_[i] = Button{captions[i], true, true};
    result_ = "CANCEL";
    WikimediaState& s = Wikimedia();
    s.RemovedIdentifiers.clear();
    for (int tab = 0; tab < 3; ++tab) {
        highlighted_[tab].clear();
        std::istringstream words(s.WikimediaSelection[tab]);
        std::string word;
        const int count = s.Tab(tab).Count;
        // Numbers outside the tab's lines are dropped, and WriteSelection below stores what is
        // left: "1 3" on a tab of two lines becomes "1".
        while (words >> word) {
            const long n = LeadingDigitsValue(word);
            if (n >= 1 && n <= count) highlighted_[tab].insert(static_cast<int>(n));
        }
        WriteSelection(tab);
    }
    tab_ = 0;
    ShowButtonsOfTab();
    // Must follow ShowButtonsOfTab, which has just disabled this button if the alias tab has no
    // highlight.
    buttons_[kMake4xx].Enabled = true;
}

void WikipediaChoiceModel::SelectTab(int tab) {
    tab_ = Checked(tab);
    ShowButtonsOfTab();
}

void WikipediaChoiceModel::ShowButtonsOfTab() {
    Button& move = buttons_[kMove];
    Button& make4xx = buttons_[kMake4xx];
    Button& make024 = buttons_[kMake024];
    if (tab_ == kIdentifierTab) {
        // The caption is left from the tab before, since the button cannot be pressed here.
        move.Enabled = false;
        make4xx.Enabled = make4xx.Visible = false;
        make024.Visible = true;
    } else {
        move.Enabled = true;
        move.Caption = tab_ == kAliasTab ? "Move to Descriptions" : "Move to Aliases";
        // The description tab marks lines with "Make 4XX" too (no marker shown), so it
        // shows that button, never "Make 024".
        make4xx.Visible = true;
        make024.Visible = make024.Enabled = false;
    }
    EnableMarkingButton(tab_);
}

// Aliases and descriptions share "Make 4XX", so its state belongs to whichever of the two tabs was
// passed last.
void WikipediaChoiceModel::EnableMarkingButton(int tab) {
    if (tab == kIdentifierTab) buttons_[kMake024].Enabled = AnyHighlighted(tab);
    else buttons_[kMake4xx].Enabled = AnyHighlighted(tab);
}

void WikipediaChoiceModel::Click(int tab, int line) {
    tab = Checked(tab);
    if (line == 0) {
        buttons_[kMake4xx].Enabled = false;
        return;
    }
    if (line < 0 || line > Wikimedia().Tab(tab).Count) return;  // the empty paragraph after the last line
    std::set<int>& lines = highlighted_[tab];
    // insert() reports false for a line already in the set, so a second click takes the highlight
    // away.
    if (!lines.insert(line).second) lines.erase(line);
    WriteSelection(tab);
    EnableMarkingButton(tab);
}

void WikipediaChoiceModel::WriteSelection(int tab) {
    std::string selection;
    // The set is ordered, so clicking 7, 2 and 5 writes "2 5 7".
    for (int line : highlighted_[tab]) selection += (selection.empty() ? "" : " ") + std::to_string(line);
    Wikimedia().WikimediaSelection[tab] = selection;
}

// A re-rendered box shows no highlight; its selection goes with it, so that a second
// command never acts on line numbers that now name other lines.
void WikipediaChoiceModel::Rerendered(int tab) {
    highlighted_[tab].clear();
    WriteSelection(tab);
    // A move also re-renders the target tab, whose empty selection must not decide the buttons of
    // the tab on screen.
    if (tab == tab_) EnableMarkingButton(tab);
}

const std::string& WikipediaChoiceModel::OriginalRtf(int tab) const { return Wikimedia().Tab(Checked(tab)).Rtf; }

std::string WikipediaChoiceModel::ShownRtf(int tab) const {
    tab = Checked(tab);
    if (highlighted_[tab].empty()) return OriginalRtf(tab);
    RtfDocument document = ReadRtf(OriginalRtf(tab));
    for (int line : highlighted_[tab]) {
        // Paragraph 0 is the empty one, so a line number serves as the index unchanged; a number
        // past the last paragraph is skipped.
        if (line >= static_cast<int>(document.Paragraphs.size())) continue;
        for (RtfRun& run : document.Paragraphs[static_cast<size_t>(line)].Runs) run.Bold = true;
    }
    return WriteRtf(document);
}

WikipediaChoiceModel::After WikipediaChoiceModel::Press(int index) {
    if (index < 0 || index >= kCommandCount) return After::Stay;
    const Button& button = buttons_[index];
    // Checked here as well as in the window, so a press from code obeys the same button states.
    if (!button.Visible || !button.Enabled) return After::Stay;
    const int tab = tab_;
    switch (index) {
        case kMove: {
            const int target = tab == kAliasTab ? kDescriptionTab : kAliasTab;
            // An alias moved to the descriptions loses its 4XX mark; a description keeps its.
            HandleWebResource1::MoveWikimediaLines(tab, target, tab == kAliasTab);
            // Both tabs changed: the source lost lines and the target gained them, so old numbers
            // hold in neither.
            Rerendered(tab);
            Rerendered(target);
            break;
        }
        case kDelete:
            HandleWebResource1::DeleteWikimediaLines(tab);
            Rerendered(tab);
            break;
        case kMake4xx:
        case kMake024:
            HandleWebResource1::ToggleIdentifierMarker(tab, HandleWebResource1::WikimediaTabMarker(tab));
            Rerendered(tab);
            break;
        case kKeep:
            HandleWebResource1::KeepHighlightedWikimediaLines(tab);
            Rerendered(tab);
            break;
        case kOk:
        case kCancel:
            // Only the result differs. Edits made by earlier buttons are already in the shared
            // lists, and Cancel does not take them back here.
            result_ = index == kOk ? "OK" : "CANCEL";
            return After::Close;
        case kHelp:
            return After::OpenHelp;
    }
    return After::Stay;
}
