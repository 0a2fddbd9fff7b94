// Day, month and year reading shared by the recognisers.
#include <string>

#include "fields/dates/calendar.h"
#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"

using namespace Parser670Text;

// Accepts 1000 to 2999 after normalising. The text is replaced by the normalised year on success
// and left alone on failure, so callers can go on using it.
bool Field670Parser::IsFourDigitYear(Utf8MarcRecordClass& record, std::string& text) {
    const std::string n = Norm(record, text);
    if (n.size() != 4 || (n[0] != '1' && n[0] != '2')) return false;
    for (size_t i = 1; i < 4; ++i)
        if (!IsDigit(n[i])) return false;
    text = n;
    return true;
}

// Supplies a century from the dates already collected; text that is not exactly two digits is
// returned unchanged. A close match in one list wins, then the first date of whichever list has
// one gives the century, and "19" is the fallback.
std::string Field670Parser::ExpandTwoDigitYear(const std::string& year) {
    if (year.size() != 2 || !IsDigit(year[0]) || !IsDigit(year[1])) return year;
    const long yy = LeadingDigitsValueBlanksIgnored(year);
    readEveryCandidate_ = true;
    auto scan = [&](int kind, const DateCandidate*& first, const DateCandidate*& match) {
        first = match = nullptr;
        for (int i = 1; i <= Count(kind); ++i) {
            const DateCandidate& c = List(kind)[static_cast<size_t>(i)];
            // A candidate whose century was itself supplied is no evidence for another, so it is
            // passed over.
            if (c.SuppliedCentury) continue;
            if (!first) first = &c;
            const std::string last2 = Right(c.Year, 2);
            // Close means the last two digits differ by at most 2, without wrapping: 45 and 47
            // match, 99 and 01 do not.
            if (last2.size() == 2 && IsDigit(last2[0]) && IsDigit(last2[1]) &&
                std::labs(LeadingDigitsValueBlanksIgnored(last2) - yy) < 3) {
                match = &c;
                break;
            }
        }
    };
    const DateCandidate *birthFirst, *birthMatch, *deathFirst, *deathMatch;
    scan(1, birthFirst, birthMatch);
    scan(2, deathFirst, deathMatch);
    const std::string plain19 = "19" + Pad2(yy);
    if (birthMatch && deathMatch) return plain19;
    // The matching candidate's whole year is returned, so 47 next to a birth candidate of 1846
    // gives "1846". Close matches in both lists have already gone to the "19" form.
    if (birthMatch) return birthMatch->Year;
    if (deathMatch) return deathMatch->Year;
    if (deathFirst && !birthFirst) {
        const long c = LeadingDigitsValueBlanksIgnored(Left(deathFirst->Year, 2));
        const long death = LeadingDigitsValueBlanksIgnored(deathFirst->Year);
        // With just a death date, the birth is tried in the century before it and must lie within
        // 100 years. Death 1902 with 45 gives 1845. Death 1985 with 60 would give 1860, 125 years
        // earlier, so 1960 is taken.
        const std::string earlier = std::to_string(c - 1) + Pad2(yy);
        if (death - LeadingDigitsValueBlanksIgnored(earlier) <= 100) return earlier;
        const std::string same = std::to_string(c) + Pad2(yy);
        if (same < deathFirst->Year) return same;
        return plain19;
    }
    if (birthFirst && !deathFirst) {
        const long c = LeadingDigitsValueBlanksIgnored(Left(birthFirst->Year, 2));
        const long birth = LeadingDigitsValueBlanksIgnored(birthFirst->Year);
        // The mirror case, a death after a known birth: 1885 with 60 gives 1960, 75 years later.
        // 1820 with 75 would give 1975, 155 years later, so the same century is used and the
        // result is 1875.
        const std::string later = std::to_string(c + 1) + Pad2(yy);
        if (LeadingDigitsValueBlanksIgnored(later) - birth <= 100) return later;
        const std::string same = std::to_string(c) + Pad2(yy);
        if (same > birthFirst->Year) return same;
        return plain19;
    }
    return plain19;
}

// Removes leading words while they are in the list, so "YESTERDAY MONDAY MAY 5" becomes "MAY 5". A
// text of one word has no blank and is returned as it is, even if it is a weekday.
std::string Field670Parser::StripWeekdayWords(const std::string& text) {
    static const char* const kWords[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY",
                                         "SUNDAY", "MON",    "TUE",       "TUES",     "WED",    "THUR",
                                         "THURS",  "FRI",    "SAT",       "SUN",      "YESTERDAY", "THERE"};
    std::string out = text;
    while (true) {
        const size_t blank = out.find(' ');
        if (blank == std::string::npos) break;
        const std::string first = out.substr(0, blank);
        bool weekday = false;
        for (const char* w : kWords) weekday = weekday || first == w;
        if (!weekday) break;
        out.erase(0, blank + 1);
    }
    return out;
}

