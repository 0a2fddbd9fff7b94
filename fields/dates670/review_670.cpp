// The review after each 670: day-month ambiguities settled from the record's evidence.
#include <string>

#include "fields/dates/calendar.h"
#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"
#include "fields/dates670/record_date.h"

using namespace Parser670Text;

namespace {

// Day first: the number written first is the day.
void SettleOrder(DateCandidate& x, bool dayFirst) {
    // Both texts are taken before the numbers are zeroed below. With 1950, 3 and 4, day first
    // gives 19500403 and code 1, month first gives 19500304 and code 2.
    const std::string first = Pad2(x.AmbiguousNumber1), second = Pad2(x.AmbiguousNumber2);
    x.Day = dayFirst ? first : second;
    x.Month = dayFirst ? second : first;
    x.DateText = x.Year + x.Month + x.Day;
    x.Ambiguity = dayFirst ? 1 : 2;
    x.AmbiguousNumber1 = x.AmbiguousNumber2 = 0;
    x.AmbiguousPossibility1.clear();
    x.AmbiguousPossibility2.clear();
}

// Both readings are kept as possibilities and the date falls back to its year. The possibilities
// must be built before Month and Day are cleared. Code 3 is neither -1 nor a settled order, so
// fromOther does not take it as evidence.
void Discard(DateCandidate& x) {
    x.AmbiguousPossibility1 = x.Year + x.Month + x.Day;
    x.AmbiguousPossibility2 = x.Year + x.Day + x.Month;
    x.Month.clear();
    x.Day.clear();
    x.DateText = x.Year;
    x.Ambiguity = 3;
}

// An answer of 0 or -1 means no evidence and leaves the candidate untouched, so the caller can go
// on to its next test.
bool Settle(DateCandidate& x, int answer) {
    if (answer != 1 && answer != 2) return false;
    SettleOrder(x, answer == 1);
    return true;
}

// One digit or two digits.
bool SmallNumberText(const std::string& t) {
    // This tests the shape alone: "00" and "45" pass, so callers check the range 1 to 31
    // themselves.
    return (t.size() == 1 && IsDigit(t[0])) || (t.size() == 2 && IsDigit(t[0]) && IsDigit(t[1]));
}

}  // namespace

// The lists count from 1, and candidates before the two starting indexes are neither settled nor
// used as evidence. Births go first, so an order found for a birth can then decide the deaths.
void Field670Parser::ParseAuthority670_PersonalDates_Review670(Utf8MarcRecordClass& record, int firstBirth,
                                                               int firstDeath) {
    const int a = firstBirth < 1 ? 1 : firstBirth;
    const int b = firstDeath < 1 ? 1 : firstDeath;
    // Zero means not yet asked, -1 asked without result. citationCache serves both loops, so the
    // first date to reach that test fixes its answer for the later ones.
    int citationCache = 0, nearCache = 0;
    // The other list does not change while one list is settled, nor the working text:
    // the order the other list settled and the separator check (by separator) are
    // each read once, not once per ambiguous date.
    int otherOrder = -1;
    auto fromOther = [&](int otherKind, int from) {
        if (otherOrder >= 0) return otherOrder;
        otherOrder = 0;
        for (int j = from; j <= Count(otherKind) && otherOrder == 0; ++j) {
            const int code = List(otherKind)[static_cast<size_t>(j)].Ambiguity;
            if (code == 1 || code == 2) otherOrder = code;
        }
        return otherOrder;
    };
    int slashOrder = -1, hyphenOrder = -1;
    auto separatorCheck = [&](const DateCandidate& x) {
        // An unread slot holds -1 because 0 is a real result, meaning no order was found. Other
        // separators have no slot; the check returns 0 for them at once.
        int* cache = x.Separator == "/" ? &slashOrder : x.Separator == "-" ? &hyphenOrder : nullptr;
        if (!cache) return ParseAuthority670_PersonalDates_SeparatorCheck(record, x);
        if (*cache < 0) *cache = ParseAuthority670_PersonalDates_SeparatorCheck(record, x);
        return *cache;
    };
    for (int i = a; i <= BirthDateCount; ++i) {
        DateCandidate& c = Birth(i);
        if (c.Ambiguity != -1) continue;
        // A date from such a citation stays at -1 with both its numbers: it is neither settled nor
        // discarded.
        if (IsCipCitation(record, c)) continue;
        if (Settle(c, fromOther(2, b))) continue;
        if (Settle(c, ParseAuthority670_PersonalDates_CitationDateOrder(record, citationCache, c))) continue;
        if (Settle(c, ParseAuthority670_PersonalDates_CitationNearRecordDate(record, nearCache, c))) continue;
        if (Settle(c, separatorCheck(c))) continue;
        Discard(c);
    }
    // The remembered order may come from the deaths. It must be looked up afresh here, now among
    // the births, including those settled just above.
    otherOrder = -1;
    for (int i = b; i <= DeathDateCount; ++i) {
        DateCandidate& d = Death(i);
        if (d.Ambiguity != -1) continue;
        if (IsCipCitation(record, d)) continue;
        if (Settle(d, fromOther(1, a))) continue;
        if (Settle(d, ParseAuthority670_PersonalDates_CitationDateOrder(record, citationCache, d))) continue;
        if (Settle(d, separatorCheck(d))) continue;
        Discard(d);
    }
}

