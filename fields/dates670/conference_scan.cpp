// Conference dates: the heading's date categorised, and dates read around the heading's
// year in the 670s and the title text.
#include <string>

#include "fields/dates670/conference_dates_internal.h"
#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"
#include "platform/events.h"

using namespace Parser670Text;

namespace ConferenceText {

// Pads a one-digit day so that "5" becomes "05", while "15" stays as it is. The fixed width
// matters because later steps cut dates at set positions and compare them as plain strings.
std::string Dd(const std::string& word) { return Right("0" + word, 2); }

// Tests the first four characters and ignores the rest, so callers that need exactly four check
// the size themselves.
bool GoodYear(const std::string& year) {
    return year.size() >= 4 && (year[0] == '1' || year[0] == '2') && IsDigit(year[1]) && IsDigit(year[2]) &&
           IsDigit(year[3]);
}

// Accepts a day as a bare number or an ordinal. The word is rewritten only when an ordinal is
// recognised: "12TH" becomes "12" and "05TH" becomes "5". Callers therefore pass a copy when they
// still need the written form, and pad the result with Dd.
bool GoodDay(std::string& word) {
    const size_t n = word.size();
    if (n == 0) return false;
    if (n == 1) return word[0] >= '1' && word[0] <= '9';
    if (n == 2) return word[0] >= '0' && word[0] <= '3' && IsDigit(word[1]);
    if (IsDigit(word[0]) && IsDigit(word[1])) {
        // What follows the two digits must occur in the suffix list, so "123" fails here because
        // "3" is not in it.
        if (!Holds("*ST*ND*RD*TH*", word.substr(2))) return false;
        word = std::to_string(LeadingDigitsValueBlanksIgnored(word.substr(0, 2)));
        return true;
    }
    if (!IsDigit(word[0])) return false;
    static const char* const kOrdinals[] = {"1ST", "1ER", "2ND", "2ME", "3RD", "3ME", "4TH", "4ME", "5TH", "5ME",
                                            "6TH", "6ME", "7TH", "7ME", "8TH", "8ME", "9TH", "9ME"};
    // One-digit ordinals have a letter in second place and are matched whole, English and French
    // forms alike; the digit alone is kept.
    for (const char* o : kOrdinals) {
        if (word == o) {
            word = word.substr(0, 1);
            return true;
        }
    }
    return false;
}

bool InList(const std::string& word, std::initializer_list<const char*> list) {
    for (const char* w : list)
        if (word == w) return true;
    return false;
}

bool IsConnecting(const std::string& w) { return InList(w, {"DE", "IN", "OF"}); }
bool IsRange(const std::string& w) {
    return InList(w, {"A", "AL", "AU", "BIS", "EL", "IL", "LE", "THROUGH", "THE", "TILL", "TO", "UNTIL"});
}
bool IsConjunction(const std::string& w) { return InList(w, {"&", "AND", "E", "ET", "I", "UND", "Y"}); }
bool IsWeekday(const std::string& w) {
    // "JUEVES": the Spanish Thursday.
    return InList(w, {"MONDAY",    "TUESDAY", "WEDNESDAY", "THURSDAY",  "FRIDAY",     "SATURDAY",  "SUNDAY",
                      "LUNDI",     "MARDI",   "MERCREDI",  "JEUDI",     "VENDREDI",   "SAMEDI",    "DIMANCHE",
                      "MONTAG",    "DIENSTAG", "ZIESTAG",  "MITTWOCH",  "DONNERSTAG", "FREITAG",   "SONNABEND",
                      "SAMSTAG",   "SONNTAG", "LUNEDI",    "MARTEDI",   "MERCOLEDI",  "GIOVEDI",   "VENERDI",
                      "SABATO",    "DOMENICA", "LUNES",    "MARTES",    "MIERCOLES",  "JUEVES",    "VIERNES",
                      "SABADO",    "DOMINGO"});
}
// Connecting words (DE, IN, OF) are left out on purpose: the backward scan must still see them,
// since a day may stand just before one, as in "15 OF MAY".
bool IsJunk(const std::string& w) { return IsWeekday(w) || IsConjunction(w) || IsRange(w); }

}  // namespace ConferenceText

using namespace ConferenceText;

