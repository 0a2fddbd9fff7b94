#include "session/assist/field371_code.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "platform/events.h"
#include "platform/files.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/place_names.h"
#include "settings/configuration_notices.h"

namespace Field371Code {
namespace {

struct ModuleState {
    std::array<CountryList, kListCount> Lists;
    bool DefaultApplied = false;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

CountryEntry UseBoxAtRight() { return CountryEntry{"Use box at right", "", "", "   ", "   "}; }

// -1 for a code that belongs in the country list.
int JurisdictionList(const std::string& code) {
    const std::string country = UtliMiscNonUtf8::CountryCodeOfJurisdiction(code);
    if (country == "xxu") return kUnitedStates;
    if (country == "xxc") return kCanada;
    if (country == "at") return kAustralia;
    if (country == "xxk") return kUnitedKingdom;
    return -1;
}

// The United States, Canada, the United Kingdom and Australia lead the country list.
std::string GroupPrefix(const std::string& code) {
    if (code == "xxu") return "A ";
    if (code == "xxc") return "B ";
    if (code == "xxk") return "C ";
    if (code == "xxa" || code == "at") return "D ";
    return "Z ";
}

}  // namespace

const CountryList& List(ListIndex which) { return State().Lists[which]; }

void SortCountryList(CountryList& list, int last) {
    if (last < 1 || list.empty()) return;
    const size_t end = std::min(list.size(), static_cast<size_t>(last) + 1);
    std::stable_sort(list.begin(), list.begin() + static_cast<long>(end),
                     [](const CountryEntry& a, const CountryEntry& b) { return a.SortKey < b.SortKey; });
}

void LoadCountryTable(const std::string& configurationFolder) {
    ModuleState& state = State();
    for (CountryList& list : state.Lists) list.assign(1, UseBoxAtRight());
    CheckCountryConfiguration(configurationFolder);
    std::string content;
    if (!ReadConfigurationText(configurationFolder, "Country.cfg", content,
                               "The lists of countries and states offer no names."))
        return;
    std::istringstream in(content);
    Utf8MarcRecordClass record;  // for the decomposition and the matching form
    bool inCountry = false;
    std::string line;
    while (std::getline(in, line)) {
        YieldToEvents();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inCountry = line.rfind("[Country]", 0) == 0;
            continue;
        }
        if (!inCountry || line.empty() || line[0] == '#' || line[0] == ';') continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        // Named when the file was checked.
        if (!CountryRowProblem(std::string_view(line).substr(0, equals), std::string_view(line).substr(equals + 1)).empty())
            continue;
        CountryEntry entry;
        entry.Code = line.substr(0, equals);
        entry.DisplayName = line.substr(equals + 1);
        if (!entry.DisplayName.empty() && entry.DisplayName[0] == '*') continue;
        bool changed = false;
        entry.DecomposedName = record.DecomposeUnicodeCharactersInString(entry.DisplayName, changed);
        entry.ComparisonName = record.NormString(entry.DecomposedName, true, "V");
        const int jurisdiction = JurisdictionList(entry.Code);
        if (jurisdiction >= 0) {
            entry.SortKey = entry.ComparisonName;
            state.Lists[static_cast<size_t>(jurisdiction)].push_back(entry);
        } else {
            entry.SortKey = GroupPrefix(entry.Code) + entry.ComparisonName;
            state.Lists[kCountries].push_back(entry);
        }
    }
    if (in.bad()) return;  // a failed read keeps what it read, in file order
    for (CountryList& list : state.Lists) SortCountryList(list, static_cast<int>(list.size()) - 1);
}

void FillCountryCombo(const CountryList& list, int last, ComboBoxView& box) {
    box.Clear();
    for (int k = 0; k <= last && k < static_cast<int>(list.size()); ++k) {
        YieldToEvents();
        box.AddItem(list[static_cast<size_t>(k)].DisplayName);
    }
    box.SetListIndex(box.ItemCount() > 0 ? 0 : -1);
}

void FillCountryCombos(const std::string& configurationFolder, const std::string& defaultCountry,
                       ComboBoxView* const boxes[kListCount]) {
    LoadCountryTable(configurationFolder);
    ModuleState& state = State();
    for (int which = 0; which < kListCount; ++which) {
        if (!boxes[which]) continue;
        const CountryList& list = state.Lists[static_cast<size_t>(which)];
        FillCountryCombo(list, static_cast<int>(list.size()) - 1, *boxes[which]);
        // Jurisdiction lists open at their first jurisdiction; one with none stays at entry 0.
        if (which != kCountries && boxes[which]->ItemCount() > 1) boxes[which]->SetListIndex(1);
    }
    if (state.DefaultApplied) return;
    state.DefaultApplied = true;
    if (defaultCountry.empty() || !boxes[kCountries]) return;
    const CountryList& countries = state.Lists[kCountries];
    for (size_t k = 1; k < countries.size(); ++k) {
        if (countries[k].ComparisonName != defaultCountry) continue;
        boxes[kCountries]->SetListIndex(static_cast<int>(k));
        break;
    }
}

void ResetFillState() { State().DefaultApplied = false; }

}  // namespace Field371Code
