#include "record/text/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "chars/utf8_char.h"
#include "platform/events.h"

namespace {

// Octets from the 0-based `from`, as many as `count` characters of the text take; the
// count of a character that runs past the end is what its first octet says.
size_t Utf8SpanOctets(const std::string& text, size_t from, long count) {
    size_t pos = from;
    for (long i = 0; i < count && pos < text.size(); ++i) {
        pos += static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(text[pos])));
    }
    return pos - from;
}

// The number text at `from`: an optional sign, digits and a decimal fraction; "" when it
// holds no digit.
std::string DecimalPrefix(std::string_view text, size_t from) {
    size_t i = from;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t digitsFrom = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    bool anyDigit = i > digitsFrom;
    if (i < text.size() && text[i] == '.') {
        const size_t fractionFrom = ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        anyDigit = anyDigit || i > fractionFrom;
    }
    return anyDigit ? std::string(text.substr(from, i - from)) : std::string();
}

// The one pass of ReplaceAll and ReplaceAllNoCase; `found` tells whether `find` occurred.
std::string ReplacedLeftToRight(const std::string& text, const std::string& find,
                                const std::string& replacement, bool noCase, bool& found) {
    found = false;
    if (find.empty()) return text;
    const std::string upperText = noCase ? UpperAscii(text) : std::string();
    const std::string upperFind = noCase ? UpperAscii(find) : std::string();
    const std::string& searched = noCase ? upperText : text;
    const std::string& wanted = noCase ? upperFind : find;
    std::string out;
    size_t from = 0;
    for (size_t at = searched.find(wanted); at != std::string::npos; at = searched.find(wanted, from)) {
        found = true;
        out.append(text, from, at - from);
        out += replacement;
        from = at + find.size();
    }
    if (!found) return text;
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

std::string Mid(const std::string& text, long start, long length) {
    if (length <= 0) return {};
    if (start < 1) {
        length += start - 1;
        start = 1;
        if (length <= 0) return {};
    }
    const long size = static_cast<long>(text.size());
    if (start > size) return {};
    return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(std::min(length, size - start + 1)));
}

std::string Mid(const std::string& text, long start) { return Mid(text, start, static_cast<long>(text.size()) + 1); }

std::string Left(const std::string& text, long count) { return Mid(text, 1, count); }

std::string Right(const std::string& text, long count) {
    if (count <= 0) return {};
    const long size = static_cast<long>(text.size());
    if (count >= size) return text;
    return text.substr(static_cast<size_t>(size - count));
}

std::string MidFromInside(const std::string& text, long start, long length) {
    if (start < 1 || length <= 0 || static_cast<unsigned long>(start) > text.size()) return {};
    return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
}