bool Field670Parser::IsAppropriateSeparatorText(const std::string& between, std::string& separator) {
    // A bracket between two numerals means they do not belong to one date, so the pair is refused
    // whatever other punctuation is there.
    if (Holds(between, "(") || Holds(between, ")") || Holds(between, "[") || Holds(between, "]")) {
        separator.clear();
        return false;
    }
    // With several marks the hyphen wins over the slash and the slash over the period. Other text,
    // such as a plain blank, is accepted too but leaves the separator empty.
    if (Holds(between, "-")) separator = "-";
    else if (Holds(between, "/")) separator = "/";
    else if (Holds(between, ".")) separator = ".";
    else separator.clear();
    return true;
}

// Finds the first numeral, then the second after it, and judges the text between them. Diacritics
// are removed first and case is ignored, so normalised words can be found in the original text.
bool Field670Parser::AreTwoNumeralsSeparatedByAppropriatePunctuation(int& /*directionToLook*/,
                                                                     Utf8MarcRecordClass& record,
                                                                     const std::string& firstNumeral,
                                                                     const std::string& secondNumeral,
                                                                     const std::string& stringToExamine,
                                                                     std::string& separatingPunctuation) {
    const std::string text = record.RemoveDiacritics(stringToExamine);
    // An empty first numeral stands for the start of the text.
    const long first = firstNumeral.empty() ? 1 : InStrNoCase(text, firstNumeral);
    if (!first) return false;
    const long afterFirst = first + Len(firstNumeral);
    const long second = secondNumeral.empty() ? afterFirst : InStrNoCase(text, secondNumeral, afterFirst);
    if (!second) return false;
    // At least one character must separate the two. An empty second numeral also ends here,
    // because its position equals afterFirst.
    if (second - afterFirst < 1) return false;
    return IsAppropriateSeparatorText(Mid(text, afterFirst, second - afterFirst), separatingPunctuation);
}

// Combines two words with the year into YYYYMMDD, or YYYY-MM if no day is found. word1 is the one
// next to the year and word2 the one further away. Some paths return true without touching date,
// so the caller must have put a usable value there beforehand.
bool Field670Parser::AssembleDate(Utf8MarcRecordClass& /*record*/, const std::string& text, std::string& date,
                                  const std::string& word1, const std::string& word2, const std::string& yearAsWritten,
                                  const std::string& year, int& ambiguity) {
    std::string m1, m2;
    const bool month1 = WordIsMonth(word1, m1, " 15, 2019");
    const bool month2 = WordIsMonth(word2, m2, " 15, 2019");
    // For "15 May 1985" word1 is the month and word2 the day. A number outside 1 to 31 is not used
    // as a day and leaves year and month.
    if (month1 && !month2) {
        const long d = LeadingDigitsValueBlanksIgnored(word2);
        date = d >= 1 && d <= 31 ? year + m1 + Pad2(d) : year + "-" + m1;
        return true;
    }
    if (month1 && month2) return false;
    if (month2) {
        const long d = LeadingDigitsValueBlanksIgnored(word1);
        date = d >= 1 && d <= 31 ? year + m2 + Pad2(d) : year + "-" + m2;
        return true;
    }
    // n1 comes from word2 and n2 from word1, so they follow written order: "5/15/1985" has n1 = 5
    // and n2 = 15.
    const long n1 = LeadingDigitsValueBlanksIgnored(word2);
    const long n2 = LeadingDigitsValueBlanksIgnored(word1);
    if (n1 >= 1 && n2 >= 1) {
        // A first number above 12 must be the day: "15/5/1985" gives 19850515 with ambiguity 1. If
        // the numbers fit no month and day, date keeps the caller's value.
        if (n1 >= 13) {
            if (n1 <= 31 && n2 <= 12) {
                date = year + Pad2(n2) + Pad2(n1);
                ambiguity = 1;
            }
            return true;
        }
        if (n2 >= 13) {
            if (n2 <= 31) {
                date = year + Pad2(n1) + Pad2(n2);
                ambiguity = 2;
            }
            return true;
        }
        // Both numbers could be months, so the first is taken as the month: "5/6/1985" gives
        // 19850506, and -1 marks the order as uncertain. Equal numbers read the same either way,
        // so ambiguity is left alone.
        date = year + Pad2(n1) + Pad2(n2);
        if (n1 != n2) ambiguity = -1;
        return true;
    }
    if (n1 >= 1) return true;
    // One number next to the year counts as a month only if a period, hyphen or slash stands
    // between them; a blank alone is not enough.
    if (n2 >= 1 && n2 <= 12) {
        const long at = InStr(text, yearAsWritten);
        const std::string before = at ? Left(text, at - 1) : text;
        // word 1 sought backwards from the next-to-last character of the text before the year
        long found = 0;
        for (long p = Len(before) - 1; p >= 1 && !found; --p)
            if (Mid(before, p, Len(word1)) == word1 && !word1.empty()) found = p;
        if (!found) return false;
        const std::string between = Mid(before, found + Len(word1));
        if (Holds(between, ".") || Holds(between, "-") || Holds(between, "/")) {
            date = year + "-" + Pad2(n2);
            return true;
        }
        return false;
    }
    return false;
}

