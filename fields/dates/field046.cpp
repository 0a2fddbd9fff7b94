#include "fields/dates/field046.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "fields/dates/calendar.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace Field046 {

namespace {

// Marks one date part carries once its qualifier words are gone.
struct PartMarks {
    bool approximate = false;
    bool bc = false;
    bool century = false;
    bool uncertain = false;
};

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && InStrNoCase(Left(text, static_cast<long>(prefix.size())), prefix) == 1;
}

bool HoldsNoCase(const std::string& text, const std::string& find) { return InStrNoCase(text, find) > 0; }
bool Holds(const std::string& text, const std::string& find) { return InStr(text, find) > 0; }

std::string MonthOfWord(const std::string& word) {
    static const struct {
        const char* word;
        const char* month;
    } kMonths[] = {
        {"JANUARY", "01"}, {"JAN", "01"},  {"FEBRUARY", "02"}, {"FEB", "02"},  {"MARCH", "03"},   {"MAR", "03"},
        {"MR", "03"},      {"APRIL", "04"}, {"APR", "04"},     {"AP", "04"},   {"MAY", "05"},     {"MY", "05"},
        {"JUNE", "06"},    {"JUN", "06"},  {"JE", "06"},       {"JULY", "07"}, {"JUL", "07"},     {"JY", "07"},
        {"AUGUST", "08"},  {"AUG", "08"},  {"SEPTEMBER", "09"}, {"SEP", "09"}, {"SEPT", "09"},    {"OCTOBER", "10"},
        {"OCT", "10"},     {"NOVEMBER", "11"}, {"NOV", "11"},  {"DECEMBER", "12"}, {"DEC", "12"},
    };
    for (const auto& m : kMonths)
        if (word == m.word) return m.month;
    return "";
}

// Removes the first occurrence (or every one) of a qualifier word, any letter case.
bool RemoveWord(std::string& part, const std::string& word, bool all) {
    bool found = false;
    for (long at = InStrNoCase(part, word); at > 0; at = InStrNoCase(part, word)) {
        part = SafeStuff(part, at, static_cast<int>(word.size()), " ");
        found = true;
        if (!all) break;
    }
    return found;
}

PartMarks StripDateQualifiers(std::string& part) {
    PartMarks marks;
    RemoveWord(part, "active", false);
    RemoveWord(part, "fl.", false);
    if (RemoveWord(part, "approximately", false)) marks.approximate = true;
    if (RemoveWord(part, "ca.", false)) marks.approximate = true;
    if (RemoveWord(part, "B.C.", true)) marks.bc = true;
    RemoveWord(part, "A.D.", true);
    if (RemoveWord(part, "century", false)) marks.century = true;
    if (RemoveWord(part, "cent.", false)) marks.century = true;
    if (RemoveWord(part, "cent", false)) marks.century = true;
    if (RemoveWord(part, "?", false)) marks.uncertain = true;
    part = TrimBlanks(RemoveRepeatedCharacters(part, " "));
    return marks;
}

bool HoldsCenturyModifier(const std::string& normalized) {
    return Holds(normalized, "MID") || Holds(normalized, "EARLY") || Holds(normalized, "LATE") ||
           Holds(normalized, "QUAR");
}

// The two digits of a century ("19TH" gives "18"); false to refuse.
bool CenturyDigits(const std::string& normalized, std::string& out) {
    size_t from = 0;
    while (from < normalized.size() && !(normalized[from] >= '1' && normalized[from] <= '9')) ++from;
    if (from == normalized.size()) return false;
    size_t to = from;
    while (to < normalized.size() && IsDigit(normalized[to])) ++to;
    if (to - from > 2) return false;
    out = LeftPadNumber(std::atol(normalized.substr(from, to - from).c_str()) - 1, 2, "0");
    return true;
}