long InStr(const std::string& text, const std::string& find, long start) {
    if (find.empty() || start > static_cast<long>(text.size())) return 0;
    if (start < 1) start = 1;
    const size_t at = text.find(find, static_cast<size_t>(start - 1));
    return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

long InStrRev(const std::string& text, const std::string& find) {
    if (find.empty() || text.empty()) return 0;
    const size_t at = text.rfind(find);
    return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

long InStrNoCase(const std::string& text, const std::string& find, long start) {
    // InStr on the upper-cased texts, compared octet by octet without copying them.
    if (find.empty() || start > static_cast<long>(text.size())) return 0;
    if (start < 1) start = 1;
    const size_t n = text.size();
    const size_t m = find.size();
    const char first = UpperAscii(find[0]);
    for (size_t at = static_cast<size_t>(start - 1); m <= n && at <= n - m; ++at) {
        if (UpperAscii(text[at]) != first) continue;
        size_t k = 1;
        while (k < m && UpperAscii(text[at + k]) == UpperAscii(find[k])) ++k;
        if (k == m) return static_cast<long>(at) + 1;
    }
    return 0;
}

long InStrRevNoCase(const std::string& text, const std::string& find) {
    return InStrRev(UpperAscii(text), UpperAscii(find));
}

std::string_view TrimBlanksView(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TrimBlanks(const std::string& text) { return std::string(TrimBlanksView(text)); }

bool EndsWithAbbreviationStop(const std::string& text) {
    const std::string t = TrimBlanks(text);
    if (t.size() < 2 || t.back() != '.') return false;
    // The last word begins after a blank, a comma, a parenthesis or a subfield's code.
    const size_t from = t.find_last_of(std::string(" ,(") + kDelimiter, t.size() - 2);
    size_t start = from == std::string::npos ? 0 : from + 1;
    if (from != std::string::npos && t[from] == kDelimiter) ++start;
    if (start >= t.size() - 1) return false;
    const std::string word = t.substr(start, t.size() - 1 - start);
    if (word.empty()) return false;
    if (word.find('.') != std::string::npos) return true;  // "U.S." , "N.Y."
    if (word.size() == 1) return (word[0] >= 'A' && word[0] <= 'Z');
    static const char* const kAbbreviations[] = {"Assn", "Assoc", "Bros", "Bur",  "Cia", "Cie", "Co",  "Comm",
                                                 "Corp", "Dept",  "Dist", "Div",  "Esq", "etc", "Govt", "Inc",
                                                 "Inst", "Jr",    "Ltd",  "Ltda", "Mfg", "Natl", "no",  "Soc",
                                                 "Sr",   "St",    "Univ", "Vol"};
    for (const char* abbreviation : kAbbreviations)
        if (word == abbreviation) return true;
    return false;
}

std::string TrimLeadingBlanks(const std::string& text) {
    const size_t at = text.find_first_not_of(' ');
    return at == std::string::npos ? std::string() : text.substr(at);
}

std::string TrimTrailingBlanks(const std::string& text) {
    const size_t at = text.find_last_not_of(' ');
    return at == std::string::npos ? std::string() : text.substr(0, at + 1);
}

std::string TrimWhitespace(const std::string& text) {
    const char* const whitespace = " \t\r\n";
    size_t first = text.find_first_not_of(whitespace);
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(whitespace);
    return text.substr(first, last - first + 1);
}

int Utf8OctetCountOf(unsigned char firstOctet) {
    if (firstOctet >= 0xF0) return 4;
    if (firstOctet >= 0xE0) return 3;
    if (firstOctet >= 0xC0) return 2;
    return 1;
}

bool IsWellFormedUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n = 0;
        unsigned long code = 0;
        if (c >= 0xC2 && c <= 0xDF) n = 1, code = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) n = 2, code = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) n = 3, code = c & 0x07;
        else return false;
        if (i + n >= text.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            const unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            code = (code << 6) | (d & 0x3F);
        }
        if ((n == 2 && code < 0x800) || (n == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::string SafeMid(bool utf8Mode, const std::string& sourceString, long start,
                    long lengthInCharacters, bool startInCharacters) {
    const long total = static_cast<long>(sourceString.size());
    long length = lengthInCharacters == -1 ? total : lengthInCharacters;
    if (length < 1) return {};
    if (start < 1) start = 1;
    if (!utf8Mode) {
        if (start > total) return {};
        return sourceString.substr(static_cast<size_t>(start - 1),
                                   static_cast<size_t>(std::min(length, total - start + 1)));
    }
    long octetStart = start;
    if (startInCharacters && start > 1) {
        octetStart = 1 + static_cast<long>(Utf8SpanOctets(sourceString, 0, start - 1));
    }
    if (octetStart > total) return {};
    size_t from = static_cast<size_t>(octetStart - 1);
    size_t span = Utf8SpanOctets(sourceString, from, length);
    return sourceString.substr(from, span);
}

std::string SafeRight(bool utf8Mode, const std::string& sourceString, long lengthInCharacters) {
    if (lengthInCharacters < 1) return {};
    const size_t total = sourceString.size();
    if (!utf8Mode) {
        if (static_cast<size_t>(lengthInCharacters) >= total) return sourceString;
        return sourceString.substr(total - static_cast<size_t>(lengthInCharacters));
    }
    long counted = 0;
    for (size_t i = total; i > 0; --i) {
        unsigned char octet = static_cast<unsigned char>(sourceString[i - 1]);
        if ((octet & 0xC0) != 0x80 && ++counted == lengthInCharacters) {
            return sourceString.substr(i - 1);
        }
    }
    return sourceString;
}

// N octets to remove at S, on a text of length L:
//   N >= 1: empty text -> R; S < 1 -> R + T; S = 1 -> R + T from N+1; S > L -> T + R;
//           otherwise T before S, R, T from S+N.
//   N <= 0: S < 2 -> R + T; S > L -> T + R; otherwise T before S, R, T from S.
std::string SafeStuff(const std::string& originalText, long startingPositionInOctets,
                      int lengthToRemoveInOctets, const std::string& replacementText) {
    const std::string& t = originalText;
    const std::string& r = replacementText;
    const long s = startingPositionInOctets;
    const long length = static_cast<long>(t.size());
    // The rest of T from the 1-based `from`; the arithmetic stays in range for any S and N.
    auto restFrom = [&](long from) -> std::string {
        if (from > length) return {};
        return t.substr(static_cast<size_t>(from - 1));
    };
    if (lengthToRemoveInOctets >= 1) {
        const long n = lengthToRemoveInOctets;
        if (t.empty()) return r;
        if (s < 1) return r + t;
        if (s == 1) return r + restFrom(n + 1);
        if (s > length) return t + r;
        return t.substr(0, static_cast<size_t>(s - 1)) + r + (n > length - s ? std::string() : restFrom(s + n));
    }
    if (s < 2) return r + t;
    if (s > length) return t + r;
    return t.substr(0, static_cast<size_t>(s - 1)) + r + restFrom(s);
}

long SafeLen(bool utf8Mode, const std::string& text) {
    if (!utf8Mode) return static_cast<long>(text.size());
    long count = 0;
    for (size_t pos = 0; pos < text.size();
         pos += static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(text[pos])))) {
        ++count;
    }
    return count;
}

long Rat(const std::string& sourceString, const std::string& stringToFind) {
    if (stringToFind.empty() || sourceString.empty() || sourceString.size() < stringToFind.size()) {
        return 0;
    }
    for (size_t pos = sourceString.size() - stringToFind.size() + 1; pos >= 1; --pos) {
        YieldToEvents();
        if (std::memcmp(sourceString.data() + pos - 1, stringToFind.data(), stringToFind.size()) == 0) {
            return static_cast<long>(pos);
        }
    }
    return 0;
}

long CLCL(bool utf8Mode, const std::string& string1, const std::string& string2) {
    const size_t common = std::min(string1.size(), string2.size());
    if (common == 0) return string1.empty() ? 0 : 1;
    if (!utf8Mode) {
        for (size_t i = 0; i < common; ++i) {
            if (string1[i] != string2[i]) return static_cast<long>(i + 1);
        }
        return 0;
    }
    size_t pos = 0;
    while (pos < common) {
        size_t n1 = Utf8SpanOctets(string1, pos, 1);
        size_t n2 = Utf8SpanOctets(string2, pos, 1);
        int declared1 = Utf8OctetCountOf(static_cast<unsigned char>(string1[pos]));
        int declared2 = Utf8OctetCountOf(static_cast<unsigned char>(string2[pos]));
        if (declared1 != declared2 || n1 != n2 ||
            string1.compare(pos, n1, string2, pos, n2) != 0) {
            return static_cast<long>(pos + 1);
        }
        pos += static_cast<size_t>(declared1);
    }
    return 0;
}

long LeadingDigitsValue(std::string_view text) {
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        if (value <= 99999999) value = value * 10 + (c - '0');
    }
    return value;
}

