#pragma once

// Unnumbered pagination in the RDA wording: bracketed page, leaf and column counts of a
// physical description whose abbreviations are already written out ("[8], 245 pages")
// become "8 unnumbered pages, 245 pages".

#include <string>

class Utf8MarcRecordClass;

// The text rewritten, or exactly as it was whenever it does not have the expected shape.
// The record supplies the comparison form of texts.
std::string SpellOutPagination(const std::string& text, Utf8MarcRecordClass& record);

// Blanks folded, " ," made ",", " 1 unnumbered leaves" made " 1 unnumbered leaf", trimmed.
std::string UnnumberedWording(const std::string& text);
