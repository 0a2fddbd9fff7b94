#pragma once

// Small text helpers the music converter's files share.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace Music650To382 {

inline bool IsDigit1To9(char c) { return c >= '1' && c <= '9'; }

// The comparison form (scheme "V"), trimmed.
inline std::string NormV(Utf8MarcRecordClass& record, const std::string& text) {
    return TrimBlanks(record.NormString(text, true, "V"));
}

inline bool IsOneOf(const std::string& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

// The position of find in text ignoring ASCII case, from `from`; npos when absent.
inline size_t FindNoCase(const std::string& text, const std::string& find, size_t from = 0) {
    if (find.empty()) return from <= text.size() ? from : std::string::npos;
    for (size_t i = from; i + find.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < find.size() && LowerAscii(text[i + k]) == LowerAscii(find[k])) ++k;
        if (k == find.size()) return i;
    }
    return std::string::npos;
}

inline bool ContainsNoCase(const std::string& text, const std::string& find) {
    return FindNoCase(text, find) != std::string::npos;
}

inline bool BeginsNoCase(const std::string& text, const std::string& find) {
    return text.size() >= find.size() && FindNoCase(text.substr(0, find.size()), find) == 0;
}

// Whether a song's accompaniment (the text after "with", its items parted by commas once
// "and" and "with" are commas) is one instrument: a voice with one instrument makes a song,
// not chamber music. An ensemble counts as more than one.
inline bool IsOneAccompanyingInstrument(Utf8MarcRecordClass& record, const std::string& accompaniment) {
    return accompaniment.find(',') == std::string::npos && !NormV(record, accompaniment).empty() &&
           !NormV(record, accompaniment).ends_with(" ENSEMBLE");
}

// A 382 text written with "|" for the delimiter, as the built-in tables hold them.
inline std::string Delimited(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '|') c = kDelimiter;
    return out;
}

// A text as a key of the converter's lists: blanks become "_".
inline std::string Underscored(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '_';
    return text;
}

// A field text with its delimiters shown as "$", as messages show it.
inline std::string Dollars(std::string text) {
    for (char& c : text)
        if (c == kDelimiter) c = '$';
    return text;
}

// An orchestra, band or ensemble, for counting: a comparison form.
inline bool IsEnsembleMediumName(const std::string& norm) {
    return norm == "ORCHESTRA" || norm == "STRING ORCHESTRA" || norm == "BAND" || norm.ends_with(" ENSEMBLE");
}

// The complete 382 text of a standard chamber or vocal group in comparison form
// ("STRING QUARTET", "PIANO TRIOS"), or "".
std::string StandardGroupText(const std::string& normalizedName);

// One subfield of a 382 text.
struct TextSubfield {
    char code = 0;
    std::string text;
};

// A 382 text taken apart: what stands before the first delimiter (an indicator prefix)
// and its subfields.
struct SplitText {
    std::string prefix;
    std::vector<TextSubfield> subfields;
};

inline SplitText SplitSubfields(const std::string& text) {
    SplitText out;
    size_t p = text.find(kDelimiter);
    out.prefix = text.substr(0, p);
    while (p != std::string::npos) {
        const size_t next = text.find(kDelimiter, p + 1);
        TextSubfield sf;
        if (p + 1 < text.size() && p + 1 != next) sf.code = text[p + 1];
        const size_t start = std::min(p + 2, next == std::string::npos ? text.size() : next);
        sf.text = text.substr(start, next == std::string::npos ? std::string::npos : next - start);
        out.subfields.push_back(std::move(sf));
        p = next;
    }
    return out;
}

inline std::string JoinSubfields(const SplitText& split) {
    std::string out = split.prefix;
    for (const TextSubfield& sf : split.subfields) {
        out += kDelimiter;
        if (sf.code != 0) out += sf.code;
        out += sf.text;
    }
    return out;
}

}  // namespace Music650To382
