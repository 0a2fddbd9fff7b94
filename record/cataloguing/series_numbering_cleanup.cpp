// The rules that prepare a raw series numbering for its sort key (number signs, the
// volume letter, single-letter captions, a leading chapter caption) by putting the part
// marker where a caption stood, and the clean-up of a finished key against the heading.
// Positions are 1-based and count octets.

#include <utility>
#include <vector>

#include "record/cataloguing/series_numbering_steps.h"
#include "record/cataloguing/series_numbering_words.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

using namespace series_numbering;

namespace {

bool IsRomanLetter(char c) { return c != '\0' && std::string(kRomanNumeralLetters).find(c) != std::string::npos; }
bool AllRomanLetters(const std::string& word) {
    for (char c : word)
        if (!IsRomanLetter(c)) return false;
    return true;
}
bool OneOf(char c, const char* set) { return c != '\0' && std::string(set).find(c) != std::string::npos; }

// The words of a text, split at blanks.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string rest = text;
    while (!TrimBlanks(rest).empty()) words.push_back(TakeFirstWord(rest));
    return words;
}

// First letters of the words, optionally without the stop words.
std::string Initials(const std::string& text, bool withoutStopWords) {
    std::string initials;
    for (const std::string& word : Words(text))
        if (!withoutStopWords || !InWordList(kHeadingStopWords, word)) initials += word[0];
    return initials;
}

// A key split into its leading words (those before the first word that begins with a
// digit) and the rest from that word on.
struct KeyParts {
    std::vector<std::string> leading;
    std::string rest;
    std::string Joined(const char* separator) const {
        std::string out;
        for (size_t i = 0; i < leading.size(); ++i) out += (i ? separator : "") + leading[i];
        return out;
    }
};

KeyParts SplitKey(const std::string& key) {
    KeyParts parts;
    std::vector<std::string> words = Words(key);
    size_t i = 0;
    for (; i < words.size() && !IsDigit(words[i][0]); ++i) parts.leading.push_back(words[i]);
    for (; i < words.size(); ++i) parts.rest += (parts.rest.empty() ? "" : " ") + words[i];
    return parts;
}

}  // namespace

bool series_numbering::TextHasDigit(const std::string& text) {
    return text.find_first_of("0123456789") != std::string::npos;
}

bool series_numbering::IsRomanNumeralWord(Utf8MarcRecordClass& record, const std::string& text) {
    std::string rest = record.NormString(text, true, "V");
    std::string word;
    do {
        word = TakeFirstWord(rest);
    } while (word == "V");
    return AllRomanLetters(word);
}

std::string series_numbering::StripLeadingChapterCaption(const std::string& text) {
    const std::string upper = UpperAscii(text);
    static const std::pair<const char*, size_t> kCaptions[] = {{"CH.", 4},     {"KAP.", 5},     {"CHAPTER", 8},
                                                               {"CHAP.", 6},   {"CHAPITRE", 9}, {"KAPITEL", 8}};
    for (const auto& [caption, from] : kCaptions)
        if (StartsWith(upper, caption)) return TrimBlanks(Mid(text, static_cast<long>(from)));
    return text;
}

namespace {

// Number signs: `indicator` (of `n` octets) after "N", "N." or "N:" becomes the part
// marker with its letter; elsewhere it is normalized away, except a superscript zero.
std::string ReplaceNumero(Utf8MarcRecordClass& record, const std::string& text, const std::string& indicator,
                          bool superscriptZero, const std::string& partMarker) {
    if (indicator.empty() || text.find(indicator) == std::string::npos) return text;
    std::string t = text;
    const long n = static_cast<long>(indicator.size());
    const std::string normalized = record.NormString(indicator, false, "V");
    for (long p = static_cast<long>(t.size()); p >= 1; --p) {
        if (Mid(t, p, n) != indicator) continue;
        const char before = OctetAt(t, p - 1);
        if (p > 1 && (before == 'N' || before == 'n')) {
            t = record.SafeStuff(t, p - 1, static_cast<int>(n + 1), partMarker);
        } else if (p > 1 && (before == '.' || before == ':')) {
            const char twoBefore = OctetAt(t, p - 2);
            if (p > 2 && (twoBefore == 'n' || twoBefore == 'N'))
                t = record.SafeStuff(t, p - 2, static_cast<int>(n + 2), partMarker);
            else
                t = record.SafeStuff(t, p, static_cast<int>(n), normalized);
        } else if (p > 1 && before == '8' && superscriptZero) {
            t = record.SafeStuff(t, p, static_cast<int>(n), "");
        } else if (p > 1 && superscriptZero) {
            continue;
        } else {
            t = record.SafeStuff(t, p, static_cast<int>(n), normalized);
        }
    }
    return t;
}

}  // namespace

