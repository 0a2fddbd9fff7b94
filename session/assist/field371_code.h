#pragma once

// The country and jurisdiction lists of the Assist tab's 371 address frame, read from
// "Country.cfg" in the configuration folder: the country list and the lists of the
// states of the United States, the provinces and territories of Canada, the states and
// territories of Australia and the constituent countries of the United Kingdom. Entry 0
// of every list is "Use box at right".

#include <string>
#include <vector>

namespace Field371Code {

struct CountryEntry {
    std::string DisplayName;     // as the file writes it
    std::string DecomposedName;  // written into the field
    std::string ComparisonName;  // local matching form ("UNITED STATES")
    std::string Code;
    std::string SortKey;
};

using CountryList = std::vector<CountryEntry>;

enum ListIndex { kCountries = 0, kUnitedStates, kCanada, kAustralia, kUnitedKingdom, kListCount };

// One combo box of the frame.
class ComboBoxView {
public:
    virtual ~ComboBoxView() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const std::string& text) = 0;
    virtual int ItemCount() const = 0;
    // -1 for none.
    virtual void SetListIndex(int index) = 0;
};

// The five lists as last loaded (each at least entry 0).
const CountryList& List(ListIndex which);

// Rebuilds the five lists from "Country.cfg" in `configurationFolder` and sorts them.
// A file that cannot be read leaves what was read before it, unsorted.
void LoadCountryTable(const std::string& configurationFolder);

// Sorts entries 0 to `last` by sort key, equal keys keeping their order.
void SortCountryList(CountryList& list, int last);

// Clears the box, adds the display names of entries 0 to `last` and selects item 0.
void FillCountryCombo(const CountryList& list, int last, ComboBoxView& box);

// Loads the lists and fills the five boxes (country list first, then the United States,
// Canada, Australia and United Kingdom lists, each at its first jurisdiction). On the
// first call of the run the default country (the comparison name `defaultCountry`, ""
// for none) is selected in the country box.
void FillCountryCombos(const std::string& configurationFolder, const std::string& defaultCountry,
                       ComboBoxView* const boxes[kListCount]);

// Forgets that the default country was applied (for tests).
void ResetFillState();

}  // namespace Field371Code