namespace {

// Is the word a month? The month number and the digits written against it.
bool Month(Field670Parser& parser, const std::string& word, std::string& month, std::string& numericRest,
           bool allowRoman) {
    if (word.empty()) return false;
    // The month reader gets a local copy with a closing blank, so the caller's word stays
    // untouched whatever the reader does to its text.
    std::string text = word + " ";
    month.clear();
    return parser.ParseAuthority670_PersonalDates_MonthName(text, month, numericRest, allowRoman);
}

bool Month(Field670Parser& parser, const std::string& word, std::string& month, bool allowRoman) {
    std::string rest;
    return Month(parser, word, month, rest, allowRoman);
}

// Puts two dates in time order by string comparison, which works because year, month and day are
// zero-padded. The flag decides the equal case: true gives the single date, false gives the date
// twice around a slash.
std::string Ordered(const std::string& s, const std::string& r, bool equalLeavesAlone) {
    if (s == r) return equalLeavesAlone ? r : r + "/" + r;
    return s < r ? s + "/" + r : r + "/" + s;
}

}  // namespace

// Rewrites n in place to hyphenated form and returns its kind: 0 empty, 1 a year, 2 two years, 3
// mostly a single date, 4 a range, -2 a year followed by AND or OR, -1 not understood. On -1 n may
// already be partly rewritten, so its text should not be relied on then.
int Field670Parser::ParseAuthority670_ConferenceDates_CategorizeDate(std::string& n) {
    const size_t length = n.size();
    if (length == 0) return 0;
    if (length <= 3) return -1;
    if (length == 4) return GoodYear(n) ? 1 : -1;
    if (length <= 7) return -1;
    std::string month;
    const bool yearFirst = n[4] == ' ' && GoodYear(Left(n, 4));
    if (!yearFirst) {
        // Year last: the month is sought next to the year, then at the front, so "15 MAY 1985" and
        // "MAY 15 1985" both give "1985-05-15".
        std::string r = n;
        const std::string year = TakeLastWord(r);
        if (!GoodYear(year)) return -1;
        std::string probe = r;
        const std::string last = TakeLastWord(probe);
        if (Month(*this, last, month, true)) {
            r = probe;
        } else {
            const std::string first = TakeFirstWord(r);
            if (!Month(*this, first, month, true)) return -1;
        }
        n = year + "-" + month;
        if (r.empty()) return 3;
        std::string day = TakeLastWord(r);
        if (!GoodDay(day)) return -1;
        n += "-" + Dd(day);
        if (r.empty()) return 3;
        // Whatever is left must be one further day. "15 17 MAY 1985" first gives "1985-05-17";
        // then 15 is set into the same month and the pair becomes "1985-05-15/1985-05-17". A third
        // day makes the remainder fail GoodDay and returns -1.
        std::string other = r;
        if (!GoodDay(other)) return -1;
        const std::string d2 = Left(n, 8) + Dd(other);
        n = Ordered(d2, n, false);
        return 4;
    }
    // Nine characters with a year in front leave exactly four after the blank, which can be a
    // second year or a four-letter month: "1985 1986" becomes "1985/1986".
    if (length == 9) {
        const std::string second = Mid(n, 6, 4);
        if (GoodYear(second)) {
            n = Left(n, 4) + "/" + second;
            return 2;
        }
        if (Month(*this, second, month, true)) {
            n = Left(n, 4) + "-" + month;
            return 3;
        }
        return -1;
    }
    std::string words = n;
    const std::string year = TakeFirstWord(words);
    std::string w = TakeFirstWord(words);
    if (!Month(*this, w, month, true)) return (w == "AND" || w == "OR") ? -2 : -1;
    n = year + "-" + month;
    if (words.empty()) return 3;
    // f: a second year, then its month and day.
    auto secondYear = [&](const std::string& y2) {
        n += "/" + y2;
        if (words.empty()) return 3;
        std::string m2;
        if (!Month(*this, TakeFirstWord(words), m2, true)) return -1;
        n += "-" + m2;
        if (words.empty()) return 4;
        std::string day = TakeFirstWord(words);
        if (day.size() == 1 && GoodDay(day)) n += "-0" + day;
        else if (day.size() == 2 && GoodDay(day)) n += "-" + day;
        else return -1;
        return 4;
    };
    w = TakeFirstWord(words);
    std::string m2;
    // Two months in a row share the year: "1985 MAY JUNE 3" becomes "1985-05/1985-06-03". The
    // remainder may be at most two characters, so an ordinal day is refused at this point.
    if (Month(*this, w, m2, true)) {
        n += "/" + year + "-" + m2;
        if (words.empty()) return 4;
        std::string rest = words;
        if (rest.size() > 2) return -1;
        rest = LeftPad(rest, 2, "0");
        if (!(rest[0] >= '0' && rest[0] <= '3') || !IsDigit(rest[1])) return -1;
        n += "-" + rest;
        return 4;
    }
    {
        // GoodDay may shorten its argument, so it works on a copy while w keeps the written length
        // that selects the branch. Ordinals of three or four characters take the shortened copy,
        // padded by Dd.
        std::string day = w;
        if (w.size() == 1 && GoodDay(day)) n += "-0" + w;
        else if (w.size() == 2 && GoodDay(day)) n += "-" + w;
        else if (w.size() == 3 && GoodDay(day)) n += "-" + Dd(day);
        else if (w.size() == 4 && GoodYear(w)) return secondYear(w);
        else if (w.size() == 4 && GoodDay(day)) n += "-" + Dd(day);
        else return -1;
    }
    if (words.empty()) return 3;
    w = TakeFirstWord(words);
    // A month after the first day opens the end of the range: "1985 MAY 30 JUNE 2" becomes
    // "1985-05-30/1985-06-02". Without a usable day the end stays at year and month, still as kind
    // 4.
    if (Month(*this, w, m2, true)) {
        n = n + "/" + Left(n, 5) + m2;
        std::string day = FirstWord(words);
        if (GoodDay(day)) n += "-" + Dd(day);
        return 4;
    }
    std::string day = w;
    // A second day without its own month borrows year and month from the first seven characters,
    // so "1985 MAY 15 17" gives "1985-05-15/1985-05-17".
    if (w.size() == 1 && GoodDay(day)) {
        n = n + "/" + Left(n, 7) + "-0" + w;
        return 4;
    }
    if (w.size() == 2 && GoodDay(day)) {
        n = n + "/" + Left(n, 7) + "-" + w;
        return 4;
    }
    if (w.size() == 4 && GoodYear(w)) return secondYear(w);
    return -1;
}