long LeadingDigitsValueAfterBlanks(std::string_view text) {
    size_t first = 0;
    while (first < text.size() && text[first] == ' ') ++first;
    return LeadingDigitsValue(text.substr(first));
}

long LeadingDigitsValueBlanksIgnored(std::string_view text) {
    long value = 0;
    int digits = 0;
    for (char c : text) {
        if (c == ' ') continue;
        if (!IsDigit(c)) break;
        if (digits < 9) value = value * 10 + (c - '0');
        ++digits;
    }
    return value;
}

long LeadingDigitsValueAtMost(std::string_view text, long most) {
    long value = 0;
    for (char c : text) {
        if (!IsDigit(c)) break;
        const long digit = c - '0';
        if (value > most / 10 || value * 10 > most - digit) return most;
        value = value * 10 + digit;
    }
    return value;
}

long LeadingSignedNumber(std::string_view text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    long value = 0;
    while (i < text.size() && IsDigit(text[i]) && value < 10000000) value = value * 10 + (text[i++] - '0');
    return negative ? -value : value;
}

double LeadingDecimal(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    const std::string number = DecimalPrefix(text, first);
    if (number.empty()) return 0;
    const double value = std::strtod(number.c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}

long LeadingDecimalRounded(std::string_view text) {
    // Digits alone (the parts of a date or a time) are their own value: fifteen or fewer
    // are read exactly either way.
    if (!text.empty() && text.size() <= 15 && std::all_of(text.begin(), text.end(), IsDigit)) {
        long value = 0;
        for (const char c : text) value = value * 10 + (c - '0');
        return value;
    }
    std::string packed;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') packed += c;
    const std::string number = DecimalPrefix(packed, 0);
    if (number.empty()) return 0;
    // Rounded in the current rounding mode, which is to nearest, half to even.
    return std::lrint(std::strtod(number.c_str(), nullptr));
}

std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement) {
    bool found = false;
    return ReplacedLeftToRight(text, find, replacement, false, found);
}

bool ReplaceAllInPlace(std::string& text, const std::string& find, const std::string& replacement) {
    bool found = false;
    std::string replaced = ReplacedLeftToRight(text, find, replacement, false, found);
    if (found) text = std::move(replaced);
    return found;
}

