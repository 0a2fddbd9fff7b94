#pragma once

// Text helpers shared by the 670 date parser's readers.

#include <string>

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace Parser670Text {

// The comparison form: NormString with scheme "V", trimmed.
inline std::string Norm(Utf8MarcRecordClass& record, const std::string& text) {
    return record.NormString(text, true, "V");
}

// Is the character at 1-based `position` one of `set`? A position past the end is an
// empty character, which belongs to every set.
inline bool CharIn(const std::string& text, long position, const std::string& set) {
    if (position < 1 || position > static_cast<long>(text.size())) return true;
    return set.find(text[static_cast<size_t>(position - 1)]) != std::string::npos;
}

inline bool Holds(const std::string& text, const std::string& find) { return text.find(find) != std::string::npos; }
inline bool HoldsNoCase(const std::string& text, const std::string& find) { return InStrNoCase(text, find) > 0; }
inline bool HoldsDigit(const std::string& text) {
    for (char c : text)
        if (IsDigit(c)) return true;
    return false;
}

// First and last blank-separated words, taken off the text.
inline std::string TakeFirstWord(std::string& text) {
    std::string word;
    UtliMiscNonUtf8::SplitAtFirst(text, word, " ");
    return word;
}
inline std::string TakeLastWord(std::string& text) {
    std::string word;
    UtliMiscNonUtf8::SplitAtLast(text, word, " ");
    return word;
}
// The piece of `text` from 0-based `at` up to the next `delimiter` (the rest when there is
// none), `at` moved past that delimiter (to the end when there is none): a walk over
// the pieces without copying what is left after each one.
inline std::string NextPiece(const std::string& text, size_t& at, const char* delimiter) {
    const size_t found = text.find(delimiter, at);
    std::string piece = text.substr(at, found == std::string::npos ? std::string::npos : found - at);
    at = found == std::string::npos ? text.size() : found + std::char_traits<char>::length(delimiter);
    return piece;
}

inline std::string FirstWord(std::string text) { return TakeFirstWord(text); }
inline std::string LastWord(std::string text) { return TakeLastWord(text); }

inline std::string Pad2(long number) { return LeftPadNumber(number, 2, "0"); }

inline long Len(const std::string& text) { return static_cast<long>(text.size()); }

// Whether a "d." that follows `textBefore` is the second half of a doctorate ("Ph. D.",
// "Ph. d.", "PH. D.", "Ph.d."): the comparison form before it is the word "PH" alone or
// ends in it. Such a "d." never introduces a death date.
inline bool FollowsDoctorate(Utf8MarcRecordClass& record, const std::string& textBefore) {
    return EndsWith(" " + Norm(record, textBefore), " PH");
}

}  // namespace Parser670Text