// The caller has already taken junk off the end of left. Each pass replaces it with the next word
// leftwards until one is neither weekday, conjunction nor range word; if the words run out, junk
// comes back empty, which callers read as nothing found.
void Field670Parser::ParseAuthority670_ConferenceDates_RemoveJunkOnRight(std::string& left, std::string& junk) {
    while (IsJunk(junk)) {
        YieldToEvents();
        if (left.empty()) {
            junk.clear();
            return;
        }
        junk = TakeLastWord(left);
    }
}

// Builds a date around one occurrence of the year at the 1-based position. It tries the words
// before the year, read right to left, and then the words after it. The result in r uses the
// heading's year y, not the digits in the text. False means no month was found in a usable place,
// and r is then empty.
bool Field670Parser::ParseAuthority670_ConferenceDates_Scan_Possible(long position, const std::string& y,
                                                                     const std::string& line, Utf8MarcRecordClass& record,
                                                                     std::string& r) {
    r.clear();
    std::string b = Norm(record, Left(line, position - 1));
    std::string a = Norm(record, Mid(line, position + 5));
    auto next = [&]() { return TakeLastWord(b); };
    auto nextJunkless = [&]() {
        std::string w = TakeLastWord(b);
        ParseAuthority670_ConferenceDates_RemoveJunkOnRight(b, w);
        return w;
    };
    std::string m, numeric;
    std::string w = next();
    // Steps over the link between month and year, as in "MAY OF 1985".
    if (!w.empty() && IsConnecting(w)) w = next();
    if (!w.empty()) {
        if (Month(*this, w, m, numeric, false)) {
            r = y + "-" + m;
            std::string d1;
            std::string probe = numeric;
            // Digits joined to the month word are taken as the day before any separate word is
            // tried.
            if (GoodDay(probe)) {
                d1 = probe;
            } else {
                w = nextJunkless();
                if (w.empty()) return true;
                std::string day = w;
                if (GoodDay(day)) {
                    d1 = day;
                } else if (IsConnecting(w)) {
                    day = next();
                    if (GoodDay(day)) d1 = day;
                }
                // No day was found, so the word may be an earlier month: "APRIL TO MAY 1985" gives
                // "1985-04/1985-05". If it is not a month, the year and month already in r stand.
                if (d1.empty()) {
                    if (IsRange(w)) w = next();
                    std::string m0;
                    if (Month(*this, w, m0, false)) r = Left(r, 4) + "-" + m0 + "/" + r;
                    return true;
                }
            }
            // A day before the month.
            std::string x = nextJunkless();
            std::string xd = x;
            if (GoodDay(xd)) {
                r = y + "-" + m + "-" + Dd(xd) + "/" + y + "-" + m + "-" + Dd(d1);
                long start = LeadingDigitsValueBlanksIgnored(xd);
                // Walks further left while each day is exactly one less than the last, and moves
                // the start back by overwriting the two characters at position 9. "10, 11, 12 MAY
                // 1985" starts as 11 to 12 and ends as "1985-05-10/1985-05-12". A gap in the days
                // stops it.
                while (true) {
                    std::string more = LastWord(b);
                    if (!GoodDay(more) || LeadingDigitsValueBlanksIgnored(more) != start - 1) break;
                    TakeLastWord(b);
                    start = LeadingDigitsValueBlanksIgnored(more);
                    r = SafeStuff(r, 9, 2, Dd(more));
                }
                return true;
            }
            r = y + "-" + m + "-" + Dd(d1);
            ParseAuthority670_ConferenceDates_RemoveJunkOnRight(b, x);
            // An earlier year here belongs to another date, so the single day stands.
            if (GoodYear(x)) return true;
            std::string m0;
            // A range across months: "30 APRIL TO 2 MAY 1985" has 1985-05-02 in r by now and
            // becomes "1985-04-30/1985-05-02".
            if (Month(*this, x, m0, false)) {
                std::string d0 = nextJunkless();
                if (GoodDay(d0)) r = Ordered(Left(r, 5) + m0 + "-" + Dd(d0), r, true);
            }
            return true;
        }
        // The word before the year is not a month, so month-first order is tried. In "MAY 12 TO
        // THE 15 1985" the 15 is the end day; THE and TO are skipped by the two range tests, then
        // 12 and MAY complete the range.
        std::string d1 = w;
        if (GoodDay(d1)) {
            w = next();
            if (IsConjunction(w)) w = next();
            if (IsRange(w)) w = next();
            if (IsRange(w)) w = next();
            std::string d0 = w;
            if (GoodDay(d0)) {
                w = next();
                if (Month(*this, w, m, false)) {
                    r = y + "-" + m + "-" + Dd(d0) + "/" + y + "-" + m + "-" + Dd(d1);
                    return true;
                }
            } else if (Month(*this, w, m, numeric, false)) {
                r = y + "-" + m + "-" + Dd(d1);
                if (b.empty()) return true;
                std::string nd = numeric;
                if (GoodDay(nd)) {
                    r = Left(r, 8) + Dd(nd) + "/" + r;
                    return true;
                }
                w = next();
                if (IsRange(w)) {
                    w = next();
                } else if (IsConjunction(w)) {
                    w = next();
                    // The reading after a conjunction is a trial that consumes words. For "MAY 3 4
                    // AND JUNE 2 1985" it passes over 4 to start at 3 and gives
                    // "1985-05-03/1985-06-02". If no month turns up, b and w are restored so the
                    // plain reading below sees the same words.
                    const std::string savedB = b, savedW = w;
                    std::string wd = w;
                    if (GoodDay(wd)) {
                        std::string x = next();
                        std::string xd = x;
                        if (GoodDay(xd)) {
                            wd = xd;
                            x = next();
                        }
                        std::string m0;
                        if (Month(*this, x, m0, false)) {
                            r = Ordered(Left(r, 5) + m0 + "-" + Dd(wd), r, false);
                            return true;
                        }
                    }
                    b = savedB;
                    w = savedW;
                }
                std::string d0b = w;
                // Without a day before it, the single date in r is the answer. With one, "APRIL 30
                // TO MAY 2 1985" goes on to find APRIL and forms the range.
                if (!GoodDay(d0b)) return true;
                w = next();
                if (IsConnecting(w)) w = next();
                std::string m0;
                if (Month(*this, w, m0, false)) r = Ordered(y + "-" + m0 + "-" + Dd(d0b), r, true);
                return true;
            }
        }
    }
    // The year first.
    if (a.empty()) return false;
    w = TakeFirstWord(a);
    // A month must directly follow the year in this order, otherwise the occurrence yields no
    // date.
    if (!Month(*this, w, m, false)) return false;
    r = y + "-" + m;
    w = TakeFirstWord(a);
    std::string d0 = w;
    if (GoodDay(d0)) {
        r = y + "-" + m + "-" + Dd(d0);
        w = TakeFirstWord(a);
        if (IsRange(w) || IsConjunction(w)) w = TakeFirstWord(a);
        std::string m1;
        std::string wd = w;
        // The end may bring its own month, "1985 MAY 30 JUNE 2", or be a bare day that borrows the
        // start's month, "1985 MAY 12-15". If it is neither, the start date alone is kept.
        if (Month(*this, w, m1, false)) {
            r = r + "/" + Left(r, 5) + m1;
            std::string d = FirstWord(a);
            if (GoodDay(d)) r += "-" + Dd(d);
        } else if (GoodDay(wd)) {
            r = r + "/" + Left(r, 8) + Dd(wd);
        }
        return true;
    }
    if (IsRange(w) || IsConjunction(w)) w = TakeFirstWord(a);
    std::string m1;
    if (Month(*this, w, m1, false)) r = r + "/" + y + "-" + m1;
    return true;
}

