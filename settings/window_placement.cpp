/*
 * Turns window placements, list selections and control fonts into stored text or plain values and
 * back. A placement is stored as "" (none), "2" (maximized) or four numbers in the order top,
 * left, height, width; FormatWindowState writes that form and ParseDialogWindowState reads it.
 * When read from the store, a placement also passes OnSomeScreen, which swaps one with an
 * out-of-range measure for the default. The main window's placement is then raised to its minimum
 * measures as well.
 */
#include "settings/window_placement.h"

#include <cmath>
#include <cstdio>

#include "settings/conversions.h"
#include "settings/pellworth_state.h"
#include "settings/saved_settings.h"
#include "settings/settings_store.h"

namespace {
// Splits at every single blank, so two blanks in a row give an empty word between them and later
// words move up one index: "10  20" gives "10", "" and "20".
std::vector<std::string> Words(const std::string& value) {
    std::vector<std::string> words;
    size_t pos = 0;
    // The <= lets a value that ends in a blank yield its empty last word; after the final word pos
    // is size + 1 and the loop ends.
    while (pos <= value.size()) {
        size_t blank = value.find(' ', pos);
        if (blank == std::string::npos) blank = value.size();
        words.push_back(value.substr(pos, blank - pos));
        pos = blank + 1;
    }
    return words;
}

long WordNumber(const std::vector<std::string>& words, size_t index) {
    // A value with fewer than four words is accepted, its missing measures read as 0.
    if (index >= words.size()) return 0;
    return SettingsText::LeadingInteger32(words[index]);
}

std::string Measure(double value) {
    char text[64];
    // Whole numbers are written digit by digit because %g keeps six significant digits: 1234567
    // would come out as 1.23457e+06.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%g", value);
    }
    return text;
}
}  // namespace

// Only a Placed result is adjusted. For "-120 300 0 0" the top becomes 0, the left stays 300, and
// height and width rise to the main window's minimums.
WindowPlacement ParseMainWindowState(const std::string& value) {
    WindowPlacement p = ParseDialogWindowState(value);
    if (p.State != WindowPlacementState::Placed) return p;
    if (p.Top < 0) p.Top = 0;
    if (p.Left < 0) p.Left = 0;
    if (p.Height < kMainWindowMinHeight) p.Height = kMainWindowMinHeight;
    if (p.Width < kMainWindowMinWidth) p.Width = kMainWindowMinWidth;
    return p;
}

WindowPlacement ParseDialogWindowState(const std::string& value) {
    WindowPlacement p;
    if (value.empty()) return p;
    // Only the exact text "2" means maximized; any other text that is not empty is read as
    // numbers.
    if (value == "2") {
        p.State = WindowPlacementState::Maximized;
        return p;
    }
    p.State = WindowPlacementState::Placed;
    std::vector<std::string> words = Words(value);
    p.Top = WordNumber(words, 0);
    p.Left = WordNumber(words, 1);
    p.Height = WordNumber(words, 2);
    p.Width = WordNumber(words, 3);
    return p;
}

std::string FormatWindowState(WindowShowState state, double top, double left, double height,
                              double width) {
    switch (state) {
        case WindowShowState::Maximized: return "2";
        // Saving a minimized window stores "", which reads back as no placement, so its
        // coordinates are not kept.
        case WindowShowState::Minimized: return "";
        case WindowShowState::Normal: break;
    }
    return Measure(top) + " " + Measure(left) + " " + Measure(height) + " " + Measure(width);
}

// Rows 0 and 3 give " 0 3 ", and no rows give a single blank.
std::string MyTextsSelectionText(const std::vector<int>& selectedRows) {
    std::string text = " ";
    for (int row : selectedRows) text += std::to_string(row) + " ";
    return text;
}

// The rows come back ascending and without repeats, whatever order the text has. Stored rows at or
// beyond count are dropped, and row 0 stands in when none is left; a list without rows gets no
// highlight.
std::vector<int> MyTextsRowsToHighlight(const std::string& selection, int count) {
    std::vector<int> rows;
    if (count <= 0) return rows;
    if (!selection.empty()) {
        // The blanks on both sides make the search match whole numbers: with " 12 " stored, row 1
        // is looked up as " 1 " and not found.
        std::string framed = " " + selection + " ";
        for (int j = 0; j < count; ++j) {
            if (framed.find(" " + std::to_string(j) + " ") != std::string::npos) rows.push_back(j);
        }
    }
    if (rows.empty()) rows.push_back(0);
    return rows;
}