std::string series_numbering::ReplaceNumeroIndicator(Utf8MarcRecordClass& record, const std::string& text,
                                                     const std::string& indicator) {
    return ReplaceNumero(record, text, indicator, indicator == ScriptDigit(record, true, 0),
                         record.NumberingCache().partMarker);
}

std::string series_numbering::ReplaceNumeroIndicatorSingle(Utf8MarcRecordClass& record, const std::string& text,
                                                           const std::string& indicator) {
    return ReplaceNumero(record, text, indicator.substr(0, 1), indicator == ScriptDigit(record, true, 0),
                         record.NumberingCache().partMarker);
}

std::string series_numbering::MarkVolumeLetter(Utf8MarcRecordClass& record, const std::string& text, bool bothCases) {
    std::string t = text;
    const std::string separators = ";.,({<[ ";
    for (char letter : bothCases ? std::string("Vv") : std::string("v")) {
        if (t.find(letter) == std::string::npos || t.size() == 1 || (t.size() == 2 && t[1] == '.')) continue;
        for (long p = static_cast<long>(t.size()); p >= 1; --p) {
            if (OctetAt(t, p) != letter) continue;
            const char b = OctetAt(t, p - 1), a = OctetAt(t, p + 1), a2 = OctetAt(t, p + 2), a3 = OctetAt(t, p + 3);
            const bool separatorBefore = p > 1 && OneOf(b, separators.c_str());
            bool mark = false;
            if (p == static_cast<long>(t.size())) {
                mark = false;
            } else if (p > 1 && !separatorBefore && !(letter == 'v' && b == '-')) {
                mark = false;
            } else if (separatorBefore && letter == 'V' && p > 2 && IsDigit(OctetAt(t, p - 2)) && a == ' ' && IsDigit(a2)) {
                mark = false;
            } else if (letter == 'v' && IsDigit(a)) {
                mark = true;
            } else if (a == ' ') {
                mark = IsDigit(a2) || a2 == '.';
            } else if (a == '.' && letter == 'v') {
                const std::string before = record.NormString(Left(t, p - 1), true, "V");
                const bool captionWord = before.find(' ') == std::string::npos && before.size() > 1 &&
                                         before[0] == 'V' && InWordList(record.NumberingCache().captionWords, before);
                mark = !(before == "V" || captionWord);
            } else if (a == '.' && letter == 'V') {
                if (IsRomanNumeralWord(record, t) || (p > 1 && b == '.')) {
                    mark = false;
                } else if (IsCapitalLetter(a2) && a3 != '.') {
                    mark = true;
                } else {
                    const std::string y = FirstWord(record.NormString(Mid(t, p + 2), true, "V"));
                    const std::string x = LastWord(record.NormString(Left(t, p - 1), true, "V"));
                    const bool yCaption = InWordList(record.NumberingCache().captionWords, y);
                    if (p == 1) {
                        mark = yCaption;
                    } else {
                        const std::string trimmedBefore = TrimBlanks(Left(t, p - 1));
                        const bool numberedBefore = trimmedBefore.size() >= 2 && EndsWith(trimmedBefore, ".") &&
                                                    IsDigit(trimmedBefore[trimmedBefore.size() - 2]);
                        const std::string after = TrimBlanks(Mid(t, p + 2));
                        mark = !(InWordList(record.NumberingCache().captionWords, x) ||
                                 (numberedBefore && !after.empty() && IsDigit(after[0])));
                    }
                }
            }
            if (!mark) continue;
            if (!TextHasDigit(Mid(t, p))) break;
            t = record.SafeStuff(t, p, 1, record.NumberingCache().partMarker);
            if (t.empty()) break;
        }
    }
    return TrimBlanks(t);
}

bool series_numbering::LetterHasSeriesContext(Utf8MarcRecordClass& record, long position, const std::string& text,
                                              const std::string& listA,
                                                 const std::string& listB) {
    const bool after = InWordList(listA, FirstWord(record.NormString(Mid(text, position + 2), true, "V")));
    bool before = false;
    if (position >= 2) {
        const std::string left = TrimBlanks(Left(text, position - 1));
        if (!EndsWith(left, ",")) {
            const std::vector<std::string> words = Words(record.NormString(left, true, "V"));
            before = !words.empty() && InWordList(listA, words.back()) &&
                     (words.size() < 2 || !InWordList(listB, words[words.size() - 2]));
        }
    }
    return after != before;
}

