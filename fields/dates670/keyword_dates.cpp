// The date after a birth or death keyword: intervening words skipped, then a reading
// chosen by what the date begins with.
#include <optional>
#include <string>
#include <vector>

#include "fields/dates/calendar.h"
#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"
#include "platform/events.h"

using namespace Parser670Text;

namespace {

// What a step of a reading decided: true or false ends the reading with that answer;
// no value hands the text on to the next step.
using StepOutcome = std::optional<bool>;

// Compares whole words in capitals, so the word must come from normalized text.
bool IsWeekday(const std::string& word) {
    static const char* const kDays[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
    for (const char* d : kDays)
        if (word == d) return true;
    return false;
}

long CountBlanks(const std::string& text) {
    long n = 0;
    for (char c : text) n += c == ' ';
    return n;
}

// The bracket and all it holds shrink to one blank, so positions found earlier in the text no
// longer fit. It is called once an era date has been read, to take the bracketed part out of the
// caller's text. Without a closed bracket nothing changes.
void BlankFirstBracket(std::string& text) {
    const long open = InStr(text, "[");
    if (!open) return;
    const long close = InStr(text, "]", open);
    if (!close) return;
    text = SafeStuff(text, open, static_cast<int>(close - open + 1), " ");
}

// A birth text ends where a death keyword begins, and a death text where a birth keyword does.
void CutAtKeywordOfOtherKind(int kind, const std::string& acute, std::string& text) {
    if (kind != 1 && kind != 2) return;
    const std::vector<std::string> keywords =
        kind == 1 ? std::vector<std::string>{" d.",     " buried",  " committed suicide", " dead",    " died",
                                             " dies",   " death",   " executed",          " gest.",   ", killed",
                                             " murdered", " meurt", " murio",             " passed away",
                                             " starb",  "-d.",      " de" + acute + "ce" + acute + "de" + acute}
                  : std::vector<std::string>{" b.",    " born",  " birth", " d.o.b.", " d. o. b.", " d. of b.",
                                             " dob",   " geb.",  " nacido", " nacio", " ne" + acute};
    // The first keyword of the list that occurs in the text decides, not the one that stands
    // earliest, and no further keyword is tried even when it leads to no cut.
    for (const std::string& k : keywords) {
        const long p = InStrNoCase(text, k);
        if (!p) continue;
        // The cut needs a hyphen or blank right before the keyword. In "1850 - d. 1900" the match
        // starts at 7 and the hyphen is at 6, so a birth text keeps "1850 " and loses the hyphen
        // as well; a death text keeps that character. "1850 d. 1900" stays whole, because a digit
        // stands there.
        if (p > 1 && CharIn(text, p - 1, "- ")) text = Left(text, kind == 1 ? p - 2 : p - 1);
        break;
    }
}

// Turns "5 de mayo de 1850" into "5 mayo 1850", so that day, month and year become neighbours for
// the readings that follow.
void DropWordDe(Utf8MarcRecordClass& record, std::string& text) {
    text = record.ReplaceCharacters(text, " de ", " ", false);
    text = record.ReplaceCharacters(text, " DE ", " ", false);
}

std::string WordsWithoutLeadingDayNames(Utf8MarcRecordClass& record, const std::string& kept) {
    std::string words = Norm(record, kept);
    // Runs while a blank is left, so the last word is never removed and a text that is just a day
    // name comes back unchanged.
    while (Holds(words, " ") && (IsWeekday(FirstWord(words)) || FirstWord(words) == "THERE"))
        words.erase(0, words.find(' ') + 1);
    return words;
}

// EBD, IN, ON, AM, OF A DISEASE and day names before the date; false when too little is
// left or the text is an UM (about) date.
bool SkipInterveningWords(std::string& words, DateSource& source, DateSource skippedSource) {
    // Repeats as long as a pass has removed something that may uncover another word: "ON MONDAY 5
    // MAY 1850" loses ON in the first pass and MONDAY in the second. A pass that leaves `again`
    // false ends the loop.
    for (bool again = true; again;) {
        YieldToEvents();
        again = false;
        if (StartsWith(words, "EBD") || StartsWith(words, "EBE")) {
            if (StartsWith(words, "EBD ")) words.erase(0, 4), again = true;
            else if (StartsWith(words, "EBDA ")) words.erase(0, 5), again = true;
            else if (StartsWith(words, "EBENDA ")) words.erase(0, 7), again = true;
        } else if (StartsWith(words, "IN ")) {
            words = TrimBlanks(words.substr(3));
            // Fewer than three characters can't hold a usable date, so the whole reading is given
            // up; the other branches that trim apply the same limit.
            if (words.size() < 3) return false;
            again = true;
            const long q = InStr(words, " IN ");
            if (q) {
                const std::string head = Left(words, q);
                // `head` includes the blank before the second IN, so fewer than five blanks means
                // at most four words. "LONDON IN 1850" becomes "1850", and the source is changed
                // to record that words were skipped. A digit in the head stops this, as it may
                // belong to the date itself.
                if (CountBlanks(head) < 5 && !HoldsDigit(head)) {
                    words = Mid(words, q + 4);
                    source = skippedSource;
                }
            }
        } else if (StartsWith(words, "ON ") || StartsWith(words, "AM ")) {
            words = TrimBlanks(words.substr(3));
            if (words.size() < 3) return false;
            again = true;
        } else if (StartsWith(words, "OF ")) {
            if (StartsWith(words, "OF A DISEASE ")) {
                words = TrimBlanks(words.substr(13));
                if (words.size() < 3) return false;
            }
        } else if (StartsWith(words, "UM ")) {
            return false;
        } else {
            // Day names were already taken off the front once, but removing IN, ON or AM can bring
            // another one there.
            static const char* const kFull[] = {"MONDAY ", "TUESDAY ", "WEDNESDAY ", "THURSDAY ",
                                                "FRIDAY ", "SATURDAY ", "SUNDAY "};
            for (const char* day : kFull) {
                if (StartsWith(words, day)) {
                    words.erase(0, std::char_traits<char>::length(day));
                    again = true;
                    break;
                }
            }
        }
    }
    return true;
}

// A few words before ON, AM or DEN are dropped with the joiner, and every OF; false when
// nothing usable is left.
bool SkipWordsBeforeJoiner(Utf8MarcRecordClass& record, std::string& words, DateSource& source,
                           DateSource skippedSource) {
    bool handled = false;
    // ON is tried before AM, and the first joiner present settles the matter: even if too much
    // stands before it, neither the other joiner nor DEN is tried.
    for (const char* joiner : {" ON ", " AM "}) {
        const long at = InStr(words, joiner);
        if (!at) continue;
        handled = true;
        const std::string before = Left(words, at - 1);
        // At most three words without a digit may be dropped, so "SUDDENLY ON 5 MAY 1850" becomes
        // "5 MAY 1850". With a digit before the joiner the words stay, since a date may already
        // stand there.
        if (!HoldsDigit(before) && CountBlanks(before) <= 2) {
            words = Mid(words, at + 4);
            if (words.size() < 3) return false;
            source = skippedSource;
        }
        break;
    }
    if (!handled) {
        // The added blank lets a DEN at the very start match the same pattern as one further on.
        if (StartsWith(words, "DEN ")) words = " " + words;
        const long first = InStr(words, " DEN ");
        if (first) {
            const long second = InStr(words, " DEN ", first + 4);
            // The second DEN goes first, so that the position of the first one still holds. In
            // this branch the joiner alone is dropped and the words before it stay.
            if (second) words = SafeStuff(words, second, 4, "");
            words = TrimBlanks(SafeStuff(words, first, 4, ""));
            source = skippedSource;
        }
    }
    words = record.ReplaceCharacters(words, " OF ", " ", false);
    // An empty result must be refused here, because the caller reads the first character right
    // away.
    return !words.empty();
}

// The state shared by the steps that read a keyword date beginning with a digit.
struct NumericKeywordDate {
    // The references belong to the caller, so a reading must not outlive the call that made it.
    // `kept` still has its punctuation, while `rest` comes from normalized words; the steps match
    // one against the other to learn what separated the numbers.
    Field670Parser& parser;
    int kind;
    Utf8MarcRecordClass& record;
    std::string& text;
    const std::string& kept;
    DateSource source;
    std::string n1{};    // the first number
    std::string rest{};  // the words after it
    std::string a{};     // the kept text after it
    bool n1IsYear = false;
    std::string separator{};
    bool supplied = false;

    bool Store(const std::string& date, DateSource code) { return parser.AddCandidateDate(kind, date, code, false); }
    // Valid right after a Store that returned true. After a refused date it would give an older
    // candidate, or none, which is why each change to it hangs on the result of Store.
    DateCandidate& Last() { return parser.List(kind)[static_cast<size_t>(parser.Count(kind))]; }
};

// The second number and what lies between it and the last one.
struct SecondNumber {
    std::string m;  // the second number, or the month of a month name
    bool namedMonth = false;
    std::string y3;  // the word after it
    std::string s2;  // the punctuation between the second number and y3
};

// Takes the first number; a year joined by a hyphen to a month (and a day) is stored here.
StepOutcome ReadFirstNumber(NumericKeywordDate& d, const std::string& words) {
    d.rest = words;
    d.n1 = TakeFirstWord(d.rest);
    // The number is looked up again in the punctuated text to see which character follows it. If
    // it can't be found there, its punctuation is unknown and the reading ends.
    const long n1At = InStr(d.kept, d.n1);
    if (!n1At) return false;
    d.a = Mid(d.kept, n1At + Len(d.n1));
    std::string n1Probe = d.n1;
    d.n1IsYear = Field670Parser::IsFourDigitYear(d.record, n1Probe);
    // A slash counts as a separator after any first number, a hyphen just after one that isn't a
    // year. A hyphen after a year is read as year-month or year-month-day instead.
    if (StartsWith(d.a, "/")) d.separator = "/";
    else if (StartsWith(d.a, "-") && !d.n1IsYear) d.separator = "-";
    else if (StartsWith(d.a, "-")) {
        // Works on a copy, so `rest` is untouched when the shape doesn't fit. With "1850-1900" the
        // 1900 is no month, and the later steps still see the whole text.
        std::string r = Norm(d.record, d.rest);
        const std::string m = TakeFirstWord(r);
        const std::string dd = TakeFirstWord(r);
        const long mv = LeadingDigitsValueBlanksIgnored(m), dv = LeadingDigitsValueBlanksIgnored(dd);
        if (dd.empty() && mv >= 1 && mv <= 12) {
            // Stored dates have two layouts: a month without a day is written with a hyphen,
            // 1850-05, and a full date without any, 18500512. Later code cuts full dates apart by
            // position.
            d.Store(d.n1 + "-" + Pad2(mv), d.source);
            return true;
        }
        if (!dd.empty() && mv >= 1 && mv <= 12 && dv >= 1 &&
            dv <= DateCalendar::DaysInMonth(LeadingDigitsValueBlanksIgnored(d.n1), mv)) {
            d.Store(d.n1 + Pad2(mv) + Pad2(dv), d.source);
            return true;
        }
    }
    return std::nullopt;
}

// A month (and day) before a separator followed by a Japanese era year.
StepOutcome ReadEraAfterSeparator(NumericKeywordDate& d) {
    if (d.separator.empty()) return std::nullopt;
    std::string& a = d.a;
    // Scans the punctuated text after the first number and gives up at the first blank, comma,
    // semicolon or full stop. For 5/12/ and an era name, the slash before the digit is passed over
    // and the one before the name is taken: 5 becomes the month and 12 the day.
    for (long i = 1; i <= Len(a); ++i) {
        YieldToEvents();
        const std::string c = Mid(a, i, 1);
        if (c == d.separator) {
            if (Mid(a, i + 1, 1) == " " && IsDigit(Mid(a, i + 2, 1).empty() ? 'x' : a[static_cast<size_t>(i + 1)])) {
                // A separator followed by a blank and a digit is removed from the working copy,
                // and the scan goes on behind the blank, which would otherwise end it.
                a = SafeStuff(a, i, 1, "");
                continue;
            }
            const std::string next = Mid(a, i + 1, 1);
            if (!next.empty() && IsDigit(next[0])) continue;
            const int era = d.parser.ParseAuthority670_PersonalDates_JapaneseEra(d.record, Norm(d.record, Mid(a, i + 1)));
            // Once something other than a digit follows the separator, an era year is required.
            // Without one the answer is a final false, and the later steps don't run.
            if (era == 0) return false;
            const std::string e = std::to_string(era);
            const long month = LeadingDigitsValueBlanksIgnored(d.n1);
            if (month < 1 || month > 12) return false;
            // At position 1 the era follows the first number directly, so there is a month and no
            // day.
            if (i == 1) {
                if (d.Store(e + "-" + Pad2(month), DateSource::JapaneseEra)) {
                    d.Last().Source = DateSource::JapaneseEra;
                    d.Last().SuppliedCentury = false;
                }
            } else {
                const long day = LeadingDigitsValueBlanksIgnored(Mid(a, 2, i - 2));
                if (day < 1 || day > 31) return false;
                if (d.Store(e + Pad2(month) + Pad2(day), DateSource::JapaneseEra)) {
                    // 2 is the code used elsewhere in these readings for a month written before
                    // the day.
                    d.Last().Ambiguity = 2;
                    d.Last().SuppliedCentury = false;
                    d.Last().Source = DateSource::JapaneseEra;
                }
            }
            BlankFirstBracket(d.text);
            return true;
        }
        if (c == " " || c == "," || c == ";" || c == ".") break;
    }
    return std::nullopt;
}

StepOutcome ReadYearFirst(NumericKeywordDate& d) {
    if (!d.n1IsYear) return std::nullopt;
    std::string r;
    int q = 0;
    std::string s;
    // The year is given both as the text to find and as the year itself, and its neighbours in
    // `kept` supply month and day. An empty answer hands the text on; any other ends the reading,
    // even when the list refuses the date.
    d.parser.ReadDayMonthYear(d.record, d.n1, d.n1, d.kept, r, q, s);
    if (r.empty()) return std::nullopt;
    if (d.Store(r, d.source)) {
        DateCandidate& c = d.Last();
        c.SuppliedCentury = false;
        c.Ambiguity = q;
        // With -1, day and month can't be told apart, so both orders are recorded. 18500512 yields
        // the numbers 5 and 12 and the possibilities 18500512 and 18501205, while DateText keeps
        // just 1850.
        if (q == -1) {
            c.AmbiguousNumber1 = static_cast<int>(LeadingDigitsValueBlanksIgnored(Mid(r, 5, 2)));
            c.AmbiguousNumber2 = static_cast<int>(LeadingDigitsValueBlanksIgnored(Mid(r, 7, 2)));
            c.AmbiguousPossibility1 = r;
            c.AmbiguousPossibility2 = Left(r, 4) + Mid(r, 7, 2) + Mid(r, 5, 2);
            c.Separator = s;
            c.DateText = Left(r, 4);
        }
    }
    return true;
}

// A month number and a year; a two-digit year has its century supplied.
StepOutcome ReadMonthAndYearNumbers(NumericKeywordDate& d) {
    const std::string& rest = d.rest;
    std::string y;
    if (rest.size() == 2) {
        y = d.parser.ExpandTwoDigitYear(rest);
        d.supplied = true;
    } else if (rest.size() == 4 && (rest[0] == '1' || rest[0] == '2')) {
        y = rest;
    }
    if (!y.empty()) {
        // Checks the second to fourth characters of either kind of year; a shorter or non-numeric
        // one is cleared and can't be stored.
        for (size_t i = 1; i < 4 && !y.empty(); ++i)
            if (i >= y.size() || !IsDigit(y[i])) y.clear();
    }
    // Accepts a year followed by more words: "1850 IN PARIS" gives 1850. In 5/12/1850 the rest is
    // "12 1850", whose first four characters are no year, so the date goes on to the
    // day-month-year steps.
    if (y.empty() && rest.size() > 4) {
        std::string four = Left(rest, 4);
        if (Field670Parser::IsFourDigitYear(d.record, four)) y = four;
    }
    const long month = LeadingDigitsValueBlanksIgnored(d.n1);
    if (!y.empty() && month >= 1 && month <= 12 && d.n1.size() <= 2) {
        if (d.Store(y + "-" + Pad2(month), d.source)) d.Last().SuppliedCentury = d.supplied;
        return true;
    }
    return std::nullopt;
}

// The word after the first number: a month name, a lone year (one before 1100 is only
// noted in `earlyYear`), or a second number properly punctuated on both sides.
StepOutcome ReadSecondNumber(NumericKeywordDate& d, std::string& earlyYear, SecondNumber& second) {
    // The month reading works on a copy, which replaces `rest` when a month name was found. On
    // failure `rest` still holds the second number.
    std::string monthText = d.rest, month, numericRest;
    if (d.parser.ParseAuthority670_PersonalDates_MonthName(monthText, month, numericRest, true)) {
        second.namedMonth = true;
        second.m = month;
        d.rest = monthText;
    } else if (d.rest.empty() || !IsDigit(d.rest[0])) {
        // With no second number the first one must be a year by itself, so it needs four
        // characters.
        if (d.n1.size() != 4) return false;
        // A year such as 0950 isn't stored. It is passed back through `earlyYear` together with
        // false, which leaves the decision to the caller.
        if (LeadingDigitsValueBlanksIgnored(d.n1) < 1100) {
            earlyYear = d.n1;
            return false;
        }
        if (d.Store(d.n1, d.source)) d.Last().SuppliedCentury = d.supplied;
        return true;
    } else {
        second.m = TakeFirstWord(d.rest);
        if (d.parser.CurrentMonthKind == 2) return false;
    }
    second.y3 = FirstWord(d.rest);
    std::string s1;
    if (!second.namedMonth) {
        int direction = 1;
        if (!d.parser.AreTwoNumeralsSeparatedByAppropriatePunctuation(direction, d.record, d.n1, second.m, d.kept, s1))
            return false;
        if (!d.parser.AreTwoNumeralsSeparatedByAppropriatePunctuation(direction, d.record, second.m, second.y3, d.kept,
                                                                      second.s2))
            return false;
        // A hyphen between the first two numbers calls for one before the last as well: 5-12-1850
        // goes on, 5-12/1850 is refused.
        if (Holds(s1, "-") && !Holds(second.s2, "-")) return false;
    }
    return std::nullopt;
}

// The year of a day-month-year date: none written takes the year of a date read
// outside the 670s, two digits take the century of the 100's, 046's or 400's date;
// no value when no year can be had.
std::optional<std::string> YearOfDayMonthDate(NumericKeywordDate& d, const std::string& y3) {
    Field670Parser& parser = d.parser;
    std::string year;
    if (y3.empty()) {
        for (int i = 1; i <= parser.Count(d.kind) && year.empty(); ++i) {
            const DateCandidate& c = parser.List(d.kind)[static_cast<size_t>(i)];
            // Sequence number 0 marks a date from outside the 670s. The first such entry of the
            // same kind that has a year is taken.
            if (c.Field670SequenceNumber == 0 && !c.Year.empty()) year = c.Year;
        }
        if (year.empty()) return std::nullopt;
    } else if (y3.size() == 2) {
        int reference = 0;
        for (int index : d.kind == 1
                             ? std::vector<int>{parser.Birth100Index, parser.Birth046Index, parser.Birth400Index}
                             : std::vector<int>{parser.Death100Index, parser.Death046Index, parser.Death400Index})
            if (!reference && index > 0) reference = index;
        if (reference) {
            const std::string refYear = parser.List(d.kind)[static_cast<size_t>(reference)].Year;
            // With 42 written, a reference of 1842 is taken as it is, and a reference of 1850
            // lends its first two digits, which also gives 1842.
            year = EndsWith(refYear, y3) ? refYear : Left(refYear, 2) + y3;
        } else {
            year = parser.ExpandTwoDigitYear(y3);
        }
    } else if (y3.size() == 4) {
        year = y3;
    } else {
        return std::nullopt;
    }
    return year;
}

bool ReadDayMonthAndYear(NumericKeywordDate& d, const SecondNumber& second) {
    const std::string& y3 = second.y3;
    if (!y3.empty() && !IsDigit(y3[0])) {
        // A day and a month name with a word after them: no year is stated, and none
        // is guessed.
        if (second.namedMonth) return false;
        std::string year = second.m;
        // Reached by a text like 5/42 PARIS, where the second number is the year and the first the
        // month. The two-digit year gets its century here, and a year of any length but two or
        // four is refused.
        if (year.size() == 2) year = d.parser.ExpandTwoDigitYear(year);
        else if (year.size() != 4) return false;
        const long mo = LeadingDigitsValueBlanksIgnored(d.n1);
        if (mo < 1 || mo > 12) return false;
        if (d.Store(year + "-" + Pad2(mo), d.source)) d.Last().SuppliedCentury = true;
        return true;
    }
    if (d.parser.ParseAuthority670_PersonalDates_StripIeBrackets(d.record, y3, d.text)) return false;
    const std::optional<std::string> written = YearOfDayMonthDate(d, y3);
    if (!written) return false;
    std::string year = *written;
    long first = LeadingDigitsValueBlanksIgnored(d.n1), secondValue = LeadingDigitsValueBlanksIgnored(second.m);
    int ambiguity = 0;
    // Two bare numbers are read as day and month by their size. 25/12 is day first, code 1; 12/25
    // is month first, code 2, and is swapped so that `first` is the day; 5/5 reads the same both
    // ways, code 0; 5/12 stays open, code -1, and is stored for now as the 5th of December. A
    // month name leaves nothing open.
    if (!second.namedMonth) {
        if (first > 12) ambiguity = 1;
        else if (secondValue > 12) {
            ambiguity = 2;
            std::swap(first, secondValue);
        } else if (first == secondValue) ambiguity = 0;
        else ambiguity = -1;
    }
    const long day = first, monthNumber = secondValue;
    // The year can still have two digits here when the reference date has no year to lend a
    // century.
    if (year.size() == 2) year = d.parser.ExpandTwoDigitYear(year);
    // The month range is tested before the length of the month is asked for, so DaysInMonth gets a
    // month from 1 to 12.
    if (day < 1 || monthNumber < 1 || monthNumber > 12 ||
        day > DateCalendar::DaysInMonth(LeadingDigitsValueBlanksIgnored(year), monthNumber))
        return false;
    if (d.Store(year + Pad2(monthNumber) + Pad2(day), d.source)) {
        DateCandidate& c = d.Last();
        c.Ambiguity = ambiguity;
        if (ambiguity == -1) {
            c.AmbiguousNumber1 = static_cast<int>(LeadingDigitsValueBlanksIgnored(d.n1));
            c.AmbiguousNumber2 = static_cast<int>(LeadingDigitsValueBlanksIgnored(second.m));
            // Both orders are built from the parts of the stored candidate, so 5/12/1850 gives
            // 18501205 and 18500512.
            c.AmbiguousPossibility1 = c.Year + c.Month + c.Day;
            c.AmbiguousPossibility2 = c.Year + c.Day + c.Month;
            c.Separator = second.s2;
        }
        c.SuppliedCentury = true;
    }
    return true;
}

// The order of the steps matters, since each relies on the earlier ones having declined and on the
// state they left. The conditions test whether an outcome holds a value, not whether it is true,
// so a step that decided on false also ends the reading. "5 MAY 1850" passes the first four steps
// untouched, gets month 05 and year 1850 in the fifth, and is stored as 18500505.
bool ReadNumericKeywordDate(NumericKeywordDate& d, const std::string& words, std::string& earlyYear) {
    if (const StepOutcome o = ReadFirstNumber(d, words)) return *o;
    if (const StepOutcome o = ReadEraAfterSeparator(d)) return *o;
    if (const StepOutcome o = ReadYearFirst(d)) return *o;
    if (const StepOutcome o = ReadMonthAndYearNumbers(d)) return *o;
    SecondNumber second;
    if (const StepOutcome o = ReadSecondNumber(d, earlyYear, second)) return *o;
    return ReadDayMonthAndYear(d, second);
}

// The state shared by the steps that read a keyword date beginning with a letter.
struct WordKeywordDate {
    Field670Parser& parser;
    int kind;
    Utf8MarcRecordClass& record;
    std::string& text;
    const std::string& kept;
    // Unlike in the numeric reading, source and `supplied` are references. A change made by the
    // caller between two steps is therefore seen by the next one, and a change made in a step
    // reaches the caller.
    DateSource& source;
    bool& supplied;
    bool result = false;

    bool Store(const std::string& date, DateSource code) { return parser.AddCandidateDate(kind, date, code, false); }
    DateCandidate& Last() { return parser.List(kind)[static_cast<size_t>(parser.Count(kind))]; }
    bool MonthWord(const std::string& w, std::string& month, const char* tail) {
        return !w.empty() && parser.WordIsMonth(w, month, tail);
    }
    // Every ending but a stored date gives a New York Times citation its death notice reading.
    bool EndWithNewspaperNotice() {
        // The notice reading runs for its effect on the parser; the answer returned is still
        // `result`, which is false unless the late scan stored a year.
        if (parser.CitationKind == 2) parser.ParseAuthority670_PersonalDates_NytDeath(2, record, kept);
        return result;
    }
};

// A month name, its day and a year; a missing year is taken from this 670's dates or the
// list's first one.
StepOutcome ReadMonthNameFirst(WordKeywordDate& d, const std::string& words) {
    // A cheap filter: these are the first letters of the English month names. The caller has
    // already made sure that there is a first character.
    if (!Holds("ADFJMNOS", std::string(1, words[0]))) return std::nullopt;
    // A made-up day and year are appended so that the month reading finds something after the
    // month even when the text ends there. They are cut off again at their last occurrence: "MAY 5
    // 1850" leaves "5 1850", and "MAY" alone leaves nothing.
    std::string probe = words + " 19, 2015", month, numericRest;
    if (!d.parser.ParseAuthority670_PersonalDates_MonthName(probe, month, numericRest, true)) return std::nullopt;
    const long placeholder = Rat(probe, " 19, 2015");
    std::string r = placeholder ? Left(probe, placeholder - 1) : "";
    if (probe == "19, 2015") r.clear();
    const std::string d1 = TakeFirstWord(r);
    std::string y1 = TakeFirstWord(r);
    const std::string r2 = r;
    const long n = LeadingDigitsValueBlanksIgnored(d1);
    if (n < 1) return d.EndWithNewspaperNotice();
    if (n > 31) {
        // A number too large for a day is the year: "MAY 1850" becomes 1850-05. Values from 32 to
        // 1100 are neither and end the reading.
        if (n > 1100) {
            d.Store(std::to_string(n) + "-" + month, d.source);
            return true;
        }
        return d.EndWithNewspaperNotice();
    }
    std::string unused;
    // A second month name right after the day means that no year belongs to this date. This exit
    // skips the newspaper notice.
    if (d.MonthWord(y1, unused, " 15, 2019")) return false;
    // An era name and its number are two words, so the word after the day is joined to the rest
    // again before it is tried.
    const int era = d.parser.ParseAuthority670_PersonalDates_JapaneseEra(d.record, TrimBlanks(y1 + " " + r2));
    if (era > 0) {
        y1 = std::to_string(era);
        d.source = DateSource::JapaneseEra;
    } else if (y1.empty()) {
        for (int i = 1; i <= d.parser.Count(d.kind) && y1.empty(); ++i) {
            const DateCandidate& c = d.parser.List(d.kind)[static_cast<size_t>(i)];
            // With no year written, the first date of the same kind in this 670 that isn't ignored
            // lends its own.
            if (c.Field670SequenceNumber == d.parser.Current670SequenceNumber && c.IgnoreMe == 0) y1 = c.Year;
        }
    }
    auto storeDay = [&](const std::string& year) {
        // Needs the year as well as the month: 29 February passes for 1852 and not for 1850.
        if (n >
            DateCalendar::DaysInMonth(LeadingDigitsValueBlanksIgnored(year), LeadingDigitsValueBlanksIgnored(month)))
            return d.EndWithNewspaperNotice();
        d.Store(year + month + Pad2(n), d.source);
        return true;
    };
    if (y1.size() == 4) {
        std::string y = y1;
        if (Field670Parser::IsFourDigitYear(d.record, y)) return storeDay(y);
        return d.EndWithNewspaperNotice();
    }
    // Some other word stands where the year should be, as in "MAY 5 IN PARIS". The first entry of
    // the list, whichever field it came from, then supplies the year unless it is ignored.
    if (!y1.empty() && !IsDigit(y1[0])) {
        y1.clear();
        if (d.parser.Count(d.kind) > 0 && d.parser.List(d.kind)[1].IgnoreMe == 0) y1 = d.parser.List(d.kind)[1].Year;
        if (!y1.empty()) return storeDay(y1);
    }
    return d.EndWithNewspaperNotice();
}

StepOutcome ReadEraFirst(WordKeywordDate& d, const std::string& words) {
    const int era = d.parser.ParseAuthority670_PersonalDates_JapaneseEra(d.record, Norm(d.record, words));
    if (era <= 0) return std::nullopt;
    // Stores the year alone. The bracket is removed afterwards whether or not the list accepted
    // the date.
    d.Store(std::to_string(era), DateSource::JapaneseEra);
    BlankFirstBracket(d.text);
    return true;
}

// A written-out keyword followed by a few words and a year, with a month (and day) among
// the words just before it.
StepOutcome ReadYearAfterWords(WordKeywordDate& d, const std::string& words) {
    std::string p = words;
    // Text from the next keyword letter on belongs to another statement and is dropped. Fewer than
    // four characters before it can't hold a year.
    const long keyword = InStr(p, d.kind == 1 ? " B " : " D ");
    if (keyword) {
        p = TrimBlanks(Left(p, keyword - 1));
        if (p.size() < 4) return false;
    }
    const std::string q = " " + p + " ";
    long j = 0;
    // Finds the first four-digit year standing between blanks; the padding of `q` lets one at
    // either end of the text match too.
    for (long i = 1; i <= Len(q) - 4 && !j; ++i) {
        const std::string two = Mid(q, i, 2);
        if ((two == " 1" || two == " 2") && Mid(q, i + 5, 1) == " ") {
            std::string four = Mid(q, i + 1, 4);
            if (Field670Parser::IsFourDigitYear(d.record, four)) j = i;
        }
    }
    // A year that starts at position 50 or later is taken to be too far from the keyword, and the
    // text is handed on.
    if (!j || j + 1 >= 50) return std::nullopt;
    const std::string y = Mid(q, j + 1, 4);
    std::string b = TrimBlanks(Left(q, j));
    if (b.size() <= 3) return std::nullopt;
    std::string l1 = TakeLastWord(b);
    std::string l2 = TakeLastWord(b);
    std::string month;
    // Brings both word orders to day in `l1` and month in `l2`. "LONDON 5 MAY 1850" has MAY next
    // to the year and is swapped; "LONDON MAY 5 1850" already fits. A month with no word before it
    // is swapped too and leaves the day empty.
    if ((l2.empty() || IsDigit(l2[0])) && d.MonthWord(l1, month, " 17, 2095")) std::swap(l1, l2);
    if (d.MonthWord(l2, month, " 17, 2095")) {
        const long day = LeadingDigitsValueBlanksIgnored(l1);
        // An impossible or missing day doesn't lose the date: it is stored as year and month.
        d.Store(day >= 1 && day <= DateCalendar::DaysInMonth(LeadingDigitsValueBlanksIgnored(y),
                                                             LeadingDigitsValueBlanksIgnored(month))
                    ? y + month + Pad2(day)
                    : y + "-" + month,
                d.source);
        return true;
    }
    if (d.MonthWord(l1, month, " 19, 2095")) {
        d.Store(y + "-" + month, d.source);
        return true;
    }
    std::string date = y, separator;
    int ambiguity = 0;
    // Neither word is a month, so the unaltered text around the year is tried. `date` starts out
    // as the bare year.
    d.parser.ReadDayMonthYear(d.record, y, y, d.text, date, ambiguity, separator);
    if (d.Store(date, d.source)) d.Last().Ambiguity = ambiguity;
    return true;
}

// A blank at `p` followed by a year that ends the text, with a month (and day) in the two
// words before it; true when the scan stops.
bool TrailingYearAfterBlankStops(WordKeywordDate& d, long p, long length, int& blanks) {
    const std::string& text = d.text;
    // The count lives in the caller and runs across calls, so it is the fifth blank of the whole
    // scan that stops it.
    if (++blanks > 4) return true;
    // Mid counts from 1 and the index from 0, so these look at the four characters after the
    // blank. The limit on `p` keeps all four inside the text.
    if (!(p <= length - 4 && (Mid(text, p + 1, 1) == "1" || Mid(text, p + 1, 1) == "2") &&
          IsDigit(text[static_cast<size_t>(p + 1)]) && IsDigit(text[static_cast<size_t>(p + 2)]) &&
          IsDigit(text[static_cast<size_t>(p + 3)])))
        return false;
    // Something other than punctuation after the year means it doesn't end the text, so the scan
    // moves on.
    if (p + 4 < length && !Norm(d.record, Mid(text, p + 5)).empty()) return false;
    std::string y = Mid(text, p + 1, 4);
    std::string b = Norm(d.record, Left(text, p - 1));
    const std::string l1 = TakeLastWord(b);
    const std::string l0 = TakeLastWord(b);
    std::string month, dayWord;
    std::string yearProbe = y;
    const bool isYear = Field670Parser::IsFourDigitYear(d.record, yearProbe);
    if (d.MonthWord(l0, month, " 19, 2095")) {
        dayWord = l1;
        // The month stands two words before the year, but the word between them isn't a day, so
        // the month isn't trusted and the year is stored alone.
        if (LeadingDigitsValueBlanksIgnored(l1) == 0) {
            if (!isYear) return false;
            d.Store(y, DateSource::PunctuationExtraction);
            d.result = true;
            return true;
        }
    } else if (d.MonthWord(l1, month, " 19, 2095")) {
        dayWord = l0;
    } else {
        if (!isYear) return false;
        d.Store(y, DateSource::PunctuationExtraction);
        d.result = true;
        return true;
    }
    // A month number listed in NameMonths stores nothing here, not even the year, and the scan
    // goes on.
    if (Holds(d.parser.NameMonths, " " + month + " ")) return false;
    const long day = LeadingDigitsValueBlanksIgnored(dayWord);
    if (day < 1) {
        if (!isYear) return false;
        d.Store(y + "-" + month, DateSource::PunctuationExtraction);
        d.result = true;
        return true;
    }
    if (day <= DateCalendar::DaysInMonth(LeadingDigitsValueBlanksIgnored(y), LeadingDigitsValueBlanksIgnored(month))) {
        d.Store(y + month + Pad2(day), DateSource::PunctuationExtraction);
        d.result = true;
        return true;
    }
    return false;
}

// A death date's year in brackets; true when the scan stops.
bool BracketedYearStops(WordKeywordDate& d, long p) {
    if (d.kind == 1) return false;
    const long close = InStr(d.text, "]", p);
    if (!close) return false;
    // The year must be the last word inside the bracket, as in [5 May 1900]. The text around it is
    // then read for day and month.
    std::string y = LastWord(TrimBlanks(Mid(d.text, p + 1, close - p - 1)));
    if (!Field670Parser::IsFourDigitYear(d.record, y)) return false;
    std::string r, separator;
    int ambiguity = 0;
    d.parser.ReadDayMonthYear(d.record, y, y, d.text, r, ambiguity, separator);
    if (r.empty()) return false;
    if (d.Store(r, d.source)) d.Last().Ambiguity = ambiguity;
    d.result = true;
    return true;
}

// Two numbers joined by the hyphen or slash at `p` and a year after them; true when the
// scan stops. A year of neither two nor four digits moves `p` past it.
bool NumberPairStops(WordKeywordDate& d, long& p) {
    const std::string& text = d.text;
    std::string b = Norm(d.record, Left(text, p - 1));
    const std::string n1 = TakeLastWord(b);
    std::string month;
    if (!b.empty() && d.MonthWord(LastWord(b), month, " 19, 2015")) {
        // A month name before the day (MAY 5-1920): no day or month is taken from
        // this shape, so nothing is stored.
        return true;
    }
    std::string after = Norm(d.record, Mid(text, p + 1));
    const std::string n2 = TakeFirstWord(after);
    std::string y = TakeFirstWord(after);
    if (y.size() == 2) {
        y = d.parser.ExpandTwoDigitYear(y);
        d.supplied = true;
    } else if (y.size() != 4) {
        // `p` is the caller's loop variable, so this jumps ahead of the numbers just looked at;
        // the loop adds one more.
        p += 8;
        return false;
    }
    const long bv = LeadingDigitsValueBlanksIgnored(n1), av = LeadingDigitsValueBlanksIgnored(n2);
    // A first number up to 12 is taken as the month, so 5/12/1850 is stored as 18500512 with code
    // -1. With a larger one, as in 25/12/1850, just the year is stored.
    if (bv >= 0 && bv <= 12) {
        const int ambiguity = av > 12 ? 2 : av == bv ? 0 : -1;
        // A zero or a day the month doesn't have stops the scan with nothing stored.
        if (bv < 1 || av < 1 || av > DateCalendar::DaysInMonth(LeadingDigitsValueBlanksIgnored(y), bv)) return true;
        if (d.Store(y + Pad2(bv) + Pad2(av), DateSource::PunctuationExtraction)) {
            DateCandidate& cand = d.Last();
            cand.Ambiguity = ambiguity;
            cand.SuppliedCentury = d.supplied;
            if (ambiguity == -1) {
                cand.AmbiguousNumber1 = static_cast<int>(bv);
                cand.AmbiguousNumber2 = static_cast<int>(av);
            }
        }
        d.result = true;
        return true;
    }
    if (d.Store(y, DateSource::PunctuationExtraction)) {
        d.Last().Ambiguity = 0;
        d.Last().SuppliedCentury = d.supplied;
    }
    d.result = true;
    return true;
}

// Looks along the text, up to the fifth blank, a birth or death keyword or a semicolon,
// for a year the earlier readings missed.
void ScanForLateYear(WordKeywordDate& d) {
    const std::string& text = d.text;
    int blanks = 0;
    const long length = Len(text);
    // Starting at 2 and ending one short of the end keeps a character on both sides of `p`, which
    // the hyphen and slash test reads. The text keeps its own case, so the keyword stops below
    // work on capitals.
    for (long p = 2; p <= length - 1; ++p) {
        const char c = text[static_cast<size_t>(p - 1)];
        if (c == ' ') {
            if (TrailingYearAfterBlankStops(d, p, length, blanks)) break;
        } else if (c == 'B') {
            if (Mid(text, p + 1, 1) == "." || Mid(text, p, 4) == "BORN") break;
        } else if (c == 'D') {
            if (Mid(text, p + 1, 1) == "." || Mid(text, p, 4) == "DIED" || Mid(text, p, 5) == "DEATH") break;
        } else if (c == '[') {
            if (BracketedYearStops(d, p)) break;
        } else if (c == ';') {
            break;
        } else if ((c == '-' || c == '/') && IsDigit(text[static_cast<size_t>(p - 2)]) &&
                   IsDigit(text[static_cast<size_t>(p)])) {
            if (NumberPairStops(d, p)) break;
        }
    }
}

}  // namespace

// Returns true when a reading settled on a date, and false with `earlyYear` filled when all it
// found was a lone year before 1100. The text is first cut and cleared of joining words, then
// copied to `kept` with its punctuation and normalized into `words`. The caller's text keeps these
// changes even when nothing is read.
bool Field670Parser::ParseAuthority670_PersonalDates_DateAfterKeyword(int kind, Utf8MarcRecordClass& record,
                                                                      std::string& text, bool abbreviation,
                                                                      std::string& earlyYear) {
    const std::string acute = record.MarcAcute();
    CutAtKeywordOfOtherKind(kind, acute, text);
    DropWordDe(record, text);
    // Copied after both cleanups, so that the words can be found again in it. A bracket blanked
    // later in `text` remains in this copy.
    const std::string kept = text;
    std::string words = WordsWithoutLeadingDayNames(record, kept);
    if (words.size() < 3) return false;
    DateSource source = abbreviation ? DateSource::AfterAbbreviatedWord : DateSource::AfterWrittenWord;
    const DateSource skippedSource =
        abbreviation ? DateSource::AbbreviatedWordSkipping : DateSource::WrittenWordSkipping;
    if (!SkipInterveningWords(words, source, skippedSource)) return false;
    if (!SkipWordsBeforeJoiner(record, words, source, skippedSource)) return false;

    const char lead = words[0];
    if (lead >= 'A' && lead <= 'Z') {
        bool supplied = false;
        return ParseAuthority670_PersonalDates_DateAfterKeywordWord(kind, record, text, words, kept, source,
                                                                    abbreviation, supplied);
    }
    // After normalizing, a date begins with a capital letter or a digit; anything else is refused.
    if (!IsDigit(lead)) return false;
    NumericKeywordDate reading{*this, kind, record, text, kept, source};
    return ReadNumericKeywordDate(reading, words, earlyYear);
}

bool Field670Parser::ParseAuthority670_PersonalDates_DateAfterKeywordWord(int kind, Utf8MarcRecordClass& record,
                                                                          std::string& text, std::string& words,
                                                                          const std::string& kept, DateSource& source,
                                                                          bool abbreviation, bool& supplied) {
    WordKeywordDate reading{*this, kind, record, text, kept, source, supplied};
    if (const StepOutcome o = ReadMonthNameFirst(reading, words)) return *o;
    if (const StepOutcome o = ReadEraFirst(reading, words)) return *o;
    // From here on words are skipped to reach a date, so the source is lowered for both remaining
    // readings, which see it through the shared reference.
    source = abbreviation ? DateSource::AbbreviatedWordSkipping : DateSource::WrittenWordSkipping;
    // An abbreviated keyword goes straight to the late scan; the search for a year among the
    // following words is kept for keywords written out.
    if (!abbreviation)
        if (const StepOutcome o = ReadYearAfterWords(reading, words)) return *o;
    ScanForLateYear(reading);
    // The scan leaves its answer in the reading, so this returns true when it took a year.
    return reading.EndWithNewspaperNotice();
}