// Infers the order from the last date in the citation itself. In "viewed 5/23/2004" the last two
// slashes enclose 23 and the word before them is 5, so the month comes first and the answer is 2;
// "23/5/2004" gives 1.
int Field670Parser::ParseAuthority670_PersonalDates_CitationDateOrder(Utf8MarcRecordClass& record, int& cache,
                                                                      const DateCandidate& x) {
    if (cache != 0) return cache;
    // Set before the tests so that an early return records the lack of evidence and the work is
    // not repeated.
    cache = -1;
    if (Holds(Current670A, "678") &&
        (HoldsNoCase(Current670A, "info") || HoldsNoCase(Current670A, "data") || HoldsNoCase(Current670A, " from")))
        return cache;
    const std::string n1 = std::to_string(x.AmbiguousNumber1), n2 = std::to_string(x.AmbiguousNumber2);
    std::string separator;
    // The slash is tried first, then the hyphen, then the period. The numbers are unpadded, yet
    // "3/" is also found inside "03/".
    for (const char* s : {"/", "-", "."}) {
        if (Holds(x.SegmentText, n1 + s) || Holds(x.SegmentText, n2 + s)) {
            separator = s;
            break;
        }
    }
    if (separator.empty()) return cache;
    const long p = InStrRev(Current670A, separator);
    if (!p) return cache;
    const long q = InStrRev(Left(Current670A, p - 1), separator);
    if (!q) return cache;
    const std::string middle = Mid(Current670A, q + 1, p - q - 1);
    if (!SmallNumberText(middle) || LeadingDigitsValueBlanksIgnored(middle) < 1 ||
        LeadingDigitsValueBlanksIgnored(middle) > 31)
        return cache;
    const std::string first = LastWord(Norm(record, Left(Current670A, q - 1)));
    if (!SmallNumberText(first) || LeadingDigitsValueBlanksIgnored(first) < 1 ||
        LeadingDigitsValueBlanksIgnored(first) > 31)
        return cache;
    const long f = LeadingDigitsValueBlanksIgnored(first), m = LeadingDigitsValueBlanksIgnored(middle);
    // Only one number above 12 reveals the order; 5/6 and 13/14 both leave -1.
    if (f <= 12 && m > 12) cache = 2;
    else if (f > 12 && m <= 12) cache = 1;
    return cache;
}

