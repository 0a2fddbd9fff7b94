#pragma once

// The abbreviation that follows a place name in a qualifier, and the full name, of a
// state, province or territory of the United States, Canada or Australia, from its postal
// code ("CA" gives "Calif." and "California"). This table keeps its own rows: the
// validator's and the 678 note's place tables differ from it by use.

#include <string>

namespace PlaceNameAbbreviations {

// True when `code` (exact, case-sensitive, untrimmed) is in the table; then both outputs
// are set. False leaves both as they were.
bool PlaceAbbreviation(const std::string& code, std::string& abbreviation, std::string& fullName);

// The number of codes the table holds (for its count test).
int PlaceAbbreviationCount();

}  // namespace PlaceNameAbbreviations
