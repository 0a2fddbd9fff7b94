/*
 * Takes texts apart, recognises dates and numerals, normalises control numbers and wraps a few
 * window calls, with no data kept between calls beyond constant tables. The splitting functions
 * shorten their first argument in place, so a caller can repeat a call on what remains. Date
 * recognition runs from IsDateText through IsDateInFixedForms, which cuts the text into three
 * parts, turns them into numbers and leaves the final decision to ValidDate. Loops that may run
 * long hand control to the event loop through YieldToEvents.
 */
#include "record/text/utli_misc_non_utf8.h"

#include <array>
#include <cctype>
#include <cstring>
#include <vector>

#include "chars/utf8_char.h"
#include "platform/events.h"
#include "record/text/text_helpers.h"

namespace UtliMiscNonUtf8 {
namespace {


// The number of the digits, or -1 when there are too many to matter for a date.
long SmallNumber(const std::string& digits) {
    // The length limit keeps std::stol in range. The -1 lies below each lower bound in ValidDate,
    // so callers pass it on without testing it.
    if (!AllDigits(digits) || digits.size() > 6) return -1;
    return std::stol(digits);
}

// Only the text is upper-cased, so the prefix has to be passed in upper case already; "ocm123"
// matches "OCM" but nothing matches "ocm".
bool StartsWithNoCase(const std::string& text, const std::string& upperPrefix) {
    return text.size() >= upperPrefix.size() &&
           UpperAscii(text.substr(0, upperPrefix.size())) == upperPrefix;
}

// English month names: the full name, its first three letters and the citation forms
// ("Sept."), compared ignoring case and a final period. 0 when it is no month name.
int MonthFromName(const std::string& word) {
    static const std::array<const char*, 12> kFull = {
        "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
        "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    std::string name = UpperAscii(word);
    // One period at most is dropped: "Sept." becomes "SEPT", while "Sept.." keeps a period and
    // matches no name.
    if (!name.empty() && name.back() == '.') name.pop_back();
    if (name.size() < 3) return 0;
    for (int i = 0; i < 12; ++i) {
        std::string full = kFull[static_cast<size_t>(i)];
        if (name == full || name == full.substr(0, 3)) return i + 1;
    }
    // "SEPT" is neither the full name nor its first three letters, so the loop above cannot find
    // it.
    if (name == "SEPT") return 9;
    return 0;
}

bool ValidDate(long year, long month, long day) {
    static const std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before it serves as an index into kDays.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    if (day > kDays[static_cast<size_t>(month - 1)]) return false;
    // The table grants February 29 days; this line takes the last one back in ordinary years, so
    // February 29 passes for 2024 and fails for 1900.
    return !(month == 2 && day == 29 && !IsLeapYear(year));
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no blank after it to push it, so it is added here.
    if (!word.empty()) words.push_back(word);
    return words;
}

// The fixed set of date forms: yyyy-mm-dd, m/d/yyyy, MMMM d, yyyy and d MMMM yyyy.
bool IsDateInFixedForms(const std::string& input) {
    const std::string text = TrimBlanks(input);
    if (text.empty()) return false;
    // Cuts the trimmed text at every separator and keeps empty parts, so "1//2" counts as three
    // parts. It refills `parts` from scratch on each call, which lets both number forms share one
    // vector.
    auto splitNumbers = [&](char separator, std::vector<std::string>& parts) {
        parts.clear();
        std::string part;
        for (char c : text) {
            if (c == separator) {
                parts.push_back(part);
                part.clear();
            } else {
                part += c;
            }
        }
        parts.push_back(part);
        return parts.size() == 3;
    };
    std::vector<std::string> parts;
    // The part lengths choose the form, and once they fit, the answer is final: "2021-02-30" is
    // refused here and no other form is tried.
    if (splitNumbers('-', parts) && parts[0].size() == 4 && parts[1].size() <= 2 &&
        parts[2].size() <= 2) {
        return ValidDate(SmallNumber(parts[0]), SmallNumber(parts[1]), SmallNumber(parts[2]));
    }
    if (splitNumbers('/', parts) && parts[0].size() <= 2 && parts[1].size() <= 2 &&
        parts[2].size() == 4) {
        // The month comes first in this form: "3/7/2021" passes year 2021, month 3, day 7.
        return ValidDate(SmallNumber(parts[2]), SmallNumber(parts[0]), SmallNumber(parts[1]));
    }
    std::vector<std::string> words = Words(text);
    if (words.size() != 3 || words[2].size() != 4) return false;
    const long year = SmallNumber(words[2]);
    // With the month in front the comma is compulsory: "March 7, 2021" gives the words "March",
    // "7," and "2021", and the day is read once the comma is off. "March 7 2021" is refused.
    if (int month = MonthFromName(words[0]); month != 0) {
        std::string day = words[1];
        if (day.empty() || day.back() != ',') return false;
        day.pop_back();
        return day.size() <= 2 && ValidDate(year, month, SmallNumber(day));
    }
    if (int month = MonthFromName(words[1]); month != 0) {
        return words[0].size() <= 2 && ValidDate(year, month, SmallNumber(words[0]));
    }
    return false;
}

}  // namespace

void SplitAtFirst(std::string& text, std::string& head, const std::string& delimiter) {
    if (delimiter.empty()) {
        head.clear();
        return;
    }
    size_t found = text.find(delimiter);
    if (found == std::string::npos) {
        head = text;
        text.clear();
        return;
    }
    // The head has to be copied out before the erase destroys it. Splitting "a--b--c" at "--"
    // gives the head "a" and leaves "b--c".
    head = text.substr(0, found);
    text.erase(0, found + delimiter.size());
}

void SplitAtLast(std::string& text, std::string& tail, const std::string& delimiter) {
    tail.clear();
    if (text.empty() || delimiter.empty()) return;
    // Without this test a delimiter longer than the text would make the unsigned subtraction below
    // wrap round.
    if (delimiter.size() <= text.size()) {
        // `pos` is 1-based so that the countdown can stop at 1; a 0-based unsigned index would
        // never fall below zero. For "a--b" and "--" it starts at 3, matches at 2, and leaves "a"
        // with the tail "b".
        for (size_t pos = text.size() - delimiter.size() + 1; pos >= 1; --pos) {
            YieldToEvents();
            if (std::memcmp(text.data() + pos - 1, delimiter.data(), delimiter.size()) == 0) {
                tail = text.substr(pos - 1 + delimiter.size());
                text.resize(pos - 1);
                return;
            }
        }
    }
    tail = text;
    text.clear();
}

void SplitCsvField(std::string& line, std::string& field) {
    const bool quoted = !line.empty() && line[0] == '"';
    const std::string rest = quoted ? line.substr(1) : line;
    // A quoted field ends at a quotation mark followed by a comma, so commas inside it do not
    // split it: "a,b",c yields a,b and leaves c.
    const std::string mark = quoted ? "\"," : ",";
    size_t found = rest.find(mark);
    if (found != std::string::npos) {
        field = rest.substr(0, found);
        line = rest.substr(found + mark.size());
        return;
    }
    field = rest;
    // The last field of a line has no comma after its closing quotation mark, so the mark is still
    // there and is removed here.
    if (quoted && !field.empty() && field.back() == '"') field.pop_back();
    line.clear();
}

std::string ExpandUnicodeEscapes(const std::string& text) {
    static const std::string kOpen = "[U+";
    std::string result = text;
    size_t from = 0;
    for (;;) {
        YieldToEvents();
        size_t open = result.find(kOpen, from);
        if (open == std::string::npos) return result;
        size_t close = result.find(']', open + kOpen.size());
        if (close == std::string::npos) return result;
        // `close` is searched for after the opening mark, so this length cannot go negative. For
        // "[U+00E9]" at the start of the text, `close` is 7 and the code is 7 - 0 - 3 = 4 digits
        // long.
        const std::string code = result.substr(open + kOpen.size(), close - open - kOpen.size());
        for (char c : code) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return result;
        }
        const std::string character = Utf8CharClass::UcsHex2Utf8(code);
        // SafeStuff counts from 1, hence `open + 1`; the length covers the whole escape with both
        // brackets, 8 octets for "[U+00E9]".
        result = SafeStuff(result, static_cast<long>(open + 1), static_cast<int>(close - open + 1),
                           character);
        // Searching on after the character inserted: a "[" it brings in starts no escape.
        from = open + character.size();
    }
}

std::string HexEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size() * 2);
    for (char c : text) {
        // Without the cast, an octet above 0x7F could be negative where char is signed, and the
        // shifted value would index outside kHex. 0xE9 gives 14 and 9, written "E9".
        unsigned char octet = static_cast<unsigned char>(c);
        result += kHex[octet >> 4];
        result += kHex[octet & 0x0F];
    }
    return result;
}

