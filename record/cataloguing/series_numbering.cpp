// Series numbering: its sort forms (numbers padded to eight digits, captions dropped or
// reduced, series designations brought to "SER", "NEW SER" and "HORS SER") and its
// patterns (numbers as "0", roman numerals as "R") for comparing numbering styles.
// Positions are 1-based and count octets.

#include <algorithm>
#include <cstring>

#include "record/cataloguing/series_numbering.h"

#include "chars/utf8_char.h"
#include "record/cataloguing/series_numbering_steps.h"
#include "record/cataloguing/series_numbering_words.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

using namespace series_numbering;

namespace {




std::string PaddedToEight(const std::string& digits) {
    return digits.size() >= 8 ? digits : std::string(8 - digits.size(), '0') + digits;
}

// Removes `count` octets of every occurrence of `what` (from its start), until none is
// left.
void MergeAll(std::string& text, const std::string& what, size_t count) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what)) text.erase(at, count);
}

}  // namespace

bool IsThisARomanNumeral(Utf8MarcRecordClass& record, const std::string& potentialRomanNumeral) {
    const long value = UtliMiscNonUtf8::RomanNumeralValue(record.NormString(potentialRomanNumeral, true, "V"));
    return value > 0 && UtliMiscNonUtf8::IsWrittenRomanForm(value, potentialRomanNumeral);
}

std::string NormalizeSeriesNumberForSorting(Utf8MarcRecordClass& record, long normalizationMode,
                                                                 const std::string& originalHeading,
                                                                 const std::string& heading,
                                                                 const std::string& seriesSubfieldV) {
    switch (normalizationMode) {
        case 1: return record.NormString(seriesSubfieldV, true, "V");
        case 2: return ZeroPadNumbersInText(record, seriesSubfieldV);
        case 3: return SeriesNumberSortFormCaptions(record, seriesSubfieldV);
        case 4: return SeriesNumberSortFormFull(record, originalHeading, heading, seriesSubfieldV);
        default: return std::string();
    }
}

std::string series_numbering::ZeroPadNumbersInText(Utf8MarcRecordClass& record, const std::string& text) {
    std::string out, run;
    auto endRun = [&](bool atNonDigit) {
        if (run.empty()) return;
        const size_t nonZero = run.find_first_not_of('0');
        run = nonZero == std::string::npos ? std::string() : run.substr(nonZero);
        out += ' ';
        out += PaddedToEight(run);
        if (run.size() < 8 && atNonDigit) out += ' ';
        run.clear();
    };
    for (char c : text) {
        if (IsDigit(c)) {
            run += c;
        } else {
            endRun(true);
            out += c;
        }
    }
    endRun(false);
    return record.NormString(out, true, "V");
}

std::string series_numbering::SeriesNumberSortFormCaptions(Utf8MarcRecordClass& record, const std::string& text) {
    if (!record.NumberingCache().filled) InitializeNumberingCaptionTables(record);
    const bool digits = TextHasDigit(text);
    std::string t = digits ? text : StripLeadingChapterCaption(text);
    t = ZeroPadNumbersInText(record, t);
    if (digits) {
        while (!t.empty() && !IsDigit(t[0]) && t.find(' ') != std::string::npos) t.erase(0, t.find(' ') + 1);
    }
    return t;
}

void series_numbering::AppendPaddedNumber(std::string& key, std::string& digits) {
    key = TrimBlanks(key + " " + (digits.size() <= 7 ? PaddedToEight(digits) : digits));
    digits.clear();
}

bool series_numbering::IsCongressOrSessionWord(const std::string& textBefore, const std::string& textAfter) {
    static const char* const kMeetingWords = " CONG CONGRESS CONGRES SESS SESSION ANNEE AN ";
    auto fits = [](const std::string& word) {
        return word.size() >= 2 && (InWordList(kSeriesWords, word) || InWordList(kMeetingWords, word));
    };
    return (!TrimBlanks(textBefore).empty() && fits(LastWord(textBefore))) ||
           (!TrimBlanks(textAfter).empty() && fits(FirstWord(textAfter)));
}

