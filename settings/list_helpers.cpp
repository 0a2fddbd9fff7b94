#include "settings/list_helpers.h"

#include "record/text_helpers.h"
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
    return SettingsText::ReplaceAll(AddSpacesAroundDelimiters(fieldText), std::string(1, kMarcDelimiter), "|");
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
    popup.Selected = -1;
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