bool IsDateText(const std::string& text) {
    // The eight-digit form is tested on the untrimmed text; a month outside 1 to 12 does not end
    // the search but lets the other forms have their turn.
    if (text.size() == 8 && AllDigits(text)) {
        long month = std::stol(text.substr(4, 2));
        if (month >= 1 && month <= 12) return true;
    }
    if (IsDateInFixedForms(text)) return true;
    // This lets a range pass on its first date: "March 7, 2021-March 9, 2021" is cut to "March 7,
    // 2021".
    size_t hyphen = text.find('-');
    return hyphen != std::string::npos && IsDateInFixedForms(text.substr(0, hyphen));
}

// The order of the tests carries the rule: 2023 fails the first, 2024 passes at the second, and of
// the century years 2000 passes and 1900 does not.
bool IsLeapYear(long year) {
    if (year % 4 != 0) return false;
    if (year % 100 != 0) return true;
    return year % 400 == 0;
}

std::string MonthName(int month) {
    // MonthFromName reads each of these forms back to the same number; a changed abbreviation
    // should keep that true.
    static const std::array<const char*, 12> kNames = {"Jan.",  "Feb.", "March", "April",
                                                       "May",   "June", "July",  "Aug.",
                                                       "Sept.", "Oct.", "Nov.",  "Dec."};
    if (month < 1 || month > 12) return {};
    return kNames[static_cast<size_t>(month - 1)];
}

