#include "record/text/place_names.h"

#include <set>
#include <unordered_map>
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

const std::unordered_map<std::string, const PlaceEntry*>& PlaceIndex() {
    static const std::unordered_map<std::string, const PlaceEntry*> index = [] {
        std::unordered_map<std::string, const PlaceEntry*> map;
        for (const PlaceEntry& entry : kPlaces) map.emplace(entry.key, &entry);
        return map;
    }();
    return index;
}

}  // namespace

std::string ExpandPlaceAbbreviation(const std::string& abbreviation, std::string& abbreviatedForm,
                                    bool utf8) {
    abbreviatedForm.clear();
    if (abbreviation == "QUE") {
        // U+0301 follows its letter in UTF-8; MARC-8's combining acute (0xE2) precedes it.
        return utf8 ? std::string("Que\xCC\x81" "bec") : std::string("Qu\xE2" "ebec");
    }
    const auto& index = PlaceIndex();
    auto it = index.find(abbreviation);
    if (it == index.end()) return abbreviation;
    abbreviatedForm = it->second->abbreviatedForm;
    return it->second->fullName;
}

size_t PlaceAbbreviationKeyCount() { return PlaceIndex().size(); }

size_t PlaceAbbreviationPlaceCount() {
    std::set<std::pair<std::string, std::string>> places;
    for (const PlaceEntry& entry : kPlaces) places.emplace(entry.fullName, entry.abbreviatedForm);
    return places.size();
}

}  // namespace UtliMiscNonUtf8
