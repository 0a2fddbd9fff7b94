// Wording that makes a 670 date worthless: approximations, other people's dates,
// baptisms and burials, other calendars, doubtful identifications.
#include <string>

#include "fields/dates670/field670_parser.h"
#include "fields/dates670/forbidden_terms.h"
#include "fields/dates670/parser_text.h"

using namespace Parser670Text;

namespace {

// The two marks share the result column with the codes the scan returns, and being negative they
// can't be taken for one. A mark doesn't end the scan, so a later row can still overrule it: a
// text with BAPTIZED and CENTURY sets the birth mark at step 14 and then returns 1 at step 24.
constexpr int kBirthMark = -2;
constexpr int kDeathMark = -3;

// The single terms, tried in this order; the first that applies ends the scan with
// its result, except the birth and death marks, which are remembered.
const ForbiddenTermRule kRules[] = {
    {1, TermMatch::Text, {"?"}, 1, nullptr},
    {2, TermMatch::Special, {" ABOUT"}, 1, nullptr},
    {3, TermMatch::Form, {" ABT ", " ACTIVE"}, 1, nullptr},
    {4, TermMatch::BeforeDate, {" after "}, 1, nullptr},
    {5, TermMatch::Text, {" ALSO "}, 1, nullptr},
    {6, TermMatch::Form, {"APPROX"}, 1, nullptr},
    {7, TermMatch::Text, {"APROX", " AROUND"}, 1, nullptr},
    {8, TermMatch::Form, {" ARRESTED"}, 1, nullptr},
    {9, TermMatch::BeforeDate, {" aunt "}, 1, nullptr},
    {10, TermMatch::Special, {" author"}, 1, nullptr},
    {11, TermMatch::BeforeDate, {"-author"}, 1, nullptr},
    {12, TermMatch::NextToNumeral, {"B.C."}, 4, nullptr},
    {13, TermMatch::Special, {"B.E."}, 1, nullptr},
    {14, TermMatch::Special, {" BAP ", " BAPT"}, kBirthMark, nullptr},
    {15, TermMatch::Text, {"BCE"}, 4, nullptr},
    {16, TermMatch::Form, {"BEFORE"}, 1, nullptr},
    {17, TermMatch::Text, {" BETWEEN"}, 4, nullptr},
    {18, TermMatch::BeforeDate, {"brother"}, 1, ", Brother"},
    {19, TermMatch::Special, {" BUR ", "BURIAL", "BURIED"}, kDeathMark, nullptr},
    {20, TermMatch::Special, {" c."}, 1, nullptr},
    {21, TermMatch::Special, {" ca."}, 1, nullptr},
    {22, TermMatch::Special, {"CANNOT", "CAN NOT"}, 1, nullptr},
    {23, TermMatch::AnyCase, {"cent."}, 1, nullptr},
    {24, TermMatch::Form, {"CENTURY"}, 1, nullptr},
    {25, TermMatch::Special, {"christen"}, kBirthMark, nullptr},
    {26, TermMatch::Text, {" CIRCA", " CONFUSED", " DATED"}, 1, nullptr},
    {27, TermMatch::BeforeDate, {"daughter"}, 1, nullptr},
    {28, TermMatch::Text, {" DECADE", " DEPORTED", " DISTINGUISH"}, 1, nullptr},
    {29, TermMatch::BeforeDate, {" durant", " during", " editor", "-editor"}, 1, nullptr},
    {30, TermMatch::AnyCase, {" emigr"}, 1, nullptr},
    {31, TermMatch::Text, {" en.", " ERRO", " EST "}, 1, nullptr},
    {32, TermMatch::BeforeDate, {"father"}, 1, ", Father"},
    {33, TermMatch::Special, {" FL "}, 1, nullptr},
    {34, TermMatch::Special, {"FLOURISH", " FOUND", " FROM ", "funeral"}, 1, nullptr},
    {35, TermMatch::BeforeDate, {" grandfather ", " grandmother "}, 1, nullptr},
    {36, TermMatch::Form, {" GREGORIAN"}, 4, nullptr},
    {37, TermMatch::Special, {" H."}, 4, nullptr},
    {38, TermMatch::BeforeDate, {"husband"}, 1, nullptr},
    {39, TermMatch::Special, {" INTERN"}, 1, nullptr},
    {40, TermMatch::Form, {" IS NOT"}, 1, nullptr},
    {41, TermMatch::Special, {" JULIAN"}, 1, nullptr},
    {42, TermMatch::Form, {" LAST DATED WORK", " LAST WORK"}, 1, nullptr},
    {43, TermMatch::Form, {" LUNAR CAL"}, 4, nullptr},
    {44, TermMatch::Text, {" m."}, 1, nullptr},
    {45, TermMatch::BeforeDate, {"married"}, 1, nullptr},
    {46, TermMatch::FormAnyCase, {"maybe"}, 1, nullptr},
    {47, TermMatch::Form, {" MEMORIAL"}, kDeathMark, nullptr},
    {48, TermMatch::AnyCase, {" migr."}, 1, nullptr},
    {49, TermMatch::Form, {"MIGRATE"}, 1, nullptr},
    {50, TermMatch::BeforeDate, {"mother"}, 1, ", Mother"},
    {51, TermMatch::AnyCase, {" moved"}, 1, nullptr},
    {52, TermMatch::Form, {" NOT FOUND", "NOT SAME AS", "NOT THE"}, 1, nullptr},
    {53, TermMatch::AnyCase, {"o.s.", "o. s."}, 4, nullptr},
    {54, TermMatch::Special, {" OBIT ", "obituary"}, kDeathMark, nullptr},
    {55, TermMatch::AnyCase, {"old style"}, 4, nullptr},
    {56, TermMatch::Special, {" OR "}, 1, nullptr},
    {57, TermMatch::Form, {" PRIOR"}, 4, nullptr},
    {58, TermMatch::Form, {"PROBABLE"}, 1, nullptr},
    {59, TermMatch::BeforeDate, {" probably"}, 1, nullptr},
    {60, TermMatch::Form, {"PROBATE"}, 1, nullptr},
    {61, TermMatch::BeforeDate, {" publish", " reign"}, 1, nullptr},
    {62, TermMatch::Form, {"SAME PERSON", " SERVED "}, 1, nullptr},
    {63, TermMatch::AnyCase, {"[ sic", "( sic"}, 1, nullptr},
    {64, TermMatch::Form, {" SINCE "}, 1, nullptr},
    {65, TermMatch::BeforeDate, {"sister"}, 1, ", Sister"},
    {66, TermMatch::BeforeDate, {" son "}, 1, nullptr},
    {67, TermMatch::Form, {" STILL"}, 1, nullptr},
    {68, TermMatch::BeforeDate, {" title", " uncle ", " grandson ", " granddaughter "}, 1, nullptr},
    {69, TermMatch::Form, {" UNDER "}, 1, nullptr},
    {70, TermMatch::AnyCase, {"unknown"}, 1, nullptr},
    {71, TermMatch::BeforeDate, {" who", " wife", " spouse"}, 1, nullptr},
    {72, TermMatch::Special, {" will "}, 1, nullptr},
    {73, TermMatch::Form, {" WROTE"}, 1, nullptr},
};

}  // namespace