// Files a conference's start among the birth dates (kind 1) and its end among the death dates
// (kind 2). A date without a slash goes in as both, so a one-day event has equal start and end.
void Field670Parser::ConferenceStore(const std::string& date, DateSource source) {
    const long slash = InStr(date, "/");
    const std::string start = slash ? Left(date, slash - 1) : date;
    const std::string end = slash ? Mid(date, slash + 1) : date;
    // AddCandidateDate stands before the source test so that candidates from every source are
    // added; the test merely decides on the tag. The tag goes to the entry at the count as it is
    // after the addition.
    if (!start.empty() && AddCandidateDate(1, start, source, true) && source == DateSource::Only100d)
        Birth(BirthDateCount).SourceTag = "11X";
    if (!end.empty() && AddCandidateDate(2, end, source, true) && source == DateSource::Only100d)
        Death(DeathDateCount).SourceTag = "11X";
}

// Looks for lookFor in each CRLF-separated line and stores the dates read around it. The result
// tells whether the text occurred at all, even if no date could be read there; callers use it to
// decide on a two-digit search.
bool Field670Parser::ConferenceScanText(Utf8MarcRecordClass& record, const std::string& working, const std::string& y,
                                        const std::string& lookFor) {
    Current670Prepared = working;
    bool found = false;
    size_t at = 0;
    bool more = true;
    while (more) {
        YieldToEvents();
        // Checked before NextPiece moves the offset, so the last piece, which has no line break
        // after it, is still processed once.
        more = working.find("\r\n", at) != std::string::npos;
        std::string line = NextPiece(working, at, "\r\n");
        ++CurrentSegmentNumber;
        ParseAuthority670_PersonalDates_TryBracketedOr(record, line);
        CurrentSegment = line;
        const long length = Len(line);
        for (long p = 1; p <= length - 3;) {
            // This inner at is a 1-based position in the line and hides the outer one, which is
            // the offset into working.
            long at = 0;
            for (long q = p; q <= length - 3 && !at; ++q)
                if (Mid(line, q, Len(lookFor)) == lookFor) at = q;
            if (!at) break;
            found = true;
            std::string value;
            if (ParseAuthority670_ConferenceDates_Scan_Possible(at, y, line, record, value))
                ConferenceStore(value, DateSource::AfterWrittenWord);
            // Resumes four characters on, so the same occurrence is not matched twice while a
            // later one in the line still is.
            p = at + 4;
        }
    }
    return found;
}

