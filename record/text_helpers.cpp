/*
 * Cuts, pads, searches and cleans texts held as octets, and takes MARC fields apart at their
 * delimiters. Positions passed in and out are 1-based and 0 means not found, while the code inside
 * works with 0-based indexes, which explains the many additions and subtractions of 1. Functions
 * with a `utf8Mode` flag count characters when it is set, mostly by stepping with Utf8SpanOctets
 * and Utf8OctetCountOf, and count octets otherwise. Results come back as new strings, except that
 * ExtractSubfield also fills an argument, and nothing is remembered between calls.
 */
#include "record/text_helpers.h"

#include <algorithm>
#include <cstring>

#include "platform/events.h"

namespace {

// Octets from the 0-based `from`, as many as `count` characters of the text take; the
// count of a character that runs past the end is what its first octet says.
size_t Utf8SpanOctets(const std::string& text, size_t from, long count) {
    size_t pos = from;
    for (long i = 0; i < count && pos < text.size(); ++i) {
        pos += static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(text[pos])));
    }
    // May be more than the octets left: a lone 0xE2 at the end of the text counts as 3. Callers
    // rely on substr and compare to clip the length.
    return pos - from;
}

}  // namespace

std::string TrimBlanks(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    // Only the blank counts here; tabs and line ends stay. A text of nothing but blanks has to
    // leave now, since the subtraction below needs a real first position.
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Reads the length from the first octet alone and does not look at those that follow. A
// continuation octet (0x80 to 0xBF) gives 1, so the result is never 0 and loops that step by it
// always move on.
int Utf8OctetCountOf(unsigned char firstOctet) {
    if (firstOctet >= 0xF0) return 4;
    if (firstOctet >= 0xE0) return 3;
    if (firstOctet >= 0xC0) return 2;
    return 1;
}

std::string SafeMid(bool utf8Mode, const std::string& sourceString, long start,
                    long lengthInCharacters, bool startInCharacters) {
    const long total = static_cast<long>(sourceString.size());
    // A length of -1 means up to the end. The octet count serves for that in both modes, as a text
    // never has more characters than octets.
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
        // Turns a character position into an octet position. In "aéb" the third character has two
        // characters of 1 + 2 octets before it, so it starts at octet 4. Without
        // `startInCharacters`, `start` is taken as an octet position even in UTF-8 mode.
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
        // Continuation octets have the form 10xxxxxx and are not counted, so the count rises only
        // at the first octet of a character and the cut never splits one. For the last two
        // characters of "aéb" it counts "b", passes over 0xA9 and stops at 0xC3.
        if ((octet & 0xC0) != 0x80 && ++counted == lengthInCharacters) {
            return sourceString.substr(i - 1);
        }
    }
    // The text has fewer characters than asked for, so all of it is returned.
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
        // Comparing `n` with `length - s` avoids forming `s + n` when it would run past the end.
        // Removing 2 octets at 3 from "abcdef" and inserting "X" joins "ab", "X" and the rest from
        // 5, which gives "abXef".
        return t.substr(0, static_cast<size_t>(s - 1)) + r + (n > length - s ? std::string() : restFrom(s + n));
    }
    if (s < 2) return r + t;
    if (s > length) return t + r;
    // Nothing is removed here, so the rest starts at `s` itself and the call is a plain insertion.
    return t.substr(0, static_cast<size_t>(s - 1)) + r + restFrom(s);
}

long SafeLen(bool utf8Mode, const std::string& text) {
    if (!utf8Mode) return static_cast<long>(text.size());
    long count = 0;
    for (size_t pos = 0; pos < text.size();
         pos += static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(text[pos])))) {
        // One count for each step, so a character cut short at the end still counts as one. A
        // stray continuation octet counts here too, whereas SafeRight passes over it.
        ++count;
    }
    return count;
}