// Begin and End give the table as a half-open range in scan order. The rows have static storage,
// so the pointers stay valid as long as the program runs.
const ForbiddenTermRule* ForbiddenTermRulesBegin() { return std::begin(kRules); }
const ForbiddenTermRule* ForbiddenTermRulesEnd() { return std::end(kRules); }

// Looks up the years of the dates already stored for this segment, so the candidate lists and the
// current sequence and segment numbers must be set first; with no stored date the answer is false.
// The year has to start at or after the end of the term: in "His father b. 1850" the term "father"
// fills positions 5 to 10 and the year starts at 15, which gives true.
bool Field670Parser::TermPrecedesCandidateDate(const std::string& text, const std::string& term) {
    const long at = InStrNoCase(text, term);
    if (!at) return false;
    for (int kind = 1; kind <= 2; ++kind) {
        for (int i : CandidatesOfSegment(kind, Current670SequenceNumber, CurrentSegmentNumber)) {
            const DateCandidate& c = List(kind)[static_cast<size_t>(i)];
            if (c.Year.empty()) continue;
            std::string year = c.Year;
            // A date written as 5/6/42 may be stored as 1942, which the text doesn't hold, so its
            // last two digits are searched instead. This is done for years beginning with 19;
            // another year missing from the text counts as not found.
            if (!InStr(text, year) && StartsWith(year, "19")) year = Right(year, 2);
            // Only the first occurrence of the year counts.
            const long yearAt = InStr(text, year);
            if (yearAt && yearAt >= at + Len(term)) return true;
        }
    }
    return false;
}

