// The choice of the best date of each list, and the Buddhist-era correction.
#include <string>

#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"
#include "platform/events.h"

using namespace Parser670Text;

namespace {

// Reduces the candidate dates of list 1 and list 2 to one best date each. The cross-check settles
// the day and month order of ambiguous dates from months stated in other fields, and the era
// correction turns years later than the current one into matching known years. ChooseBestDate then
// makes three passes over a list: clean up, pick a year by source, and find the most precise date
// still agreed on. Candidates are marked in IgnoreMe, not removed, and a nonzero mark keeps them
// out of later choices. The loops count candidates from 1.
std::string NoHyphens(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '-') out += c;
    return out;
}

// Decision 2 takes the first number as the month, decision 1 the second. For 1950 with the numbers
// 3 and 12, that is 19500312 or 19501203. Ambiguity then holds 1 or 2, so the candidate no longer
// counts as open.
void Decide(DateCandidate& c, int decision) {
    const std::string first = Pad2(c.AmbiguousNumber1), second = Pad2(c.AmbiguousNumber2);
    c.Ambiguity = decision;
    c.DateText = decision == 2 ? c.Year + first + second : c.Year + second + first;
    c.AmbiguousPossibility1.clear();
    c.AmbiguousPossibility2.clear();
}

// A candidate whose month and day were discarded takes the one of its two readings
// that another candidate states; false when neither does.
bool TakeMatchingReading(DateCandidate& x, const std::string& other) {
    // Hyphens are ignored only for the comparison; the candidate takes over its own reading as
    // written.
    if (NoHyphens(x.AmbiguousPossibility1) == NoHyphens(other)) {
        x.DateText = x.AmbiguousPossibility1;
        x.Ambiguity = 0;
        return true;
    }
    if (NoHyphens(x.AmbiguousPossibility2) == NoHyphens(other)) {
        x.DateText = x.AmbiguousPossibility2;
        x.Ambiguity = 0;
        return true;
    }
    return false;
}

}  // namespace

bool Field670Parser::DatesEqualIgnoringHyphens(const std::string& a, const std::string& b) {
    return NoHyphens(a) == NoHyphens(b);
}

// List 1 goes first, and what it decides is also written into list 2, whose own turn then starts
// with those candidates settled.
void Field670Parser::CrossCheckCandidateLists(Utf8MarcRecordClass& record) {
    CrossCheckOneList(record, 1);
    CrossCheckOneList(record, 2);
}

void Field670Parser::CrossCheckOneList(Utf8MarcRecordClass& /*record*/, int kind) {
    const int otherKind = kind == 1 ? 2 : 1;
    std::vector<DateCandidate>& list = List(kind);
    std::vector<DateCandidate>& other = List(otherKind);
    for (int i = 1; i <= Count(kind); ++i) {
        DateCandidate& c = list[static_cast<size_t>(i)];
        if (Holds(c.DateText, "-")) {
            const std::string tail = Mid(c.DateText, 3, 2);
            for (int j = 1; j <= Count(otherKind); ++j) {
                const DateCandidate& o = other[static_cast<size_t>(j)];
                if (o.DateText.size() == 8 && EndsWith(o.DateText, tail)) {
                    c.IgnoreMe = kIgnoreBadMonth;
                    break;
                }
            }
        }
        // Only -1 and 3 stand for an order of day and month that is still open.
        if (c.Ambiguity != -1 && c.Ambiguity != 3) continue;
        for (int j = 1; j <= Count(kind); ++j) {
            YieldToEvents();
            const DateCandidate& d = list[static_cast<size_t>(j)];
            // The evidence must come from another field, which also keeps a candidate from
            // confirming itself.
            if (d.Field670SequenceNumber == c.Field670SequenceNumber || d.Month.empty()) continue;
            int decision = 0;
            if (d.Month == Pad2(c.AmbiguousNumber1)) decision = 2;
            else if (d.Month == Pad2(c.AmbiguousNumber2)) decision = 1;
            else continue;
            Decide(c, decision);
            // The same field's open date in the other list gets the same decision, so that one
            // field is not read day first in one list and month first in the other.
            for (int k = 1; k <= Count(otherKind); ++k) {
                DateCandidate& e = other[static_cast<size_t>(k)];
                if (e.Field670SequenceNumber == c.Field670SequenceNumber && (e.Ambiguity == -1 || e.Ambiguity == 3))
                    Decide(e, decision);
            }
        }
    }
}

