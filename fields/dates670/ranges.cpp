// Life spans written as a range around a hyphen: bare years, and full dates on both
// sides (month names, numbers, or year first).
#include <string>

#include "fields/dates/calendar.h"
#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"

using namespace Parser670Text;

namespace {

// Finds a birth date before a hyphen and a death date after it and offers them as candidates of
// kind 1 and 2. The full-date entry tries three readers in turn and stops at the first that
// returns true; each walks the hyphens of the segment, taking words backwards for the birth and
// forwards for the death. When both numbers of a date could be the month, that side stays
// ambiguous until the other side settles the order. The first two readers put an unsettled pair
// aside and offer it in a weaker form only if no hyphen gives a definite one.
enum class Order { Ambiguous, DayFirst, MonthFirst };

// One side of a range: the day and month as read (provisionally month p, day q for
// an ambiguous side).
struct Side {
    bool yearAlone = false;
    Order order = Order::Ambiguous;
    long month = 0;
    long day = 0;
    // Month and day must be set before this call. They change places only on the way from
    // Ambiguous to DayFirst: 5 and 7, held as month 5 and day 7, become month 7 and day 5. A side
    // whose order is settled is not swapped again.
    void ReadAs(Order o) {
        if (order == Order::Ambiguous && o == Order::DayFirst) std::swap(month, day);
        order = o;
    }
    std::string Text(const std::string& year) const {
        if (yearAlone) return year;
        // A day of 0 means that only the month is known: 1900 with month 5 gives "1900-05", and
        // with day 7 as well "19000507".
        return day > 0 ? year + Pad2(month) + Pad2(day) : year + "-" + Pad2(month);
    }
    bool Possible(const std::string& year) const {
        if (yearAlone) return true;
        // The month is checked first, so that DaysInMonth is asked only about 1 to 12. The day has
        // no lower bound, because 0 stands for a missing day.
        if (month < 1 || month > 12) return false;
        return day <= DateCalendar::DaysInMonth(LeadingDigitsValueBlanksIgnored(year), month);
    }
};

// Pending pairs: both sides ambiguous.
bool Match(Side& birth, Side& death) {
    // A bare birth year has no order to lend, so an ambiguous death stays unsettled and the caller
    // has to put the pair aside.
    if (birth.yearAlone) return death.order != Order::Ambiguous;
    if (birth.order == Order::Ambiguous) {
        if (death.order == Order::Ambiguous) return false;
        birth.ReadAs(death.order);
        return true;
    }
    // The settled side passes its order to the ambiguous one. Two settled sides are left as they
    // are, even when their orders differ.
    if (death.order == Order::Ambiguous) death.ReadAs(birth.order);
    return true;
}

}  // namespace

// A short segment must be nothing but years: four normalised characters for an open span such as
// "1900-", nine for "1900-1970". Longer text is read only if a birth year already found in a field
// other than 670 stands in it directly before a hyphen and a four-digit year.
bool Field670Parser::ParseAuthority670_PersonalDates_YearOnlyRange(Utf8MarcRecordClass& record,
                                                                   const std::string& segment) {
    const std::string s = Norm(record, segment);
    bool open = false;
    if (s.size() == 4) {
        std::string y = s;
        if (!IsFourDigitYear(record, y)) return false;
        const long at = InStr(segment, y);
        if (!at || Mid(segment, at + 4, 1) != "-") return false;
        open = true;
    } else if (s.size() == 9) {
        if (s[4] != ' ') return false;
    } else {
        bool gate = false;
        for (int i = 1; i <= BirthDateCount && !gate; ++i) {
            const DateCandidate& c = Birth(i);
            if (c.SourceTag == "670" || c.Year.empty()) continue;
            const long at = InStr(segment, c.Year);
            if (!at || Mid(segment, at + Len(c.Year), 1) != "-") continue;
            std::string next = Mid(segment, at + Len(c.Year) + 1, 4);
            gate = IsFourDigitYear(record, next);
        }
        // The gate admits the segment as a whole; the loop below then reads all its hyphens, not
        // just the one that opened the gate.
        if (!gate) return false;
    }
    bool result = false;
    // Only the last word before a hyphen and the first two after it are read.
    const std::vector<size_t> starts = CharacterStarts(segment);
    for (long h = InStr(segment, "-"); h; h = InStr(segment, "-", h + 1)) {
        // h counts from 1, so as an offset h - 1 is the hyphen itself and h the character after
        // it.
        std::string b = LastWord(FormBefore(record, segment, starts, static_cast<size_t>(h - 1), 2));
        std::string right = FormFrom(record, segment, static_cast<size_t>(h), 3);
        std::string d = TakeFirstWord(right);
        // One word in front of the death year may be passed over: in "1900-d. 1970" the "d" is
        // dropped and 1970 taken.
        if (!d.empty() && !IsDigit(d[0])) d = TakeFirstWord(right);
        const bool bYear = IsFourDigitYear(record, b);
        if (!bYear) continue;
        if (IsFourDigitYear(record, d)) {
            const long bv = LeadingDigitsValueBlanksIgnored(b), dv = LeadingDigitsValueBlanksIgnored(d);
            if (dv > bv && bv + MinimumLifeSpan < dv) {
                AddCandidateDate(1, b, DateSource::YearOnlyRange, false);
                AddCandidateDate(2, d, DateSource::YearOnlyRange, false);
                result = true;
            }
        } else if (open) {
            // An open span yields a birth only. result stays false, so the caller is not told of a
            // range although a candidate was offered.
            AddCandidateDate(1, b, DateSource::YearOnlyRange, false);
        }
    }
    return result;
}