bool IsRomanNumeral(const std::string& text) {
    const std::string word = UpperAscii(TrimBlanks(text));
    bool letter = false;
    for (char c : word) {
        if (c == '.') continue;
        // std::strchr also finds the terminating zero of its string, so a zero octet in the text
        // would count as a numeral letter without the second test.
        if (std::strchr("IVXLCDM", c) == nullptr || c == '\0') return false;
        letter = true;
    }
    return letter;
}

long RomanNumeralValue(const std::string& text) {
    // Knows upper-case letters only, so "xiv" and "XIV." are worth 0 here although IsRomanNumeral
    // accepts both.
    auto letterValue = [](char c) -> long {
        switch (c) {
            case 'I': return 1;
            case 'V': return 5;
            case 'X': return 10;
            case 'L': return 50;
            case 'C': return 100;
            case 'D': return 500;
            case 'M': return 1000;
            default: return 0;
        }
    };
    // A numeral longer than this is no number anyone writes; it also keeps the sum small.
    if (text.empty() || text.size() > 64) return 0;
    long total = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const long value = letterValue(text[i]);
        if (value == 0) return 0;
        const long next = i + 1 < text.size() ? letterValue(text[i + 1]) : 0;
        // A letter counts negative when the one after it is larger: "XIV" is 10 - 1 + 5 = 14. Only
        // the direct neighbour matters, and the order of the letters is not judged.
        total += next > value ? -value : value;
    }
    return total;
}

bool IsWrittenRomanForm(long value, const std::string& text) {
    // The upper bound limits the run of M built below to 64 letters, the longest text
    // RomanNumeralValue reads.
    if (value < 1 || value > 64000) return false;
    struct Place {
        char one, five, ten;
    };
    static const Place kPlaces[] = {{'C', 'D', 'M'}, {'X', 'L', 'C'}, {'I', 'V', 'X'}};
    const std::string thousands(static_cast<size_t>(value / 1000), 'M');
    if (text.compare(0, thousands.size(), thousands) != 0) return false;
    // Each place in turn may be written in its usual form or, for 4 and 9, its long form.
    std::vector<size_t> positions = {thousands.size()};
    long divisor = 100;
    for (const Place& place : kPlaces) {
        // Takes the hundreds, tens and units in turn: 1994 gives 9, 9 and 4 after one M for the
        // thousand.
        const int digit = static_cast<int>((value / divisor) % 10);
        divisor /= 10;
        std::vector<std::string> forms;
        const std::string ones(static_cast<size_t>(digit % 5), place.one);
        if (digit == 4) {
            forms = {std::string{place.one, place.five}, std::string(4, place.one)};
        } else if (digit == 9) {
            forms = {std::string{place.one, place.ten}, std::string(1, place.five) + std::string(4, place.one)};
        } else {
            // Covers 0 to 3 and 5 to 8. The digit 0 gives an empty form, which matches anywhere
            // and leaves the position as it was.
            forms = {(digit >= 5 ? std::string(1, place.five) : std::string()) + ones};
        }
        std::vector<size_t> next;
        // Keeps every position the text can have reached so far. For 1994 and "MCMXCIV" these are
        // 1, 3, 5 and 7, the last being the length of the text; when no form fits, the list is
        // empty and stays so.
        for (size_t at : positions)
            for (const std::string& form : forms)
                if (text.compare(at, form.size(), form) == 0) next.push_back(at + form.size());
        positions = std::move(next);
    }
    for (size_t at : positions)
        if (at == text.size()) return true;
    return false;
}