// The EDTF text of one date part: "" for an empty part; false to refuse the phrase.
bool DatePartToEdtf(const std::string& part, bool century, bool bc, Utf8MarcRecordClass& record, bool& source,
                    bool& rangeMark, std::string& out) {
    out.clear();
    std::string first, second;
    bool alternative = false;
    long cut = InStr(part, "/");
    if (!cut) cut = InStr(part, "-");
    if (cut) {
        first = Left(part, cut - 1);
        second = Mid(part, cut + 1);
    } else {
        std::string text = part;
        long orAt = InStrNoCase(text, " or ");
        if (!orAt) {
            const long lower = InStr(text, "or");
            if (lower) {
                if (lower > 1 && IsDigit(text[lower - 2])) text = SafeStuff(text, lower, 0, " ");
                orAt = InStrNoCase(text, " or");
            }
        }
        if (orAt) {
            first = TrimBlanks(Left(text, orAt - 1));
            if (first.size() > 4) return false;
            second = TrimBlanks(Mid(text, orAt + 3));
            if (second.size() < first.size()) second = Left(first, static_cast<long>(first.size() - second.size())) + second;
            if (std::labs(LeadingDigitsValueAfterBlanks(first) - LeadingDigitsValueAfterBlanks(second)) != 1) return false;
            alternative = true;
        } else {
            first = text;
        }
    }

    const std::string firstNorm = record.NormString(first, true, "V");
    if (firstNorm.empty()) return true;

    if (century) {
        if (HoldsCenturyModifier(firstNorm)) return false;
        std::string start;
        if (!CenturyDigits(firstNorm, start)) return false;
        if (second.empty() || !TrimBlanks(second).size()) {
            out = start;
            return true;
        }
        std::string secondPart = second;
        StripDateQualifiers(secondPart);
        std::string end;
        if (!CenturyDigits(record.NormString(secondPart, true, "V"), end)) return false;
        out = start + "/" + end;
        return true;
    }

    second = TrimBlanks(second);
    if (StartsWith(second, "ca.")) {
        second = TrimBlanks(Mid(second, 4));
        rangeMark = true;
    }
    const std::string yearWord = Left(firstNorm, InStr(firstNorm + " ", " ") - 1);
    const long yearValue = LeadingDigitsValueAfterBlanks(yearWord);
    if (yearValue == 0) return false;
    std::string year;
    if (bc) {
        year = LeftPadNumber(yearValue - 1, 4, "0");
        if (!second.empty()) {
            const long secondValue = LeadingDigitsValueAfterBlanks(second);
            if (secondValue == 0) return false;
            second = LeftPadNumber(secondValue - 1, 4, "0");
        }
    } else {
        year = LeftPadNumber(yearValue, 4, "0");
        if (!second.empty() && second.size() < first.size())
            second = Left(TrimBlanks(first), static_cast<long>(TrimBlanks(first).size() - second.size())) + second;
    }

    const std::string rest = TrimBlanks(Mid(firstNorm, static_cast<long>(yearWord.size()) + 1));
    if (!rest.empty()) {
        const long space = InStr(rest + " ", " ");
        const std::string month = MonthOfWord(Left(rest, space - 1));
        if (month.empty()) return false;
        if (yearValue >= 1 && yearValue <= 1399) return false;
        const std::string dayText = TrimBlanks(Mid(rest, space + 1));
        out = year + "-" + month;
        if (!dayText.empty()) {
            // A day must exist in its month: no 0, no 30 February, no 29 February
            // outside leap years.
            const long day = LeadingDigitsValueAfterBlanks(dayText);
            if (day < 1 || day > DateCalendar::DaysInMonth(yearValue, std::atoi(month.c_str()))) return false;
            out += "-" + LeftPadNumber(day, 2, "0");
        }
        return true;
    }

    if (!second.empty()) {
        const std::string secondNorm = record.NormString(second, true, "V");
        // The end of a range or of an alternative must be a year by itself.
        if (!AllDigits(secondNorm) || secondNorm.size() > 4) return false;
        const std::string end = LeftPad(secondNorm, 4, "0");
        if (alternative) {
            out = "[" + year + "," + end + "]";
            source = true;
        } else {
            out = year + "/" + end;
        }
        return true;
    }
    out = year;
    return true;
}

std::string BuildDateSubfield(bool lifeDates, bool isStart, const std::string& edtf, bool approximate,
                              bool uncertain, bool& source, bool bc, bool span) {
    if (edtf.empty()) return "";
    std::string text = edtf;
    const bool set = text[0] == '[';
    if (bc) {
        if (set) {
            text = "[-" + text.substr(1);
            const long comma = InStr(text, ",");
            if (comma) text = SafeStuff(text, comma + 1, 0, "-");
        } else {
            text = "-" + text;
        }
    }
    if (approximate || uncertain) source = true;
    auto mark = [&](const std::string& m) {
        if (!set) {
            text += m;
            return;
        }
        text = Left(text, static_cast<long>(text.size()) - 1) + m + "]";
        const long comma = InStr(text, ",");
        if (comma) text = SafeStuff(text, comma, 0, m);
    };
    if (uncertain) mark("?");
    if (approximate) mark("~");
    const char code = lifeDates && !span ? (isStart ? 'f' : 'g') : (isStart ? 's' : 't');
    return Sf(code) + text;
}

