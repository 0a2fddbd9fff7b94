// A segment in which "b." or "born" introduces the birth and "d." the death.
#include <optional>
#include <string>

#include "fields/dates/calendar.h"
#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"

using namespace Parser670Text;

namespace {

// Counts the gaps between words by measuring the normalized text with and without its spaces:
// "Leeds England" gives 1, a single word 0. The comma rules below compare this count with 2 or 3
// to decide whether a year may still be taken.
long BlanksOf(Utf8MarcRecordClass& record, const std::string& text) {
    const std::string n = Norm(record, text);
    return Len(n) - Len(RemoveSpaces(n));
}

// Expects text that has been through Norm, hence the capitals and the missing full stops.
// SplitAtDeathAbbreviation asks this before it accepts a "d.", because the first letter of "d. of
// b." would otherwise pass for a death.
bool HoldsDobLabel(const std::string& normalized) {
    return Holds(normalized, "D OF B") || Holds(normalized, "D O B") || Holds(normalized, "D OF BIRTH");
}

// A decade ("1950s", "1950's") is no year.
bool DecadeAt(const std::string& text, long i) {
    // `i` is the 1-based place of the first digit, so `i + 4` is the character right behind the
    // four digits: in "1950s" with i = 1 that is place 5, the "s".
    const std::string after = Mid(text, i + 4, 1);
    return after == "S" || after == "s" || after == "'";
}

bool IsSeparator(const std::string& text, long i) {
    // `i` is 1-based and must lie inside the text. The stop in "5.12" has a digit beside it and
    // counts; the stop in "Mar. 5" has a blank after it and a letter before it, so it does not.
    const char c = text[static_cast<size_t>(i - 1)];
    if (c != '/' && c != '-' && c != '.') return false;
    const std::string before = Mid(text, i - 1, 1), after = Mid(text, i + 1, 1);
    return (!before.empty() && IsDigit(before[0])) || (!after.empty() && IsDigit(after[0]));
}

// The texts before and after the "d." of a segment.
struct SegmentHalves {
    // Starts as the whole segment and is shortened only when a "d." is found past the first place.
    // A segment without "d.", or one that opens with it, is therefore searched for a birth from
    // end to end.
    std::string birthText;
    std::string deathText{};
    bool hasDeath = false;
};

// Commas met so far in a birth or death text, and where the first two are.
struct CommaMarks {
    // Places are 1-based and 0 means not met. The scanning loops stop counting at 2, so the
    // branches that read these marks have to deal with 0, 1 and 2 only.
    long commas = 0, comma1 = 0, comma2 = 0;
};

// Splits at the first "d." that is not the "D." of a doctorate ("received his Ph. d.
// 1975"); false when the segment carries a "date of birth" label instead.
bool SplitAtDeathAbbreviation(Utf8MarcRecordClass& record, const std::string& segment, SegmentHalves& halves) {
    // The loop below passes over each "d." that ends a doctorate and searches on two characters
    // later. When none is left the result is 0, and the segment stays wholly a birth text.
    long dAt = InStr(segment, "d.");
    while (dAt > 1 && FollowsDoctorate(record, Left(segment, dAt - 1))) dAt = InStr(segment, "d.", dAt + 2);
    if (dAt == 1) {
        if (HoldsDobLabel(Norm(record, segment))) return false;
        halves.deathText = TrimBlanks(Mid(segment, 3));
        halves.hasDeath = true;
    } else if (dAt > 1) {
        // Only the text up to and including the "d." is tested here, so a label farther on does
        // not stop the split.
        if (HoldsDobLabel(Norm(record, Left(segment, dAt + 1)))) return false;
        // The death text needs a blank before "d.", while the birth text is cut there either way.
        // "b. 1900 d. 1950" has its "d." at place 9 and gives "b. 1900" and "1950".
        if (Mid(segment, dAt - 1, 1) == " ") {
            halves.deathText = TrimBlanks(Mid(segment, dAt + 2));
            halves.hasDeath = true;
        }
        halves.birthText = TrimBlanks(Left(segment, dAt - 1));
    }
    return true;
}

// The birth half's reading: the parser and whether a birth date was stored.
struct BirthPhrase {
    Field670Parser& parser;
    Utf8MarcRecordClass& record;
    bool birthStored = false;