std::string Field670Parser::ChooseBestDate(int kind, Utf8MarcRecordClass& /*record*/, int& bestIndex) {
    std::string best;
    const int count = Count(kind);
    // An empty list leaves bestIndex as the caller set it.
    if (count == 0) return best;
    std::vector<DateCandidate>& list = List(kind);
    auto at = [&](int i) -> DateCandidate& { return list[static_cast<size_t>(i)]; };

    // First pass: found dead, Roman months, calculated dates, discarded ambiguities.
    for (int i = 1; i <= count; ++i) {
        DateCandidate& c = at(i);
        // The day a body was found need not be the day of death, so only the year is kept.
        if (kind == 2 && FoundDead) c.DateText = c.Year;
        if (c.MonthKind == 2 && Holds(c.DateText, "-")) {
            c.IgnoreMe |= kIgnoreRomanMonth;
            continue;
        }
        if (c.IgnoreMe) continue;
        if (c.Source == DateSource::CalculatedFromAge) {
            c.IgnoreMe |= kIgnoreCalculated;
            continue;
        }
        for (int j = i + 1; j <= count; ++j) {
            DateCandidate& d = at(j);
            if (d.IgnoreMe) continue;
            if (c.Ambiguity == 3) {
                // A text shorter than five characters holds a year at most and cannot settle a day
                // and month.
                if (d.Ambiguity == 3 || d.DateText.size() < 5) continue;
                // If the candidate reads 19500312 or 19501203 and the other says 19500312, it
                // takes that reading. If the other says 19500704, neither is believed beyond the
                // year: both become 1950, and the other's full text is kept as its first
                // possibility.
                if (!TakeMatchingReading(c, d.DateText)) {
                    c.DateText = c.Year;
                    d.AmbiguousPossibility1 = d.DateText;
                    d.AmbiguousPossibility2.clear();
                    d.DateText = d.Year;
                }
            } else if (d.Ambiguity == 3 && c.DateText.size() >= 5) {
                // The mirror case: the earlier candidate is the clear one and the later one is
                // ambiguous.
                if (!TakeMatchingReading(d, c.DateText)) {
                    c.AmbiguousPossibility1 = c.DateText;
                    c.AmbiguousPossibility2.clear();
                    c.DateText = c.Year;
                    d.DateText = d.Year;
                }
            }
        }
    }

    // Second pass: the better source wins.
    int held = 0;
    // Empty means that no year is held, and the next usable candidate takes the place. A lower
    // source value is the better source.
    std::string heldYear;
    DateSource heldCode = DateSource::None;
    for (int i = 1; i <= count; ++i) {
        DateCandidate& c = at(i);
        if (c.IgnoreMe) continue;
        if (!c.Year.empty() && Holds(AlternativeYears, " " + c.Year)) {
            c.IgnoreMe |= kIgnoreAlternateCalendar;
            continue;
        }
        // Seven characters are the year-month form, with the month at position 6. A text like
        // "1950-51" has this form too and is dropped because 51 is no month.
        if (c.DateText.size() == 7) {
            const std::string month = Mid(c.DateText, 6, 2);
            if (Holds(NameMonths, " " + month + " ") || Holds(NameMonths, month + " ")) {
                c.IgnoreMe |= kIgnoreNameMonth;
                continue;
            }
            if (LeadingDigitsValueBlanksIgnored(month) > 12) {
                c.IgnoreMe |= kIgnoreBadMonth;
                continue;
            }
        }
        if (heldYear.empty()) {
            held = i;
            heldYear = c.Year;
            heldCode = c.Source;
            continue;
        }
        if (c.Year == heldYear) {
            // Candidates of the same year do not compete, so none is marked and the third pass can
            // still use the more precise one. An unsettled date cannot take over the hold.
            if (c.Source < heldCode && c.Ambiguity != -1) {
                held = i;
                heldCode = c.Source;
            }
            continue;
        }
        // Two different years, both from sources ranked below Only100d, discredit each other. Both
        // are dropped and the search starts afresh.
        if (heldCode > DateSource::Only100d && c.Source > DateSource::Only100d) {
            const std::string heldText = held ? at(held).DateText : "";
            const std::string cText = c.DateText;
            if (held) at(held).IgnoreMe |= kIgnoreLowPriority;
            c.IgnoreMe |= kIgnoreLowPriority;
            // Marking equal texts further down as well keeps them from being held when the loop
            // reaches them.
            for (int k = 1; k <= count; ++k) {
                DateCandidate& e = at(k);
                if (!e.IgnoreMe && (e.DateText == heldText || e.DateText == cText)) e.IgnoreMe |= kIgnoreLowPriority;
            }
            held = 0;
            heldYear.clear();
            heldCode = DateSource::None;
        } else if (c.Source < heldCode) {
            // The better source wins, so the earlier candidates that stated the losing year are
            // marked.
            for (int k = 1; k < i; ++k)
                if (at(k).Year == heldYear) at(k).IgnoreMe |= kIgnoreLowPriority;
            held = i;
            heldYear = c.Year;
            heldCode = c.Source;
        } else if (c.Source > heldCode) {
            if (c.Source > DateSource::Only100d) {
                c.IgnoreMe |= kIgnoreLowPriority;
            } else {
                // Here both sources rank at Only100d or better and the years differ, so no year is
                // chosen. With every candidate marked, the rest of this pass and the third pass
                // skip them all, but held stays and still supplies bestIndex.
                for (int k = 1; k <= count; ++k) at(k).IgnoreMe |= kIgnoreConflict;
            }
        } else {
            if (held) at(held).IgnoreMe |= kIgnoreConflict;
            c.IgnoreMe |= kIgnoreConflict;
            // heldYear and heldCode stay set, so later candidates are still measured against that
            // year. This is why held is tested before it is used as an index.
            held = 0;
        }
    }

    // Third pass: the most precise date the remaining candidates agree on.
    std::string w;
    int taken = 0;
    DateSource takenCode = DateSource::None;
    // yearMonthMark cuts the result to the year, dayMark to year and month; the first outranks the
    // second.
    bool takenEdtf = false, yearMonthMark = false, dayMark = false;
    for (int i = 1; i <= count; ++i) {
        DateCandidate& d = at(i);
        if (d.IgnoreMe || d.Ambiguity == -1) continue;
        if (w.empty()) {
            w = NoHyphens(d.DateText);
            taken = i;
            takenEdtf = d.IsEDTF;
            takenCode = d.Source;
            continue;
        }
        // A held EDTF date gives way to a better source, while any EDTF date replaces a plain one
        // whatever its source.
        if (takenEdtf && d.Source < takenCode) {
            taken = i;
            w = NoHyphens(d.DateText);
            takenEdtf = d.IsEDTF;
            takenCode = d.Source;
            continue;
        }
        if (!takenEdtf && d.IsEDTF) {
            taken = i;
            w = NoHyphens(d.DateText);
            takenEdtf = true;
            takenCode = d.Source;
            continue;
        }
        const std::string u = NoHyphens(d.DateText);
        // 19500312 and 19500315 differ in the day only and leave 1950-03; 19500312 and 19500704
        // leave 1950.
        if (u.size() == w.size()) {
            if (u != w) {
                if (u.size() == 6) {
                    yearMonthMark = dayMark = true;
                } else {
                    dayMark = true;
                    if (Left(u, 6) != Left(w, 6)) yearMonthMark = true;
                }
            }
        } else if (u.size() < w.size()) {
            // A shorter date agrees if the longer one begins with it: 1950 fits 19500312, 195004
            // does not.
            if (!StartsWith(w, u)) yearMonthMark = dayMark = true;
        } else {
            if (!StartsWith(u, w)) {
                yearMonthMark = dayMark = true;
            } else {
                // The longer date only adds detail to what was agreed, so it becomes the one
                // taken.
                w = u;
                taken = i;
            }
        }
    }

    if (!taken) {
        // bestIndex counts from 0 although the list is walked from 1, hence the minus 1 here and
        // below.
        bestIndex = held ? held - 1 : -1;
        return "";
    }
    // An EDTF text is returned as it stands, whatever the two marks say.
    if (takenEdtf) best = at(taken).DateText;
    else if (yearMonthMark) best = Left(w, 4);
    else if (dayMark) best = Left(w, 4) + "-" + Mid(w, 5, 2);
    else if (w.size() == 6) best = Left(w, 4) + "-" + Mid(w, 5, 2);
    else best = w;
    const long hyphen = InStr(best, "-");
    // Tested again because a full date cut to year and month was not seen by the seven-character
    // test of the second pass.
    if (hyphen && Holds(NameMonths, " " + Mid(best, hyphen + 1) + " ")) best = Left(best, 4);
    bestIndex = taken - 1;
    return best;
}