// Stores the heading's year first as a fallback start and end, then searches subfields b and a of
// each 670 field, and last the title. The current-670 members are updated along the way, so the
// sequence number has to advance once per field.
void Field670Parser::ParseAuthority670_ConferenceDates_Scan(const std::string& y, Utf8MarcRecordClass& record,
                                                            const std::string& normalized245) {
    ConferenceStore(y, DateSource::Only100d);
    bool any670 = false;
    for (bool more = record.FldFindFirst("670", ""); more; more = record.FldFindNext("670", "")) {
        YieldToEvents();
        any670 = true;
        const int pointer = record.FldPointer();
        ++Current670SequenceNumber;
        CurrentMonthKind = 0;
        CitationKind = 0;
        std::string lookFor = y;
        bool found = false;
        std::string working;
        if (record.SfdFindFirst("b", "")) {
            Current670B = record.SfdText();
            CurrentSegmentNumber = 0;
            Current670CipText.clear();
            working = ParseAuthority670_PersonalDates_Prepare670b(record);
            if (!working.empty()) found = ConferenceScanText(record, working, y, lookFor);
        }
        // Returning to the saved pointer after each subfield search keeps the next search, and the
        // step to the next 670, starting from this field.
        record.SetFldPointer(pointer);
        if (!working.empty() && !found && Holds(" " + working + " ", " " + Right(y, 2))) {
            // Two digits such as "85" are tried only when the full year is absent from subfield b
            // and a word there begins with them. lookFor keeps the short form, so subfield a of
            // the same field is then searched with it too; the next field starts again with the
            // full year.
            lookFor = Right(y, 2);
            ConferenceScanText(record, working, y, lookFor);
        }
        record.SetFldPointer(pointer);
        if (record.SfdFindFirst("a", "")) {
            const std::string a = record.SfdText();
            std::string text;
            // The date that closes a citation should not pass for the conference date. Text after
            // the last comma is dropped; without a comma, a final four-character word starting
            // with 1 or 2 is removed instead.
            const long comma = InStrRev(a, ",");
            if (comma) {
                text = Norm(record, Left(a, comma - 1));
            } else {
                text = Norm(record, a);
                std::string probe = text;
                const std::string last = TakeLastWord(probe);
                if (last.size() == 4 && (last[0] == '1' || last[0] == '2')) text = probe;
            }
            if (!text.empty()) ConferenceScanText(record, text, y, lookFor);
        }
        record.SetFldPointer(pointer);
    }
    if (!normalized245.empty()) {
        const bool found = ConferenceScanText(record, normalized245, y, y);
        // The short year is tried in the title only if the record had no 670 field at all.
        if (!found && !any670 && Holds(" " + normalized245 + " ", " " + Right(y, 2)))
            ConferenceScanText(record, normalized245, y, Right(y, 2));
    }
}