long Rat(const std::string& sourceString, const std::string& stringToFind) {
    // The size test protects the unsigned subtraction below from wrapping round.
    if (stringToFind.empty() || sourceString.empty() || sourceString.size() < stringToFind.size()) {
        return 0;
    }
    // Runs down from the last place where the text can fit, with a 1-based `pos` so that the loop
    // can end at 1. For "a b c" and a blank the result is 4.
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
    // An empty first text gives 0 whatever the second one holds; a filled first text against an
    // empty second one differs at position 1.
    if (common == 0) return string1.empty() ? 0 : 1;
    if (!utf8Mode) {
        for (size_t i = 0; i < common; ++i) {
            if (string1[i] != string2[i]) return static_cast<long>(i + 1);
        }
        // Only the common length is compared, so a text that merely continues the other, as "abcd"
        // does "abc", gives 0.
        return 0;
    }
    size_t pos = 0;
    while (pos < common) {
        size_t n1 = Utf8SpanOctets(string1, pos, 1);
        size_t n2 = Utf8SpanOctets(string2, pos, 1);
        int declared1 = Utf8OctetCountOf(static_cast<unsigned char>(string1[pos]));
        int declared2 = Utf8OctetCountOf(static_cast<unsigned char>(string2[pos]));
        // Compares whole characters, so the position returned is where the differing character
        // starts. "é" (C3 A9) and "è" (C3 A8) differ at 1 in this mode and at 2 when octets are
        // compared.
        if (declared1 != declared2 || n1 != n2 ||
            string1.compare(pos, n1, string2, pos, n2) != 0) {
            return static_cast<long>(pos + 1);
        }
        pos += static_cast<size_t>(declared1);
    }
    return 0;
}

long LesserNonZero(long numeral1, long numeral2) {
    // Zero stands for no position, as Rat returns it, and must not win as the smaller number: 0
    // and 7 give 7, 5 and 7 give 5, and two zeros give 0.
    if (numeral1 == 0) return numeral2;
    if (numeral2 == 0) return numeral1;
    return numeral1 < numeral2 ? numeral1 : numeral2;
}

std::string LeftPad(const std::string& text, int finishedLengthInOctets,
                    const std::string& paddingCharacter) {
    if (finishedLengthInOctets < 1) return {};
    const size_t width = static_cast<size_t>(finishedLengthInOctets);
    // Only the first octet of the padding text is used, and an empty one means "0".
    const char pad = paddingCharacter.empty() ? '0' : paddingCharacter[0];
    // The width is exact, so a longer text loses octets on its left: "12345" at width 4 becomes
    // "2345".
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
    // Removes whole units only, and `end >= unit` keeps the subtraction from wrapping round. From
    // "a..." the unit "." leaves "a", while the unit ".." leaves "a.".
    while (end >= unit && originalString.compare(end - unit, unit, characterToRemove) == 0) {
        end -= unit;
    }
    return originalString.substr(0, end);
}