// Reads day and month from the words on either side of the year. If the year is missing, or is
// really part of something else, it returns early with date untouched, so the caller's value
// remains.
void Field670Parser::ReadDayMonthYear(Utf8MarcRecordClass& record, const std::string& yearAsWritten,
                                      const std::string& year, const std::string& text, std::string& date,
                                      int& ambiguity, std::string& separator) {
    ambiguity = 0;
    const long at = InStr(text, yearAsWritten);
    if (!at || yearAsWritten.empty()) return;
    std::string before = TrimBlanks(Left(text, at - 1));
    // Tested before normalising, while the punctuation is still as written. A hyphen just before
    // the year suggests that its day and month follow it, so the right side is then tried first.
    const bool rightFirst = EndsWith(before, "-");
    before = Norm(record, before);
    before = record.ReplaceCharacters(before, " DAY OF ", " ", false);
    before = record.ReplaceCharacters(before, " DE ", " ", false);
    std::string after = Mid(text, at + Len(yearAsWritten));
    {
        const std::string afterNorm = Norm(record, after);
        // Two digits followed by another number are more likely a day or month than a year, so
        // nothing is read from them.
        if (yearAsWritten.size() == 2 && !afterNorm.empty() && IsDigit(afterNorm[0])) return;
        if (Left(after, 1) == "-") {
            std::string four = Mid(after, 2, 4);
            // In "1985-1990" the year opens a span of years, so the neighbouring words are not its
            // day and month.
            if (IsFourDigitYear(record, four)) return;
        }
    }
    if (!before.empty()) {
        // The bare year is the default whenever text stands before it; several branches below
        // depend on that.
        date = year;
        const std::string first = Left(after, 1);
        if (first == "-") {
        } else if (first == "," || first == ";") {
            // A comma or semicolon closes the date, so what follows must not be read as its day or
            // month. The same marks after one blank are treated alike.
            after.clear();
        } else if (first == " ") {
            const std::string two = Left(after, 2);
            if (two == " -" || two == " ;" || two == " ,") after.clear();
            else after = Norm(record, after);
        } else {
            after = Norm(record, after);
        }
    } else {
        after = Norm(record, after);
    }

    int direction = 1;
    auto follows = [&](const std::string& a, const std::string& b) {
        return AreTwoNumeralsSeparatedByAppropriatePunctuation(direction, record, a, b, text, separator);
    };
    auto readLeft = [&]() -> bool {
        // Takes the two words nearest the year, skipping OF, and requires acceptable text between
        // word2 and word1 and between word1 and the year. After success the separator is the one
        // next to the year.
        std::string rest = before;
        const std::string word1 = TakeLastWord(rest);
        std::string word2 = TakeLastWord(rest);
        if (word2 == "OF") word2 = TakeLastWord(rest);
        std::string sep1, sep2;
        if (!AreTwoNumeralsSeparatedByAppropriatePunctuation(direction, record, word2, word1, text, sep1)) return false;
        separator = sep1;
        if (!AreTwoNumeralsSeparatedByAppropriatePunctuation(direction, record, word1, yearAsWritten, text, sep2))
            return false;
        separator = sep2;
        if (!AssembleDate(record, text, date, word1, word2, yearAsWritten, year, ambiguity)) return false;
        std::string m;
        // With CurrentMonthKind 2 a date stands only if there is a period on both sides of word1;
        // otherwise just the year is kept.
        if (CurrentMonthKind == 2 && (!Holds(sep1, ".") || !Holds(sep2, "."))) date = year;
        else if (Holds(date, "-") && !WordIsMonth(word1, m, " 15, 2019")) date = year;
        return true;
    };
    auto readRight = [&]() -> bool {
        if (after.empty()) return false;
        std::string rest = after;
        const std::string word1 = TakeFirstWord(rest);
        const std::string word2 = TakeFirstWord(rest);
        std::string m1, m2;
        const bool month1 = WordIsMonth(word1, m1, " 15, 2019");
        const bool month2 = WordIsMonth(word2, m2, " 15, 2019");
        if (month1 && !month2 && CurrentMonthKind != 2) {
            const long d = LeadingDigitsValueBlanksIgnored(word2);
            date = d >= 1 && d <= 31 ? year + m1 + Pad2(d) : year + "-" + m1;
            return true;
        }
        if (!month1 && month2 && LeadingDigitsValueBlanksIgnored(word1) >= 1 &&
            LeadingDigitsValueBlanksIgnored(word1) <= 31) {
            date = year + m2 + Pad2(LeadingDigitsValueBlanksIgnored(word1));
            return true;
        }
        const long c = LeadingDigitsValueBlanksIgnored(word1);
        // Numerals after the year are read as month, then day: "1985-05-15" gives 19850515. This
        // path does not return true by itself, so the date is provisional: if the right side was
        // tried first, readLeft may still replace it.
        if (c >= 1 && follows(yearAsWritten, word1)) {
            const long b = LeadingDigitsValueBlanksIgnored(word2);
            if (b >= 1 && follows(word1, word2)) date = year + Pad2(c) + Pad2(b);
            else date = year + "-" + Pad2(c);
        }
        if (follows(word1, word2)) {
            // the year again after word 2
            const long w2 = InStrNoCase(text, word2, InStrNoCase(text, word1) + Len(word1));
            const std::string tail = w2 ? Mid(text, w2) : "";
            std::string sep;
            // If the year appears again after word2, the two words belong to that later year. The
            // arguments to AssembleDate are swapped because word2 is now the one next to it.
            if (w2 && AreTwoNumeralsSeparatedByAppropriatePunctuation(direction, record, word2, yearAsWritten, tail, sep)) {
                separator = sep;
                if (AssembleDate(record, text, date, word2, word1, yearAsWritten, year, ambiguity)) {
                    std::string m;
                    if (Holds(date, "-") && !WordIsMonth(word1, m, " 15, 2019")) date = year;
                    return true;
                }
            }
        }
        return false;
    };
    if (rightFirst) {
        if (readRight()) return;
        if (!before.empty() && readLeft()) return;
    } else {
        if (!before.empty() && readLeft()) return;
        if (readRight()) return;
    }
}

