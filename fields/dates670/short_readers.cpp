// Newspaper deaths, a month and day alone, dates confirming the record's own years,
// and dates found by their punctuation.
#include <string>

#include "fields/dates/calendar.h"
#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"

using namespace Parser670Text;

namespace {

// Marks a stored candidate with the day-month ambiguity of a date read around a year.
void RecordAmbiguity(DateCandidate& c, const std::string& date, int ambiguity, const std::string& separator) {
    // The code is stored for clear dates too; the remaining fields are filled only for -1. From
    // 19500304 come the numbers 3 and 4, the possibilities 19500304 and 19500403, and the date
    // text 1950.
    c.Ambiguity = ambiguity;
    if (ambiguity != -1) return;
    c.AmbiguousNumber1 = static_cast<int>(LeadingDigitsValueBlanksIgnored(Mid(date, 5, 2)));
    c.AmbiguousNumber2 = static_cast<int>(LeadingDigitsValueBlanksIgnored(Mid(date, 7, 2)));
    c.AmbiguousPossibility1 = date;
    c.AmbiguousPossibility2 = Left(date, 4) + Mid(date, 7, 2) + Mid(date, 5, 2);
    // The review looks for other dates written with this same separator to settle the order.
    c.Separator = separator;
    c.DateText = Left(date, 4);
}

}  // namespace

// Finds a month and day in the text and borrows the year from a death already listed. "MAY 3" with
// a listed death in 1990 gives 19900503.
bool Field670Parser::ParseAuthority670_PersonalDates_NytDeath(int kind, Utf8MarcRecordClass& record,
                                                              const std::string& text) {
    const std::string w = StripWeekdayWords(Norm(record, text));
    std::string before, rest = w, month;
    bool found = false;
    while (Holds(rest, " ")) {
        const std::string word = TakeFirstWord(rest);
        if (WordIsMonth(word, month)) {
            found = true;
            break;
        }
        before += (before.empty() ? "" : " ") + word;
    }
    if (!found) return false;
    long day = LeadingDigitsValueBlanksIgnored(FirstWord(rest));
    // Reached when no number follows the month, as in "ON 3 MAY IN PARIS", where the day stands
    // before it.
    if (day == 0) day = LeadingDigitsValueBlanksIgnored(LastWord(before));
    if (day < 1 || day > 31) return false;
    // Kept even when no matching year is found below.
    NoticeDeathMonth = month;
    NoticeDeathDay = Pad2(day);
    // The newest death comes first, and its year must appear in the citation or segment. A day
    // that does not exist in that year's month ends the search; older deaths are not tried.
    for (int i = DeathDateCount; i >= 1; --i) {
        const std::string& year = Death(i).Year;
        if (year.empty()) continue;
        if (Holds(Current670A, year) || Holds(Current670RawLines, year) || Holds(CurrentSegment, year)) {
            if (day > DateCalendar::DaysInMonth(LeadingDigitsValueBlanksIgnored(year),
                                                LeadingDigitsValueBlanksIgnored(month)))
                return false;
            AddCandidateDate(kind, year + month + Pad2(day), DateSource::NytAbbreviatedWord, false);
            return true;
        }
    }
    return false;
}

// Reads a segment of just two words, a month and a day in either order, and adds the record's
// birth year. With 1950, "b. Mar. 5" gives 19500305.
bool Field670Parser::ParseAuthority670_PersonalDates_MonthDayAlone(Utf8MarcRecordClass& record,
                                                                   const std::string& segment) {
    std::string year;
    // The 100 year takes precedence over the 046 year; without either there is nothing to complete
    // the date.
    if (Birth100Index > 0) year = Birth(Birth100Index).Year;
    else if (Birth046Index > 0) year = Birth(Birth046Index).Year;
    else return false;
    std::string t = TrimBlanks(segment);
    if (StartsWith(t, "b.")) t = t.substr(2);
    std::string words = Norm(record, t);
    const std::string a = TakeFirstWord(words);
    const std::string b = TakeFirstWord(words);
    if (a.empty() || b.empty() || !words.empty()) return false;
    // The normalized words are looked up in the original text to see what stands between them. A
    // word that normalization changed beyond letter case may not be found, and the segment is then
    // refused.
    const long aAt = InStrNoCase(t, a);
    if (!aAt) return false;
    const long bAt = InStrNoCase(t, b, aAt + 1);
    if (!bAt) return false;
    std::string between = Mid(t, aAt + Len(a), bAt - aAt - Len(a));
    // The period of an abbreviated month is not part of the separator.
    if (StartsWith(between, ".")) between.erase(0, 1);
    std::string separator;
    if (!IsAppropriateSeparatorText(between, separator)) return false;
    std::string month, dayWord;
    if (WordIsMonth(a, month)) dayWord = b;
    else if (WordIsMonth(b, month)) dayWord = a;
    else return false;
    const long day = LeadingDigitsValueBlanksIgnored(dayWord);
    // The year matters here: 29 February passes only in a leap year.
    if (day < 1 ||
        day > DateCalendar::DaysInMonth(LeadingDigitsValueBlanksIgnored(year), LeadingDigitsValueBlanksIgnored(month)))
        return false;
    AddCandidateDate(1, year + month + Pad2(day), DateSource::MonthDayAlone, false);
    return true;
}