// The year of a built subfield (delimiter and code first) and whether it is B.C.
void YearOfSubfield(const std::string& subfield, long& year, bool& bc) {
    year = 0;
    bc = false;
    for (size_t i = 0; i < subfield.size(); ++i) {
        if (!IsDigit(subfield[i])) continue;
        year = LeadingDigitsValue(subfield.substr(i, 4));
        bc = i > 0 && subfield[i - 1] == '-';
        return;
    }
}

bool ZeroYearForm(const std::string& subfield) {
    const std::string value = Mid(subfield, 3);
    return value == "00" || value == "-00" || value == "-00?" || value == "-0000" || value == "-0000?";
}

bool DatePairIsPlausible(const std::string& start, const std::string& end, int currentYear) {
    if (start.empty()) return true;
    long startYear = 0;
    bool startBc = false;
    YearOfSubfield(start, startYear, startBc);
    if (!startBc && startYear > currentYear) return false;
    if (startYear == 0 && !ZeroYearForm(start)) return false;
    if (end.empty()) return true;
    long endYear = 0;
    bool endBc = false;
    YearOfSubfield(end, endYear, endBc);
    if (!endBc && endYear > currentYear) return false;
    if (startBc && endBc && endYear > startYear) return false;
    if (endYear == 0 && !ZeroYearForm(end)) return false;
    if (startBc || startYear <= 0 || endBc) return true;
    return endYear >= startYear && endYear - startYear <= 200;
}

bool HasLongDigitRun(const std::string& text) {
    int run = 0;
    for (char c : text) {
        run = IsDigit(c) ? run + 1 : 0;
        if (run > 4) return true;
    }
    return false;
}

long CountOf(const std::string& text, char c) {
    long n = 0;
    for (char x : text) n += x == c;
    return n;
}

}  // namespace

int SystemCurrentYear() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