bool Field670Parser::ParseAuthority670_PersonalDates_FullDateRange(Utf8MarcRecordClass& record,
                                                                   const std::string& segment) {
    // The order matters, since the first true ends the chain. MonthNames also accepts dates in
    // numbers, but only Numeric and Mixed pass the birth year through YearOfRange, which widens
    // two digits.
    return ParseAuthority670_PersonalDates_FullDateRange_MonthNames(record, segment) ||
           ParseAuthority670_PersonalDates_FullDateRange_Numeric(record, segment) ||
           ParseAuthority670_PersonalDates_FullDateRange_Mixed(record, segment);
}

namespace {

// The text before a hyphen, without a single-letter "G" (the abbreviation for year)
// after the date. The readers look at no more than the last four words before the
// hyphen (five with the "G").
std::string LeftOfHyphen(Utf8MarcRecordClass& record, const std::string& segment, const std::vector<size_t>& starts,
                         long h) {
    std::string left = FormBefore(record, segment, starts, static_cast<size_t>(h - 1), 5);
    if (EndsWith(left, " G")) left = TrimBlanks(Left(left, Len(left) - 1));
    return left;
}

// The text after a hyphen; the readers look at no more than its first three words.
std::string RightOfHyphen(Utf8MarcRecordClass& record, const std::string& segment, long h) {
    return FormFrom(record, segment, static_cast<size_t>(h), 4);
}

// Widens a two-digit year; false when a two-character year is no number.
bool YearOfRange(Field670Parser& parser, std::string& year, bool& supplied, bool& refuse) {
    supplied = false;
    refuse = false;
    if (year.size() == 2) {
        if (!IsDigit(year[0]) || !IsDigit(year[1])) {
            // refuse marks a two-character word that is no number. For a death year the callers
            // then give up the whole segment, while a word of some other wrong length only ends
            // the current hyphen.
            refuse = true;
            return false;
        }
        year = parser.ExpandTwoDigitYear(year);
        supplied = true;
        return true;
    }
    // Length is the only test here, so callers still have to check the characters. An empty word
    // fails, which keeps it away from their look at d[0].
    return year.size() == 4;
}

// The death side in numbers: false when the numbers cannot be a day and a month.
bool DeathNumbers(long p, long q, Side& side) {
    if (p < 1 || p > 31 || q < 1 || q > 31) return false;
    // The numbers are stored before the order is settled, because ReadAs swaps what the side
    // holds: 13 and 5 go in as month 13 and day 5 and come out as month 5 and day 13. With both
    // numbers below 12 the side stays ambiguous.
    side.month = p;
    side.day = q;
    if (p >= 12) {
        if (q > 12) return false;
        side.ReadAs(Order::DayFirst);
    } else if (q >= 12) {
        side.order = Order::MonthFirst;
    }
    return true;
}

// Stores a checked range of two full dates; false when a side names no calendar day or
// the span is too short for a life.
bool StoreRange(Field670Parser& parser, const Side& birth, const std::string& b, bool birthSupplied, const Side& death,
                const std::string& d, bool deathSupplied) {
    // Call this only after Match has succeeded, when month and day are in their final places; a
    // provisional month may really be the day.
    if (!birth.Possible(b) || !death.Possible(d)) return false;
    const long bv = LeadingDigitsValueBlanksIgnored(b), dv = LeadingDigitsValueBlanksIgnored(d);
    // The span must exceed the minimum, not just reach it: were MinimumLifeSpan 10, 1900 to 1910
    // would fail and 1900 to 1911 would pass.
    if (!(bv < dv && bv + parser.MinimumLifeSpan < dv)) return false;
    // The flag is written only when the date was added, because otherwise the last entry in the
    // list would be a different date. The result is true either way, so the caller stops
    // searching.
    if (parser.AddCandidateDate(1, birth.Text(b), DateSource::FullDateRange, false))
        parser.Birth(parser.BirthDateCount).SuppliedCentury = birthSupplied;
    if (parser.AddCandidateDate(2, death.Text(d), DateSource::FullDateRange, false))
        parser.Death(parser.DeathDateCount).SuppliedCentury = deathSupplied;
    return true;
}

}  // namespace