std::string RemoveRepeatedCharacters(const std::string& originalString,
                                     const std::string& singleCharToRemoveIfMultiple) {
    const std::string& unit = singleCharToRemoveIfMultiple;
    if (unit.empty()) return originalString;
    const std::string doubled = unit + unit;
    std::string text = originalString;
    size_t from = 0;
    for (;;) {
        size_t pos = text.find(doubled, from);
        if (pos == std::string::npos) return text;
        // Takes out one unit of the pair and leaves the other, so a run shrinks step by step to a
        // single one: three blanks become two, then one.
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
    // Goes from right to left so that inserted blanks do not move the delimiters still to be
    // visited. It starts at the last octet but one, because a delimiter needs its code after it
    // and `i + 2` must not pass the end.
    for (size_t i = text.size() - 1; i-- > 0;) {
        if (text[i] != kMarcDelimiter) continue;
        // The blank after the code goes in first; inserting before the delimiter would shift that
        // place by one. Writing | for the delimiter, "x|ay" becomes "x|a y" and then "x |a y".
        text.insert(i + 2, 1, ' ');
        if (i > 0) text.insert(i, 1, ' ');
    }
    return text;
}

std::string RemoveSpacesAroundDelimiters(const std::string& text) {
    std::string result = text;
    size_t searchEnd = result.size();  // delimiters are looked for before this index
    while (searchEnd > 0) {
        size_t i = result.rfind(kMarcDelimiter, searchEnd - 1);
        if (i == std::string::npos) break;
        if (i + 2 <= result.size()) {
            // Keeps the delimiter and its one-octet code and trims what follows. Everything
            // further right was handled in earlier rounds, since the search moves from the end to
            // the start.
            result = result.substr(0, i + 2) + TrimBlanks(result.substr(i + 2));
        }
        if (i > 0 && result[i - 1] == ' ') {
            std::string before = TrimBlanks(result.substr(0, i));
            result = before + result.substr(i);
            // The delimiter has moved left by the blanks removed, so its index is taken anew
            // before the next search is limited by it.
            i = before.size();
        }
        searchEnd = i;
    }
    return result;
}

std::string RemoveDelimiters(const std::string& marcText, const std::string& delimiterReplacement,
                             const std::string& alternateDelimiter) {
    std::string replacement = delimiterReplacement;
    if (!replacement.empty() && replacement == std::string(1, kMarcDelimiter)) replacement = "$";
    // An empty or blank replacement selects the other way of working, in which the subfield code
    // disappears together with its delimiter. Writing | for the delimiter, "|aTitle|bRest" becomes
    // " Title Rest" then, but "$aTitle$bRest" with "$" as the replacement.
    const bool replacing = !replacement.empty() && replacement != " ";
    const std::string delimiter =
        alternateDelimiter.empty() ? std::string(1, kMarcDelimiter) : alternateDelimiter;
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
            // The extra 1 skips the code. A delimiter at the very end has none, and std::min keeps
            // `pos` within the text, without which the final append would throw.
            pos = std::min(marcText.size(), found + delimiter.size() + 1);
        }
    }
    result.append(marcText, pos, std::string::npos);
    return result;
}

long ExtractSubfield(const std::string& originalField, const std::string& subfieldCode,
                     std::string& returnedSubfieldText, long startingPosition) {
    // Cleared before the field is read, so the caller must not pass the same string as field and
    // result.
    returnedSubfieldText.clear();
    if (subfieldCode.empty()) return 0;
    const std::string target =
        subfieldCode.size() == 1 ? std::string(1, kMarcDelimiter) + subfieldCode : subfieldCode;
    if (startingPosition < 1) startingPosition = 1;
    if (startingPosition > static_cast<long>(originalField.size())) return 0;
    size_t found = originalField.find(target, static_cast<size_t>(startingPosition - 1));
    if (found == std::string::npos) return 0;
    // Steps over the delimiter and a one-octet code.
    size_t textStart = found + 2;
    if (textStart < originalField.size()) {
        size_t textEnd = originalField.find(kMarcDelimiter, textStart);
        if (textEnd == std::string::npos) textEnd = originalField.size();
        returnedSubfieldText = TrimBlanks(originalField.substr(textStart, textEnd - textStart));
    }
    // The 1-based position where the subfield's text begins, which can be passed back as
    // `startingPosition` to find the next one. With | for the delimiter, code "a" in "|aOne|bTwo"
    // returns 3 and the text "One". An empty subfield still gives a position, which tells it from
    // a missing one.
    return static_cast<long>(textStart + 1);
}

std::string UrlEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size() * 3);
    for (char c : text) {
        YieldToEvents();
        unsigned char octet = static_cast<unsigned char>(c);
        // Written as plain ASCII ranges, so the result does not depend on the locale. Other octets
        // are encoded one by one: a blank becomes "%20" and "é" in UTF-8 becomes "%C3%A9".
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
    // To become the local matching form (NormString with trimming) once that exists; for
    // these words trimmed ASCII upper-casing gives the same answer.
    std::string word = TrimBlanks(input);
    for (char& c : word) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    // The whole trimmed word has to match; an empty text and any other number, such as "2", count
    // as false.
    return word == "TRUE" || word == "YES" || word == "Y" || word == "T" || word == "1" ||
           word == "-1";
}