std::string ReplaceAllNoCase(const std::string& text, const std::string& find, const std::string& replacement) {
    bool found = false;
    return ReplacedLeftToRight(text, find, replacement, true, found);
}

std::string RemoveAll(const std::string& text, const std::string& part) { return ReplaceAll(text, part, ""); }

std::string RemoveUntilAbsent(const std::string& text, const std::string& part) {
    if (part.empty()) return text;
    std::string out = text;
    for (size_t at = out.find(part); at != std::string::npos;) {
        out.erase(at, part.size());
        // The text before the cut held no occurrence, so a new one overlaps the cut.
        at = out.find(part, at >= part.size() ? at - part.size() + 1 : 0);
    }
    return out;
}

std::string ReplaceUntilAbsentNoCase(const std::string& text, const std::string& find,
                                     const std::string& replacement) {
    if (find.empty()) return text;
    std::string out = text;
    std::string upper = UpperAscii(text);
    const std::string upperFind = UpperAscii(find);
    const std::string upperReplacement = UpperAscii(replacement);
    for (size_t at = upper.find(upperFind); at != std::string::npos;) {
        out.replace(at, find.size(), replacement);
        upper.replace(at, find.size(), upperReplacement);
        // The text before the replacement held no occurrence, so the next one overlaps it
        // or comes after it.
        at = upper.find(upperFind, at >= find.size() ? at - find.size() + 1 : 0);
    }
    return out;
}

std::string CollapseBlanks(const std::string& text) { return RemoveRepeatedCharacters(text, " "); }

std::string CollapseBlanksAndTrim(const std::string& text) { return TrimBlanks(CollapseBlanks(text)); }

bool TagFitsPattern(std::string_view tag, std::string_view pattern) {
    if (tag.size() < pattern.size()) return false;
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != 'X' && tag[i] != 'X' && pattern[i] != tag[i]) return false;
    return true;
}

bool TagFitsPatternOfThree(std::string_view tag, std::string_view pattern) {
    return tag.size() == 3 && pattern.size() == 3 && TagFitsPattern(tag, pattern);
}

bool TagFitsMask(std::string_view tag, std::string_view mask) {
    if (tag.size() < mask.size()) return false;
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i] != 'X' && mask[i] != tag[i]) return false;
    return true;
}

bool TagFitsMaskOfThree(std::string_view tag, std::string_view mask) {
    for (size_t i = 0; i < 3; ++i) {
        if (i >= mask.size()) return false;
        const char t = i < tag.size() ? tag[i] : '9';
        if (mask[i] != 'X' && mask[i] != t) return false;
    }
    return true;
}

long LesserNonZero(long numeral1, long numeral2) {
    if (numeral1 == 0) return numeral2;
    if (numeral2 == 0) return numeral1;
    return numeral1 < numeral2 ? numeral1 : numeral2;
}

std::string LeftPad(const std::string& text, int finishedLengthInOctets,
                    const std::string& paddingCharacter) {
    if (finishedLengthInOctets < 1) return {};
    const size_t width = static_cast<size_t>(finishedLengthInOctets);
    const char pad = paddingCharacter.empty() ? '0' : paddingCharacter[0];
    if (text.size() >= width) return text.substr(text.size() - width);
    return std::string(width - text.size(), pad) + text;
}

std::string LeftPadNumber(long number, int finishedLengthInOctets,
                          const std::string& paddingCharacter) {
    return LeftPad(std::to_string(number), finishedLengthInOctets, paddingCharacter);
}

std::string RemoveTrailingCharacter(const std::string& originalString,
                                    const std::string& characterToRemove) {
    if (characterToRemove.empty()) return originalString;
    size_t end = originalString.size();
    const size_t unit = characterToRemove.size();
    while (end >= unit && originalString.compare(end - unit, unit, characterToRemove) == 0) {
        end -= unit;
    }
    return originalString.substr(0, end);
}

std::string RemoveRepeatedCharacters(const std::string& originalString,
                                     const std::string& singleCharToRemoveIfMultiple) {
    const std::string& unit = singleCharToRemoveIfMultiple;
    if (unit.empty()) return originalString;
    if (unit.size() == 1) {
        // One pass: a copy of the unit right after another is dropped.
        std::string result(originalString.size(), '\0');
        const char drop = unit[0];
        std::size_t kept = 0;
        for (const char c : originalString) {
            if (c == drop && kept > 0 && result[kept - 1] == c) continue;
            result[kept++] = c;
        }
        result.resize(kept);
        return result;
    }
    const std::string doubled = unit + unit;
    std::string text = originalString;
    size_t from = 0;
    for (;;) {
        size_t pos = text.find(doubled, from);
        if (pos == std::string::npos) return text;
        text.erase(pos, unit.size());
        // Only an occurrence that overlaps the place just changed can be new; every one
        // before it was already looked for.
        from = pos >= doubled.size() ? pos - doubled.size() + 1 : 0;
    }
}