std::string series_numbering::OrdinalToNumber(Utf8MarcRecordClass&, const std::string& text, bool last) {
    std::vector<std::string> words;
    {
        std::string rest = text;
        while (!TrimBlanks(rest).empty()) words.push_back(TakeFirstWord(rest));
    }
    std::string result;
    for (size_t w = 0; w < words.size(); ++w) {
        std::string word = words[w];
        if (word.size() >= 2 && IsDigit(word[0])) {
            size_t i = 0;
            while (i < word.size() && IsDigit(word[i])) ++i;
            if (i < word.size()) {
                const char d = word[i - 1];
                const std::string suffix = " " + TrimBlanks(word.substr(i)) + " ";
                std::string still;
                bool wordsOnly = w + 1 < words.size();
                for (size_t k = w + 1; k < words.size(); ++k) {
                    still += (still.empty() ? "" : " ") + words[k];
                    if (TextHasDigit(words[k])) wordsOnly = false;
                }
                const bool restIsWords = last && wordsOnly;
                const char* atOnce;
                const char* confirmed;
                const char* confirmedUnlessWords;
                if (d == '1') {
                    atOnce = " ST TH ", confirmed = " RE ERE ", confirmedUnlessWords = " A O E ";
                } else if (d == '2') {
                    atOnce = " ND TH ", confirmed = " ME EME D ", confirmedUnlessWords = " A D E O ";
                } else if (d == '3') {
                    atOnce = " RD TH ", confirmed = " ME EME D ", confirmedUnlessWords = " A E O ";
                } else {
                    atOnce = " TH ", confirmed = " ME EME ", confirmedUnlessWords = " A O E ";
                }
                bool cut = std::string(atOnce).find(suffix) != std::string::npos;
                if (!cut && (std::string(confirmed).find(suffix) != std::string::npos ||
                             (!restIsWords && std::string(confirmedUnlessWords).find(suffix) != std::string::npos)))
                    cut = IsCongressOrSessionWord(result, still);
                if (cut) word = word.substr(0, i);
            }
        }
        result += (result.empty() ? "" : " ") + word;
    }
    return TrimBlanks(result);
}

void series_numbering::SeriesNumberWalkSegment(Utf8MarcRecordClass& record, std::string& key,
                                               const std::string& segment, char delimiterAfter,
                                                  char delimiterBefore, bool last) {
    const std::string key0 = key;
    const bool slash = delimiterAfter == '/' || delimiterBefore == '/';
    bool inNumber = !segment.empty() && IsDigit(segment[0]);
    bool numberMet = false, emitted = false, pending = false, seriesSeen = false, ordinalCounter = false;
    // The ordinal step only shortens the segment; positions past its new end add nothing.
    const std::string s = OrdinalToNumber(record, segment, last);
    std::string run;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (inNumber) {
            if (IsDigit(c)) {
                run += c;
            } else if (c == ' ') {
                AppendPaddedNumber(key, run);
                numberMet = true;
                if (i + 1 == s.size()) break;
                inNumber = IsDigit(s[i + 1]);
            } else {
                AppendPaddedNumber(key, run);
                numberMet = true;
                run = std::string("-") + c;
                inNumber = false;
            }
        } else if (IsDigit(c)) {
            numberMet = true;
            if (!run.empty() && IsCapitalLetter(run.back())) run += '-';
            SeriesNumberOnePart(record, key, run, slash, numberMet, false, pending, ordinalCounter);
            if (pending && !emitted) seriesSeen = true;
            emitted = true;
            run = std::string(1, c);
            inNumber = true;
        } else {
            run += c;
        }
    }
    if (!run.empty()) {
        if (inNumber) {
            AppendPaddedNumber(key, run);
        } else {
            const bool wholeRun = last || (delimiterAfter == '/' && delimiterBefore == '/' && !numberMet);
            SeriesNumberOnePart(record, key, run, slash, numberMet, wholeRun, pending, ordinalCounter);
            if (pending && !emitted) seriesSeen = true;
        }
    }
    // What this segment added (all of the key when an earlier step rewrote its start).
    const bool extends = key.compare(0, key0.size(), key0) == 0;
    std::string added = extends ? key.substr(key0.size()) : key;
    if (seriesSeen && added.find("SER") == std::string::npos) {
        if (key0.empty())
            key = TrimBlanks("SER " + key);
        else if (!TrimBlanks(added).empty() && extends)
            key.insert(std::min(key.size(), key0.size() + 1), "SER ");
        else
            key += " SER";
        added = extends ? key.substr(key0.size()) : key;
    }
    // A series number written before or after its series word files as "SER" and the number.
    std::string a = TrimBlanks(key0.empty() ? key : added);
    const size_t lastBlank = a.rfind(' ');
    if (lastBlank != std::string::npos && lastBlank + 1 > 2 && InWordList(kSeriesWords, a.substr(lastBlank + 1)))
        a = a.substr(0, lastBlank) + " SER";
    if (EndsWith(a, " SER")) {
        const std::string p = TrimBlanks(a.substr(0, a.size() - 4));
        auto paddedNumber = [](const std::string& word) { return word.size() >= 3 && IsDigit(word[0]) && word[2] == '0'; };
        const size_t blank = p.find(' ');
        if (blank == std::string::npos && paddedNumber(p)) {
            key = TrimBlanks(key0 + " SER " + p);
        } else if (blank != std::string::npos && p.find(' ', blank + 1) == std::string::npos &&
                   paddedNumber(p.substr(0, blank))) {
            const std::string second = p.substr(blank + 1);
            if (second == "A" || second == "D" || second == "E") key = TrimBlanks(key0 + " SER " + p.substr(0, blank));
        }
    }
}