// Each occurrence is tried until one has a digit as its nearest character on either side once both
// sides are normalized. "44 B.C." is a hit, while "Vancouver, B.C." with no numeral beside it is
// passed over without hiding a later occurrence.
bool Field670Parser::ParseAuthority670_PersonalDates_TermNextToNumeral(Utf8MarcRecordClass& record,
                                                                       const std::string& term,
                                                                       const std::string& text, bool exactCase) {
    if (term.size() <= 1) return false;
    for (long at = exactCase ? InStr(text, term) : InStrNoCase(text, term); at;
         at = exactCase ? InStr(text, term, at + 1) : InStrNoCase(text, term, at + 1)) {
        const std::string before = Norm(record, Left(text, at - 1));
        const std::string after = Norm(record, Mid(text, at + Len(term)));
        if ((!before.empty() && IsDigit(before.back())) || (!after.empty() && IsDigit(after[0]))) return true;
    }
    return false;
}

// Tells whether a bracket completes a full date, in which case its digits don't void the segment.
// Two shapes pass: a bare year in the bracket after a month and day, as in May 5 [1920], or a
// bracket that itself starts with a month name and ends with a year, as in [May 5, 1920].
bool Field670Parser::ParseAuthority670_PersonalDates_DayMonthBeforeYear(Utf8MarcRecordClass& record,
                                                                        const std::string& bracket,
                                                                        const std::string& before) {
    std::string b = Norm(record, bracket);
    std::string probe = b;
    std::string month;
    if (IsFourDigitYear(record, probe)) {
        std::string words = Norm(record, before);
        // Words are taken from the end, so the day must stand right before the bracket and the
        // month right before the day.
        const std::string day = TakeLastWord(words);
        const std::string monthWord = TakeLastWord(words);
        const long d = LeadingDigitsValueBlanksIgnored(day);
        if (d >= 1 && d <= 31 && HoldsDigit(day) && WordIsMonth(monthWord, month)) return true;
    }
    std::string words = b;
    std::string year = TakeLastWord(words);
    if (!IsFourDigitYear(record, year) || words.empty()) return false;
    const std::string first = TakeFirstWord(words);
    if (!WordIsMonth(first, month)) return false;
    const long rest = LeadingDigitsValueBlanksIgnored(words);
    // The lower bound is 0 and not 1, so the words left between month and year need not yield a
    // day number; a value above 31 refuses the bracket.
    return rest >= 0 && rest <= 31;
}