// Takes the first 670 from the field pointer onward whose subfield a ends in a usable date, and
// asks which reading falls within 14 days of the record date. Later fields are not tried if that
// date then fails.
int Field670Parser::ParseAuthority670_PersonalDates_CitationNearRecordDate(Utf8MarcRecordClass& record, int& cache,
                                                                           const DateCandidate& x) {
    if (cache != 0) return cache;
    cache = -1;
    if (x.Separator.empty()) return cache;
    const int saved = record.FldPointer();
    std::string a, yearText;
    long q = 0, p = 0;
    bool found = false;
    while (!found && record.FldFindNext("670", "")) {
        if (!record.SfdFindFirst("a", "")) continue;
        a = record.SfdText();
        p = InStrRev(a, x.Separator);
        if (!p) continue;
        std::string y = FirstWord(Norm(record, Mid(a, p + Len(x.Separator))));
        // Two-digit years from 20 up belong to the 1900s, the rest to the 2000s: "98" becomes 1998
        // and "05" becomes 2005.
        if (y.size() == 2) y = (LeadingDigitsValueBlanksIgnored(y) >= 20 ? "19" : "20") + y;
        else if (y.size() != 4) continue;
        if (!IsFourDigitYear(record, y)) continue;
        q = InStrRev(Left(a, p - 1), x.Separator);
        if (!q) continue;
        if (!SmallNumberText(Mid(a, q + Len(x.Separator), p - q - Len(x.Separator)))) continue;
        yearText = y;
        found = true;
    }
    // The search moves the record's field pointer, so it is put back before the returns below.
    record.SetFldPointer(saved);
    if (!found) return cache;
    const long m = LeadingDigitsValueBlanksIgnored(Mid(a, q + Len(x.Separator), p - q - Len(x.Separator)));
    if (m < 1 || m > 31) return cache;
    const std::string firstText = LastWord(Norm(record, Left(a, q - 1)));
    if (!SmallNumberText(firstText)) return cache;
    const long f = LeadingDigitsValueBlanksIgnored(firstText);
    if (f < 1 || f > 31) return cache;
    const long year = LeadingDigitsValueBlanksIgnored(yearText);
    auto inWindow = [&](long month, long day) {
        // DayNumber does not reject a day such as 30 February, so impossible days must be excluded
        // first.
        if (day > DateCalendar::DaysInMonth(year, month) || day < 1) return false;
        const long n = RecordDate::DayNumber(year, month, day);
        return n >= RecordDateDays - 14 && n <= RecordDateDays + 14;
    };
    // Month first wins when both readings fit. For 2/3/2003 and a record date of 17 February 2003,
    // 3 February is 14 days before and 2 March 13 days after, and the answer is 2.
    if (f <= 12 && inWindow(f, m)) cache = 2;
    else if (m <= 12 && inWindow(m, f)) cache = 1;
    return cache;
}

// Looks through the prepared text for a full date with the same separator whose order is plain:
// "23/5/1950" returns 1 and "5/23/1950" returns 2. The first such date decides.
int Field670Parser::ParseAuthority670_PersonalDates_SeparatorCheck(Utf8MarcRecordClass& record, const DateCandidate& x) {
    if (x.Separator != "/" && x.Separator != "-") return 0;
    const std::string& prepared = Current670Prepared;
    size_t at = 0;
    bool more = true;
    while (more) {
        // Read before NextPiece moves on, so the last line is still examined although no line
        // break follows it.
        more = prepared.find('\n', at) != std::string::npos;
        const std::string line = NextPiece(prepared, at, "\n");
        // Letters stand in for the separator while Norm runs, so that it can be restored
        // afterwards.
        std::string l = record.ReplaceCharacters(line, x.Separator, "EEKEEK", false);
        l = Norm(record, l);
        l = record.ReplaceCharacters(l, "EEKEEK", x.Separator, false);
        l = "   " + l + "   ";
        // The three blanks on either side keep the look-behind within the text. Stepping by four
        // passes the date's second separator, which can only stand two or three places on.
        for (long s = InStr(l, x.Separator); s; s = InStr(l, x.Separator, s + 4)) {
            if (!CharIn(l, s - 1, "0123456789") || s - 1 < 1) continue;
            long f = 0;
            if (s - 2 >= 1 && IsDigit(l[static_cast<size_t>(s - 3)])) {
                // A blank must come before the number, so the tail of a longer one such as 1950 is
                // not taken for a day or month.
                if (Mid(l, s - 3, 1) != " ") continue;
                f = LeadingDigitsValueBlanksIgnored(Mid(l, s - 2, 2));
            } else {
                if (Mid(l, s - 2, 1) != " ") continue;
                f = LeadingDigitsValueBlanksIgnored(Mid(l, s - 1, 1));
                if (f <= 0) continue;
            }
            const long t = InStr(l, x.Separator, s + 1);
            if (!t || !IsDigit(Mid(l, t + 1, 1).empty() ? 'x' : l[static_cast<size_t>(t)])) continue;
            if (t != s + 2 && t != s + 3) continue;
            const std::string second = Mid(l, s + 1, t - s - 1);
            bool digits = true;
            for (char c : second) digits = digits && IsDigit(c);
            const long g = LeadingDigitsValueBlanksIgnored(second);
            if (!digits || g <= 0) continue;
            if (f > 12 && g >= 1 && g <= 12) return 1;
            if (f <= 12 && g > 12) return 2;
        }
    }
    return 0;
}