ControlFont LabelFontFor(ControlKind kind, int size) {
    ControlFont f;
    // A size below 2 leaves the font as constructed, as does a kind not listed below.
    if (size < 2) return f;
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::ComboBox:
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
        case ControlKind::CommandButton:
        case ControlKind::ListBox:
            f.Change = true;
            f.Name = size < 8 ? "Small Fonts" : "MS Sans Serif";
            f.Size = size;
            break;
        default: break;
    }
    return f;
}

// Unlike LabelFontFor, combo and list boxes go with the text boxes here and take textSize. No font
// name is chosen, and neither size is checked.
ControlFont FontSizeFor(ControlKind kind, int labelSize, int textSize) {
    ControlFont f;
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::CommandButton:
            f.Change = true;
            f.Size = labelSize;
            break;
        case ControlKind::TextBox:
        case ControlKind::ComboBox:
        case ControlKind::ListBox:
            f.Change = true;
            f.Size = textSize;
            break;
        default: break;
    }
    return f;
}

long ListHeightAfterFontSizes(const std::string& controlName) {
    if (controlName == "lstErrors") return 1035;
    if (controlName == "lstMyTexts") return 4545;
    return 0;
}

namespace {

// A stored position or size no screen can show (a value written by hand, or by a desktop
// long gone) is not applied: the window takes its default placement, and the setting is
// named as an unranged number is.
WindowPlacement OnSomeScreen(const WindowPlacement& stored, const char* key) {
    if (stored.State != WindowPlacementState::Placed) return stored;
    const struct {
        long value, low, high;
    } measures[] = {{stored.Top, kWindowPositionLowest, kWindowPositionHighest},
                    {stored.Left, kWindowPositionLowest, kWindowPositionHighest},
                    {stored.Height, 0, kWindowSizeHighest},
                    {stored.Width, 0, kWindowSizeHighest}};
    for (const auto& m : measures) {
        // Both limits are allowed values. The first measure outside them ends the check, so one
        // message names one measure even if several are out of range.
        if (m.value >= m.low && m.value <= m.high) continue;
        NoteOutOfRangeSetting("General", key, m.value,
                              "outside " + std::to_string(m.low) + " to " + std::to_string(m.high) + " twips",
                              "the window's default placement");
        // Must follow the note above, since it shows what has been noted so far.
        TellWrongTypedSettings();
        return WindowPlacement{};
    }
    return stored;
}

}  // namespace

WindowPlacement MainWindowState_Read() {
    const std::string stored = PellworthClassCode::GetSettingValue(kSettingsApplication, "General", kWindowStateMain);
    // The range check runs on the numbers as stored, before ParseMainWindowState raises them;
    // otherwise a top far below the limit would turn into 0 and never be reported. An empty
    // setting ends here too.
    if (OnSomeScreen(ParseDialogWindowState(stored), kWindowStateMain).State == WindowPlacementState::Unknown)
        return WindowPlacement{};
    return ParseMainWindowState(stored);
}

void Preview_SaveMainWindowState(const std::vector<int>& selectedMyTextsRows, WindowShowState state,
                                 double top, double left, double height, double width) {
    // Set before Preview_SaveSettings, so that the call finds the new selection in the shared
    // state. The placement is written separately afterwards.
    PellworthState().MyTextsSelected = MyTextsSelectionText(selectedMyTextsRows);
    Preview_SaveSettings(true, "");
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", kWindowStateMain,
                                         FormatWindowState(state, top, left, height, width));
}

WindowPlacement Preview_RestoreWindowState(const std::string& key) {
    return OnSomeScreen(ParseDialogWindowState(PellworthClassCode::GetSettingValue(kSettingsApplication, "General", key)),
                        key.c_str());
}

void Preview_SaveWindowState(const std::string& key, bool visible, WindowShowState state,
                             double top, double left, double height, double width) {
    // A hidden window leaves its stored placement as it was.
    if (!visible) return;
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", key,
                                         FormatWindowState(state, top, left, height, width));
}