// Expects the birth year directly before the hyphen, and the death year either first or last on
// its side. A definite pair ends the search at once. An unsettled pair is only remembered, a later
// one replacing it, until the hyphens run out.
bool Field670Parser::ParseAuthority670_PersonalDates_FullDateRange_MonthNames(Utf8MarcRecordClass& record,
                                                                              const std::string& segment) {
    bool pending = false;
    std::string pendingBirth, pendingDeath;
    // The month-name rule: X and Y as a month name and a day, either way round.
    auto byName = [&](const std::string& x, const std::string& y, Side& side) {
        std::string text = x + " " + y, month, rest;
        if (!x.empty() && ParseAuthority670_PersonalDates_MonthName(text, month, rest, true)) {
            side.month = LeadingDigitsValueBlanksIgnored(month);
            // The day is taken over unchecked; Possible turns down one that is too large for the
            // month when the range is stored.
            side.day = LeadingDigitsValueBlanksIgnored(y);
            side.order = Order::MonthFirst;
            return true;
        }
        text = y + " " + x;
        if (!y.empty() && ParseAuthority670_PersonalDates_MonthName(text, month, rest, true)) {
            side.month = LeadingDigitsValueBlanksIgnored(month);
            side.day = LeadingDigitsValueBlanksIgnored(x);
            side.order = Order::DayFirst;
            return true;
        }
        return false;
    };
    const std::vector<size_t> starts = CharacterStarts(segment);
    for (long h = InStr(segment, "-"); h; h = InStr(segment, "-", h + 1)) {
        std::string left = LeftOfHyphen(record, segment, starts, h);
        const std::string leftWhole = left;
        std::string b = TakeLastWord(left);
        const std::string right = RightOfHyphen(record, segment, h);
        std::string bProbe = b;
        if (!IsFourDigitYear(record, bProbe)) {
            // With no year before the hyphen, both sides are tried as Japanese era years, the left
            // one from its last two words. Only when both can be read are they offered, as plain
            // years; otherwise the next hyphen is tried.
            const int t = ParseAuthority670_PersonalDates_JapaneseEra(record, right);
            if (t != 0 && Holds(leftWhole, " ")) {
                std::string words = leftWhole;
                const std::string lastWord = TakeLastWord(words);
                const std::string before = TakeLastWord(words);
                const int u = ParseAuthority670_PersonalDates_JapaneseEra(record, before + " " + lastWord);
                if (u > 0) {
                    AddCandidateDate(1, std::to_string(u), DateSource::FullDateRange, false);
                    AddCandidateDate(2, std::to_string(t), DateSource::FullDateRange, false);
                    return true;
                }
            }
            continue;
        }
        b = bProbe;
        if (b[0] != '1') continue;
        Side birth;
        if (left.empty()) {
            birth.yearAlone = true;
        } else {
            std::string words = left;
            const std::string y = TakeLastWord(words);
            const std::string x = TakeLastWord(words);
            if (!byName(x, y, birth)) {
                const long p = LeadingDigitsValueBlanksIgnored(x), q = LeadingDigitsValueBlanksIgnored(y);
                if (p < 1 || p > 31) {
                    // Words in front of the year that give no number from 1 to 31 are not taken as
                    // a date, so "born 1900" counts as 1900 alone. If the first number fits and
                    // the second does not, the hyphen is skipped instead.
                    birth.yearAlone = true;
                } else {
                    if (q < 1 || q > 31) continue;
                    birth.month = p;
                    birth.day = q;
                    if (p >= 12) {
                        if (q > 12) continue;
                        birth.order = Order::Ambiguous;
                        // ReadAs moves the first number to the day: 25 and 3 become month 3 and
                        // day 25. When the second number is the larger one, the provisional places
                        // are already right and only the order is noted.
                        birth.ReadAs(Order::DayFirst);
                    } else if (q >= 12) {
                        birth.order = Order::MonthFirst;
                    }
                }
            }
        }
        std::string words = right;
        std::string w1 = TakeFirstWord(words), w2 = TakeFirstWord(words), w3 = TakeFirstWord(words);
        std::string d, x, y;
        std::string probe = w1;
        // Both "1970 May 6" and "6 May 1970" end with d as 1970. The two other words keep their
        // order, since byName and DeathNumbers work out which one is the month.
        if (IsFourDigitYear(record, probe)) {
            d = probe;
            x = w2;
            y = w3;
        } else {
            x = w1;
            y = w2;
            d = w3;
        }
        bool supplied = false, refuse = false;
        if (!YearOfRange(*this, d, supplied, refuse)) {
            // This leaves the method at once, so a pair put aside at an earlier hyphen is dropped
            // too.
            if (refuse) return false;
            continue;
        }
        // YearOfRange lets any four characters through; a word such as "JUNE" is stopped here.
        if (d[0] != '1' && d[0] != '2') continue;
        Side death;
        if (!byName(x, y, death) &&
            !DeathNumbers(LeadingDigitsValueBlanksIgnored(x), LeadingDigitsValueBlanksIgnored(y), death))
            continue;
        if (!Match(birth, death)) {
            pending = true;
            // Match swaps nothing when it returns false, so the numbers are kept in the order
            // read. A bare birth year stays four characters long, and the loop below goes by that
            // length.
            pendingBirth = birth.yearAlone ? b : b + Pad2(birth.month) + Pad2(birth.day);
            pendingDeath = d + Pad2(death.month) + Pad2(death.day);
            continue;
        }
        if (StoreRange(*this, birth, b, false, death, d, supplied)) return true;
    }
    if (!pending) return false;
    for (int kind = 1; kind <= 2; ++kind) {
        const std::string text = kind == 1 ? pendingBirth : pendingDeath;
        if (!AddCandidateDate(kind, text, DateSource::FullDateRange, false) || text.size() != 8) continue;
        // The list counts from 1, so the count is also the index of the entry just added.
        DateCandidate& c = List(kind)[static_cast<size_t>(Count(kind))];
        c.Ambiguity = -1;
        // For "19000507" the numbers are 5 and 7 and the two possibilities "19000507" and
        // "19000705". DateText is cut back to "1900", the part that both readings share.
        c.AmbiguousNumber1 = static_cast<int>(LeadingDigitsValueBlanksIgnored(Mid(text, 5, 2)));
        c.AmbiguousNumber2 = static_cast<int>(LeadingDigitsValueBlanksIgnored(Mid(text, 7, 2)));
        c.AmbiguousPossibility1 = text;
        c.AmbiguousPossibility2 = Left(text, 4) + Mid(text, 7, 2) + Mid(text, 5, 2);
        c.DateText = Left(text, 4);
    }
    return true;
}