std::string RemoveSpaces(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != ' ') result += c;
    }
    return result;
}

std::string AddSpacesAroundDelimiters(const std::string& inputMarcString) {
    std::string text = inputMarcString;
    if (text.size() < 2) return text;
    for (size_t i = text.size() - 1; i-- > 0;) {
        if (text[i] != kDelimiter) continue;
        text.insert(i + 2, 1, ' ');
        if (i > 0) text.insert(i, 1, ' ');
    }
    return text;
}

std::string RemoveSpacesAroundDelimiters(const std::string& text) {
    std::string result = text;
    size_t searchEnd = result.size();  // delimiters are looked for before this index
    while (searchEnd > 0) {
        size_t i = result.rfind(kDelimiter, searchEnd - 1);
        if (i == std::string::npos) break;
        if (i + 2 <= result.size()) {
            result = result.substr(0, i + 2) + TrimBlanks(result.substr(i + 2));
        }
        if (i > 0 && result[i - 1] == ' ') {
            std::string before = TrimBlanks(result.substr(0, i));
            result = before + result.substr(i);
            i = before.size();
        }
        searchEnd = i;
    }
    return result;
}

std::string RemoveDelimiters(std::string_view marcText, const std::string& delimiterReplacement,
                             const std::string& alternateDelimiter) {
    std::string replacement = delimiterReplacement;
    if (!replacement.empty() && replacement == std::string(1, kDelimiter)) replacement = "$";
    const bool replacing = !replacement.empty() && replacement != " ";
    const std::string delimiter =
        alternateDelimiter.empty() ? std::string(1, kDelimiter) : alternateDelimiter;
    // One pass from the left: the same as searching again from the start each time while
    // the replacement holds no delimiter, and it ends even when one does.
    std::string result;
    result.reserve(marcText.size());
    size_t pos = 0;
    for (;;) {
        size_t found = marcText.find(delimiter, pos);
        if (found == std::string::npos) break;
        YieldToEvents();
        result.append(marcText, pos, found - pos);
        if (replacing) {
            result += replacement;
            pos = found + delimiter.size();
        } else {
            result += ' ';
            pos = std::min(marcText.size(), found + delimiter.size() + 1);
        }
    }
    result.append(marcText, pos, std::string::npos);
    return result;
}

long ExtractSubfield(const std::string& originalField, const std::string& subfieldCode,
                     std::string& returnedSubfieldText, long startingPosition) {
    returnedSubfieldText.clear();
    if (subfieldCode.empty()) return 0;
    const std::string target =
        subfieldCode.size() == 1 ? std::string(1, kDelimiter) + subfieldCode : subfieldCode;
    if (startingPosition < 1) startingPosition = 1;
    if (startingPosition > static_cast<long>(originalField.size())) return 0;
    size_t found = originalField.find(target, static_cast<size_t>(startingPosition - 1));
    if (found == std::string::npos) return 0;
    size_t textStart = found + 2;
    if (textStart < originalField.size()) {
        size_t textEnd = originalField.find(kDelimiter, textStart);
        if (textEnd == std::string::npos) textEnd = originalField.size();
        returnedSubfieldText = TrimBlanks(originalField.substr(textStart, textEnd - textStart));
    }
    return static_cast<long>(textStart + 1);
}

std::string UrlEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size() * 3);
    for (char c : text) {
        YieldToEvents();
        unsigned char octet = static_cast<unsigned char>(c);
        bool unreserved = (octet >= 'A' && octet <= 'Z') || (octet >= 'a' && octet <= 'z') ||
                          (octet >= '0' && octet <= '9') || octet == '-' || octet == '.' ||
                          octet == '_' || octet == '~';
        if (unreserved) {
            result += c;
        } else {
            result += '%';
            result += kHex[octet >> 4];
            result += kHex[octet & 0x0F];
        }
    }
    return result;
}

