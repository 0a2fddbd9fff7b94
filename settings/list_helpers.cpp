/*
 * Carries choices from dialogs into the shared state, a pop-up list and the record, and works out
 * what the Assist panel shows. The longest path adds stored "My fields" texts: each is cut into
 * tag, indicators and field text, expanded by a function installed beforehand, added to the record
 * and then compared with the other fields of its tag. The panel function touches no control; it
 * returns a layout in which unset members mean no change.
 */
#include "settings/list_helpers.h"

#include <algorithm>

#include "platform/events.h"
#include "platform/service_slots.h"
#include "record/text/text_helpers.h"
#include "record/model/utf8_marc_record.h"
#include "settings/my_texts.h"
#include "settings/conversions.h"
#include "settings/pellworth_state.h"

namespace PellmoreCodeModuleX {

void NoOperation(int, const std::string&, const std::string&) {}

std::string MarkEdgeBlanks(const std::string& text) {
    std::string t = text;
    if (!t.empty() && t.front() == ' ') t.front() = '#';
    if (!t.empty() && t.back() == ' ') t.back() = '#';
    return t;
}

std::string DelimiterToBar(const std::string& fieldText) {
    return ReplaceAll(AddSpacesAroundDelimiters(fieldText), std::string(1, kDelimiter), "|");
}

void CollectRdaAppendixLetters(bool i, bool j, bool k, bool l, bool m) {
    std::string letters;
    if (i) letters += 'I';
    if (j) letters += 'J';
    if (k) letters += 'K';
    if (l) letters += 'L';
    if (m) letters += 'M';
    PellworthState().RdaAppendixesSelected = letters;
}

void CopyChoicesToSubfieldIPopup(const ChoiceList& relationships, ChoiceList& popup) {
    if (relationships.Entries.empty()) return;
    popup.Entries = relationships.Entries;
    // The old index belonged to the replaced entries, so the selection is cleared.
    popup.Selected = -1;
}

namespace {
std::function<std::string(const std::string&)>& Expander() {
    static std::function<std::string(const std::string&)> expander;
    return expander;
}
}  // namespace

void SetMyTextsPlaceholderExpander(std::function<std::string(const std::string&)> expander) {
    NoteServiceSlot("SetMyTextsPlaceholderExpander", static_cast<bool>(expander));
    Expander() = std::move(expander);
}

void AddSelectedMyTexts(Utf8MarcRecordClass& record, const std::vector<int>& highlightedRows) {
    // A copy, so the row count and the reference to the entry hold even if the shared list changes
    // while YieldToEvents runs.
    const std::vector<MyTextEntry> entries = MyTexts().Entries;
    const int lines = static_cast<int>(entries.size());
    for (int line = 0; line < lines; ++line) {
        if (std::find(highlightedRows.begin(), highlightedRows.end(), line) == highlightedRows.end()) continue;
        const MyTextEntry& e = entries[line];
        if (e.EditBeforeAdd) continue;
        // Positions count from 1: "670##$aTitle" gives tag "670", indicators "##" turned into two
        // blanks, and text "$aTitle".
        std::string tag = SettingsText::Mid(e.Text, 1, 3);
        std::string indicators = ReplaceAll(SettingsText::Mid(e.Text, 4, 2), "#", " ");
        // Delimiters first, so that an expanded "{dollar}" stays a real "$".
        std::string text = ReplaceAll(SettingsText::Mid(e.Text, 6), "$", record.MarcDelimiter());
        if (Expander()) text = Expander()(text);
        record.FldAdd(tag, indicators, text, false);
        const std::string added = record.FldNormNaco();
        // The search below moves the record's current field, so the place of the new field is kept
        // to skip it there and to return to it.
        const int position = record.FldPointer();
        record.FldMoveTop();
        while (record.FldFindNext(tag, "")) {
            YieldToEvents();
            if (record.FldPointer() == position) continue;
            if (record.FldNormNaco() == added) {
                // The search stands on the other, equal field here. Without going back first, that
                // one would be deleted instead of the new one.
                record.SetFldPointer(position);
                record.FldDelete();
                break;
            }
        }
    }
}

}  // namespace PellmoreCodeModuleX

namespace PellworthClassCode {

std::optional<AssistPanelLayout> SetAssistPanelMode(int mode, bool countryListEmpty,
                                                    bool birthCalculatedSelected, bool yearTextEmpty) {
    AssistPanelLayout l;
    if (mode == 1) {
        l.FillCountryLists = countryListEmpty;
        for (auto& f : l.DateFramesVisible) f = false;
        l.Button0Caption = "Add 371";
        l.Button0Enabled = true;
        l.ScanButtonVisible = false;
        l.AddressFrameVisible = true;
        l.MoveAddressFrameOntoDateFrame = true;
        return l;
    }
    if (mode != 0) return std::nullopt;
    l.AddressFrameVisible = false;
    l.DateFramesVisible[0] = true;
    bool calculated = birthCalculatedSelected;
    // Frame 4 takes the place of frames 1 to 3, the check boxes and button 0; the two groups are
    // never shown together.
    l.DateFramesVisible[4] = calculated;
    for (int f = 1; f <= 3; ++f) l.DateFramesVisible[f] = !calculated;
    l.CheckBoxesVisible = !calculated;
    l.Button0Visible = !calculated;
    l.Button0Caption = "Add date";
    l.ScanButtonVisible = true;
    l.Button0Enabled = !yearTextEmpty;
    l.Button0Default = !yearTextEmpty;
    return l;
}

}  // namespace PellworthClassCode