// Reads number dates with the year last on both sides. Once a birth year is recognised, missing or
// impossible numbers before it end the method, whereas unusable death numbers only move it on to
// the next hyphen.
bool Field670Parser::ParseAuthority670_PersonalDates_FullDateRange_Numeric(Utf8MarcRecordClass& record,
                                                                           const std::string& segment) {
    bool pending = false;
    std::string pendingBirth, pendingDeath;
    const std::vector<size_t> starts = CharacterStarts(segment);
    for (long h = InStr(segment, "-"); h; h = InStr(segment, "-", h + 1)) {
        std::string left = LeftOfHyphen(record, segment, starts, h);
        std::string b = TakeLastWord(left);
        bool birthSupplied = false, refuse = false;
        if (!YearOfRange(*this, b, birthSupplied, refuse)) continue;
        if (!IsFourDigitYear(record, b)) continue;
        if (left.empty()) return false;
        Side birth;
        {
            std::string words = left;
            const std::string y = TakeLastWord(words);
            const std::string x = TakeLastWord(words);
            const long p = LeadingDigitsValueBlanksIgnored(x), q = LeadingDigitsValueBlanksIgnored(y);
            if (p < 1 || p > 31 || q < 1 || q > 31) return false;
            birth.month = p;
            birth.day = q;
            // Only a number above 12 settles the order of the birth; if neither is, the side stays
            // ambiguous and Match has to decide.
            if (p > 12) {
                if (q >= 13) return false;
                birth.ReadAs(Order::DayFirst);
            } else if (q > 12) {
                birth.order = Order::MonthFirst;
            }
        }
        std::string words = RightOfHyphen(record, segment, h);
        const std::string x = TakeFirstWord(words), y = TakeFirstWord(words);
        std::string d = TakeFirstWord(words);
        bool supplied = false;
        if (!YearOfRange(*this, d, supplied, refuse)) {
            if (refuse) return false;
            continue;
        }
        if (d[0] != '1' && d[0] != '2') continue;
        Side death;
        if (!DeathNumbers(LeadingDigitsValueBlanksIgnored(x), LeadingDigitsValueBlanksIgnored(y), death)) continue;
        // With 13 and 5 before the hyphen and 6 and 7 after it, the birth is day first, so the
        // death becomes month 7 and day 6.
        if (!Match(birth, death)) {
            pending = true;
            pendingBirth = b;
            pendingDeath = d;
            continue;
        }
        if (StoreRange(*this, birth, b, birthSupplied, death, d, supplied)) return true;
    }
    if (!pending) return false;
    // Only the years are kept, since nothing has settled which number is the month.
    AddCandidateDate(1, pendingBirth, DateSource::FullDateRange, false);
    AddCandidateDate(2, pendingDeath, DateSource::FullDateRange, false);
    return true;
}