void Field670Parser::ResolveBuddhistEraYears(int kind) {
    std::vector<DateCandidate>& list = List(kind);
    const int count = Count(kind);
    for (int i = count; i >= 1; --i) {
        DateCandidate& c = list[static_cast<size_t>(i)];
        // In a text comparison "[" sorts after the digits, so such a year would otherwise count as
        // later than the current one.
        if (StartsWith(c.Year, "[")) continue;
        if (c.Year > CurrentYear) {
            // The Buddhist year runs 543 ahead, so 2493 is 1950. A difference of 542 is tried too,
            // since the two calendars' years have not always begun on the same day.
            const std::string y543 = std::to_string(LeadingDigitsValueBlanksIgnored(c.Year) - 543);
            const std::string y542 = std::to_string(LeadingDigitsValueBlanksIgnored(c.Year) - 542);
            bool matched = false;
            for (int j = 1; j <= count && !matched; ++j) {
                if (j == i) continue;
                const DateCandidate& d = list[static_cast<size_t>(j)];
                // Only candidates with sequence number 0 can confirm a converted year.
                if (d.Field670SequenceNumber != 0) continue;
                if (y543 == d.Year) {
                    c.Year = d.Year;
                    // Position 5 onward is the month and day, which are kept: 24930312 becomes
                    // 19500312.
                    c.DateText = c.Year + Mid(c.DateText, 5);
                    c.IgnoreMe &= ~kIgnoreYearRange;
                    matched = true;
                } else if (y542 == d.Year) {
                    c.Year = d.Year;
                    c.DateText = c.Year + Mid(c.DateText, 5);
                    c.IgnoreMe = 0;
                    matched = true;
                }
            }
            // A year later than the current one that nothing confirms is put out of the choice, as
            // is one before 1100 below.
            if (!matched) c.IgnoreMe |= kIgnoreYearRange;
        } else if (LeadingDigitsValueBlanksIgnored(c.Year) < 1100) {
            c.IgnoreMe |= kIgnoreYearRange;
        }
    }
}