bool IsTrue(const std::string& input) {
    // A word of ASCII letters and digits (a setting's "True", "False", "1") is in its
    // local matching form once in capitals: read without the character object, whose
    // making cost more than all the rest of a start's reading of its settings.
    const bool plainWord = !input.empty() && std::all_of(input.begin(), input.end(), [](char c) {
        return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
    std::string word;
    if (plainWord) {
        word = UpperAscii(input);
    } else {
        Utf8CharClass ch;
        word = NormStringUtf8(input, true, ch);
    }
    return word == "TRUE" || word == "YES" || word == "Y" || word == "T" || word == "1" ||
           word == "-1";
}

// --- Case conversion and character tests

namespace {

const std::string kUpperCaseLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kLowerCaseLetters = "abcdefghijklmnopqrstuvwxyz";
const std::string kMarc8UpperCaseSpecials = "\xA1\xA2\xA3\xA4\xA5\xA6\xAC\xAD";
const std::string kMarc8LowerCaseSpecials = "\xB1\xB2\xB3\xB4\xB5\xB6\xBC\xBD";
const std::string kMarc8CurrencySigns = "\xB9$";
const std::string kMarc8MathSigns = "\xAB+-=";

// The record's character object, or a scratch one for callers without a record.
class CharObject {
public:
    explicit CharObject(Utf8CharClass* chars) : chars_(chars) {
        if (chars_ == nullptr) chars_ = &scratch_.emplace();
    }
    Utf8CharClass& operator*() { return *chars_; }
    Utf8CharClass* operator->() { return chars_; }

private:
    std::optional<Utf8CharClass> scratch_;
    Utf8CharClass* chars_;
};

// Loads the character that starts at the 0-based `pos`; gives its announced octet count.
size_t LoadCharacter(Utf8CharClass& chars, const std::string& text, size_t pos) {
    chars.SetUtf8Char(std::string_view(text).substr(pos));
    return static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(text[pos])));
}

// The octet at the same place in `to` as `octet` has in `from`, or `octet`.
bool MapOctet(char& octet, const std::string& from, const std::string& to) {
    size_t at = from.find(octet);
    if (at == std::string::npos) return false;
    octet = to[at];
    return true;
}

bool In(const std::string& set, char octet) { return set.find(octet) != std::string::npos; }

bool IsOneOf(const std::string& category, std::initializer_list<const char*> categories) {
    for (const char* c : categories) {
        if (category == c) return true;
    }
    return false;
}

std::string ChangeCase(bool utf8Mode, const std::string& source, bool upper, Utf8CharClass* given) {
    if (source.empty()) return {};
    std::string result;
    result.reserve(source.size());
    if (!utf8Mode) {
        for (size_t i = 0; i < source.size(); ++i) {
            char octet = source[i];
            if (octet == kDelimiter) {
                result += octet;
                if (i + 1 < source.size()) result += source[++i];
                continue;
            }
            if (upper) {
                MapOctet(octet, kLowerCaseLetters, kUpperCaseLetters);
            } else if (!MapOctet(octet, kUpperCaseLetters, kLowerCaseLetters)) {
                MapOctet(octet, kMarc8UpperCaseSpecials, kMarc8LowerCaseSpecials);
            }
            result += octet;
        }
        return result;
    }
    CharObject chars(given);
    size_t pos = 0;
    while (pos < source.size()) {
        if (source[pos] == kDelimiter) {
            result.append(source, pos, 2);
            pos += 2;
            continue;
        }
        size_t step = LoadCharacter(*chars, source, pos);
        result += upper ? chars->Utf8CharUCase() : chars->Utf8CharLCase();
        pos += step;
    }
    return result;
}

// Walks the characters of `rest` to the first that decides; changes it to `upper` or
// lower case when its category is `changeCategory`.
void ChangeFirstLetterUtf8(Utf8CharClass& chars, std::string& rest, bool upper) {
    const char* changeCategory = upper ? "Ll" : "Lu";
    const char* keepCategory = upper ? "Lu" : "Ll";
    size_t pos = 0;
    while (pos < rest.size()) {
        size_t step = LoadCharacter(chars, rest, pos);
        const std::string category = chars.Utf8CharCategory();
        if (category == changeCategory) {
            const std::string changed = upper ? chars.Utf8CharUCase() : chars.Utf8CharLCase();
            rest.replace(pos, std::min(step, rest.size() - pos), changed);
            return;
        }
        if (category == keepCategory || IsOneOf(category, {"Lt", "Nd", "Nl", "No", "Sc", "Sm"})) {
            return;
        }
        pos += step;
    }
}

void ChangeFirstLetterMarc8(std::string& rest, bool upper) {
    const std::string& same = upper ? kUpperCaseLetters : kLowerCaseLetters;
    const std::string& other = upper ? kLowerCaseLetters : kUpperCaseLetters;
    const std::string& sameSpecials = upper ? kMarc8UpperCaseSpecials : kMarc8LowerCaseSpecials;
    const std::string& otherSpecials = upper ? kMarc8LowerCaseSpecials : kMarc8UpperCaseSpecials;
    for (char& octet : rest) {
        if (In(same, octet)) return;
        if (MapOctet(octet, other, same)) return;
        if ((octet >= '0' && octet <= '9') || In(kMarc8CurrencySigns, octet) ||
            In(kMarc8MathSigns, octet)) {
            return;
        }
        if (MapOctet(octet, otherSpecials, sameSpecials)) return;
        if (In(sameSpecials, octet)) return;
    }
}

// Lower-case letters after a hyphen, up to the first delimiter, become upper case.
std::string UpperCaseAfterHyphens(Utf8CharClass& chars, const std::string& rest) {
    size_t stop = rest.find(kDelimiter);
    if (stop == std::string::npos) stop = rest.size();
    std::string result;
    bool afterHyphen = false;
    size_t pos = 0;
    while (pos < stop) {
        size_t step = std::min(LoadCharacter(chars, rest, pos), stop - pos);
        if (afterHyphen && chars.Utf8CharCategory() == "Ll") {
            result += chars.Utf8CharUCase();
        } else {
            result.append(rest, pos, step);
        }
        afterHyphen = rest[pos] == '-';
        pos += step;
    }
    return result + rest.substr(stop);
}

std::string FirstWordCase(bool utf8Mode, const std::string& text, bool upper, bool atHyphens,
                          Utf8CharClass* given) {
    if (text.empty()) return {};
    std::string prefix;
    std::string rest = text;
    if (text[0] == kDelimiter) {
        prefix = text.substr(0, 2);
        rest = text.size() > 2 ? text.substr(2) : std::string();
        if (upper && prefix.size() == 2 && prefix[1] == '6') {
            size_t next = rest.find(kDelimiter);
            if (next != std::string::npos) {
                size_t cut = std::min(rest.size(), next + 2);
                prefix += rest.substr(0, cut);
                rest = rest.substr(cut);
            }
        }
    }
    if (!utf8Mode) {
        ChangeFirstLetterMarc8(rest, upper);
        return prefix + rest;
    }
    CharObject chars(given);
    ChangeFirstLetterUtf8(*chars, rest, upper);
    if (atHyphens) rest = UpperCaseAfterHyphens(*chars, rest);
    return prefix + rest;
}

}  // namespace