std::string FormatDeviNumber(const std::string& text, bool padToEightDigits, bool addPrefix,
                             bool addOcolc) {
    // Works on a copy, because each refusal below has to return `text` exactly as it came, blanks
    // included. "(OCoLC)ocm00012345" is reduced to "ocm00012345", then "00012345", then "12345"
    // before the requested prefixes and zeros are put on.
    std::string rest = TrimBlanks(text);
    size_t close = rest.find(')');
    if (close != std::string::npos) {
        const std::string source = UpperAscii(rest.substr(0, close));
        if (close > 0 && source.find("DEVI") == std::string::npos &&
            source.find("OCOLC") == std::string::npos) {
            return text;
        }
        rest = TrimBlanks(rest.substr(close + 1));
    }
    // The prefixes the numbers carry in records; "oca" and others are other numbers.
    for (const char* prefix : {"OCM", "OCN", "OCL", "ON"}) {
        if (StartsWithNoCase(rest, prefix)) {
            rest = TrimBlanks(rest.substr(std::strlen(prefix)));
            break;
        }
    }
    // Plain "OC" needs a digit from 1 to 9 after it; "oc0123" keeps its letters, fails the digit
    // test below and comes back unchanged.
    if (StartsWithNoCase(rest, "OC") && rest.size() > 2 && rest[2] >= '1' && rest[2] <= '9') {
        rest = rest.substr(2);
    }
    if (!AllDigits(rest)) return text;
    size_t first = rest.find_first_not_of('0');
    if (first == std::string::npos) return text;
    std::string digits = rest.substr(first);
    // Beyond 18 digits the number is no control number at all.
    if (digits.size() > 18) return text;
    // Eighteen digits fit into a long long, so std::stoll cannot overflow here.
    const long long number = std::stoll(digits);
    std::string result;
    if (number <= 99999999LL) {
        // Zeros are added in this range only; longer numbers already have nine digits or more. The
        // leading zeros are gone by now, so LeftPad has at most eight digits and cuts none off.
        if (padToEightDigits) digits = LeftPad(digits, 8, "0");
        result = addPrefix ? "ocm" + digits : digits;
    } else if (number <= 999999999LL) {
        result = addPrefix ? "ocn" + digits : digits;
    } else {
        result = addPrefix ? "on" + digits : digits;
    }
    return addOcolc ? "(OCoLC)" + result : result;
}

bool CharsetIsUsable(const std::string& pageText, std::string& charset) {
    static const std::string kMark = "charset=";
    size_t found = pageText.find(kMark);
    // Without a declaration the page passes and `charset` keeps whatever the caller had in it.
    if (found == std::string::npos) return true;
    std::string value = TrimBlanks(pageText.substr(found + kMark.size(), 100));
    // An opening quotation mark has to go first, or the cuts below would end the value right at it
    // and leave it empty. In utf-8" /> the first cut leaves utf-8.
    if (!value.empty() && (value[0] == '"' || value[0] == '\'')) value.erase(0, 1);
    value = value.substr(0, value.find('"'));
    value = value.substr(0, value.find('\''));
    charset = value;
    const std::string upper = UpperAscii(value);
    return upper == "UTF-8" || upper == "ISO-8859-1";
}

std::string StripEnclosingPunctuation(const std::string& text) {
    std::string result = TrimBlanks(text);
    if (!result.empty() && result[0] == '(') result = TrimBlanks(result.substr(1));
    // Blanks are trimmed again after every mark removed, so marks with blanks between them go too:
    // "(Paris :)" becomes "Paris :)", "Paris :" and then "Paris".
    while (!result.empty() && std::strchr(":,;)", result.back()) != nullptr) {
        YieldToEvents();
        result.pop_back();
        result = TrimBlanks(result);
    }
    return result;
}