// Returns 0 when nothing disqualifies the segment, 1 to void it, 4 to void the whole 670, 2 for a
// birth mark alone and 3 for a death mark alone. The candidates of the segment must already be
// stored, because several rules compare positions with their years. The caller's text is changed
// on the way: outer brackets are blanked here, and it is handed to the Minguo conversion near the
// end.
int Field670Parser::ParseAuthority670_PersonalDates_ForbiddenTerms(Utf8MarcRecordClass& record, std::string& text,
                                                                   bool skipHijriTest) {
    // 1. Outer brackets around the whole segment are blanked.
    if (Holds(text, "[")) {
        const long open = InStr(text, "[");
        const long close = InStrRev(text, "]");
        // Both slices include the bracket itself, so the test relies on Norm leaving nothing of a
        // bracket.
        if (close > open && Norm(record, Left(text, open)).empty() && Norm(record, Mid(text, close)).empty()) {
            // One blank replaces one bracket, which keeps every position in the text. Left in
            // place, the brackets of "[b. 1850]" would reach the bracket loop at the end, where a
            // number that isn't part of a month-day-year date returns 1.
            text = SafeStuff(text, close, 1, " ");
            text = SafeStuff(text, open, 1, " ");
        }
    }
    if (TrimBlanks(text).empty()) return 1;
    // The added blanks let terms written with blanks, such as " ABT ", match as whole words at the
    // very start and end of the segment too.
    const std::string form = " " + Norm(record, text) + " ";
    bool birthMark = false, deathMark = false;
    // Used for terms that can also be part of a person's name: JULIAN and WILL don't count when
    // one of the name forms holds them.
    auto nameHolds = [&](const char* word) {
        for (const NameForm& n : NameForms())
            if (Holds(n.NormalizedName, word)) return true;
        return false;
    };

    for (const ForbiddenTermRule& rule : kRules) {
        bool hit = false;
        if (rule.match != TermMatch::Special) {
            for (const char* term : rule.terms) {
                // A row with fewer than four terms leaves null pointers in the remaining slots.
                if (!term) continue;
                switch (rule.match) {
                    case TermMatch::Form: hit = Holds(form, term); break;
                    case TermMatch::FormAnyCase: hit = HoldsNoCase(form, term); break;
                    case TermMatch::Text: hit = Holds(text, term); break;
                    case TermMatch::AnyCase: hit = HoldsNoCase(text, term); break;
                    case TermMatch::BeforeDate: hit = TermPrecedesCandidateDate(text, term); break;
                    case TermMatch::NextToNumeral:
                        hit = ParseAuthority670_PersonalDates_TermNextToNumeral(record, term, text, true);
                        break;
                    default: break;
                }
                if (hit) break;
            }
            // The exception text is looked for anywhere in the segment, in exact case, and lifts a
            // hit already found: ", Sister" anywhere cancels step 65.
            if (hit && rule.unlessText && Holds(text, rule.unlessText)) hit = false;
        } else {
            // Special rows are chosen by step number and their term list isn't read here, so the
            // number in the table and the case label must change together. A Special row without a
            // case never hits.
            switch (rule.step) {
                case 2:
                    hit = Holds(form, " ABOUT") && !HoldsNoCase(text, "ABOUT THE") && !HoldsNoCase(text, "about age");
                    break;
                case 10: {
                    const long at = InStrNoCase(text, " author");
                    if (at > 1) {
                        // " author" is seven characters long, so this is the second position after
                        // the word. "author, b. 1850" and "authors 1850" pass the edge test
                        // because a blank stands there; "author b. 1850" doesn't.
                        const long two = at + 7 + 1;
                        const bool edge = two > Len(text) || CharIn(text, two, ",: \"");
                        hit = edge && TermPrecedesCandidateDate(text, " author") &&
                              !HoldsNoCase(text, "about the author");
                    }
                    break;
                }
                case 13: {
                    const long at = InStr(text, "B.E.");
                    // Leaves out the B.E. inside O.B.E., where "O." fills the two positions before
                    // it. The test on `at` keeps the slice from starting before the text.
                    hit = at && !(at >= 3 && Mid(text, at - 2, 2) == "O.");
                    break;
                }
                case 14: {
                    if (Holds(form, " BAP ")) birthMark = true;
                    const long at = InStr(form, " BAPT");
                    // The second search starts at the match, so an equal position means that the
                    // very same word begins with BAPTISTE, a name and not a baptism.
                    if (at && InStrNoCase(form, " baptiste", at) != at) birthMark = true;
                    // The mark is already set, so the rule loop moves on without the common
                    // handling of `hit` below.
                    continue;
                }
                case 19: {
                    const long at = InStr(form, " BUR");
                    if (at) {
                        const std::string from = Mid(form, at);
                        if (Holds(from, " BUR ") || Holds(from, "BURIAL") || Holds(from, "BURIED")) deathMark = true;
                    }
                    continue;
                }
                case 20: {
                    long at = InStr(text, " c.");
                    long end = at ? at + 3 : 0;
                    if (!at) {
                        at = InStr(text, "\"c.");
                        end = at ? at + 3 : 0;
                    }
                    if (at) {
                        const std::string rest = TrimBlanks(Mid(text, end));
                        // A number has to follow: "c. 1850" is a hit, "c. of" isn't. The form
                        // after a quotation mark is tried when the one after a blank is absent.
                        hit = !rest.empty() && IsDigit(rest[0]);
                    }
                    break;
                }
                case 21: hit = Holds(text, " ca.") || Holds(text, "\"ca."); break;
                case 22:
                    hit = (Holds(form, "CANNOT") && HoldsNoCase(text, "identify")) ||
                          (Holds(text, "CAN NOT") && HoldsNoCase(text, "identify"));
                    break;
                case 25:
                    for (long at = InStrNoCase(text, "christen"); at && !birthMark;
                         at = InStrNoCase(text, "christen", at + 1)) {
                        const std::string next = Mid(text, at + 8);
                        // The endings keep surnames out: "christened" and "christening" set the
                        // mark, "Christensen" doesn't.
                        if (StartsWith(next, "ed") || StartsWith(next, ".") || StartsWith(next, "ing")) birthMark = true;
                    }
                    continue;
                case 33: {
                    const long at = InStrNoCase(text, " fl");
                    hit = Holds(form, " FL ") && at && Mid(text, at + 3, 1) == ".";
                    break;
                }
                case 34:
                    hit = Holds(form, "FLOURISH") || Holds(form, " FOUND") || Holds(form, " FROM ") ||
                          HoldsNoCase(form, "funeral");
                    break;
                case 37: {
                    if (skipHijriTest) break;
                    for (long at = InStr(text, " H."); at && !hit; at = InStr(text, " H.", at + 1))
                        hit = at > 1 && IsDigit(text[static_cast<size_t>(at - 2)]);
                    break;
                }
                case 39: {
                    const long at = InStr(form, " INTERN");
                    // The first INTERN counts unless it begins one of the three spellings of
                    // INTERNATIONAL at that same position.
                    hit = at && InStr(form, " INTERNATIONAL", at) != at && InStr(form, " INTERNATL", at) != at &&
                          InStr(form, " INTERNATNL", at) != at;
                    break;
                }
                case 41: hit = Holds(form, " JULIAN") && !nameHolds("JULIAN"); break;
                case 54:
                    if (Holds(form, " OBIT ") || HoldsNoCase(text, "obituary")) deathMark = true;
                    continue;
                case 56: {
                    for (long at = InStr(form, " OR "); at && !hit; at = InStr(form, " OR ", at + 1)) {
                        const std::string before = LastWord(TrimBlanks(Left(form, at - 1)));
                        const std::string after = FirstWord(TrimBlanks(Mid(form, at + 4)));
                        auto qualifies = [&](const std::string& w) {
                            std::string m;
                            return !w.empty() && (IsDigit(w.back()) || IsDigit(w[0]) || WordIsMonth(w, m));
                        };
                        // One neighbour that starts or ends with a digit, or is a month name, is
                        // enough: "1850 OR 1851" and "MAY OR JUNE" hit, "WRITER OR EDITOR"
                        // doesn't.
                        hit = qualifies(before) || qualifies(after);
                    }
                    break;
                }
                case 72: hit = HoldsNoCase(form, " will ") && !nameHolds("WILL"); break;
                default: break;
            }
        }
        if (!hit) continue;
        if (rule.result == kBirthMark) {
            birthMark = true;
            continue;
        }
        if (rule.result == kDeathMark) {
            deathMark = true;
            continue;
        }
        return rule.result;
    }

    // Reached when no row ended the scan. With both marks the segment's dates can't be assigned to
    // one kind of event, so it is void as a whole.
    if (birthMark && deathMark) return 1;
    if (birthMark) return 2;
    if (deathMark) return 3;

    // 5. "But" after the newest date of the segment.
    for (int kind = 1; kind <= 2; ++kind) {
        if (Count(kind) < 1) continue;
        // The lists count from 1, so the entry at Count is the newest one. It is looked at when it
        // belongs to this very segment.
        const DateCandidate& c = List(kind)[static_cast<size_t>(Count(kind))];
        if (c.Field670SequenceNumber != Current670SequenceNumber || c.Field670SegmentNumber != CurrentSegmentNumber)
            continue;
        const long at = c.Year.empty() ? 0 : InStr(text, c.Year);
        if (at && StartsWith(Norm(record, Mid(text, at + Len(c.Year))), "BUT ")) return 1;
    }

    ConvertMinguoYears(record, text);
    if (HoldsNoCase(text, " i.e.") || HoldsNoCase(text, " i. e.")) return 1;

    for (long open = InStr(text, "["); open; open = InStr(text, "[", open + 1)) {
        const long close = InStr(text, "]", open + 1);
        // A bracket that is never closed is read to the end of the text.
        const std::string inside = Norm(record, close ? Mid(text, open + 1, close - open - 1) : Mid(text, open + 1));
        if (HoldsNoCase(" " + inside + " ", " OR ")) return 1;
        // Set as soon as a bracket without OR is met, and it stays set whichever way the loop then
        // returns.
        readEveryCandidate_ = true;
        for (int kind = 1; kind <= 2; ++kind)
            for (int i = 1; i <= Count(kind); ++i)
                if (List(kind)[static_cast<size_t>(i)].Source == DateSource::JapaneseEra) return 0;
        // In "Smith [1850]" no month and day stand before the year, so 1 is returned; "May 5
        // [1920]" lets the loop go on to the next bracket.
        if (HoldsDigit(inside) && !ParseAuthority670_PersonalDates_DayMonthBeforeYear(record, inside, Left(text, open - 1)))
            return 1;
    }
    return 0;
}