// Each side is read as year, day, month name, as in "1900 5 May-1970 7 June". The month name fixes
// the order, so neither Side nor Match is needed.
bool Field670Parser::ParseAuthority670_PersonalDates_FullDateRange_Mixed(Utf8MarcRecordClass& record,
                                                                         const std::string& segment) {
    const std::vector<size_t> starts = CharacterStarts(segment);
    for (long h = InStr(segment, "-"); h; h = InStr(segment, "-", h + 1)) {
        std::string left = LeftOfHyphen(record, segment, starts, h);
        const std::string m = TakeLastWord(left);
        const std::string n = TakeLastWord(left);
        std::string b = TakeLastWord(left);
        if (b.empty()) continue;
        bool birthSupplied = false, refuse = false;
        if (!YearOfRange(*this, b, birthSupplied, refuse)) continue;
        if (!IsFourDigitYear(record, b)) continue;
        std::string birthMonth;
        if (!WordIsMonth(m, birthMonth)) continue;
        const long birthDay = LeadingDigitsValueBlanksIgnored(n);
        // A bad birth day ends the method, while a bad death day further down only skips this
        // hyphen.
        if (birthDay < 1 || birthDay > 31) return false;
        std::string words = RightOfHyphen(record, segment, h);
        std::string d = TakeFirstWord(words);
        const std::string n2 = TakeFirstWord(words), m2 = TakeFirstWord(words);
        bool supplied = false;
        if (!YearOfRange(*this, d, supplied, refuse)) {
            if (refuse) return false;
            continue;
        }
        if (d[0] != '1' && d[0] != '2') continue;
        std::string deathMonth;
        if (!WordIsMonth(m2, deathMonth)) continue;
        const long deathDay = LeadingDigitsValueBlanksIgnored(n2);
        if (deathDay < 1 || deathDay > 31) continue;
        // Makes the same calendar and life span checks as StoreRange, with the same rule below
        // that the century flag is set only on a date that was really added.
        if (birthDay > DateCalendar::DaysInMonth(LeadingDigitsValueBlanksIgnored(b),
                                                 LeadingDigitsValueBlanksIgnored(birthMonth)) ||
            deathDay > DateCalendar::DaysInMonth(LeadingDigitsValueBlanksIgnored(d),
                                                 LeadingDigitsValueBlanksIgnored(deathMonth)))
            continue;
        const long bv = LeadingDigitsValueBlanksIgnored(b), dv = LeadingDigitsValueBlanksIgnored(d);
        if (!(bv < dv && bv + MinimumLifeSpan < dv)) continue;
        // The month text is joined as WordIsMonth delivers it; only the day is padded here.
        if (AddCandidateDate(1, b + birthMonth + Pad2(birthDay), DateSource::FullDateRange, false))
            Birth(BirthDateCount).SuppliedCentury = birthSupplied;
        if (AddCandidateDate(2, d + deathMonth + Pad2(deathDay), DateSource::FullDateRange, false))
            Death(DeathDateCount).SuppliedCentury = supplied;
        return true;
    }
    return false;
}
