#pragma once

#include <functional>
#include <string>

// The ligature and the double tilde span two base characters. MARC writes each as two
// half marks (U+FE20 after the first base and U+FE21 after the second; U+FE22 and
// U+FE23); Unicode also has one double-width mark written after the first base (U+0361,
// U+0360). This converts UTF-8 text to one form or the other.

// With `useDoubleWidth` half pairs within a subfield are joined into the double-width
// mark; otherwise every double-width mark is split into a half pair, the right half
// placed after the next base character (skipping the nonspacing marks, which
// `isNonspacingMark` recognises by a character's octets). Texts shorter than 5 octets,
// and marks with no partner or no base before a subfield delimiter or the end, stay.
std::string AdjustDoubleHalfDiacriticsText(
    const std::string& text, bool useDoubleWidth,
    const std::function<bool(const std::string& character)>& isNonspacingMark);

// The octets that can begin one of the marks above: a text without either comes back from
// AdjustDoubleHalfDiacriticsText as it is.
inline constexpr unsigned char kDoubleHalfMarkLeads[2] = {0xCD, 0xEF};
