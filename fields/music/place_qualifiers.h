#pragma once

// The qualifier form of a larger place, as authorized place headings write it:
// "Illinois" becomes "Ill.", "Quebec (Province)" "Quebec".

#include <string>

class Utf8MarcRecordClass;

namespace Music650To382 {

// The qualifier form of the full name of a US state, a Canadian province or territory
// or one of a few other places; any other text comes back exactly as passed. The record
// only supplies the normalization.
std::string AbbreviateStateName(const std::string& place, Utf8MarcRecordClass& record);

// Shortens a place name that ends in a region word ("Ohio River Valley" gives "Ohio
// River", "Boston Metropolitan Area (Mass.)" "Boston (Mass.)"): the position (from 1)
// at which the word was found, or 0 with shortened empty.
int StripPlaceQualifierWords(const std::string& text, std::string& shortened);

}  // namespace Music650To382