// For a heading with two years, scans once per year and keeps the start dates of the first pass
// and the end dates of the second. For 1985 and 1986, starts are read around 1985 and ends around
// 1986.
void Field670Parser::ParseAuthority670_ConferenceDates_TwoYearSequel(const std::string& birthYear,
                                                                     const std::string& deathYear,
                                                                     Utf8MarcRecordClass& record,
                                                                     const std::string& normalized245) {
    if (AddCandidateDate(1, birthYear, DateSource::Only100d, true)) Birth(BirthDateCount).SourceTag = "11X";
    if (AddCandidateDate(2, deathYear, DateSource::Only100d, true)) Death(DeathDateCount).SourceTag = "11X";
    const int startCount = BirthDateCount, endCount = DeathDateCount;
    const int sequence = Current670SequenceNumber;
    ParseAuthority670_ConferenceDates_Scan(birthYear, record, normalized245);
    // The lists count from 1, so slot 0 is copied as well and the copy holds one element more than
    // the count.
    const std::vector<DateCandidate> startCopy(birthList_.begin(), birthList_.begin() + BirthDateCount + 1);
    const int copiedCount = BirthDateCount, copiedCapacity = BirthDateCapacity;
    // Both counts go back to their values before the first pass, so its end dates drop out. The
    // sequence number goes back too, which gives each 670 the same number in both passes.
    BirthDateCount = startCount;
    DeathDateCount = endCount;
    Current670SequenceNumber = sequence;
    ParseAuthority670_ConferenceDates_Scan(deathYear, record, normalized245);
    // std::copy writes into existing elements, so the list must be long enough before the saved
    // start dates are put back over those of the second pass.
    if (static_cast<int>(birthList_.size()) < copiedCapacity + 1) birthList_.resize(static_cast<size_t>(copiedCapacity) + 1);
    std::copy(startCopy.begin(), startCopy.end(), birthList_.begin());
    BirthDateCount = copiedCount;
    BirthDateCapacity = std::max(copiedCapacity, BirthDateCapacity);
}
