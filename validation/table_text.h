#pragma once

// Small readers shared by the validator's table loaders.

#include <cstdint>
#include <string>
#include <vector>

// The record kinds most tag-table entries apply to.
inline constexpr const char* kCommonKinds = "BDFMPSU";

// The lines of a section as the INI service returns it (lines joined by tabs).
std::vector<std::string> SectionLines(const std::string& section);

// A number as two digits ("05"): the last two of "0" followed by the number.
std::string TwoDigits(long n);

// Blank-separated words; runs of blanks count as one.
std::vector<std::string> Words(const std::string& text);

// Marks the code in a fixed-field code list ("*" then each code and its marker): appends
// code + "*" when the code is absent, then sets the marker after its first occurrence.
void MarkCode(std::string& values, const std::string& code, char marker);

// The [FixedFieldLengths] value of `key` in the supplementary file: "min,max" or one
// number for both; both 0 when the key is absent.
void ReadFixedFieldLengths(const std::string& supFile, const std::string& key, int16_t& min, int16_t& max);

// Lists of the older table layout, read key by key through the INI service (at most 79
// characters of a value count):
// - the count stored under "MaxCodes" (0 when absent; the lists are indexed by 16-bit
//   numbers, so a larger count is cut at 32,767);
long StoredCount(const std::string& file, const std::string& section);
// - the keys "0", "1", ... up to the first that is absent or "NONE";
std::vector<std::string> NumberedListValues(const std::string& file, const std::string& section);
// - the keys "1" to the count stored under "MaxCodes", absent and "NONE" keys passed over;
std::vector<std::string> CountedListValues(const std::string& file, const std::string& section);
// - the keys "0" to the count under "MaxCodes" less one, absent and "NONE" keys passed over.
std::vector<std::string> CountedListValuesFromZero(const std::string& file, const std::string& section);