std::string SafeUCase(bool utf8Mode, const std::string& sourceString, Utf8CharClass* chars) {
    return ChangeCase(utf8Mode, sourceString, true, chars);
}

std::string SafeLCase(bool utf8Mode, const std::string& sourceString, Utf8CharClass* chars) {
    return ChangeCase(utf8Mode, sourceString, false, chars);
}

std::string UCaseFirstWord(bool utf8Mode, const std::string& text, bool uppercaseAtHyphens,
                           Utf8CharClass* chars) {
    return FirstWordCase(utf8Mode, text, true, uppercaseAtHyphens, chars);
}

std::string LCaseFirstWord(bool utf8Mode, const std::string& text, Utf8CharClass* chars) {
    return FirstWordCase(utf8Mode, text, false, false, chars);
}

std::string CharCategory(bool utf8Mode, const std::string& character,
                         std::string_view characterSetIn, Utf8CharClass* given) {
    if (character.empty()) return "Cc";
    if (utf8Mode) {
        CharObject chars(given);
        LoadCharacter(*chars, character, 0);
        return chars->Utf8CharCategory();
    }
    const unsigned char o = static_cast<unsigned char>(character[0]);
    if (o == 0x1B || o == 0x1D || o == 0x1E || o == 0x1F) return "Cc";
    if (o == 0x20) return "Zs";
    if (o == 0x22 || o == 0x27) return "Pi";
    if (o == 0x28 || o == 0x3C || o == 0x5B || o == 0x7B) return "Ps";
    if (o == 0x29 || o == 0x3E || o == 0x5D || o == 0x7D) return "Pe";
    if (o == 0x2D) return "Pd";
    if ((o >= 0x30 && o <= 0x39) || (o >= 0xD0 && o <= 0xDF)) return "Nd";
    if ((o >= 0x41 && o <= 0x5A) || (o >= 0xA1 && o <= 0xA6) || o == 0xAC || o == 0xAD) return "Lu";
    if ((o >= 0x61 && o <= 0x7A) || o == 0x91 || o == 0xA0 || o == 0xAF || (o >= 0xB1 && o <= 0xB6) ||
        o == 0xBA || (o >= 0xBC && o <= 0xBF)) {
        return "Ll";
    }
    if (o >= 0xC0 && o <= 0xC6) return characterSetIn == "V" ? "Nd" : "Po";
    if (o >= 0xC7 && o <= 0xC9) return "Nd";
    if (o >= 0xE0) return "Mn";
    return "Po";
}