// Cuts a date with an impossible day back to its year, dropping the month as well: "19850230"
// becomes "1985", while "19840229" stays because 1984 is a leap year.
void Field670Parser::ValidateDayOfMonth(std::string& date) {
    const long year = LeadingDigitsValueBlanksIgnored(Left(date, 4));
    const long month = LeadingDigitsValueBlanksIgnored(Mid(date, 5, 2));
    const long day = LeadingDigitsValueBlanksIgnored(Mid(date, 7, 2));
    if (date.size() < 8) {
        // no day to check
        if (date.size() < 6) return;
    }
    long last = 31;
    if (month == 2) last = UtliMiscNonUtf8::IsLeapYear(year) ? 29 : 28;
    else if (month == 4 || month == 6 || month == 9 || month == 11) last = 30;
    bool bad = day > last;
    // An impossible month or a day 00 makes no date either.
    if (date.size() == 8 && (month < 1 || month > 12 || day < 1)) bad = true;
    if (bad) date = Left(date, 4);
}

// Checks a single date or a bracketed pair, treating each half separately: "[19850230,19850302]"
// becomes "[1985,19850302]". A bracket without a comma is left unchanged.
void Field670Parser::ValidateDaysInList(std::string& date) {
    if (Left(date, 1) == "[") {
        const long comma = InStr(date, ",");
        if (!comma) return;
        std::string first = Mid(date, 2, comma - 2);
        std::string second = Mid(date, comma + 1);
        if (Right(second, 1) == "]") second = Left(second, Len(second) - 1);
        ValidateDayOfMonth(first);
        ValidateDayOfMonth(second);
        date = "[" + first + "," + second + "]";
        return;
    }
    // Outside brackets, only a full eight-character date is checked, so a bare year or YYYY-MM
    // passes through as it is.
    if (date.size() == 8) ValidateDayOfMonth(date);
}
