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

}  // namespace UtliMiscNonUtf8
