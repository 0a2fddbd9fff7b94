// Hand-kept table, no generator (tools/gen_781_config.py reads it): postal codes,
// qualifier abbreviations and full names of states, provinces and territories.
#include "fields/geographic/place_name_abbreviations.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace PlaceNameAbbreviations {
namespace {

// The views point at string literals, which live as long as the program, so a row owns no memory
// and the table can be a compile-time constant.
struct Row {
    // The search key, unique in the table. One place may have several, as "US", "USA", "U.S." and
    // "U.S.A." do.
    std::string_view Code;
    // Equal to the full name where the table gives no shorter form, as for Ohio and Alaska, so a
    // caller cannot expect the two to differ.
    std::string_view Abbreviation;
    std::string_view FullName;
};

// Sorted by code, so the codes that share a first character stand together. "NT" is
// Australia's Northern Territory and "WA" Washington; Oregon is "Or." and West Virginia
// "W. Va.".
constexpr Row kRows[] = {
    {"AB", "Alta.", "Alberta"},
    {"ACT", "A.C.T.", "Australian Capital Territory"},
    {"AK", "Alaska", "Alaska"},
    {"AL", "Ala.", "Alabama"},
    {"AR", "Ark.", "Arkansas"},
    {"AZ", "Ariz.", "Arizona"},
    {"BC", "B.C.", "British Columbia"},
    {"CA", "Calif.", "California"},
    {"CO", "Colo.", "Colorado"},
    {"CT", "Conn.", "Connecticut"},
    {"DC", "D.C.", "District of Columbia"},
    {"DE", "Del.", "Delaware"},
    {"FL", "Fla.", "Florida"},
    {"GA", "Ga.", "Georgia"},
    {"HI", "Hawaii", "Hawaii"},
    {"IA", "Iowa", "Iowa"},
    {"ID", "Idaho", "Idaho"},
    {"IL", "Ill.", "Illinois"},
    {"IN", "Ind.", "Indiana"},
    {"KS", "Kan.", "Kansas"},
    {"KY", "Ky.", "Kentucky"},
    {"LA", "La.", "Louisiana"},
    {"MA", "Mass.", "Massachusetts"},
    {"MB", "Man.", "Manitoba"},
    {"MD", "Md.", "Maryland"},
    {"ME", "Me.", "Maine"},
    {"MI", "Mich.", "Michigan"},
    {"MN", "Minn.", "Minnesota"},
    {"MO", "Mo.", "Missouri"},
    {"MS", "Miss.", "Mississippi"},
    {"MT", "Mont.", "Montana"},
    {"NB", "N.B.", "New Brunswick"},
    {"NC", "N.C.", "North Carolina"},
    {"ND", "N.D.", "North Dakota"},
    {"NE", "Neb.", "Nebraska"},
    {"NH", "N.H.", "New Hampshire"},
    {"NJ", "N.J.", "New Jersey"},
    {"NL", "N.L.", "Newfoundland and Labrador"},
    {"NM", "N.M.", "New Mexico"},
    {"NS", "N.S.", "Nova Scotia"},
    {"NSW", "N.S.W.", "New South Wales"},
    {"NT", "N.T.", "Northern Territory"},
    {"NU", "Nvt.", "Nunavut"},
    {"NV", "Nev.", "Nevada"},
    {"NY", "N.Y.", "New York"},
    {"OH", "Ohio", "Ohio"},
    {"OK", "Okla.", "Oklahoma"},
    {"ON", "Ont.", "Ontario"},
    {"OR", "Or.", "Oregon"},
    {"PA", "Pa.", "Pennsylvania"},
    {"PE", "P.E.I.", "Prince Edward Island"},
    {"PR", "P.R.", "Puerto Rico"},
    {"QC", "Que.", "Quebec"},
    {"QLD", "Qld.", "Queensland"},
    {"RI", "R.I.", "Rhode Island"},
    {"SA", "S.A.", "South Australia"},
    {"SC", "S.C.", "South Carolina"},
    {"SD", "S.D.", "South Dakota"},
    {"SK", "Sask.", "Saskatchewan"},
    {"TAS", "Tas.", "Tasmania"},
    {"TN", "Tenn.", "Tennessee"},
    {"TX", "Tex.", "Texas"},
    {"U.S.", "U.S.", "United States"},
    {"U.S.A.", "U.S.", "United States"},
    {"US", "U.S.", "United States"},
    {"USA", "U.S.", "United States"},
    {"UT", "Utah", "Utah"},
    {"VA", "Va.", "Virginia"},
    {"VIC", "Vic.", "Victoria"},
    {"VT", "Vt.", "Vermont"},
    {"WA", "Wash.", "Washington"},
    {"WI", "Wis.", "Wisconsin"},
    {"WV", "W. Va.", "West Virginia"},
    {"WY", "Wyo.", "Wyoming"},
    {"YT", "Yuk.", "Yukon"},
};

}  // namespace

// The match is exact: "il" or "IL " finds nothing, so the caller has to bring the code into the
// table's spelling. On a miss both outputs keep their former contents; only the return value
// tells.
bool PlaceAbbreviation(const std::string& code, std::string& abbreviation, std::string& fullName) {
    // The binary search needs the rows in byte order of Code, and a row out of place could hide
    // itself or others. A period sorts before letters, so "U.S.A." stands before "US", and a
    // shorter code before a longer one it begins, as "NS" before "NSW".
    const auto found = std::lower_bound(std::begin(kRows), std::end(kRows), std::string_view(code),
                                        [](const Row& row, std::string_view key) { return row.Code < key; });
    // lower_bound gives the first row not below the key, which need not be equal: "XX" stops at
    // "YT". A key above all rows, such as "ZZ", gives the end, which must be ruled out before the
    // row is read.
    if (found == std::end(kRows) || found->Code != code) return false;
    abbreviation = std::string(found->Abbreviation);
    fullName = std::string(found->FullName);
    return true;
}

// Counts rows, not places, so the four codes of the United States count as four.
int PlaceAbbreviationCount() { return static_cast<int>(std::size(kRows)); }

}  // namespace PlaceNameAbbreviations
