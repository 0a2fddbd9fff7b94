#pragma once

// Small helpers that carry values between the options dialog, the option set and the
// lists of the main window and its dialogs.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/main_window_lists.h"

class Utf8MarcRecordClass;

namespace PellmoreCodeModuleX {

// Has no effect; the adder of extra RDA fields reports a 510 it did not add through it.
void NoOperation(int number, const std::string& label, const std::string& message);
// A blank as the first and as the last character becomes "#".
std::string MarkEdgeBlanks(const std::string& text);
// Blanks around the subfield codes, then every delimiter as "|".
std::string DelimiterToBar(const std::string& fieldText);
// Sets RdaAppendixesSelected from the five appendix boxes (I, J, K, L, M), without its
// setter: none ticked gives the empty text.
void CollectRdaAppendixLetters(bool i, bool j, bool k, bool l, bool m);
// Copies the 5XX $i list into the pop-up's list, only when it has entries.
void CopyChoicesToSubfieldIPopup(const ChoiceList& relationships, ChoiceList& popup);

// Adds the highlighted "My fields" entries (rows of the list, in list order) that do not
// ask to be edited first to the record; a field NACO-equal to one already there with
// the same tag is taken out again.
void AddSelectedMyTexts(Utf8MarcRecordClass& record, const std::vector<int>& highlightedRows);
// The placeholder expansion of the editing commands (identity until they install it).
void SetMyTextsPlaceholderExpander(std::function<std::string(const std::string&)> expander);

}  // namespace PellmoreCodeModuleX

// What the "Assist" tab shows for one of its two work areas. An empty optional leaves
// that control as it is.
struct AssistPanelLayout {
    bool FillCountryLists = false;
    std::optional<bool> DateFramesVisible[5];  // frames 0 to 4
    std::optional<bool> AddressFrameVisible;   // frame 6
    bool MoveAddressFrameOntoDateFrame = false;
    std::optional<bool> CheckBoxesVisible;     // the five of "Kind of date"
    std::optional<std::string> Button0Caption;
    std::optional<bool> Button0Visible;
    std::optional<bool> Button0Enabled;
    std::optional<bool> Button0Default;
    std::optional<bool> ScanButtonVisible;     // button 6
};

namespace PellworthClassCode {
// Mode 1 the 371 address work area, mode 0 the 046 date work area; any other mode
// changes nothing (no value).
std::optional<AssistPanelLayout> SetAssistPanelMode(int mode, bool countryListEmpty,
                                                    bool birthCalculatedSelected, bool yearTextEmpty);
}  // namespace PellworthClassCode
