#pragma once

// The 370 places of the 678 note: countries, birth and death place, residences and other
// places, each as a sentence writes it (TermInProse: "Springfield, Ill.").

#include <string>

class Utf8MarcRecordClass;

namespace Generate678FromAuthority1 {

// Fills the five texts (passed empty) from every 370. `dropCountryQualifier` cuts a
// residence's or other place's final qualifier that only repeats a listed country.
void PlacePhrases370(Utf8MarcRecordClass& record, std::string& countries, std::string& birthPlace,
                     std::string& deathPlace, std::string& residences, std::string& otherPlaces,
                     bool dropCountryQualifier, const std::string& tense, const std::string& headingTag);

// An old abbreviation of a state, province or country, in matching form ("N Y"), to its
// name; any other text unchanged. The note's own table, apart from the record's.
std::string ExpandPlaceAbbreviation(const std::string& normalized);

}  // namespace Generate678FromAuthority1