std::string series_numbering::SeriesNumberSortFormFull(Utf8MarcRecordClass& record, const std::string& originalHeading,
                                                          const std::string& heading, const std::string& numbering) {
    if (!record.NumberingCache().filled) InitializeNumberingCaptionTables(record);
    const std::string& marker = record.NumberingCache().partMarker;
    std::string t = numbering;
    const bool digits = TextHasDigit(t);
    if (!digits) {
        while (!t.empty() && record.NumberingCache().strip.find(t[0]) != std::string::npos) t = TrimBlanks(t.substr(1));
        t = StripLeadingChapterCaption(t);
    }
    for (const std::string& sign : {ScriptDigit(record, true, 0), record.MarcMiagkiiZnak(), record.MarcAngstrom(),
         record.MarcDegree()})
        t = ReplaceNumeroIndicator(record, t, sign);

    // "N:o", "N.o", "N:r", "N;o" stand for the number sign too. Upper-cased octet by
    // octet so that positions in the two texts stay the same.
    std::string u = UpperAscii(t);
    static const char* const kSigns[] = {"N.O", "N:O", "N:R", "N;O"};
    bool anySign = false;
    for (const char* sign : kSigns) anySign = anySign || u.find(sign) != std::string::npos;
    if (anySign) {
        for (const char* sign : kSigns) {
            for (size_t at = u.find(sign); at != std::string::npos; at = u.find(sign)) {
                t.replace(at, 3, marker);
                u.replace(at, 3, marker);
            }
        }
    }
    if (digits || TextHasDigit(t)) {
        t = MarkVolumeLetter(record, t, true);
        t = MarkSingleLetterCaptions(record, "dfhjnprst", t, true);
    }

    // Character by character from the end.
    const long length = static_cast<long>(t.size());
    for (long p = length; p >= 1; --p) {
        if (p > static_cast<long>(t.size())) continue;
        const char c = OctetAt(t, p);
        const auto octet = static_cast<unsigned char>(c);
        if (c == '[' || c == '(' || c == '<' || c == '{' || c == '=') {
            t = p == 1 ? t.substr(1) : record.SafeStuff(t, p, 1, "; ");
        } else if (std::string("])>}:.#+&").find(c) != std::string::npos && c != '\0') {
            t[static_cast<size_t>(p - 1)] = ' ';
        } else if (c == '\\') {
            t[static_cast<size_t>(p - 1)] = '/';
        } else if (c == '/' || c == ',' || c == ';' || c == ' ' || c == kDelimiter || IsCapitalLetter(c)) {
        } else if (c >= 'a' && c <= 'z') {
            t[static_cast<size_t>(p - 1)] = UpperAscii(c);
        } else if (IsDigit(c)) {
            if (p > 2) {
                const std::string two = Mid(t, p - 2, 2);
                if (record.NumberingCache().superscripts.find(two) != std::string::npos ||
                    record.NumberingCache().subscripts.find(two) != std::string::npos)
                    t.insert(static_cast<size_t>(p - 1), 1, ' ');
            }
        } else if (c == '-') {
            const char b = OctetAt(t, p - 1), a = OctetAt(t, p + 1);
            if (p == 3 && Left(t, 2) == "al") {
                t = TrimBlanks(Mid(t, 4));
                break;
            }
            if (p > 3 && p != length && Mid(t, p - 3, 4) == " al-") {
                t = record.SafeStuff(t, p - 3, 4, " ");
                p -= 3;
            } else if (p == 1 || (p > 3 && p == length)) {
                t.erase(static_cast<size_t>(p - 1), 1);
            } else if (IsDigit(b) && (IsAsciiLetter(a) || a == '\0')) {
            } else if (IsAsciiLetter(b) && (IsAsciiLetter(a) || a == '\0')) {
            } else if (IsAsciiLetter(b) && !IsDigit(a)) {
                t[static_cast<size_t>(p - 1)] = ' ';
            } else {
                const std::string after = TrimBlanks(Mid(t, p + 1));
                const std::string before = record.NormString(Left(t, p - 1), true, "V");
                if (!after.empty() && IsDigit(after[0]) && !before.empty() && IsDigit(before.back()))
                    t[static_cast<size_t>(p - 1)] = ' ';
                else
                    t.erase(static_cast<size_t>(p - 1), 1);
            }
        } else if (record.Utf8Mode() && octet >= 0x80) {
            // A character of several octets is normalized whole, from its first octet.
            long first = p;
            while (first > 1 && p - first < 3 && (static_cast<unsigned char>(OctetAt(t, first)) & 0xC0) == 0x80) --first;
            const long octets = Utf8OctetCountOf(static_cast<unsigned char>(OctetAt(t, first)));
            if (first + octets - 1 < p) first = p;
            const long span = p - first + 1;
            t = record.SafeStuff(t, first, span, record.NormString(Mid(t, first, span), false, "V"));
            p = first;
        } else {
            t = record.SafeStuff(t, p, 1, record.NormString(std::string(1, c), false, "V"));
        }
    }
    t = TrimBlanks(record.RemoveRepeatedCharacters(t, " "));
    if (t.empty()) return std::string();
    if (!TextHasDigit(t)) return AbbreviateNumberingCaption(record, t, false);

    // Segments between ",", ";" and "/".
    std::string key;
    char before = ' ';
    std::string segment;
    while (true) {
        const size_t cut = t.find_first_of(",;/");
        char after = ' ';
        if (cut != std::string::npos) {
            segment = t.substr(0, cut);
            after = t[cut];
            t = TrimBlanks(t.substr(cut + 1));
            if (!TextHasDigit(t)) {
                segment += " " + t;
                t.clear();
            }
        } else {
            segment = t;
            t.clear();
        }
        if (t.empty()) break;
        SeriesNumberWalkSegment(record, key, segment, after, before, false);
        before = after;
    }
    SeriesNumberWalkSegment(record, key, segment, ' ', ' ', true);
    key = record.RemoveRepeatedCharacters(key, " ");
    CleanNumberingAgainstHeading(record, originalHeading, heading, key);
    return TrimBlanks(key);
}