std::string series_numbering::MarkSingleLetterCaptions(Utf8MarcRecordClass& record, const std::string& letters,
                                                       const std::string& text,
                                                          bool upperFirst) {
    std::string w = text;
    std::vector<bool> passes;
    if (upperFirst) passes.push_back(true);
    passes.push_back(false);
    for (const bool upperPass : passes) {
        const std::string passLetters = upperPass ? UpperAscii(letters) : LowerAscii(letters);
        for (const char c : passLetters) {
            if (w.find(c) == std::string::npos) continue;
            if (w.size() == 1 || (w.size() == 2 && w[1] == '.')) continue;
            const char upper = UpperAscii(c);
            bool digitSeen = false;
            for (long p = static_cast<long>(w.size()); p >= 1; --p) {
                const char here = OctetAt(w, p);
                if (IsDigit(here)) digitSeen = true;
                if (here != c) continue;
                const bool twoLong = w.size() == 2;
                if (!twoLong) {
                    if (!digitSeen) continue;
                    bool leave = false;
                    if (upper == 'F' || upper == 'P' || upper == 'S') {
                        leave = LetterHasSeriesContext(record, p, w, kNewSeriesWords, kSeriesWords) ||
                                (upper == 'S' && LetterHasSeriesContext(record, p, w, kOutOfSeriesWords, kSeriesWords));
                    } else if (upper == 'H') {
                        leave = LetterHasSeriesContext(record, p, w, kSeriesWords, kOutOfSeriesWords);
                    } else if (upper == 'N') {
                        leave = LetterHasSeriesContext(record, p, w, kSeriesWords, kNewSeriesWords);
                    }
                    if (leave) continue;
                    const char b = OctetAt(w, p - 1), a = OctetAt(w, p + 1);
                    const bool alone = p == 1 || (!OneOf(b, "[({<") && OneOf(b, ".,: ")) ||
                                       (OneOf(b, "[({<") && OneOf(a, ":,.])>"));
                    if (!alone) continue;
                } else if (p != 1) {
                    continue;
                }
                // Shape of what follows the letter; 0 leave, 1 mark, 2 caption test, 3 series.
                int decision = 0;
                const char a = OctetAt(w, p + 1);
                if (a == ' ') {
                    decision = upperPass ? 0 : 1;
                } else if (IsAsciiLetter(a)) {
                    decision = 0;
                } else if (a == ':' || a == ',') {
                    if (!upperPass) {
                        const std::string after = record.NormString(Mid(w, p + 2), true, "V");
                        decision = !after.empty() && IsDigit(after[0]) ? 1 : 2;
                    }
                } else if (a == '.') {
                    const std::string r = record.NormString(Mid(w, p + 2), true, "V");
                    const std::string raw = TrimBlanks(Mid(w, p + 2));
                    const std::string before = TrimBlanks(Left(w, p - 1));
                    const bool beforeEndsWithStop = EndsWith(before, ".");
                    const char beforeStop = before.size() >= 2 ? before[before.size() - 2] : '\0';
                    if (!r.empty() && IsDigit(r[0])) {
                        decision = (p < 3 || before.size() < 2 || !beforeEndsWithStop || !IsCapitalLetter(beforeStop))
                                       ? 1 : 0;
                    } else if (!upperPass) {
                        decision = 1;
                    } else if (!raw.empty() && IsCapitalLetter(raw[0])) {
                        decision = OctetAt(raw, 2) == '.' ? 0 : 1;
                    } else if ((upper == 'F' || upper == 'P' || upper == 'S') && !raw.empty() && IsDigit(raw[0]) &&
                               OctetAt(raw, 2) == '.') {
                        decision = 3;
                    } else if (p == 1 || before.size() < 2 || !beforeEndsWithStop) {
                        decision = 2;
                    } else if (IsCapitalLetter(beforeStop)) {
                        decision = 0;
                    } else if (IsDigit(beforeStop) && (upper == 'F' || upper == 'P' || upper == 'S')) {
                        decision = 3;
                    } else {
                        decision = 2;
                    }
                }
                if (decision == 2) {
                    const std::string y = FirstWord(record.NormString(Mid(w, p + 2), true, "V"));
                    if (p == 1)
                        decision = InWordList(kSingleLetterCaptions,
                                              y) || InWordList(record.NumberingCache().captionWords, y);
                    else
                        decision = !InWordList(record.NumberingCache().captionWords,
                                               LastWord(record.NormString(Left(w, p - 1), true, "V")));
                }
                if (decision == 3) {
                    w = record.SafeStuff(w, p, 2, " SER ");
                } else if (decision == 1) {
                    w = record.SafeStuff(w, p, 1, record.NumberingCache().partMarker);
                    if (w.empty() || p == 1) break;
                }
            }
        }
    }
    return TrimBlanks(w);
}

