/*
 * Turns text from tables into lists, words, padded numbers and length limits, and edits marker
 * strings in place. The list readers look up one key at a time through the INI service, with
 * "NONE" as the default, so an absent key and a stored "NONE" look the same. Nothing is kept
 * between calls.
 */
#include "validation/table_text.h"

#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

std::vector<std::string> SectionLines(const std::string& section) {
    std::vector<std::string> out;
    std::string rest = section, head;
    while (!rest.empty()) {
        // The loop ends only when this call has left `rest` empty.
        UtliMiscNonUtf8::SplitAtFirst(rest, head, "\t");
        out.push_back(head);
    }
    return out;
}

std::string TwoDigits(long n) {
    const std::string s = "0" + std::to_string(n);
    // 7 gives "07"; 12 gives "012", cut to "12"; 123 gives "23".
    return s.substr(s.size() - 2);
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        // Trailing blanks end here, so no empty word is added.
        if (i >= text.size()) break;
        const size_t end = text.find(' ', i);
        out.push_back(text.substr(i, end == std::string::npos ? std::string::npos : end - i));
        i = end == std::string::npos ? text.size() : end;
    }
    return out;
}

void MarkCode(std::string& values, const std::string& code, char marker) {
    size_t at = values.find(code);
    if (at == std::string::npos) {
        // The added "*" holds the place the marker overwrites: "*a*" with code "b" and marker "X"
        // becomes "*a*b*", then "*a*bX".
        values += code + "*";
        at = values.size() - code.size() - 1;
    }
    const size_t m = at + code.size();
    if (m < values.size()) values[m] = marker;
}

void ReadFixedFieldLengths(const std::string& supFile, const std::string& key, int16_t& min, int16_t& max) {
    const std::string value = Ini::ReadIniValue(supFile, "FixedFieldLengths", key, "NONE", 10);
    if (value == "NONE") {
        min = max = 0;
        return;
    }
    const size_t comma = value.find(',');
    min = static_cast<int16_t>(LeadingSignedNumber(value.substr(0, comma)));
    // "5,10" gives 5 and 10; "8" gives 8 for both.
    max = comma == std::string::npos ? min : static_cast<int16_t>(LeadingSignedNumber(value.substr(comma + 1)));
}

long StoredCount(const std::string& file, const std::string& section) {
    const long n = LeadingSignedNumber(Ini::ReadIniValue(file, section, "MaxCodes", "0", 10));
    return n > 32767 ? 32767 : n;
}

namespace {

std::vector<std::string> CountedFrom(const std::string& file, const std::string& section, long first) {
    std::vector<std::string> values;
    const long n = StoredCount(file, section);
    // A count of 3 reads keys 1 to 3 from 1, or 0 to 2 from 0; a negative count reads none.
    for (long k = first; k < n + first; ++k) {
        std::string value = Ini::ReadIniValue(file, section, std::to_string(k), "NONE", 80);
        // Skipped keys leave no gap, so an index here may not match its key number.
        if (value != "NONE") values.push_back(std::move(value));
    }
    return values;
}

}  // namespace

std::vector<std::string> NumberedListValues(const std::string& file, const std::string& section) {
    std::vector<std::string> values;
    for (long k = 0; k <= 32767; ++k) {
        std::string value = Ini::ReadIniValue(file, section, std::to_string(k), "NONE", 80);
        // Stopping at the first gap keeps each value's index equal to its key.
        if (value == "NONE") break;
        values.push_back(std::move(value));
    }
    return values;
}

std::vector<std::string> CountedListValues(const std::string& file, const std::string& section) {
    return CountedFrom(file, section, 1);
}

std::vector<std::string> CountedListValuesFromZero(const std::string& file, const std::string& section) {
    return CountedFrom(file, section, 0);
}