bool CharIsNumeric(bool utf8Mode, const std::string& character, Utf8CharClass* given) {
    if (utf8Mode) {
        CharObject chars(given);
        chars->SetUtf8Char(character);
        return chars->Utf8CharCategory() == "Nd";
    }
    if (character.empty()) return false;
    const unsigned char o = static_cast<unsigned char>(character[0]);
    return (o >= '0' && o <= '9') || (o >= 0xD0 && o <= 0xD9);
}

bool StringIsNumeric(bool utf8Mode, const std::string& text,
                     const std::string& additionalAllowedCharacters, Utf8CharClass* given) {
    const std::string& allowed = additionalAllowedCharacters;
    if (!utf8Mode) {
        for (char octet : text) {
            if (!CharIsNumeric(false, std::string(1, octet)) && !In(allowed, octet)) return false;
        }
        return true;
    }
    CharObject chars(given);
    size_t pos = 0;
    do {
        // An empty text still takes one step, with the empty character.
        size_t step = text.empty() ? 1 : LoadCharacter(*chars, text, pos);
        if (text.empty()) chars->SetUtf8Char("");
        const std::string character = chars->Utf8Char();
        bool passes = chars->Utf8CharCategory() == "Nd" ||
                      (!allowed.empty() && allowed.find(character) != std::string::npos);
        if (!passes) return false;
        pos += step;
    } while (pos < text.size());
    return true;
}

int IsTheFullStopAtTheEndProbablyIntegral(
    bool utf8Mode, const std::string& headingOrWordToTest,
    const std::function<std::vector<std::string>()>& recordFieldTexts, Utf8CharClass* given) {
    std::string text = headingOrWordToTest;
    // A closing quotation mark after the full stop does not count.
    for (;;) {
        if (text.empty()) return 1;
        if (text.back() == '.') break;
        if (text.back() != '"' && text.back() != '\'') return 1;
        text.pop_back();
    }
    size_t lastDelimiter = text.rfind(kDelimiter);
    if (lastDelimiter != std::string::npos) {
        text = TrimBlanks(lastDelimiter + 2 <= text.size() ? text.substr(lastDelimiter + 2) : "");
    }
    if (text.size() < 3) return 3;

    const size_t beforeStop = text.size() - 1;  // 1-based position of the next-to-last octet
    if (utf8Mode) {
        CharObject chars(given);
        const int32_t first =
            Utf8CharClass::Utf8CharFindFirstOctet(text, static_cast<int32_t>(beforeStop));
        chars->SetUtf8Char(std::string_view(text).substr(static_cast<size_t>(first - 1)));
        const std::string category = chars->Utf8CharCategory();
        if (category == "Nd") return 2;
        if ((category == "Lu" || category == "Lt") &&
            (first == 1 || text[static_cast<size_t>(first - 2)] == ' ' ||
             text[static_cast<size_t>(first - 2)] == '.')) {
            return 1;
        }
    } else {
        const char octet = text[beforeStop - 1];
        if (octet >= '0' && octet <= '9') return 2;
        const char previous = text[beforeStop - 2];
        if (In(kUpperCaseLetters, octet) && (previous == ' ' || previous == '.')) return 1;
    }

    size_t blank = text.rfind(' ');
    const std::string lastWord =
        SafeUCase(utf8Mode, blank == std::string::npos ? text : text.substr(blank + 1), given);
    static const char* const kAbbreviations[] = {
        "A.D.", "ARR.", "B.C.", "BRO.", "BROS.", "CENT.", "CIE.", "CO.",  "DEPT.", "DR.",   "ESQ.",
        "ETC.", "GOVT.", "INC.", "JR.", "LTD.", "MS.",  "MSS.", "REV.", "SR.",   "SUPPL."};
    for (const char* abbreviation : kAbbreviations) {
        if (lastWord == abbreviation) return 1;
    }

    const std::string word = TrimBlanks(lastWord.substr(0, lastWord.size() - 1));
    if (word.empty() || !recordFieldTexts) return 3;
    static const std::string kFollowers = "])/:;,- ";
    for (const std::string& field : recordFieldTexts()) {
        size_t found = field.find(word);
        if (found == std::string::npos) continue;
        size_t after = found + word.size();
        if (after + 2 <= field.size() && In(kFollowers, field[after])) return 2;
    }
    return 3;
}

size_t CountOctet(const char* text, size_t size, char octet) {
    size_t count = 0;
    // Counted in runs of up to 255 octets, whose count an octet holds: the compiler then
    // compares and adds sixteen octets at once, with no widening to the total's size.
    while (size > 0) {
        const size_t run = std::min<size_t>(size, 255);
        unsigned char inRun = 0;
        for (size_t at = 0; at < run; ++at) inRun = static_cast<unsigned char>(inRun + (text[at] == octet));
        count += inRun;
        text += run;
        size -= run;
    }
    return count;
}
