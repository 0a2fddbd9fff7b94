// Years of another calendar with their Gregorian pair in brackets, and bracketed
// alternatives after "b." or "d.".
#include <cmath>
#include <cstdlib>
#include <string>

#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"
#include "record/text/text_helpers.h"

using namespace Parser670Text;

namespace {

// Repeats a 15-character pattern and cuts it to exactly `length`: 20 gives the pattern once and
// its first five characters. The exact length matters to TryBracketedOr, which goes on using
// places in the segment after overwriting part of it.
std::string Filler(long length) {
    static const std::string kFiller = "012abcdefg12345";
    std::string out;
    while (Len(out) < length) out += kFiller;
    return out.substr(0, static_cast<size_t>(length));
}

// Stores a pair: an empty state takes it, a different one gets it appended after "\\".
void KeepPair(std::string& state, const std::string& pair) {
    // A pair equal to the whole state changes nothing, so reading the same pair twice in a row
    // leaves one.
    if (state.empty()) state = pair;
    else if (state != pair) state += "\\\\" + pair;
}

}  // namespace

// Accepts two consecutive years, the second possibly shortened: "1950 or 51" borrows "19" from the
// first and gives 1950 and 1951, while "1950 or 1952" is refused. The output arguments may already
// be filled when the answer is false, so use them only after true.
bool SplitOrAlternatives(const std::string& text, std::string& first, std::string& second, long& firstValue,
                         long& secondValue) {
    const long at = InStr(text, " or ");
    if (!at) return false;
    first = TrimBlanks(Left(text, at - 1));
    if ((first.size() != 3 && first.size() != 4) || !AllDigits(first)) return false;
    second = TrimBlanks(Mid(text, at + 4));
    if (!AllDigits(second)) return false;
    if (second.size() < first.size()) second = Left(first, Len(first) - Len(second)) + second;
    firstValue = LeadingDigitsValueBlanksIgnored(first);
    secondValue = LeadingDigitsValueBlanksIgnored(second);
    return secondValue == firstValue + 1;
}

// Subtracts the other year from the Gregorian one and accepts certain differences. 1950 with
// "1369" gives 581 and passes; 1950 with "1900" gives 50 and fails. Text that does not start with
// a number counts as 0.
bool IsAlternateCalendarYearPair(const std::string& otherYear, long gregorianYear, const std::string& /*unused*/) {
    const long difference = gregorianYear - static_cast<long>(std::nearbyint(std::atof(otherYear.c_str())));
    return difference == 1239 || difference == 1240 || (difference >= 579 && difference <= 622) ||
           (difference >= -3762 && difference <= -3760);
}

