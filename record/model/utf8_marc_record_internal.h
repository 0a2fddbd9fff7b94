#pragma once

// Small helpers shared by the record's own source files.

#include <string>
#include <string_view>

#include "record/model/record_store.h"
#include "record/text/text_helpers.h"

namespace marc_record_internal {

// The number spelt by the leading digits of `text` (blanks before them skipped); 0 for
// none. Never throws; stops before the value could overflow.
inline long LeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > 100000000L) break;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Tag tests without a library call: these run for every field of every record.
inline bool TagIs(const std::string& tag, const char (&wanted)[4]) {
    return tag.size() == 3 && tag[0] == wanted[0] && tag[1] == wanted[1] && tag[2] == wanted[2];
}
inline bool CodeIs(const std::string& code, char wanted) { return code.size() == 1 && code[0] == wanted; }
inline bool IsControlTag(const std::string& tag) { return IsControlFieldTag(tag); }

inline bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// `value` zero-padded, keeping only its last `digits` digits.
inline std::string LastDigits(long value, int digits) {
    std::string text = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
    return text.substr(text.size() - static_cast<size_t>(digits));
}

}  // namespace marc_record_internal
