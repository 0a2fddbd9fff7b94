#pragma once

// Full names of the states, provinces and territories of the United States, Canada and
// Australia, and of a few countries, from their abbreviations.

#include <string>

namespace UtliMiscNonUtf8 {

// `abbreviation` is in comparison form (upper case, periods turned into blanks, blanks
// collapsed and trimmed: "N.B." arrives as "N B"). Gives the full name and, in
// `abbreviatedForm`, the form cataloguing practice writes ("Ala."); the input unchanged
// and an empty `abbreviatedForm` when it is no key. "QUE" gives Quebec with its acute
// accent, in UTF-8 (combining mark after the e) or, with `utf8` clear, in MARC-8 (the
// combining mark before it), and leaves `abbreviatedForm` empty.
std::string ExpandPlaceAbbreviation(const std::string& abbreviation, std::string& abbreviatedForm,
                                    bool utf8);

// The number of keys in the table ("QUE" not counted) and of places they name.
size_t PlaceAbbreviationKeyCount();
size_t PlaceAbbreviationPlaceCount();

// What a qualifier row of a geographic heading gives (see FindPlaceQualifier).
enum class PlaceQualifierKind {
    Ordinary,            // the expansion replaces the qualifier
    DistrictOfColumbia,  // no qualifier level: the heading stands whole
    Australian,          // the state's name, or "Australia" by the cataloguing practice
    Quebec,              // the province's name with its accent, in the text's encoding
};

struct PlaceQualifierRow {
    const char* key;
    const char* expansion;
    PlaceQualifierKind kind;
};

// The row of a qualifier in comparison form ("N S W"), with its expansion in the text's
// encoding (`utf8`); null when it is no key. Keys are exact.
const PlaceQualifierRow* FindPlaceQualifier(const std::string& matchingForm, std::string& expansion, bool utf8);

// The abbreviated form of a place name in comparison form ("NEW SOUTH WALES" is none);
// false when there is none, or when the name is only shortened (Congo) and
// `onlyReturnAbbreviations` is set.
bool AbbreviatePlace(const std::string& matchingForm, bool onlyReturnAbbreviations, std::string& result,
                     bool utf8);

// The MARC country code of the country that a code of the MARC Code List for Countries
// names a part of: a state of the United States ("nyu" gives "xxu"), a province or
// territory of Canada ("onc", "xxc"), a state or territory of Australia ("qea", "at") or
// a constituent country of the United Kingdom ("enk", "xxk"); the list gives these three
// letters ending in u, c, a or k. "" for any other code, a country's own among them.
std::string CountryCodeOfJurisdiction(const std::string& code);

size_t PlaceQualifierKeyCount();
size_t PlaceNameAbbreviationCount();

}  // namespace UtliMiscNonUtf8
