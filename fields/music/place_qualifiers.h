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

}  // namespace Music650To382