std::string ReduceSeriesNumberingToPattern1(Utf8MarcRecordClass& record, const std::string& seriesNumbering) {
    std::string p = TrimBlanks(record.NormString(seriesNumbering, true, "V"));
    if (p.empty()) return p;
    for (const char* prefix : {"N F ", "NEW SER ", "NOUV SER "}) {
        if (p.compare(0, std::strlen(prefix), prefix) == 0) {
            p = TrimBlanks(p.substr(std::strlen(prefix)));
            break;
        }
    }
    if (EndsWith(p, " ETC")) p = TrimBlanks(p.substr(0, p.size() - 4));
    for (char& c : p)
        if (IsDigit(c)) c = '0';
    MergeAll(p, "0 0", 2);
    p = record.RemoveRepeatedCharacters(p, "0");
    if (p.size() > 4 && EndsWith(p, " ETC")) p.resize(p.size() - 4);
    return IsThisARomanNumeral(record, p) ? "R" : p;
}

std::string ReduceSeriesNumberingToPattern2(Utf8MarcRecordClass& record, const std::string& seriesNumbering) {
    std::string w = seriesNumbering;
    const std::string u = SafeUCase(record.Utf8Mode(), w, &record.CharObject());
    if (EndsWith(u, " ETC.")) {
        w = TrimBlanks(w.substr(0, w.size() >= 4 ? w.size() - 4 : 0));
        if (EndsWith(w, ",")) w = TrimBlanks(w.substr(0, w.size() - 1));
    }
    static const std::pair<const char*, long> kNewSeries[] = {{"N.F.", 5},      {"N. F.", 6},     {"NEW SER.", 9},
                                                              {"NEW SER ", 9},  {"NOUV.SER.", 10}, {"NOUV SER ", 10},
                                                              {"NOUV. SER.", 11}};
    for (const auto& [form, from] : kNewSeries) {
        if (u.compare(0, std::strlen(form), form) == 0) {
            w = TrimBlanks(Mid(w, from));
            break;
        }
    }
    if (IsThisARomanNumeral(record, w)) return "R";

    // The characters of W with their classes: capitals, lower-case letters and numbers.
    enum class Kind { Capital, Lower, Number, Other };
    Utf8CharClass& ch = record.CharObject();
    std::vector<std::string> chars;
    std::vector<Kind> kinds;
    for (size_t at = 0; at < w.size();) {
        size_t n = 1;
        if (record.Utf8Mode()) n = std::min<size_t>(static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(w[at]))), w.size() - at);
        const std::string c = w.substr(at, n);
        at += n;
        Kind kind = Kind::Other;
        if (record.Utf8Mode()) {
            ch.SetUtf8Char(c);
            const std::string category = ch.Utf8CharCategory();
            kind = category == "Lu" || category == "Lt" ? Kind::Capital
                   : category == "Ll"                   ? Kind::Lower
                   : category == "Nd" || category == "Nl" || category == "No" ? Kind::Number
                                                                               : Kind::Other;
        } else {
            kind = IsCapitalLetter(c[0]) ? Kind::Capital
                   : (c[0] >= 'a' && c[0] <= 'z') || CharCategory(false, c, record.CharacterSetIn(), &ch) == "Ll"
                       ? Kind::Lower
                   : IsDigit(c[0]) ? Kind::Number
                                   : Kind::Other;
        }
        chars.push_back(c);
        kinds.push_back(kind);
    }
    std::string out;
    for (size_t i = 0; i < chars.size(); ++i) {
        const bool lowerNear = (i > 0 && kinds[i - 1] == Kind::Lower) || (i + 1 < chars.size() && kinds[i + 1] == Kind::Lower);
        if (kinds[i] == Kind::Capital && !lowerNear)
            out += 'A';
        else if (kinds[i] == Kind::Number)
            out += '0';
        else
            out += chars[i];
    }
    w = out;
    MergeAll(w, "0 0", 2);
    MergeAll(w, "0-0", 2);
    MergeAll(w, "0,0", 2);
    MergeAll(w, "0, 0", 3);
    MergeAll(w, "0.0", 2);
    w = record.RemoveRepeatedCharacters(record.RemoveRepeatedCharacters(w, "0"), "A");
    if (EndsWith(w, "A.")) w = TrimBlanks(w.substr(0, w.size() - 1));
    if (EndsWith(w, "0.")) w = TrimBlanks(w.substr(0, w.size() - 1));
    return w;
}