// Looks in the current segment for a full date around a year the record already holds, which may
// add a month and day to it.
bool Field670Parser::ParseAuthority670_PersonalDates_ConfirmRecordDates(Utf8MarcRecordClass& record,
                                                                        const std::string& /*segment*/) {
    const struct {
        int index;
        int kind;
        DateSource source;
    } known[] = {{Birth100Index, 1, DateSource::Confirmed100d}, {Death100Index, 2, DateSource::Confirmed100d},
                 {Birth046Index, 1, DateSource::Confirmed046},  {Death046Index, 2, DateSource::Confirmed046},
                 {Birth400Index, 1, DateSource::Confirmed400d}, {Death400Index, 2, DateSource::Confirmed400d}};
    bool any = false;
    for (const auto& k : known) {
        if (k.index <= 0) continue;
        // Copied rather than referenced, because the list may grow when a candidate is added
        // below.
        const std::string year = List(k.kind)[static_cast<size_t>(k.index)].Year;
        std::string date, separator;
        int ambiguity = 0;
        ReadDayMonthYear(record, year, year, CurrentSegment, date, ambiguity, separator);
        // The second try uses the short form, 50 for 1950, and only for years in the 1900s.
        if (date.empty() && StartsWith(year, "19"))
            ReadDayMonthYear(record, Right(year, 2), year, CurrentSegment, date, ambiguity, separator);
        if (date.empty()) continue;
        ValidateDayOfMonth(date);
        if (AddCandidateDate(k.kind, date, k.source, false)) {
            // After a successful add the new candidate is the last in its list. After a refused
            // one, that place would belong to another date, so it is left alone.
            RecordAmbiguity(List(k.kind)[static_cast<size_t>(Count(k.kind))], date, ambiguity, separator);
            any = true;
        }
    }
    return any;
}

// Looks for a year that follows a blank, hyphen or slash and reads the two words before it as
// month and day. The first usable year ends the search, and the date is added as a birth.
bool Field670Parser::ParseAuthority670_PersonalDates_PunctuationExtraction(Utf8MarcRecordClass& record,
                                                                           const std::string& line) {
    // Only the first word after the punctuation and the last two before it are read.
    std::vector<size_t> starts;
    for (long i = 1; i < Len(line); ++i) {
        const char c = line[static_cast<size_t>(i - 1)];
        if ((c != ' ' && c != '-' && c != '/') || !IsDigit(line[static_cast<size_t>(i)])) continue;
        std::string w = FirstWord(FormFrom(record, line, static_cast<size_t>(i), 1));
        if (w.size() != 4 || w[0] != '1' || !IsFourDigitYear(record, w)) continue;
        // Worked out only once a year is found, then reused for the rest of the line.
        if (starts.empty()) starts = CharacterStarts(line);
        std::string before = FormBefore(record, line, starts, static_cast<size_t>(i - 1), 2);
        const std::string l = TakeLastWord(before);
        const std::string p = TakeLastWord(before);
        std::string month, date;
        if (WordIsMonth(l, month, " 19, 2010")) {
            const long d = LeadingDigitsValueBlanksIgnored(p);
            // An impossible day drops this year only; the scan goes on to the next one in the
            // line.
            if (d < 1 || d > 31) continue;
            date = w + month + Pad2(d);
        } else if (WordIsMonth(p, month, " 19, 2010")) {
            const long d = LeadingDigitsValueBlanksIgnored(l);
            if (d < 1 || d > 31) continue;
            date = w + month + Pad2(d);
        } else {
            const long lv = LeadingDigitsValueBlanksIgnored(l), pv = LeadingDigitsValueBlanksIgnored(p);
            if (lv < 1 || lv > 31 || pv < 1 || pv > 31) continue;
            // A number above 12 must be the day: 5/23/1950 and 23/5/1950 both give 19500523. Equal
            // numbers read the same either way, so 5/5 gives 0505. For 5/6, or two numbers above
            // 12, only the year is kept.
            if (lv > 12 && pv <= 12) date = w + Pad2(pv) + Pad2(lv);
            else if (lv > 12 && pv > 12) date = w;
            else if ((lv <= 12 && pv > 12) || pv == lv) date = w + Pad2(lv) + Pad2(pv);
            else date = w;
        }
        ValidateDayOfMonth(date);
        AddCandidateDate(1, date, DateSource::PunctuationExtraction, false);
        return true;
    }
    return false;
}