    // Works on a copy because ValidateDayOfMonth may change its argument. Candidate kind 1 is a
    // birth and 2 a death. The flag is set whatever AddCandidateDate answers, which ends the scan
    // in ReadBirthAfterKeyword after one attempt.
    void StoreBirth(const std::string& date) {
        std::string checked = date;
        Field670Parser::ValidateDayOfMonth(checked);
        parser.AddCandidateDate(1, checked, DateSource::AfterAbbreviatedWord, false);
        birthStored = true;
    }
};

// Where "b. " (after a blank or at the start) or " born " begins, 0 for neither;
// `keywordLength` says how much of it to pass over.
long FindBirthKeyword(const std::string& birthText, long& keywordLength) {
    // " born " is tried only when the text holds no "b. " at all.
    long keyword = InStr(birthText, "b. ");
    keywordLength = 2;
    if (!keyword) {
        keyword = InStr(birthText, " born ");
        keywordLength = 5;
        // Moves from the leading blank to the "b", so that the length 5 covers "born" and the
        // blank after it.
        if (keyword) ++keyword;
    } else if (keyword > 1 && Mid(birthText, keyword - 1, 1) != " ") {
        keyword = 0;
    }
    return keyword;
}

// A birth year at `i` of `b` that no full date reading took: the words around the commas
// before it may give its month and day.
void StoreBirthYearByCommas(BirthPhrase& phrase, const std::string& b, long i, const std::string& y,
                            const CommaMarks& marks) {
    Field670Parser& parser = phrase.parser;
    Utf8MarcRecordClass& record = phrase.record;
    const std::string beforeYear = Left(b, i - 1);
    const long blanksBefore = BlanksOf(record, beforeYear);
    std::string month;
    // Without a comma the year is taken alone, provided that fewer than three blanks stand before
    // it; a longer run of words stores nothing.
    if (marks.commas == 0) {
        if (blanksBefore < 3) phrase.StoreBirth(y);
        return;
    }
    // A distance of at most 2 leaves room for the comma and one blank, so this comma belongs to
    // the year itself, as in "May 5, 1950". With three or more blanks before the year, its last
    // two words must be a month and a day, in either order.
    if (marks.commas == 1 && i - marks.comma1 <= 2) {
        if (blanksBefore < 3) {
            phrase.StoreBirth(y);
            return;
        }
        std::string words = Norm(record, beforeYear);
        const std::string l = TakeLastWord(words);
        const std::string p = TakeLastWord(words);
        long day = 0;
        if (parser.WordIsMonth(l, month)) day = LeadingDigitsValueBlanksIgnored(p);
        else if (parser.WordIsMonth(p, month)) day = LeadingDigitsValueBlanksIgnored(l);
        else return;
        phrase.StoreBirth(day >= 1 && day <= 30 ? y + month + Pad2(day) : y + "-" + month);
        return;
    }
    // Here the first comma closes a place name and the date follows it: "Leeds, May 1950", or
    // "Leeds, May 5, 1950" with a second comma next to the year. A name with more than two blanks
    // is refused.
    if ((marks.commas == 1) || (marks.commas == 2 && i - marks.comma2 <= 2)) {
        if (BlanksOf(record, Left(b, marks.comma1)) > 2) return;
        std::string a = Norm(record, Mid(b, marks.comma1 + 1));
        const long blanks = Len(a) - Len(RemoveSpaces(a));
        // `a` runs to the end of the text, so words after the year count too. "5 May 1950 in
        // Leeds" has four blanks, and the third word must then itself be the year. Whether the
        // second word starts with a number decides which of the first two is the month.
        if (blanks >= 3) {
            const std::string w1 = TakeFirstWord(a), w2 = TakeFirstWord(a);
            std::string w3 = TakeFirstWord(a);
            if (LeadingDigitsValueBlanksIgnored(w2) < 1) {
                const long d = LeadingDigitsValueBlanksIgnored(w1);
                if (d < 1 || d > 31 || !Field670Parser::IsFourDigitYear(record, w3) || !parser.WordIsMonth(w2, month))
                    return;
                phrase.StoreBirth(w3 + month + Pad2(d));
            } else {
                const long d = LeadingDigitsValueBlanksIgnored(w2);
                if (d > 31 || !Field670Parser::IsFourDigitYear(record, w3) || !parser.WordIsMonth(w1, month)) return;
                phrase.StoreBirth(w3 + month + Pad2(d));
            }
            return;
        }
        // At most three words are left, the year among them. "May 1950" makes w2 the year; 1950 is
        // no day, so year and month are stored. "5 May 1950" finds the month in w2 and the day in
        // w1. With no month in either word, the year goes in alone.
        const std::string w1 = TakeFirstWord(a), w2 = TakeFirstWord(a);
        if (parser.WordIsMonth(w1, month)) {
            const long d = LeadingDigitsValueBlanksIgnored(w2);
            phrase.StoreBirth(d >= 1 && d <= 31 ? y + month + Pad2(d) : y + "-" + month);
        } else if (parser.WordIsMonth(w2, month)) {
            const long d = LeadingDigitsValueBlanksIgnored(w1);
            phrase.StoreBirth(d >= 1 && d <= 31 ? y + month + Pad2(d) : y + "-" + month);
        } else {
            phrase.StoreBirth(y);
        }
        return;
    }
    // Two commas, the second farther before the year.
    std::string between = Norm(record, TrimBlanks(Mid(b, marks.comma2 + 1, i - marks.comma2 - 1)));
    std::string rest;
    if (!parser.ParseAuthority670_PersonalDates_MonthName(between, month, rest, true)) return;
    // MonthName hands back `between` with what it did not use. Nothing left means year and month;
    // a single word that starts with a number is taken as the day; anything else stores nothing.
    if (between.empty()) {
        phrase.StoreBirth(y + "-" + month);
    } else if (!Holds(between, " ") && LeadingDigitsValueBlanksIgnored(between) > 0) {
        phrase.StoreBirth(y + month + Pad2(LeadingDigitsValueBlanksIgnored(between)));
    }
}

// The birth date after "b." or "born": the first year read with its day and month from
// the whole segment, or else placed by the commas before it.
void ReadBirthAfterKeyword(BirthPhrase& phrase, const std::string& birthText, const std::string& segment) {
    Field670Parser& parser = phrase.parser;
    Utf8MarcRecordClass& record = phrase.record;
    long keywordLength = 0;
    const long keyword = FindBirthKeyword(birthText, keywordLength);
    if (!keyword) return;
    std::string b = TrimBlanks(Mid(birthText, keyword + keywordLength));
    // Dropping these words turns "12 de mayo de 1950" into "12 mayo 1950", which keeps the blank
    // counts low and puts day, month and year side by side.
    b = record.ReplaceCharacters(b, " in ", " ", false);
    b = record.ReplaceCharacters(b, " de ", " ", false);
    b = TrimBlanks(b);
    long separatorAt = 0;
    CommaMarks marks;
    for (long i = 1; i <= Len(b) && !phrase.birthStored; ++i) {
        const char c = b[static_cast<size_t>(i - 1)];
        if (c == '/' || c == '-' || c == '.') {
            if (!separatorAt && IsSeparator(b, i)) separatorAt = i;
            continue;
        }
        if (c == ',') {
            if (marks.commas == 0) marks.comma1 = i, marks.commas = 1;
            else if (marks.commas == 1) marks.comma2 = i, marks.commas = 2;
            else {
                // A third comma is tolerated only when the words since the second one can be read
                // as a month; otherwise the scan ends.
                std::string between = Norm(record, Mid(b, marks.comma2 + 1, i - marks.comma2 - 1));
                std::string month, rest;
                if (!parser.ParseAuthority670_PersonalDates_MonthName(between, month, rest, true)) break;
                // One character replaces one, so `i` and the places held in `marks` and
                // `separatorAt` stay right.
                b = SafeStuff(b, i, 1, " ");
            }
            continue;
        }
        if (c != '1' && c != '2') continue;
        if (DecadeAt(b, i)) continue;
        std::string y = Mid(b, i, 4);
        if (y.size() != 4 || !Field670Parser::IsFourDigitYear(record, y)) continue;
        std::string date, separator;
        int ambiguity = 0;
        // Reads from the whole segment, not from `b`, which has been trimmed and had words
        // replaced.
        parser.ReadDayMonthYear(record, y, y, segment, date, ambiguity, separator);
        // A year more than ten characters behind the first numeric separator ends the scan. In
        // "12-05-1950" the separator is at 3 and the year at 7, which is near enough.
        if (separatorAt && i - separatorAt > 10) break;
        if (!date.empty()) {
            Field670Parser::ValidateDayOfMonth(date);
            if (parser.AddCandidateDate(1, date, DateSource::AfterAbbreviatedWord, false)) {
                DateCandidate& cand = parser.Birth(parser.BirthDateCount);
                cand.Ambiguity = ambiguity;
                // Both readings of an undecided day and month are kept. 19500612 gives the numbers
                // 6 and 12 and the possibilities 19500612 and 19501206, and DateText falls back to
                // 1950.
                if (ambiguity == -1 && date.size() == 8) {
                    cand.AmbiguousNumber1 = static_cast<int>(LeadingDigitsValueBlanksIgnored(Mid(date, 5, 2)));
                    cand.AmbiguousNumber2 = static_cast<int>(LeadingDigitsValueBlanksIgnored(Mid(date, 7, 2)));
                    cand.AmbiguousPossibility1 = date;
                    cand.AmbiguousPossibility2 = Left(date, 4) + Mid(date, 7, 2) + Mid(date, 5, 2);
                    cand.Separator = separator;
                    cand.DateText = Left(date, 4);
                }
            }
            phrase.birthStored = true;
            break;
        }
        StoreBirthYearByCommas(phrase, b, i, y, marks);
    }
}

// The death date for a year at `i` of `d`: the year, with a month and day when one
// comma-separated pair of words before it gives them; no value to pass the year over.
std::optional<std::string> DeathDateAt(Field670Parser& parser, Utf8MarcRecordClass& record, const std::string& d,
                                       long i, const std::string& y, const CommaMarks& marks) {
    std::string date;
    const std::string beforeYear = Left(d, i - 1);
    if (i == 1) {
        date = y;
    } else if (marks.commas == 0 || (marks.commas == 1 && i - marks.comma1 <= 2)) {
        if (BlanksOf(record, beforeYear) > 2) return std::nullopt;
        date = y;
    } else if (marks.commas == 1 || (marks.commas == 2 && i - marks.comma2 <= 2)) {
        if (BlanksOf(record, Left(d, marks.comma1)) > 2) return std::nullopt;
        // Covers the words from the first comma to the year. Two words may give a month and a day;
        // other counts within the limit leave the year alone.
        const std::string between = Mid(d, marks.comma1 + 1, i - marks.comma1 - 1);
        if (BlanksOf(record, between) > 2) return std::nullopt;
        date = y;
        std::string words = Norm(record, between);
        if (BlanksOf(record, between) == 1) {
            // A year is appended so that the month reader sees the words in front of one. The day
            // is taken from the second word, so "May 5" can give a full date, while "5 May" keeps
            // the year only.
            std::string probe = words + " 2015", month, rest;
            const std::string second = LastWord(words);
            const long day = LeadingDigitsValueBlanksIgnored(second);
            // The day is checked against the real year `y`, not the appended one: "Feb 29" with
            // 1951 fails and 1951 alone is returned.
            if (parser.ParseAuthority670_PersonalDates_MonthName(probe, month, rest, true) && day >= 1 && day <= 31 &&
                day <= DateCalendar::DaysInMonth(LeadingDigitsValueBlanksIgnored(y),
                                                 LeadingDigitsValueBlanksIgnored(month)))
                date = y + month + Pad2(day);
        }
    } else {
        return std::nullopt;
    }
    return date;
}

// The death date after "d.": the first year standing alone (not the start of a year range)
// within reach of the keyword; true when one was stored.
bool ReadDeathAfterAbbreviation(Field670Parser& parser, Utf8MarcRecordClass& record, const std::string& d) {
    long separatorAt = 0;
    CommaMarks marks;
    for (long i = 1; i <= Len(d); ++i) {
        const char c = d[static_cast<size_t>(i - 1)];
        if (c == '/' || c == '-' || c == '.') {
            if (!separatorAt && IsSeparator(d, i)) separatorAt = i;
            continue;
        }
        if (c == ',') {
            if (marks.commas == 0) marks.comma1 = i, marks.commas = 1;
            else if (marks.commas == 1) marks.comma2 = i, marks.commas = 2;
            else break;
            continue;
        }
        if (c != '1' && c != '2') continue;
        if (DecadeAt(d, i)) continue;
        std::string y = Mid(d, i, 4);
        if (y.size() != 4 || !Field670Parser::IsFourDigitYear(record, y)) continue;
        // "1950-1960" is a range, not a death, and ends the whole scan instead of moving on to
        // 1960.
        if (Mid(d, i + 4, 1) == "-") {
            std::string next = Mid(d, i + 5, 4);
            if (Field670Parser::IsFourDigitYear(record, next)) break;
        }
        if (separatorAt && i - separatorAt > 10) break;
        // The year must stand free: a letter or digit right behind it, a slash or a hyphen makes
        // the scan pass on to a later year.
        if (i + 4 <= Len(d)) {
            const std::string after = Mid(d, i + 4, 1);
            if (!Norm(record, after).empty() || after == "/" || after == "-") continue;
        }
        const std::optional<std::string> date = DeathDateAt(parser, record, d, i, y, marks);
        if (!date) continue;
        parser.AddCandidateDate(2, *date, DateSource::AfterAbbreviatedWord, false);
        return true;
    }
    return false;
}

}  // namespace

bool Field670Parser::ParseAuthority670_PersonalDates_DateOfBirthPhrase(Utf8MarcRecordClass& record,
                                                                      const std::string& segmentIn) {
    const std::string segment = TrimBlanks(segmentIn);
    // The whole segment goes in as the birth text before the split, which a segment without "d."
    // relies on.
    SegmentHalves halves{segment};
    if (!SplitAtDeathAbbreviation(record, segment, halves)) return false;
    BirthPhrase birth{*this, record};
    ReadBirthAfterKeyword(birth, halves.birthText, segment);
    // The death is read whether or not a birth was found, so "d. 1950" alone answers true.
    if (halves.hasDeath && ReadDeathAfterAbbreviation(*this, record, halves.deathText)) return true;
    return birth.birthStored;
}
