#include "fields/dates/iso8601_validation.h"

#include <algorithm>
#include <vector>

#include "record/text/text_helpers.h"

namespace {

long kLen(const std::string& s) { return static_cast<long>(s.size()); }

bool IsQualifier(char c) { return c == '?' || c == '~' || c == '%'; }

// Two-digit number of a two-character text, -1 when not two digits.
int TwoDigits(const std::string& s) {
    if (s.size() != 2 || !IsDigit(s[0]) || !IsDigit(s[1])) return -1;
    return (s[0] - '0') * 10 + (s[1] - '0');
}

bool InRange(const std::string& s, int low, int high) {
    const int n = TwoDigits(s);
    return n >= low && n <= high;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days in a month; February has 29 when the year may be a leap year.
int DaysInMonth(int month, bool leapPossible) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && leapPossible ? 29 : days[month - 1];
}

bool IsYear(const std::string& s) {
    if (s.size() == 4) return AllDigits(s);
    return s.size() == 5 && s[0] == '-' && AllDigits(Mid(s, 2));
}

bool IsMonth(const std::string& s) { return InRange(s, 1, 12); }

// Month and day "MM-DD"; `year` below 0 when unknown (29 February then allowed).
bool IsMonthDay(const std::string& s, int year) {
    if (s.size() != 5 || s[2] != '-') return false;
    const int month = TwoDigits(Left(s, 2));
    const int day = TwoDigits(Right(s, 2));
    if (month < 1 || month > 12 || day < 1) return false;
    return day <= DaysInMonth(month, year < 0 || IsLeapYear(year));
}

bool IsYearMonth(const std::string& s) {
    return InStr(s, "-") == 5 && IsYear(Left(s, 4)) && IsMonth(Mid(s, 6));
}

// Ten characters 'YYYY-MM-DD'; `yearKnown` off for a year whose digits stood in for "u".
bool IsCalendarDateShape(const std::string& s, bool yearKnown) {
    if (s.size() != 10 || InStr(s, "-") != 5 || InStrRev(s, "-") != 8) return false;
    if (!IsYear(Left(s, 4))) return false;
    return IsMonthDay(Mid(s, 6), yearKnown ? std::stoi(Left(s, 4)) : -1);
}

bool IsCalendarDate(std::string& value, int level) {
    std::string candidate = value;
    if (level == 0 && candidate.size() == 8 && AllDigits(candidate))
        candidate = Left(candidate, 4) + "-" + Mid(candidate, 5, 2) + "-" + Mid(candidate, 7, 2);
    if (!IsCalendarDateShape(candidate, true)) return false;
    value = candidate;
    return true;
}

// A simple date of level 1 and above. A negative year there is a year like any other:
// it takes a month and a day ('-0043-03-15', the Ides of March of 44 BCE), in the
// extended form only; leap years fall alike on either side of year 0.
bool IsSimpleDateL1(const std::string& value) {
    std::string copy = value;
    if (ISO8601ValidationClass::ValidateSimpleDate(copy, 1)) return true;
    if (value.size() < 2 || value[0] != '-') return false;
    const std::string date = Mid(value, 2);
    return IsYearMonth(date) || IsCalendarDateShape(date, true);
}

bool IsSeason(const std::string& s, int low, int high) {
    return s.size() == 7 && InStr(s, "-") == 5 && IsYear(Left(s, 4)) && InRange(Mid(s, 6), low, high);
}

std::string Bare(const std::string& value) {
    std::string bare, requalified;
    ISO8601ValidationClass::SplitQualifiers(value, bare, requalified);
    return bare;
}

bool IsCenturyForm(const std::string& value, int level) {
    if ((value.size() == 2 && AllDigits(value)) || (value.size() == 3 && value[0] == '-' && AllDigits(Mid(value, 2))))
        return true;
    if (level == 0) return false;
    const std::string rest = !value.empty() && value[0] == '-' ? Mid(value, 2) : value;
    const std::string bare = Bare(rest);
    return bare.size() == 2 && AllDigits(bare);
}

// A qualifier set reduced to its one mark: "%" says uncertain and approximate at once, so
// a set that holds it, or holds both "?" and "~", is "%" however it was written.
std::string ReduceSet(const std::string& set) {
    const bool tilde = Contains(set, "~");
    const bool query = Contains(set, "?");
    if (Contains(set, "%") || (tilde && query)) return "%";
    if (tilde) return "~";
    if (query) return "?";
    return "";
}

// The value with the unspecified-digit letter written "u": the current form writes "X"
// ('19XX'), the older one "u" ('19uu'); one value uses one of them. False for a value
// that mixes the two.
bool UnspecifiedAsU(const std::string& value, std::string& asU) {
    const bool x = Contains(value, "X");
    if (x && Contains(value, "u")) return false;
    asU = value;
    if (x) std::replace(asU.begin(), asU.end(), 'X', 'u');
    return true;
}

bool OnlyQualifiers(const std::string& s) { return std::all_of(s.begin(), s.end(), IsQualifier); }

// Can some month of the pattern (digits or "u") exist?
bool PatternMatches(const std::string& pattern, int number) {
    const char digits[2] = {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
    for (int i = 0; i < 2; ++i)
        if (pattern[static_cast<size_t>(i)] != 'u' && pattern[static_cast<size_t>(i)] != digits[i]) return false;
    return true;
}

bool PossibleMonthDay(const std::string& yearPattern, const std::string& month, const std::string& day) {
    const bool leapPossible = !AllDigits(yearPattern) || IsLeapYear(std::stoi(yearPattern));
    for (int m = 1; m <= 12; ++m) {
        if (!PatternMatches(month, m)) continue;
        if (day.empty()) return true;
        for (int d = 1; d <= DaysInMonth(m, leapPossible); ++d)
            if (PatternMatches(day, d)) return true;
    }
    return false;
}

bool IsDigitOrU(char c) { return IsDigit(c) || c == 'u'; }

}  // namespace

void ISO8601ValidationClass::SplitQualifiers(const std::string& value, std::string& bare, std::string& requalified) {
    bare.clear();
    requalified.clear();
    std::string sign;
    std::string rest = value;
    if (!rest.empty() && rest[0] == '-') {
        sign = "-";
        rest = Mid(rest, 2);
    }
    if (Contains(rest, "-")) {
        std::vector<std::string> components;
        long start = 1;
        while (true) {
            const long dash = InStr(rest, "-", start);
            if (dash == 0) {
                components.push_back(Mid(rest, start));
                break;
            }
            components.push_back(Mid(rest, start, dash - start));
            if (dash == kLen(rest)) break;
            start = dash + 1;
        }
        bool first = true;
        for (std::string component : components) {
            std::string leading, trailing;
            while (!component.empty() && IsQualifier(component.front())) {
                leading += component.front();
                component.erase(0, 1);
            }
            while (!component.empty() && IsQualifier(component.back())) {
                trailing.insert(0, 1, component.back());
                component.pop_back();
            }
            leading = ReduceSet(leading);
            trailing = ReduceSet(trailing);
            if (!component.empty() && component.front() == '(') component.erase(0, 1);
            if (!component.empty() && component.back() == ')') component.pop_back();
            if (first) {
                bare = component;
                requalified = component + ReduceSet(leading + trailing);
                first = bare.empty();
            } else {
                bare += "-" + component;
                requalified += "-" + leading + component + trailing;
            }
        }
    } else {
        std::string noted;
        for (auto it = rest.rbegin(); it != rest.rend(); ++it)
            if (IsQualifier(*it) && noted.find(*it) == std::string::npos) noted += *it;
        for (char c : rest)
            if (!IsQualifier(c)) bare += c;
        noted = ReduceSet(noted);
        if (bare.size() == 6 && AllDigits(bare)) bare = Left(bare, 4) + "-" + Mid(bare, 5);
        else if (bare.size() == 8 && AllDigits(bare))
            bare = Left(bare, 4) + "-" + Mid(bare, 5, 2) + "-" + Mid(bare, 7);
        requalified = bare + noted;
    }
    bare = sign + bare;
    requalified = sign + requalified;
}

bool ISO8601ValidationClass::ValidateSimpleDate(std::string& value, int level) {
    if (IsYear(value) || IsYearMonth(value)) return true;
    return IsCalendarDate(value, level);
}

bool ISO8601ValidationClass::ValidateTimeOfDay(const std::string& value) {
    if (value == "24:00:00") return true;
    const long first = InStr(value, ":");
    const long second = first ? InStr(value, ":", first + 1) : 0;
    if (!second) return false;
    return InRange(Left(value, first - 1), 0, 23) && InRange(Mid(value, first + 1, second - first - 1), 0, 59) &&
           InRange(Mid(value, second + 1), 0, 59);
}

bool ISO8601ValidationClass::ValidateTimeZone(const std::string& value) {
    if (value == "Z") return true;
    if (value.empty() || (value[0] != '+' && value[0] != '-')) return false;
    const std::string offset = Mid(value, 2);
    if (offset == "14:00") return true;
    if (InRange(offset, 0, 13)) return true;
    return offset.size() == 5 && offset[2] == ':' && InRange(Left(offset, 2), 0, 13) && InRange(Right(offset, 2), 0, 59);
}

bool ISO8601ValidationClass::ISO8601_Time(const std::string& sfd) const {
    long zone = InStr(sfd, "Z");
    if (!zone) zone = InStr(sfd, "-");
    if (!zone) zone = InStr(sfd, "+");
    if (!zone) return ValidateTimeOfDay(sfd);
    return ValidateTimeOfDay(Left(sfd, zone - 1)) && ValidateTimeZone(Mid(sfd, zone));
}

bool ISO8601ValidationClass::ValidateDateTime(const std::string& value) {
    const long t = InStr(value, "T");
    if (!t) return false;
    std::string date = Left(value, t - 1);
    static const ISO8601ValidationClass timeCheck;
    return ValidateSimpleDate(date, 0) && timeCheck.ISO8601_Time(Mid(value, t + 1));
}

bool ISO8601ValidationClass::ValidateUnspecifiedMonthDay(const std::string& input, int level) {
    if (level >= 2) return ValidateUnspecifiedDigits(input);
    std::string value;
    if (!UnspecifiedAsU(input, value)) return false;
    const std::string head4 = Left(value, 4);
    switch (value.size()) {
    case 4:
        if (Right(value, 2) == "uu") return IsYear(Left(value, 2) + "00");
        if (Right(value, 1) == "u") return IsYear(Left(value, 3) + "0");
        return false;
    case 7:
        return Mid(value, 5) == "-uu" && IsYear(head4);
    case 10:
        if (Mid(value, 5) == "-uu-uu") return IsYear(head4);
        if (Right(value, 3) != "-uu") {
            if (Mid(value, 3, 2) != "uu") return false;
            return IsCalendarDateShape(Left(value, 2) + "00" + Mid(value, 5), false);
        }
        return IsYearMonth(Left(value, 7));
    default:
        return false;
    }
}

bool ISO8601ValidationClass::ValidateQualifiedYear(std::string& value, int level) {
    // The qualifiers' split reads past a second sign; a sign written twice is no date.
    if (Left(value, 2) == "--") return false;
    std::string bare, requalified;
    SplitQualifiers(value, bare, requalified);
    if (IsCenturyForm(bare, level)) return false;
    if (!ValidateUnspecifiedMonthDay(bare, level) && !IsSimpleDateL1(bare)) return false;
    // A compact date with a "%" would come back as 'YYYY-MM%', which this same
    // check reads no more: hand back only a form that reads as the same date.
    if (Bare(requalified) != bare) return false;
    value = requalified;
    return true;
}

bool ISO8601ValidationClass::ValidateInterval(std::string& value, int level) {
    const long slash = InStr(value, "/");
    if (slash < 3 || slash == kLen(value)) return false;
    std::string start = Left(value, slash - 1);
    std::string end = Mid(value, slash + 1);
    auto dateOrSeason = [](const std::string& s) { return IsSimpleDateL1(s) || IsSeason(s, 21, 41); };
    if (level == 0) {
        if (!ValidateSimpleDate(start, 0) || !ValidateSimpleDate(end, 0)) return false;
        value = start + "/" + end;
        return true;
    }
    if (level == 1) {
        // ".." is an open end ('1950/..', '../1950'); "unknown" and "open" the older words.
        if (start == "..") return dateOrSeason(Bare(end));
        if (start == "unknown" || dateOrSeason(Bare(start)))
            return end == "open" || end == "unknown" || end == ".." || dateOrSeason(Bare(end));
        return IsCenturyForm(start, 1) && (end == "unknown" || end == "open" || IsCenturyForm(end, 1));
    }
    auto qualifiedOrUnspecified = [](const std::string& s) {
        return ValidateQualifiedDate(s) || ValidateUnspecifiedDigits(s);
    };
    if (dateOrSeason(start)) return qualifiedOrUnspecified(end);
    return qualifiedOrUnspecified(start) && (dateOrSeason(end) || qualifiedOrUnspecified(end));
}

bool ISO8601ValidationClass::ValidateQualifiedDate(const std::string& value) {
    const std::string b = Bare(value);
    if (b.size() <= 7 || !(Contains(b, "~") || Contains(b, "?") || b.back() == ')')) return false;
    const long dash = InStr(b, "-");
    if (dash < 4) return false;
    std::string year = Bare(Left(b, dash - 1));
    if (year.size() == 6 && year.front() == '(' && year.back() == ')') year = Mid(year, 2, 4);
    if (!IsYear(year)) return false;
    const int yearNumber = AllDigits(year) ? std::stoi(year) : -1;
    const std::string rest = Mid(b, dash + 1);
    const std::string bareRest = Bare(rest);
    if (bareRest != rest && InRange(bareRest, 21, 24)) return true;
    std::string month, day;
    if (!rest.empty() && rest[0] == '(') {
        const long close = InStr(rest, ")", 2);
        if (!close) return false;
        month = Mid(rest, 2, close - 2);
        if (!IsMonth(month) && !IsMonthDay(month, yearNumber)) return false;
        const long nextDash = InStr(rest, "-", close + 1);
        const std::string between = nextDash ? Mid(rest, close + 1, nextDash - close - 1) : Mid(rest, close + 1);
        if (!OnlyQualifiers(between)) return false;
        if (!nextDash) return true;
        day = Mid(rest, nextDash + 1);
    } else {
        const long restDash = InStr(rest, "-");
        if (!restDash) return IsMonth(rest);
        month = Left(rest, restDash - 1);
        if (!IsMonth(month)) return false;
        day = Mid(rest, restDash + 1);
        if (day.size() >= 2 && day.front() == '(' && day.back() == ')') day = Mid(day, 2, kLen(day) - 2);
    }
    if (!day.empty() && day.front() == '(') {
        const long close = InStr(day, ")");
        if (!close || !OnlyQualifiers(Mid(day, close + 1))) return false;
        day = Mid(day, 2, close - 2);
    }
    return IsMonthDay(month + "-" + day, yearNumber);
}

bool ISO8601ValidationClass::ValidateUnspecifiedDigits(const std::string& written) {
    std::string input;
    if (!UnspecifiedAsU(written, input) || !Contains(input, "u")) return false;
    const std::string value = !input.empty() && input[0] == '-' ? Mid(input, 2) : input;
    const long dash = InStr(value, "-");
    if (!dash && value.size() != 4) return false;
    if (dash && dash != 5) return false;
    const std::string year = Left(value, 4);
    if (year.size() != 4 || !std::all_of(year.begin(), year.end(), IsDigitOrU)) return false;
    if (!dash) return true;
    const std::string rest = Mid(value, 6);
    if (!Contains(year, "u") && !Contains(rest, "u")) return false;
    const long restDash = InStr(rest, "-");
    if (restDash ? restDash != 3 : rest.size() != 2) return false;
    const std::string month = Left(rest, 2);
    if (month.size() != 2 || !IsDigitOrU(month[0]) || !IsDigitOrU(month[1])) return false;
    if (!restDash) return PossibleMonthDay(year, month, "");
    const std::string day = Mid(rest, 4);
    if (day.size() != 2) return false;
    if (day != "uu") {
        if (day[0] == 'u') {
            if (!IsDigit(day[1])) return false;
        } else if (day[0] < '1' || day[0] > '3' || !IsDigitOrU(day[1])) {
            return false;
        }
    }
    return PossibleMonthDay(year, month, day);
}

bool ISO8601ValidationClass::ValidateSetRange(const std::string& input) {
    std::string member = input;
    while (true) {
        if (Left(member, 2) == "..") member = Mid(member, 3);
        if (Right(member, 2) == "..") member = Left(member, kLen(member) - 2);
        const long dots = InStr(member, "..");
        const std::string base = dots ? Left(member, dots - 1) : member;
        const std::string b = Bare(base);
        std::string qualified = base;
        const bool valid = IsCenturyForm(b, 2) || IsSimpleDateL1(b) || ValidateQualifiedDate(b) ||
                           ValidateQualifiedYear(qualified, 2) || ValidateUnspecifiedDigits(b);
        if (!valid) return false;
        if (!dots) return true;
        member = Mid(member, dots + 2);
    }
}

bool ISO8601ValidationClass::ValidateSetMembers(const std::string& body) {
    if (!Contains(body, ",")) return ValidateSetRange(body);
    const long comma = InStr(body, ",");
    const std::string first = Left(body, comma - 1);
    std::string remaining = body;
    if (Left(first, 2) == "..") {
        if (!IsSimpleDateL1(Mid(first, 3))) return false;
        remaining = Mid(body, comma + 1);
        const long lastComma = InStrRev(remaining, ",");
        if (lastComma) {
            const std::string last = Mid(remaining, lastComma + 1);
            if (Right(last, 2) == "..") {
                if (!IsSimpleDateL1(Left(last, kLen(last) - 2))) return false;
                remaining = Left(remaining, lastComma - 1);
            }
        }
    }
    long start = 1;
    while (true) {
        const long next = InStr(remaining, ",", start);
        const std::string member = next ? Mid(remaining, start, next - start) : Mid(remaining, start);
        if (!ValidateSetRange(member)) return false;
        if (!next) return true;
        start = next + 1;
    }
}

bool ISO8601ValidationClass::ValidateOneOfSet(const std::string& value) {
    return value.size() > 3 && value.front() == '[' && value.back() == ']' &&
           ValidateSetMembers(Mid(value, 2, kLen(value) - 2));
}

bool ISO8601ValidationClass::ValidateAllOfSet(const std::string& value) {
    return value.size() > 3 && value.front() == '{' && value.back() == '}' &&
           ValidateSetMembers(Mid(value, 2, kLen(value) - 2));
}

bool ISO8601ValidationClass::ValidateLongYear(const std::string& value) {
    if (value.empty() || value[0] != 'Y') return false;
    size_t pos = value.size() > 1 && value[1] == '-' ? 2 : 1;
    auto digitRun = [&](size_t& at) {
        const size_t from = at;
        while (at < value.size() && IsDigit(value[at])) ++at;
        return at > from;
    };
    if (!digitRun(pos) || pos >= value.size() || value[pos] != 'e') return false;
    ++pos;
    if (!digitRun(pos)) return false;
    if (pos == value.size()) return true;
    if (value[pos] != 'p') return false;
    ++pos;
    return digitRun(pos) && pos == value.size();
}

bool ISO8601ValidationClass::ValidateSeasonForm(const std::string& value) {
    const long caret = InStr(value, "^");
    if (!caret) return false;
    const std::string season = Left(value, caret - 1);
    const std::string rest = Mid(value, caret + 1);
    if (season.size() != 2 || !InRange(season, 21, 24) || rest.empty()) return false;
    return rest.find_first_of("\t \r\n") == std::string::npos;
}

bool ISO8601ValidationClass::ValidateLevel(std::string& value, int level) {
    if (IsCenturyForm(value, level)) return false;
    std::string v = value;
    if (level == 0) {
        if (!ValidateSimpleDate(v, 0) && !ValidateDateTime(v) && !ValidateInterval(v, 0)) return false;
        value = v;
        return true;
    }
    if (level == 1) {
        if (ValidateQualifiedYear(v, 1)) {
            value = v;
            return true;
        }
        if (ValidateUnspecifiedMonthDay(value, 1) || ValidateInterval(v, 1)) return true;
        const bool longYear = value.size() > 5 && value[0] == 'Y' &&
                              AllDigits(Mid(value, value.size() > 1 && value[1] == '-' ? 3 : 2));
        return longYear || IsSeason(value, 21, 41);
    }
    return ValidateQualifiedDate(value) || ValidateUnspecifiedDigits(value) || ValidateOneOfSet(value) ||
           ValidateAllOfSet(value) || ValidateInterval(v, 2) || ValidateLongYear(value) ||
           ValidateSeasonForm(value);
}

int ISO8601ValidationClass::ValidateEdtf(std::string& value) {
    for (int level = 0; level <= 2; ++level)
        if (ValidateLevel(value, level)) return level;
    return -1;
}

bool ISO8601ValidationClass::ValidateMARC_OneSubfield(const std::string& tag, const std::string& sfc,
                                                      std::string& inSfd) {
    returnMessages_.clear();
    level_ = -1;
    std::string working;
    for (size_t i = 0; i < inSfd.size(); ++i) {
        working += inSfd[i];
        if (inSfd[i] == ',' && i + 1 < inSfd.size() && inSfd[i + 1] == ' ') ++i;
    }
    if (Contains(working, " ")) {
        returnMessages_ = tag + " $" + sfc + ":" + working + " contains a space";
        return false;
    }
    std::replace(working.begin(), working.end(), 'y', 'Y');
    std::string value = working;
    level_ = ValidateEdtf(value);
    if (level_ >= 0) {
        inSfd = value;
        return true;
    }
    const std::string tail = working + " is not a valid EDTF level 0, 1, or 2 expression";
    returnMessages_ = tag.empty() ? tail : tag + " $" + sfc + " " + tail;
    return false;
}

ISO8601ValidationClass& SharedISO8601Validation() {
    static ISO8601ValidationClass instance;
    return instance;
}
