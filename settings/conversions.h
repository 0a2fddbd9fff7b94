#pragma once

// Conversions between stored setting texts and option values.

#include <cstdint>
#include <string>

#include "record/text/text_helpers.h"

namespace SettingsText {

// ASCII upper case (UpperAscii of the record library's text helpers).
inline std::string Upper(const std::string& text) { return UpperAscii(text); }

// True when the text, trimmed and upper-cased, is TRUE, YES, Y, T, 1 or -1.
bool IsTruthWord(const std::string& text);

// The ordinary text-to-Boolean conversion: "True"/"False" in any letter case, or a
// number (0 false, any other true). `ok` is false when the text is neither; the result
// is then `fallback`.
bool TextToBool(const std::string& text, bool fallback, bool* ok = nullptr);

// The number at the start of the text (LeadingDecimal of the record library's text
// helpers), rounded to the nearest integer and kept within 32 bits.
long LeadingInteger32(const std::string& text);
// Rounded and kept within 16 bits; `ok` false when the number does not fit.
int LeadingInteger16(const std::string& text, int fallback, bool* ok = nullptr);

// "True" or "False".
const char* BoolText(bool value);

// The record library's 1-based cuts.
using ::Mid;

}  // namespace SettingsText