std::string ParseDatePhraseTo046(const std::string& tag, const std::string& indicators, const std::string& text,
                                 Utf8MarcRecordClass& record, bool workFlag, int currentYear) {
    if (currentYear <= 0) currentYear = SystemCurrentYear();
    bool span = false, corporate = false, hadHyphen = false, title = false, active = false, century = false;
    bool lifeDates = false, flourished = false, plain = false;
    std::string phrase = text;

    if (Left(indicators, 1) == "3") span = true;
    const char kind = tag.size() > 1 ? tag[1] : ' ';
    if (kind == '1') {
        span = corporate = true;
        if (Left(phrase, 1) == "(") phrase = Mid(phrase, 2);
        phrase = TrimBlanks(phrase);
        const std::string last = Right(phrase, 1);
        if (last == "," || last == ")" || last == ":") phrase = TrimBlanks(Left(phrase, static_cast<long>(phrase.size()) - 1));
        if (Holds(phrase, "-")) hadHyphen = true;
        else phrase += "-";
    } else if (kind == '3') {
        title = true;
    }

    if (StartsWith(phrase, "B.C") || StartsWith(phrase, "B. C")) return "";
    if (HasLongDigitRun(phrase)) return "";

    if (Right(phrase, 1) == ",") phrase = Left(phrase, static_cast<long>(phrase.size()) - 1);
    if (phrase.size() > 1 && Right(phrase, 1) == ".") {
        if (IsDigit(phrase[phrase.size() - 2]) || (phrase.size() >= 8 && Right(phrase, 8) == "century."))
            phrase = Left(phrase, static_cast<long>(phrase.size()) - 1);
    }
    {
        const std::string last = Right(phrase, 1);
        if (last == ":" || last == ";" || last == ",") phrase = Left(phrase, static_cast<long>(phrase.size()) - 1);
        phrase = TrimBlanks(phrase);
    }

    if (Left(phrase, 1) == "-") phrase = "d. " + Mid(phrase, 2);

    if (Holds(phrase, "/")) {
        if (!HoldsNoCase(phrase, "cent")) return "";
        phrase = SafeStuff(phrase, InStr(phrase, "/"), 1, "-");
        if (!Holds(phrase, "active") && !Holds(phrase, "fl.")) phrase = "fl. " + phrase;
    }

    if (HoldsNoCase(phrase, "active") || HoldsNoCase(phrase, "fl.")) {
        active = true;
        if (HoldsNoCase(phrase, "cent")) century = true;
        if (Holds(phrase, "-") && Holds(phrase, " or")) return "";
    } else if (HoldsNoCase(phrase, "cent")) {
        active = century = true;
    }

    std::string startPart, endPart;
    bool partsSet = false;
    auto afterWord = [&](const std::string& word) { return TrimBlanks(Mid(phrase, static_cast<long>(word.size()) + 1)); };
    if (StartsWith(phrase, "born") || StartsWith(phrase, "b.")) {
        startPart = afterWord(StartsWith(phrase, "born") ? "born" : "b.");
        lifeDates = partsSet = true;
        if (Holds(startPart, "-")) return "";
    } else if (StartsWith(phrase, "died") || StartsWith(phrase, "d.")) {
        endPart = afterWord(StartsWith(phrase, "died") ? "died" : "d.");
        lifeDates = partsSet = true;
        if (Holds(endPart, "-")) return "";
    } else if (StartsWith(phrase, "fl.") || StartsWith(phrase, "active")) {
        startPart = phrase;
        span = flourished = partsSet = true;
    } else if (StartsWith(phrase, "flourished")) {
        const std::string rest = "fl. " + afterWord("flourished");
        span = flourished = true;
        if (Holds(phrase, "-")) {
            phrase = rest;
        } else {
            startPart = rest;
            partsSet = true;
        }
    } else if (HoldsNoCase(phrase, "cent")) {
        startPart = TrimBlanks(phrase);
        span = partsSet = true;
    } else if (Holds(phrase, "ju ren")) {
        startPart = TrimBlanks(Mid(phrase, 7));
        span = partsSet = true;
    } else {
        static const char* const kDegrees[] = {"jin shi", "chin shih", "gong shi", "gong sheng", "zhuang yuan"};
        for (const char* degree : kDegrees) {
            if (!StartsWithNoCase(phrase, degree)) continue;
            startPart = afterWord(degree);
            span = partsSet = true;
            break;
        }
        if (!partsSet) plain = true;
    }

    const long hyphens = CountOf(phrase, '-');
    const bool singleHyphen = hyphens == 1;
    const long hyphenAt = InStr(phrase, "-");
    auto cutAtHyphen = [&] {
        startPart = TrimBlanks(Left(phrase, hyphenAt - 1));
        endPart = TrimBlanks(Mid(phrase, hyphenAt + 1));
    };
    if (plain && span) {
        if (!hyphens) {
            startPart = phrase;
        } else {
            if (!singleHyphen) return "";
            cutAtHyphen();
        }
    } else if (plain) {
        if (!hyphens) {
            if (!title) return "";
            startPart = phrase;
        } else {
            if (!singleHyphen) return "";
            cutAtHyphen();
            if (!active) lifeDates = true;
        }
    } else if (flourished && !partsSet) {
        if (!singleHyphen) return "";
        cutAtHyphen();
    } else if (flourished && hyphens) {
        if (!singleHyphen) return "";
        cutAtHyphen();
    } else if (hyphens > 1) {
        return "";
    }

    PartMarks startMarks = StripDateQualifiers(startPart);
    PartMarks endMarks = StripDateQualifiers(endPart);
    if (century && !lifeDates) {
        if (startMarks.uncertain) endMarks.uncertain = true;
        if (startMarks.approximate) endMarks.approximate = true;
    }
    if (endMarks.bc) startMarks.bc = true;

    bool source = false, rangeMark = false;
    std::string startText, endText;
    if (!DatePartToEdtf(startPart, startMarks.century || century, startMarks.bc, record, source, rangeMark, startText))
        return "";
    bool unusedRange = false;
    if (!DatePartToEdtf(endPart, endMarks.century, endMarks.bc, record, source, unusedRange, endText)) return "";

    if (!lifeDates && endText.empty() && Holds(startText, "/")) {
        const long slash = InStr(startText, "/");
        endText = Mid(startText, slash + 1);
        startText = Left(startText, slash - 1);
        endMarks.bc = startMarks.bc;
        endMarks.approximate = startMarks.approximate || rangeMark;
    }
    if (!workFlag && corporate && endText.empty() && !hadHyphen) {
        endText = startText;
        endMarks.approximate = startMarks.approximate;
        endMarks.uncertain = startMarks.uncertain;
        endMarks.bc = startMarks.bc;
    }

    std::string start =
        BuildDateSubfield(lifeDates, true, startText, startMarks.approximate, startMarks.uncertain, source, startMarks.bc, span);
    std::string end =
        BuildDateSubfield(lifeDates, false, endText, endMarks.approximate, endMarks.uncertain, source, endMarks.bc, span);
    if (title || workFlag) {
        if (!start.empty()) start[1] = 'k';
        if (!end.empty()) end[1] = 'l';
    }
    if (start.empty() && end.empty()) return "";
    if (!DatePairIsPlausible(start, end, currentYear)) return "";
    return start + end + (source ? Sf('2') + "edtf" : "");
}

}  // namespace Field046