bool Field670Parser::ParseAuthority670_PersonalDates_TryBracketedOr(Utf8MarcRecordClass& record,
                                                                    std::string& segment) {
    // Set only when the segment itself is rewritten. The form with a hyphen stores its pairs in
    // the parser's fields and leaves both the segment and this flag as they were.
    bool changed = false;
    for (long open = InStr(segment, "["); open; open = InStr(segment, "[", open + 1)) {
        const long close = InStr(segment, "]", open + 1);
        if (!close) break;
        const std::string content = TrimBlanks(Mid(segment, open + 1, close - open - 1));
        // The terms are tested on a copy without " or ", so neither that word nor a change made by
        // the test reaches `content`.
        std::string copy = record.ReplaceCharacters(content, " or ", " ", false);
        if (ParseAuthority670_PersonalDates_ForbiddenTerms(record, copy, false) != 0) continue;
        const std::string lead = Left(segment, open - 1);
        const long hyphen = InStr(content, "-");
        std::string first, second;
        long v1 = 0, v2 = 0;
        if (!hyphen) {
            if (!SplitOrAlternatives(content, first, second, v1, v2)) continue;
            long birthAt = InStrRev(lead, " b.");
            if (!birthAt) birthAt = InStrRev(lead, " born");
            long deathAt = InStrRev(lead, " d.");
            while (deathAt > 1 && FollowsDoctorate(record, Left(lead, deathAt))) deathAt = InStrRev(Left(lead, deathAt - 1), " d.");
            if (!deathAt) deathAt = InStrRev(lead, " died");
            long word = 0;
            bool birth = false;
            // The keyword nearest the bracket decides: in " b. 1369 d. 1420 [1999 or 2000]" the
            // pair belongs to the death.
            if (birthAt && birthAt > deathAt) {
                word = birthAt;
                birth = true;
            } else if (deathAt) {
                word = deathAt;
            } else {
                continue;
            }
            std::string between = TrimBlanks(Mid(lead, word + 3));
            if (ParseAuthority670_PersonalDates_ForbiddenTerms(record, between, true) != 0) continue;
            const size_t digit = between.find_first_of("0123456789");
            if (digit == std::string::npos) continue;
            size_t end = digit;
            while (end < between.size() && IsDigit(between[end])) ++end;
            // A hyphen behind the digits means a range of years, which a single pair in brackets
            // cannot match.
            if (end < between.size() && between[end] == '-') continue;
            const std::string other = between.substr(digit, end - digit);
            if (other.size() != 3 && other.size() != 4) continue;
            // Only the first alternative is compared: 1999 less 1420 is 579, which is accepted.
            if (!IsAlternateCalendarYearPair(other, v1, "")) continue;
            // Everything from the keyword to the closing bracket is overwritten at equal length.
            // Later readers no longer find a date there, and the search from `open + 1` still
            // starts at the right place.
            segment = SafeStuff(segment, word, static_cast<int>(close - word + 1), Filler(close - word + 1));
            AlternativeYears += other + " ";
            KeepPair(birth ? AlternateBirth : AlternateDeath, "[" + first + "," + second + "]");
            changed = true;
            continue;
        }
        // The form for a whole life, as in "1369-1420 [1949 or 1950-1999 or 2000]": each side of
        // the hyphen holds its own alternatives. The right side may be empty, but if given it must
        // start at least 24 years after the left, here 1973 or later.
        const std::string before = Left(content, hyphen - 1), after = Mid(content, hyphen + 1);
        if (!SplitOrAlternatives(before, first, second, v1, v2)) continue;
        std::string first2, second2;
        long w1 = 0, w2 = 0;
        if (!TrimBlanks(after).empty()) {
            if (!SplitOrAlternatives(TrimBlanks(after), first2, second2, w1, w2) || w1 < v1 + 24) continue;
        }
        const long leadHyphen = InStrRev(lead, "-");
        if (leadHyphen < 3) continue;
        // Steps back over the digits before the last hyphen. In "Smith, 1369-1420 " the hyphen is
        // at 12 and the walk stops on the blank at 7, so the range starts at 8. Some character has
        // to stand before the digits.
        long start = leadHyphen - 1;
        while (start >= 1 && IsDigit(lead[static_cast<size_t>(start - 1)])) --start;
        if (start < 1) continue;
        std::string otherRange = Mid(lead, start + 1);
        if (ParseAuthority670_PersonalDates_ForbiddenTerms(record, otherRange, true) != 0) continue;
        const long dash = InStr(otherRange, "-");
        if (dash < 2) continue;
        const std::string otherBirth = Left(otherRange, dash - 1);
        if (!AllDigits(otherBirth)) continue;
        const std::string otherDeath = FirstWord(Norm(record, Mid(otherRange, dash + 1)));
        if (!otherDeath.empty() && (!AllDigits(otherDeath) || otherDeath.size() < otherBirth.size())) continue;
        if (!IsAlternateCalendarYearPair(otherBirth, v1, "")) continue;
        // With a death year outside the brackets but none inside, w1 is still 0; for 1420 the
        // difference is -1420 and the bracket is passed over.
        if (!otherDeath.empty() && !IsAlternateCalendarYearPair(otherDeath, w1, "")) continue;
        AlternativeYears += otherBirth + " " + otherDeath + " ";
        // Unlike KeepPair, this does not collect differing pairs: a second, different one turns
        // the state into "%%". An open range clears the death state.
        auto replace = [](std::string& state, const std::string& pair) {
            if (state.empty()) state = pair;
            else if (state != pair) state = "%%";
        };
        replace(AlternateBirth, "[" + first + "," + second + "]");
        if (TrimBlanks(after).empty()) AlternateDeath.clear();
        else replace(AlternateDeath, "[" + first2 + "," + second2 + "]");
    }
    return changed;
}

namespace {

// `pair` is emptied first and filled only on success. The second year is completed from the first,
// so "1950 or 1" gives "[1950,1951]". The two need not be consecutive here, unlike in
// SplitOrAlternatives.
bool LastGaspPair(Utf8MarcRecordClass& record, const std::string& text, std::string& pair) {
    pair.clear();
    const long open = InStr(text, "[");
    if (!open) return false;
    std::string rest = TrimBlanks(Mid(text, open + 1));
    const long close = InStr(rest, "]");
    if (!close) return false;
    std::string content = TrimBlanks(Left(rest, close - 1));
    if (StartsWith(content, "i.e.")) content = content.substr(4);
    else if (StartsWith(content, "=")) content = content.substr(1);
    content = TrimBlanks(content);
    const long orAt = InStr(content, " or ");
    if (orAt < 5) return false;
    const std::string first = TrimBlanks(Left(content, orAt - 1));
    if (first.size() != 4 || !AllDigits(first)) return false;
    std::string second = TrimBlanks(Mid(content, orAt + 4));
    const long blank = InStrRev(second, " ");
    if (blank && Norm(record, Mid(second, blank + 1)) == "M") second = TrimBlanks(Left(second, blank - 1));
    if (second.size() >= 1 && second.size() <= 3) second = Left(first, 4 - Len(second)) + second;
    else if (second.size() != 4) return false;
    if (!AllDigits(second)) return false;
    pair = "[" + first + "," + second + "]";
    return true;
}

}  // namespace

bool Field670Parser::ParseAuthority670_PersonalDates_LastGasp_09(Utf8MarcRecordClass& record,
                                                                 const std::string& segmentIn) {
    const std::string segment = TrimBlanks(segmentIn);
    const std::string head2 = Left(segment, 2);
    if (head2 != "b." && head2 != "d.") return false;
    if (!Holds(segment, " or ")) return false;
    const long close = InStr(segment, "]");
    if (!close) return false;
    // Cutting at the first "]" makes sure that the " or " tested next stands before that bracket's
    // end and not somewhere later in the segment.
    const std::string head = Left(segment, close);
    if (!Holds(head, " or ")) return false;
    std::string pair;
    if (!LastGaspPair(record, head, pair)) return false;
    const int kind = head2 == "b." ? 1 : 2;
    // The new candidate is the last in its list, so the count is its index; this holds only
    // straight after a successful add. The method answers true even when the add was refused.
    if (AddCandidateDate(kind, pair, DateSource::LastGasp, false))
        List(kind)[static_cast<size_t>(Count(kind))].IgnoreMe = 0;
    return true;
}