int ClassifyFinalPeriod(const std::string& heading, const std::string& sourceText) {
    long blank = Rat(heading, " ");
    if (blank == 0) return 0;
    // Rat gives a 1-based position, so this index is that of the blank itself and `lastWord`
    // begins with it. The blank makes the searches below match only at the start of a word.
    std::string lastWord = heading.substr(static_cast<size_t>(blank - 1));
    if (lastWord.back() != '.') return 0;
    // The added blank gives a word at the very end of the source something to be followed by.
    const std::string source = sourceText + " ";
    auto octetAfter = [&](size_t found, size_t length) -> int {
        size_t next = found + length;
        return next < source.size() ? static_cast<unsigned char>(source[next]) : -1;
    };
    size_t found = source.find(lastWord);
    if (found != std::string::npos) {
        // The stop shows that it is the word's own only where the sentence goes on after
        // it: at the end of the text, before a delimiter or before a blank and a capital
        // (a new sentence), it may be no more than the stop of its sentence.
        const size_t after = found + lastWord.size();
        const int next = octetAfter(found, lastWord.size());
        if (next == kDelimiter || after + 1 >= source.size()) return 0;
        if (next == ' ') {
            size_t at = after;
            while (at < source.size() && source[at] == ' ') ++at;
            if (at >= source.size() || source[at] == kDelimiter || (source[at] >= 'A' && source[at] <= 'Z')) return 0;
        }
        // For example the heading "Smith, Jr." against "by Smith, Jr. and others": a lower-case
        // letter follows the blank, so the period is the word's own.
        return 1;
    }
    // The source does not have the word with its period, so it is sought without. "A short
    // history." against "A short history of art" finds " history" before a blank and gives 2; "
    // art" found inside " article" gives 0.
    lastWord.pop_back();
    found = source.find(lastWord);
    if (found == std::string::npos) return 0;
    int next = octetAfter(found, lastWord.size());
    return (next == ' ' || next == ';' || next == ')' || next == ',' || next == kDelimiter) ? 2 : 0;
}

std::string RtfColorEntry(long colour) {
    // Red sits in the lowest octet, so 0x0000FF00 gives "\red0\green255\blue0;". Whatever lies
    // above the low 24 bits is masked away.
    const unsigned long value = static_cast<unsigned long>(colour);
    return "\\red" + std::to_string(value & 0xFF) + "\\green" + std::to_string((value >> 8) & 0xFF) +
           "\\blue" + std::to_string((value >> 16) & 0xFF) + ";";
}

std::string BoolToTF(bool flag) { return flag ? "T" : "F"; }

bool TFToBool(const std::string& text) { return !text.empty() && text[0] == 'T'; }

void SetCheckValue(WindowHandle checkBox, bool flag) { SetCheckBoxValue(checkBox, flag ? 1 : 0); }

void GetCheckValue(WindowHandle checkBox, bool& flag) { flag = CheckBoxValue(checkBox) == 1; }

void SetBusyCursor(bool busy) {
    const MousePointer wanted = busy ? MousePointer::Hourglass : MousePointer::Arrow;
    // Leaves at once when the pointer is already right, so repeated calls do not run the event
    // loop.
    if (CurrentMousePointer() == wanted) return;
    SetMousePointer(wanted);
    YieldToEvents();
    YieldToEvents();
}

void CenterFormOnScreen(WindowHandle window) {
    WindowExtent screen;
    WindowExtent size;
    if (!MeasureWindow(window, screen, size)) return;
    // Each coordinate has its own try block, so a failure to set the left edge does not keep the
    // top from being set. A width of 800 on a screen of 1920 gives the left edge 560.
    try {
        SetWindowLeft(window, (screen.width - size.width) / 2);
    } catch (...) {
    }
    try {
        SetWindowTop(window, (screen.height - size.height) / 2);
    } catch (...) {
    }
}

std::vector<std::string> BlankSeparatedWords(const std::string& text) { return Words(text); }

long SmallerNonZero(long a, long b) { return LesserNonZero(a, b); }

}  // namespace UtliMiscNonUtf8
