#pragma once

// Text helpers shared by the 670 date parser's readers.

#include <algorithm>
#include <string>
#include <vector>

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

// Where each character of `text` starts, as the comparison form walks it: from the start,
// each character as long as its first octet says.
inline std::vector<size_t> CharacterStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t at = 0; at < text.size(); at += static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(text[at]))))
        starts.push_back(at);
    if (starts.empty()) starts.push_back(0);
    return starts;
}

// The comparison form of the first `end` octets of `text`, or of as much of their end as
// holds the last `words` words of that form whole: readers that look at the words
// before a position take them so, and not the whole text before it, once for each
// position. A piece that begins where a character of the text begins is walked
// character for character as the whole is; in MARC-8 the form of a piece may depend on
// the escapes before it, so there it is always the whole.
inline std::string FormBefore(Utf8MarcRecordClass& record, const std::string& text, const std::vector<size_t>& starts,
                              size_t end, int words) {
    if (record.Utf8Mode()) {
        for (size_t reach = 64; reach < end; reach *= 4) {
            const size_t from = *(std::upper_bound(starts.begin(), starts.end(), end - reach) - 1);
            if (from == 0) break;
            std::string form = Norm(record, text.substr(from, end - from));
            if (std::count(form.begin(), form.end(), ' ') >= words) return form;
        }
    }
    return Norm(record, text.substr(0, end));
}

// The comparison form of `text` from 0-based `from` on, or of as much of its beginning
// as holds the first `words` words of that form whole (the piece ends where a character
// ends, as the whole is walked from `from`).
inline std::string FormFrom(Utf8MarcRecordClass& record, const std::string& text, size_t from, int words) {
    if (from >= text.size()) return Norm(record, std::string());
    if (record.Utf8Mode()) {
        size_t cut = from;
        for (size_t reach = 64;; reach *= 4) {
            while (cut < text.size() && cut - from < reach)
                cut += static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(text[cut])));
            if (cut >= text.size()) break;
            std::string form = Norm(record, text.substr(from, cut - from));
            if (std::count(form.begin(), form.end(), ' ') >= words) return form;
        }
    }
    return Norm(record, text.substr(from));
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
