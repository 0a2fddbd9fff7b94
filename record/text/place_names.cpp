// Hand-kept tables, no generator: the program's own place abbreviations, qualifiers and
// full names; no public data file holds them.
#include "record/text/place_names.h"

#include <set>
#include <unordered_map>
#include <iterator>
#include <utility>

namespace UtliMiscNonUtf8 {
namespace {

struct PlaceEntry {
    const char* key;
    const char* fullName;
    const char* abbreviatedForm;
};

// Keys are exact: spaced and unspaced initials are separate keys, and only those listed.
const PlaceEntry kPlaces[] = {
    {"ALA", "Alabama", "Ala."},
    {"ALTA", "Alberta", "Alta."},
    {"ARIZ", "Arizona", "Ariz."},
    {"ARK", "Arkansas", "Ark."},
    {"A C T", "Australian Capital Territory", "A.C.T."},
    {"ACT", "Australian Capital Territory", "A.C.T."},
    {"B C", "British Columbia", "B.C."},
    {"BC", "British Columbia", "B.C."},
    {"CAL", "California", "Calif."},
    {"CALIF", "California", "Calif."},
    {"COLO", "Colorado", "Colo."},
    {"CONN", "Connecticut", "Conn."},
    {"DEL", "Delaware", "Del."},
    {"D C", "District of Columbia", "D.C."},
    {"DC", "District of Columbia", "D.C."},
    {"D F", "Distrito Federal (Mexico)", "D.F."},
    {"FLA", "Florida", "Fla."},
    {"GA", "Georgia", "Ga."},
    {"IDAHO", "Idaho", "Idaho"},
    {"ILL", "Illinois", "Ill."},
    {"IND", "Indiana", "Ind."},
    {"IOWA", "Iowa", "Iowa"},
    {"KAN", "Kansas", "Kan."},
    {"KY", "Kentucky", "Ky."},
    {"LA", "Louisiana", "La."},
    {"ME", "Maine", "Me."},
    {"MAN", "Manitoba", "Man."},
    {"MD", "Maryland", "Md."},
    {"MASS", "Massachusetts", "Mass."},
    {"MICH", "Michigan", "Mich."},
    {"MINN", "Minnesota", "Minn."},
    {"MISS", "Mississippi", "Miss."},
    {"MO", "Missouri", "Mo."},
    {"MONT", "Montana", "Mont."},
    {"NEB", "Nebraska", "Neb."},
    {"NEV", "Nevada", "Nev."},
    {"N B", "New Brunswick", "N.B."},
    {"N H", "New Hampshire", "N.H."},
    {"NH", "New Hampshire", "N.H."},
    {"N J", "New Jersey", "N.J."},
    {"NJ", "New Jersey", "N.J."},
    {"N M", "New Mexico", "N.M."},
    {"NM", "New Mexico", "N.M."},
    {"N S W", "New South Wales", "N.S.W."},
    {"NSW", "New South Wales", "N.S.W."},
    {"N Y", "New York", "N.Y."},
    {"NY", "New York", "N.Y."},
    {"N Z", "New Zealand", "N.Z."},
    {"NZ", "New Zealand", "N.Z."},
    {"NFLD", "Newfoundland", "Nfld."},
    {"N L", "Newfoundland and Labrador", "N.L."},
    {"NL", "Newfoundland and Labrador", "N.L."},
    {"N C", "North Carolina", "N.C."},
    {"NC", "North Carolina", "N.C."},
    {"N D", "North Dakota", "N.D."},
    {"ND", "North Dakota", "N.D."},
    {"N T", "Northern Territory", "N.T."},
    {"N W T", "Northwest Territories", "N.W.T."},
    {"N S", "Nova Scotia", "N.S."},
    {"NS", "Nova Scotia", "N.S."},
    {"OHIO", "Ohio", "Ohio"},
    {"OK", "Oklahoma", "Okla."},
    {"OKLA", "Oklahoma", "Okla."},
    {"ONT", "Ontario", "Ont."},
    {"OR", "Oregon", "Or."},
    {"ORE", "Oregon", "Or."},
    {"PA", "Pennsylvania", "Pa."},
    {"PENN", "Pennsylvania", "Pa."},
    {"P E I", "Prince Edward Island", "P.E.I."},
    {"PEI", "Prince Edward Island", "P.E.I."},
    {"P R", "Puerto Rico", "P.R."},
    {"PR", "Puerto Rico", "P.R."},
    {"QLD", "Queensland", "Qld."},
    {"R I", "Rhode Island", "R.I."},
    {"RI", "Rhode Island", "R.I."},
    {"RUSSIA", "Russia (Federation)", "Russia"},
    {"R S F S R", "Russian S.F.S.R.", "R.S.F.S.R."},
    {"SASK", "Saskatchewan", "Sask."},
    {"S AUST", "South Australia", "S.Aust."},
    {"SAUST", "South Australia", "S.Aust."},
    {"S C", "South Carolina", "S.C."},
    {"SC", "South Carolina", "S.C."},
    {"S D", "South Dakota", "S.Dak."},
    {"SD", "South Dakota", "S.Dak."},
    {"U S S R", "Soviet Union", "U.S.S.R."},
    {"TAS", "Tasmania", "Tas."},
    {"TENN", "Tennessee", "Tenn."},
    {"TEX", "Texas", "Tex."},
    {"U K", "United Kingdom", "U.K."},
    {"U S", "United States", "U.S."},
    {"VT", "Vermont", "Vt."},
    {"VIC", "Victoria", "Vic."},
    {"V I", "Virgin Islands", "Virgin Islands"},
    {"VI", "Virgin Islands", "Virgin Islands"},
    {"VA", "Virginia", "Va."},
    {"WASH", "Washington", "Wash."},
    {"W VA", "West Virginia", "W. Va."},
    {"WVA", "West Virginia", "W. Va."},
    {"W A", "Western Australia", "W.A."},
    {"WA", "Western Australia", "W.A."},
    {"WIS", "Wisconsin", "Wis."},
    {"WISC", "Wisconsin", "Wisc."},
    {"WYO", "Wyoming", "Wyo."},
    {"YUKON", "Yukon Territory", "Yukon"},
};

// One index over a table of rows keyed by their `key` member: every place table here is
// looked up through it.
template <class Row, size_t N>
const Row* LookUp(const Row (&rows)[N], const std::string& key) {
    static const std::unordered_map<std::string, const Row*> index = [&rows] {
        std::unordered_map<std::string, const Row*> map;
        for (const Row& row : rows) map.emplace(row.key, &row);
        return map;
    }();
    auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
}

// Qualifiers of geographic headings and the names they stand for as the first level of an
// indirect subdivision. "QUE" is built from the Quebec of the table above.
const PlaceQualifierRow kQualifiers[] = {
    {"A C T", "Australian Capital Territory", PlaceQualifierKind::Australian},
    {"ACT", "Australian Capital Territory", PlaceQualifierKind::Australian},
    {"ALA", "Alabama", PlaceQualifierKind::Ordinary},
    {"ALTA", "Alberta", PlaceQualifierKind::Ordinary},
    {"ARIZ", "Arizona", PlaceQualifierKind::Ordinary},
    {"ARK", "Arkansas", PlaceQualifierKind::Ordinary},
    {"B C", "British Columbia", PlaceQualifierKind::Ordinary},
    {"BC", "British Columbia", PlaceQualifierKind::Ordinary},
    {"CAL", "California", PlaceQualifierKind::Ordinary},
    {"CALIF", "California", PlaceQualifierKind::Ordinary},
    {"COLO", "Colorado", PlaceQualifierKind::Ordinary},
    {"CONN", "Connecticut", PlaceQualifierKind::Ordinary},
    {"D C", "", PlaceQualifierKind::DistrictOfColumbia},
    {"DC", "", PlaceQualifierKind::DistrictOfColumbia},
    {"DEL", "Delaware", PlaceQualifierKind::Ordinary},
    {"FLA", "Florida", PlaceQualifierKind::Ordinary},
    {"GA", "Georgia", PlaceQualifierKind::Ordinary},
    {"ILL", "Illinois", PlaceQualifierKind::Ordinary},
    {"IND", "Indiana", PlaceQualifierKind::Ordinary},
    {"KAN", "Kansas", PlaceQualifierKind::Ordinary},
    {"KY", "Kentucky", PlaceQualifierKind::Ordinary},
    {"LA", "Louisiana", PlaceQualifierKind::Ordinary},
    {"LAB", "Newfoundland and Labrador", PlaceQualifierKind::Ordinary},
    {"ME", "Maine", PlaceQualifierKind::Ordinary},
    {"MAN", "Manitoba", PlaceQualifierKind::Ordinary},
    {"MD", "Maryland", PlaceQualifierKind::Ordinary},
    {"MASS", "Massachusetts", PlaceQualifierKind::Ordinary},
    {"MICH", "Michigan", PlaceQualifierKind::Ordinary},
    {"MINN", "Minnesota", PlaceQualifierKind::Ordinary},
    {"MISS", "Mississippi", PlaceQualifierKind::Ordinary},
    {"MO", "Missouri", PlaceQualifierKind::Ordinary},
    {"MONT", "Montana", PlaceQualifierKind::Ordinary},
    {"NEB", "Nebraska", PlaceQualifierKind::Ordinary},
    {"NEV", "Nevada", PlaceQualifierKind::Ordinary},
    {"N B", "New Brunswick", PlaceQualifierKind::Ordinary},
    {"NB", "New Brunswick", PlaceQualifierKind::Ordinary},
    {"N H", "New Hampshire", PlaceQualifierKind::Ordinary},
    {"NH", "New Hampshire", PlaceQualifierKind::Ordinary},
    {"N J", "New Jersey", PlaceQualifierKind::Ordinary},
    {"NJ", "New Jersey", PlaceQualifierKind::Ordinary},
    {"N L", "Newfoundland and Labrador", PlaceQualifierKind::Ordinary},
    {"NL", "Newfoundland and Labrador", PlaceQualifierKind::Ordinary},
    {"NFLD LAB", "Newfoundland and Labrador", PlaceQualifierKind::Ordinary},
    {"N M", "New Mexico", PlaceQualifierKind::Ordinary},
    {"NM", "New Mexico", PlaceQualifierKind::Ordinary},
    {"N Y", "New York (State)", PlaceQualifierKind::Ordinary},
    {"NY", "New York (State)", PlaceQualifierKind::Ordinary},
    {"NEW YORK STATE", "New York (State)", PlaceQualifierKind::Ordinary},
    {"N Z", "New Zealand", PlaceQualifierKind::Ordinary},
    {"NZ", "New Zealand", PlaceQualifierKind::Ordinary},
    {"NFLD", "Newfoundland", PlaceQualifierKind::Ordinary},
    {"N C", "North Carolina", PlaceQualifierKind::Ordinary},
    {"NC", "North Carolina", PlaceQualifierKind::Ordinary},
    {"N D", "North Dakota", PlaceQualifierKind::Ordinary},
    {"ND", "North Dakota", PlaceQualifierKind::Ordinary},
    {"N S", "Nova Scotia", PlaceQualifierKind::Ordinary},
    {"NS", "Nova Scotia", PlaceQualifierKind::Ordinary},
    {"N S W", "New South Wales", PlaceQualifierKind::Australian},
    {"NSW", "New South Wales", PlaceQualifierKind::Australian},
    {"N T", "Northern Territory", PlaceQualifierKind::Australian},
    {"N W T", "Northwest Territories", PlaceQualifierKind::Ordinary},
    {"NWT", "Northwest Territories", PlaceQualifierKind::Ordinary},
    {"NVT", "Nunavut", PlaceQualifierKind::Ordinary},
    {"OKLA", "Oklahoma", PlaceQualifierKind::Ordinary},
    {"ONT", "Ontario", PlaceQualifierKind::Ordinary},
    {"OR", "Oregon", PlaceQualifierKind::Ordinary},
    {"PA", "Pennsylvania", PlaceQualifierKind::Ordinary},
    {"P E I", "Prince Edward Island", PlaceQualifierKind::Ordinary},
    {"PEI", "Prince Edward Island", PlaceQualifierKind::Ordinary},
    {"P R", "Puerto Rico", PlaceQualifierKind::Ordinary},
    {"PR", "Puerto Rico", PlaceQualifierKind::Ordinary},
    {"QLD", "Queensland", PlaceQualifierKind::Australian},
    {"QUE", "", PlaceQualifierKind::Quebec},
    {"QUEBEC", "", PlaceQualifierKind::Quebec},
    {"R I", "Rhode Island", PlaceQualifierKind::Ordinary},
    {"RI", "Rhode Island", PlaceQualifierKind::Ordinary},
    {"RUSSIA", "Russia (Federation)", PlaceQualifierKind::Ordinary},
    {"S AUST", "South Australia", PlaceQualifierKind::Australian},
    {"SAUST", "South Australia", PlaceQualifierKind::Australian},
    {"SASK", "Saskatchewan", PlaceQualifierKind::Ordinary},
    {"S C", "South Carolina", PlaceQualifierKind::Ordinary},
    {"SC", "South Carolina", PlaceQualifierKind::Ordinary},
    {"S D", "South Dakota", PlaceQualifierKind::Ordinary},
    {"SD", "South Dakota", PlaceQualifierKind::Ordinary},
    {"T H", "Hawaii", PlaceQualifierKind::Ordinary},
    {"TAS", "Tasmania", PlaceQualifierKind::Australian},
    {"TENN", "Tennessee", PlaceQualifierKind::Ordinary},
    {"TEX", "Texas", PlaceQualifierKind::Ordinary},
    {"U S", "UNITED STATES", PlaceQualifierKind::Ordinary},
    {"VT", "Vermont", PlaceQualifierKind::Ordinary},
    {"V I", "Virgin Islands", PlaceQualifierKind::Ordinary},
    {"VI", "Virgin Islands", PlaceQualifierKind::Ordinary},
    {"VA", "Virginia", PlaceQualifierKind::Ordinary},
    {"VIC", "Victoria", PlaceQualifierKind::Australian},
    {"WASH", "Washington (State)", PlaceQualifierKind::Ordinary},
    {"W A", "Western Australia", PlaceQualifierKind::Australian},
    {"WA", "Western Australia", PlaceQualifierKind::Australian},
    {"W VA", "West Virginia", PlaceQualifierKind::Ordinary},
    {"WVA", "West Virginia", PlaceQualifierKind::Ordinary},
    {"WIS", "Wisconsin", PlaceQualifierKind::Ordinary},
    {"WYO", "Wyoming", PlaceQualifierKind::Ordinary},
    {"YUK", "Yukon", PlaceQualifierKind::Ordinary},
    {"YUKON", "Yukon", PlaceQualifierKind::Ordinary},
    {"YUKON TERRITORY", "Yukon", PlaceQualifierKind::Ordinary},
};

struct AbbreviationRow {
    const char* key;
    const char* result;
    bool onlyWhenNamesWanted;  // the Congo rows give the input back when only abbreviations are wanted
};

const AbbreviationRow kAbbreviations[] = {
    {"ALABAMA", "Ala.", false}, {"ALBERTA", "Alta.", false}, {"ARIZONA", "Ariz.", false},
    {"ARKANSAS", "Ark.", false}, {"BRITISH COLUMBIA", "B.C.", false}, {"CALIFORNIA", "Calif.", false},
    {"COLORADO", "Colo.", false}, {"CONGO BRAZZAVILLE", "Congo", true}, {"CONGO KINSHASA", "Congo", true},
    {"CONNECTICUT", "Conn.", false}, {"DELAWARE", "Del.", false}, {"FLORIDA", "Fla.", false},
    {"GEORGIA", "Ga.", false}, {"ILLINOIS", "Ill.", false}, {"INDIANA", "Ind.", false},
    {"KANSAS", "Kan.", false}, {"KENTUCKY", "Ky.", false}, {"KOREA NORTH", "Korea", false},
    {"KOREA SOUTH", "Korea", false}, {"LOUISIANA", "La.", false}, {"MAINE", "Me.", false},
    {"MANITOBA", "Man.", false}, {"MARYLAND", "Md.", false}, {"MASSACHUSETTS", "Mass.", false},
    {"MICHIGAN", "Mich.", false}, {"MINNESOTA", "Minn.", false}, {"MISSISSIPPI", "Miss.", false},
    {"MISSOURI", "Mo.", false}, {"MONTANA", "Mont.", false}, {"NEBRASKA", "Neb.", false},
    {"NEVADA", "Nev.", false}, {"NEW BRUNSWICK", "N.B.", false}, {"NEW HAMPSHIRE", "N.H.", false},
    {"NEW JERSEY", "N.J.", false}, {"NEW MEXICO", "N.M.", false}, {"NEW YORK", "N.Y.", false},
    {"NEW YORK STATE", "N.Y.", false}, {"NEW ZEALAND", "N.Z.", false}, {"NEWFOUNDLAND", "Nfld.", false},
    {"NORTH CAROLINA", "N.C.", false}, {"NORTH DAKOTA", "N.D.", false},
    {"NORTHWEST TERRITORIES", "N.W.T.", false}, {"NOVA SCOTIA", "N.S.", false}, {"OKLAHOMA", "Okla.", false},
    {"ONTARIO", "Ont.", false}, {"OREGON", "Or.", false}, {"PENNSYLVANIA", "Pa.", false},
    {"PRINCE EDWARD ISLAND", "P.E.I.", false}, {"PUERTO RICO", "P.R.", false},
    {"QUEBEC PROVINCE", "", false}, {"RHODE ISLAND", "R.I.", false}, {"RUSSIA FEDERATION", "Russia", false},
    {"RUSSIAN S F S R", "Russia", false}, {"SASKATCHEWAN", "Sask.", false}, {"SOUTH CAROLINA", "S.C.", false},
    {"SOUTH DAKOTA", "S.D.", false}, {"TENNESSEE", "Tenn.", false}, {"TEXAS", "Tex.", false},
    {"UNITED STATES", "U.S.", false}, {"VERMONT", "Vt.", false}, {"VIRGIN ISLANDS", "Virgin Islands", false},
    {"VIRGIN ISLANDS OF THE UNITED STATES", "Virgin Islands", false}, {"VIRGINIA", "Va.", false},
    {"WASHINGTON", "Wash.", false}, {"WASHINGTON STATE", "Wash.", false}, {"WEST VIRGINIA", "W. Va.", false},
    {"WISCONSIN", "Wis.", false}, {"WYOMING", "Wyo.", false}, {"YUKON TERRITORY", "Yukon", false},
};

std::string Quebec(bool utf8) {
    std::string unused;
    return ExpandPlaceAbbreviation("QUE", unused, utf8);
}

}  // namespace

std::string ExpandPlaceAbbreviation(const std::string& abbreviation, std::string& abbreviatedForm,
                                    bool utf8) {
    abbreviatedForm.clear();
    if (abbreviation == "QUE") {
        // U+0301 follows its letter in UTF-8; MARC-8's combining acute (0xE2) precedes it.
        return utf8 ? std::string("Que\xCC\x81" "bec") : std::string("Qu\xE2" "ebec");
    }
    const PlaceEntry* entry = LookUp(kPlaces, abbreviation);
    if (entry == nullptr) return abbreviation;
    abbreviatedForm = entry->abbreviatedForm;
    return entry->fullName;
}

size_t PlaceAbbreviationKeyCount() {
    std::set<std::string> keys;
    for (const PlaceEntry& entry : kPlaces) keys.insert(entry.key);
    return keys.size();
}

const PlaceQualifierRow* FindPlaceQualifier(const std::string& matchingForm, std::string& expansion, bool utf8) {
    const PlaceQualifierRow* row = LookUp(kQualifiers, matchingForm);
    if (row == nullptr) return nullptr;
    expansion = row->kind == PlaceQualifierKind::Quebec ? Quebec(utf8) + " (Province)" : std::string(row->expansion);
    return row;
}

bool AbbreviatePlace(const std::string& matchingForm, bool onlyReturnAbbreviations, std::string& result,
                     bool utf8) {
    const AbbreviationRow* row = LookUp(kAbbreviations, matchingForm);
    if (row == nullptr || (row->onlyWhenNamesWanted && onlyReturnAbbreviations)) return false;
    result = std::string(row->key) == "QUEBEC PROVINCE" ? Quebec(utf8) : std::string(row->result);
    return true;
}

std::string CountryCodeOfJurisdiction(const std::string& code) {
    if (code.size() != 3 || code.compare(0, 2, "xx") == 0) return {};
    switch (code[2]) {
        case 'u': return "xxu";
        case 'c': return "xxc";
        case 'a': return "at";
        case 'k': return "xxk";
        default: return {};
    }
}

size_t PlaceQualifierKeyCount() { return std::size(kQualifiers); }
size_t PlaceNameAbbreviationCount() { return std::size(kAbbreviations); }

size_t PlaceAbbreviationPlaceCount() {
    std::set<std::pair<std::string, std::string>> places;
    for (const PlaceEntry& entry : kPlaces) places.emplace(entry.fullName, entry.abbreviatedForm);
    return places.size();
}

}  // namespace UtliMiscNonUtf8