void series_numbering::CleanNumberingAgainstHeading(Utf8MarcRecordClass& record, const std::string& originalHeading,
                                                    const std::string& heading,
                                                       std::string& key) {
    if (key.empty() || IsDigit(key[0])) return;
    if (std::string("*NEW *SER *SUP *").find("*" + key.substr(0, 4) + "*") != std::string::npos ||
        StartsWith(key, "HORS "))
        return;
    const size_t firstBlank = key.find(' ');
    const bool roman = firstBlank != std::string::npos && AllRomanLetters(key.substr(0, firstBlank));
    const std::string normalizedOriginal = record.NormString(originalHeading, true, "V");
    auto beginsWithDigit = [&key]() { return !key.empty() && IsDigit(key[0]); };

    // 1. The leading words are the heading's initials.
    std::string headingUsed = heading;
    {
        const KeyParts parts = SplitKey(key);
        const std::string g = parts.Joined("");
        if (g.size() > 1 && g != "SER") {
            auto found = [&](const std::string& h) {
                if (Initials(h, false).find(g) != std::string::npos || Initials(h, true).find(g) != std::string::npos)
                    return true;
                return originalHeading.find('-') != std::string::npos &&
                       (Initials(normalizedOriginal, false).find(g) != std::string::npos ||
                        Initials(normalizedOriginal, true).find(g) != std::string::npos);
            };
            if (found(heading)) {
                key = parts.rest;
            } else if (const size_t open = originalHeading.find('('); open != std::string::npos) {
                headingUsed = record.NormString(
                    RemoveDelimiters(originalHeading.substr(open) + " " + originalHeading.substr(0, open), ""), true,
                    "V");
                if (found(headingUsed)) key = parts.rest;
            }
        }
    }
    // 2. The leading words hold the whole heading.
    if (!beginsWithDigit()) {
        const KeyParts parts = SplitKey(key);
        if (parts.leading.size() >= 2 && !heading.empty() && parts.Joined(" ").find(heading) != std::string::npos)
            key = parts.rest;
    }
    // 3. The first word stands in the heading.
    if (!beginsWithDigit()) {
        const std::string f = FirstWord(key);
        if (f.size() >= 2 && key.find(' ') != std::string::npos && f != "SER" &&
            (StartsWith(heading, f) || (!roman && heading.find(f + " ") != std::string::npos)))
            TakeFirstWord(key);
    }
    // 4. The first word is the heading's first word and initials.
    if (!beginsWithDigit() && heading.find(' ') != std::string::npos) {
        const std::vector<std::string> words = Words(heading);
        std::string j = words.empty() ? std::string() : words[0];
        for (size_t i = 1; i < words.size(); ++i) j += words[i][0];
        const std::string f = FirstWord(key);
        if (f.size() >= 2 && StartsWith(j, f)) TakeFirstWord(key);
    }
    // 5. Initials of the heading after its article.
    std::string articleInitials;
    if (!beginsWithDigit()) {
        bool article = false;
        for (const std::string& word : Words(heading)) {
            if (InWordList(kHeadingArticles, word))
                article = true;
            else
                articleInitials += word[0];
        }
        if (!article) articleInitials.clear();
        const KeyParts parts = SplitKey(key);
        const std::string g = parts.Joined("");
        if (article && g.size() > 1 && g != "SER" && articleInitials.find(g) != std::string::npos) key = parts.rest;
    }
    // 6. Word by word.
    if (!beginsWithDigit() && !roman) {
        const KeyParts parts = SplitKey(key);
        const std::string initials = Initials(headingUsed, true);
        size_t i = 0;
        bool romanMet = false;
        for (; i < parts.leading.size(); ++i) {
            const std::string& word = parts.leading[i];
            if (AllRomanLetters(word)) {
                romanMet = true;
                break;
            }
            if (word == "SER" || word == "NEW" || word == "HORS" || word.size() == 1) break;
            const bool dropped = (word.size() >= 2 && StartsWith(normalizedOriginal, word)) ||
                                 initials.find(word) != std::string::npos ||
                                 (!articleInitials.empty() && articleInitials.find(word) != std::string::npos);
            if (!dropped) break;
        }
        if (!romanMet) {
            std::string rebuilt;
            for (size_t k = i; k < parts.leading.size(); ++k) rebuilt += (rebuilt.empty() ? "" : " ") + parts.leading[k];
            if (!parts.rest.empty()) rebuilt += (rebuilt.empty() ? "" : " ") + parts.rest;
            key = rebuilt;
        }
    }
}
