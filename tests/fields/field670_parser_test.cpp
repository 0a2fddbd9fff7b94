// The 670 date parser: its store, vocabularies, readers and the personal-date run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/dates670/field670_parser.h"
#include "fields/dates670/era_years.h"
#include "fields/dates670/forbidden_terms.h"
#include "fields/dates670/month_names.h"
#include "record/marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

using marc_test::BuildRecord;

// The first six characters are the date the record was made, as yymmdd. They have to form a real
// date, since a run on a record with a bad one stops with reason 11, as RecordDates shows.
const char kAuth008[] = "050320n| azannaabn          |a aaa      ";

// An authority record from tag / "indicators$a..." pairs.
void Authority(Utf8MarcRecordClass& record, const std::vector<std::pair<std::string, std::string>>& fields) {
    // The 001 and 008 go in first and the caller's fields follow in the order given, so a test
    // lists just the fields it is about.
    std::vector<std::pair<std::string, std::string>> all = {{"001", "n  00000001"}, {"008", kAuth008}};
    for (const auto& [tag, text] : fields) {
        // The first two characters are the indicators, and blank ones must be written as two
        // spaces. A text shorter than two characters makes substr(2) throw std::out_of_range.
        const std::string indicators = text.substr(0, 2);
        all.emplace_back(tag, marc_test::Dollars(indicators, text.substr(2)));
    }
    record.SetMarcRecordIn(BuildRecord(all));
}

// GoogleTest builds a new fixture for each TEST_F, so tests don't share candidates. Within one
// test the parser does keep its state, which is why the table loops below call ResetResults
// between rows.
class ParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed current year keeps the expansion of two-digit years and the age of a person
        // independent of the day on which the tests run.
        parser.SetCurrentYear("2024");
        parser.ResetResults();
    }
    // Runs mode 1 with hyphens as asked.
    bool Run(Utf8MarcRecordClass& record, bool hyphens = false) {
        // Mode 1 is the personal-date run. OtherRecordsGiveNothing shows that mode 3 returns false
        // for a heading that this mode accepts.
        int mode = 1;
        return parser.ParseAuthority670(record, mode, hyphens, "");
    }
    Field670Parser parser;
};

// --- Vocabularies ---------------------------------------------------------------------

TEST(Field670Vocabulary, MonthFormsAreCountedAndWellFormed) {
    // 449 forms less "CENT " (a century, not September) and the misspelt "NOVEMEBR".
    EXPECT_EQ(MonthFormsEnd() - MonthFormsBegin(), 447);
    // The kind of a month form matters beyond its name: AddCandidateDate converts or sets aside
    // the year according to it. Kind 1 is Thai, 2 is a Roman numeral and 3 is Indian.
    int thai = 0, roman = 0, indian = 0;
    for (const MonthForm* f = MonthFormsBegin(); f != MonthFormsEnd(); ++f) {
        const std::string text = f->text;
        EXPECT_GE(text.size(), 2u) << text;
        EXPECT_LE(text.size(), 16u) << text;
        // With "CENT " in the list, a century such as "19TH CENT" could be read as a month; the
        // reader's own table checks that "CENT 1950" is refused.
        EXPECT_NE(text, "CENT ");
        // The comparison is a bool that adds 0 or 1, so each counter ends as the number of forms
        // of its kind.
        thai += f->kind == 1;
        roman += f->kind == 2;
        indian += f->kind == 3;
    }
    EXPECT_EQ(thai, 18);
    EXPECT_EQ(roman, 12);
    EXPECT_EQ(indian, 30);
}

TEST(Field670Vocabulary, ForbiddenTermStepsAreAllThereInOrder) {
    const long count = ForbiddenTermRulesEnd() - ForbiddenTermRulesBegin();
    ASSERT_EQ(count, 73);
    // Counting up from 0 and comparing with each rule requires the steps to run 1, 2, 3 up to 73.
    // A rule that is inserted, removed or moved without renumbering fails here, so the count above
    // and the steps must be changed together.
    int step = 0;
    for (const ForbiddenTermRule* r = ForbiddenTermRulesBegin(); r != ForbiddenTermRulesEnd(); ++r)
        EXPECT_EQ(r->step, ++step);
}

// --- Month names ------------------------------------------------------------------------

TEST_F(ParserTest, MonthNameReader) {
    // The reader takes the month name off the front of the text, leaves what follows it and gives
    // the month as two digits. When no month is recognized, the text stays as it was and the month
    // is empty.
    struct Row {
        const char* text;
        bool ok;
        const char* month;
        const char* rest;
        // Filled for just some of the accepted rows: "KOLOVOZA 5 1950" returns "5 1950" here as
        // well as in the text, while "MAY 5 1950" leaves this empty.
        const char* numericRest;
        int kind;
    };
    // A long name may run straight into other letters, so "JANUARYX" is January with "X" left
    // over, but "MAYA" and "JUNEAU" must not pass as May and June. After a Thai month the era
    // mark, "PHO SO" or "B E", is removed along with the name, so that the year comes first in the
    // rest.
    const Row rows[] = {
        {"MAY 5 1950", true, "05", "5 1950", "", 0},
        {"JANUARY 12, 1950", true, "01", "12, 1950", "12, 1950", 0},
        {"JANUARY  12", true, "01", "12", "", 0},
        {"JUNEAU 1950", false, "", "JUNEAU 1950", "", 0},
        {"JANUARYX", true, "01", "X", "", 0},
        {"MOKKARAKHOM PHO SO 2490", true, "01", "2490", "2490", 1},
        {"MOKKARAKHOM B E 2490", true, "01", "2490", "2490", 1},
        {"PAZDZIERNIKA 12 1950", true, "10", "12 1950", "12 1950", 0},
        {"PAZDZIERNIK 12 1950", true, "10", "12 1950", "12 1950", 0},
        {"LISTOPAD 12 1950", true, "11", "12 1950", "12 1950", 0},
        {"VI 1950", true, "06", "1950", "", 2},
        {"AGRAHAYANA 5", true, "01", "5", "", 3},
        {"TOUKOKUU 12 1950", true, "05", "12 1950", "12 1950", 0},
        {"KOLOVOZA 5 1950", true, "08", "5 1950", "5 1950", 0},
        {"CENT 1950", false, "", "CENT 1950", "", 0},
        {"MAYA 1950", false, "", "MAYA 1950", "", 0},
        {"", false, "", "", "", 0},
    };
    for (const Row& r : rows) {
        // CurrentMonthKind is a member of the parser and outlives the call. Without this reset a
        // refused row could show the kind of the row before it.
        parser.CurrentMonthKind = 0;
        std::string text = r.text, month, numeric;
        EXPECT_EQ(parser.ParseAuthority670_PersonalDates_MonthName(text, month, numeric, true), r.ok) << r.text;
        EXPECT_EQ(month, r.month) << r.text;
        EXPECT_EQ(text, r.rest) << r.text;
        EXPECT_EQ(numeric, r.numericRest) << r.text;
        EXPECT_EQ(parser.CurrentMonthKind, r.kind) << r.text;
    }
}

TEST_F(ParserTest, MonthNameReaderRomanNumeralsAndCroatianNovember) {
    // The last argument says whether Roman numerals count as months. With false, "VI" is refused
    // and the month keeps its "x", so a caller's value survives a failed read.
    std::string text = "VI 1950", month = "x", rest;
    EXPECT_FALSE(parser.ParseAuthority670_PersonalDates_MonthName(text, month, rest, false));
    EXPECT_EQ(month, "x");
    text = "XI 5";
    EXPECT_TRUE(parser.ParseAuthority670_PersonalDates_MonthName(text, month, rest, true));
    EXPECT_EQ(parser.CurrentRomanMonth, "XI");
    // "LISTOPAD" is November in Polish but October in Croatian. The reader decides by the meeting
    // place, so that text has to be set before the call; without it the table above gets 11 for
    // the same word.
    parser.MeetingPlaceText = "ZAGREB CROATIA";
    text = "LISTOPAD 12 1950";
    EXPECT_TRUE(parser.ParseAuthority670_PersonalDates_MonthName(text, month, rest, true));
    EXPECT_EQ(month, "10");
}

// --- Date reading ------------------------------------------------------------------------

TEST_F(ParserTest, ReadDayMonthYear) {
    // The reader looks for the day and month around a year that is already known. The year is
    // given twice, because it must be found in the text as it is written there but stored with
    // four digits.
    struct Row {
        const char* text;
        const char* yearAsWritten;
        const char* year;
        const char* date;
        // 0 means one reading, 1 that the numbers can only be day then month, 2 only month then
        // day, and -1 that both orders are possible.
        int ambiguity;
    };
    // In "15 5 1950" 15 can't be a month, so the code is 1; "5/15/1950" gives 2; "5.6.1950" fits
    // both orders, gives -1 and is stored month first. Equal numbers, as in 5.5, have one reading.
    // In "5/12/50123" the 50 is only part of a longer number, so nothing is read.
    const Row rows[] = {
        {"b. 15 5 1950", "1950", "1950", "19500515", 1},
        {"b. 5/15/1950", "1950", "1950", "19500515", 2},
        {"b. 5.6.1950", "1950", "1950", "19500506", -1},
        {"b. 5.5.1950", "1950", "1950", "19500505", 0},
        {"b. 15 May 1950", "1950", "1950", "19500515", 0},
        {"b. May 15, 1950", "1950", "1950", "19500515", 0},
        {"b. 45 May 1950", "1950", "1950", "1950-05", 0},
        {"b. May 45 1950", "1950", "1950", "1950", 0},
        {"b. 15th of May 1950", "1950", "1950", "19500515", 0},
        {"b. 1950 May 12", "1950", "1950", "19500512", 0},
        {"b. 1950/5/12", "1950", "1950", "19500512", 0},
        {"1950-1990", "1950", "1950", "keep", 0},
        {"b. 5/12/50", "50", "1950", "19500512", -1},
        {"5/12/50123", "50", "1950", "keep", 0},
        {"b. 1950, 5 12", "1950", "1950", "1950", 0},
        {"b. 5-1950", "1950", "1950", "1950", 0},
        {"b. 5 (6) 1950", "1950", "1950", "1950", 0},
    };
    Utf8MarcRecordClass record;
    for (const Row& r : rows) {
        parser.CurrentMonthKind = 0;
        // "keep" shows which rows leave the date alone, as opposed to those that reduce it to the
        // year.
        std::string date = "keep", separator;
        // 9 is not a code of the table, so a call that failed to set the ambiguity would be
        // noticed.
        int ambiguity = 9;
        parser.ReadDayMonthYear(record, r.yearAsWritten, r.year, r.text, date, ambiguity, separator);
        EXPECT_EQ(date, r.date) << r.text;
        EXPECT_EQ(ambiguity, r.ambiguity) << r.text;
    }
}

// Text that isn't exactly two digits comes back unchanged. Otherwise the century depends on the
// dates already stored: "10" becomes 2010 beside a birth in 1950, since 1910 would come before it,
// but 1910 beside a birth in 1900.
TEST_F(ParserTest, ExpandTwoDigitYear) {
    EXPECT_EQ(parser.ExpandTwoDigitYear("52"), "1952");
    EXPECT_EQ(parser.ExpandTwoDigitYear("5A"), "5A");
    EXPECT_EQ(parser.ExpandTwoDigitYear("123"), "123");
    parser.AddCandidateDate(1, "1950", DateSource::Only100d, false);
    EXPECT_EQ(parser.ExpandTwoDigitYear("52"), "1950");
    EXPECT_EQ(parser.ExpandTwoDigitYear("10"), "2010");
    parser.AddCandidateDate(2, "2052", DateSource::Only100d, false);
    EXPECT_EQ(parser.ExpandTwoDigitYear("52"), "1952");
    // Dropping the earlier birth and death leaves the death year added next as the sole influence
    // on the expansion.
    parser.ResetResults();
    parser.AddCandidateDate(2, "1980", DateSource::Only100d, false);
    EXPECT_EQ(parser.ExpandTwoDigitYear("52"), "1952");
    parser.ResetResults();
    parser.AddCandidateDate(1, "1900", DateSource::Only100d, false);
    EXPECT_EQ(parser.ExpandTwoDigitYear("10"), "1910");
}

// Words between a weekday and the date go along with the weekday, so "THERE" disappears too. A
// weekday with nothing after it is returned as it is.
TEST(Field670DateHelpers, WeekdaysDaysAndSeparators) {
    EXPECT_EQ(Field670Parser::StripWeekdayWords("MONDAY THERE 5 MAY 1950"), "5 MAY 1950");
    EXPECT_EQ(Field670Parser::StripWeekdayWords("SUNDAY"), "SUNDAY");
    struct Row {
        const char* in;
        const char* out;
    };
    // Impossible months and day 00 give no date either.
    const Row rows[] = {{"19000229", "1900"}, {"20000229", "20000229"}, {"19500431", "1950"},
                        {"19501331", "1950"}, {"19500500", "1950"},     {"1950", "1950"},
                        {"[19500230,19510101]", "[1950,19510101]"}};
    // The list is corrected in place. An impossible day or month cuts the date back to its year,
    // not to its month: 19500431 becomes 1950, not 195004. Dates in a bracketed list are checked
    // one by one, so a bad one leaves its neighbour whole.
    for (const Row& r : rows) {
        std::string d = r.in;
        Field670Parser::ValidateDaysInList(d);
        EXPECT_EQ(d, r.out) << r.in;
    }
    // This is a plain TEST without the fixture, so it needs a parser of its own, and the current
    // year is not fixed here.
    Field670Parser parser;
    Utf8MarcRecordClass record;
    int direction = 1;
    std::string separator = "x";
    // A parenthesis between two numerals keeps them from belonging to one date. A hyphen joins
    // them and is handed back as the separator. In "51950" nothing stands between them, so the 5
    // is no numeral of its own.
    EXPECT_FALSE(parser.AreTwoNumeralsSeparatedByAppropriatePunctuation(direction, record, "5", "1950", "B. 5 (MAY) 1950",
                                                                       separator));
    EXPECT_TRUE(parser.AreTwoNumeralsSeparatedByAppropriatePunctuation(direction, record, "5", "1950", "B. 5-1950",
                                                                      separator));
    EXPECT_EQ(separator, "-");
    EXPECT_FALSE(parser.AreTwoNumeralsSeparatedByAppropriatePunctuation(direction, record, "5", "1950", "B. 51950",
                                                                       separator));
}

// --- The store ---------------------------------------------------------------------------

TEST_F(ParserTest, DuplicatesWithinASegment) {
    // These two numbers say which citation and which part of it a candidate comes from. Duplicates
    // are judged within one segment, so they have to be set before anything is added.
    parser.Current670SequenceNumber = 1;
    parser.CurrentSegmentNumber = 1;
    // The first argument is 1 for a birth and 2 for a death. The return value tells whether the
    // call added a candidate.
    EXPECT_TRUE(parser.AddCandidateDate(2, "1950", DateSource::AfterAbbreviatedWord, false));
    // a death year of the segment, read again
    EXPECT_FALSE(parser.AddCandidateDate(1, "1950", DateSource::NameThenYear, false));
    EXPECT_TRUE(parser.AddCandidateDate(1, "19000317", DateSource::AbbreviatedWordSkipping, false));
    EXPECT_FALSE(parser.AddCandidateDate(1, "190003", DateSource::AfterAbbreviatedWord, false));  // less precise
    // A repeat adds no entry but can still improve the stored one: the source changes from
    // AbbreviatedWordSkipping to AfterAbbreviatedWord. A weaker source, tried below, leaves it
    // alone.
    EXPECT_FALSE(parser.AddCandidateDate(1, "19000317", DateSource::AfterAbbreviatedWord, false));
    EXPECT_EQ(parser.Birth(1).Source, DateSource::AfterAbbreviatedWord);  // the better source stays
    EXPECT_FALSE(parser.AddCandidateDate(1, "19000317", DateSource::DatabaseOrCipYear, false));
    EXPECT_EQ(parser.Birth(1).Source, DateSource::AfterAbbreviatedWord);
    parser.ResetResults();
    parser.Current670SequenceNumber = 1;
    parser.CurrentSegmentNumber = 1;
    // Here the less exact date comes first. The later full date is accepted, the reverse of the
    // case above, where 190003 was refused after 19000317.
    EXPECT_TRUE(parser.AddCandidateDate(1, "190003", DateSource::AfterAbbreviatedWord, false));
    // more precise than the stored one
    EXPECT_TRUE(parser.AddCandidateDate(1, "19000317", DateSource::AfterAbbreviatedWord, false));
    // "b. 17 Mar. 1900, died 1900": both stated
    EXPECT_TRUE(parser.AddCandidateDate(2, "1900", DateSource::AfterWrittenWord, false));
    EXPECT_FALSE(parser.AddCandidateDate(2, "1900", DateSource::PunctuationExtraction, false));
}

// A death year equal to the birth year, and the "D." of a doctorate, in every case they
// are written: what the run gives for each 670 $b.
TEST_F(ParserTest, SameYearAndDoctorates) {
    struct Row {
        const char* b;
        const char* birth;  // best birth and death dates
        const char* death;
        int reason;  // failure reason; 0 when the run gives dates for 046
    };
    // Only the years are compared, so 3 May 1950 and 1 June 1950 are refused although a month lies
    // between them. The best dates remain readable after such a refusal, which is why the rows
    // with reason 8 still list both.
    const Row rows[] = {
        // the same year for birth and death is refused with the span check's reason
        {"p. 3 (b. 1950, d. 1950)", "1950", "1950", 8},
        {"p. 3 (b. 1950; d. 1950)", "1950", "1950", 8},
        {"p. 3 (b. 1950, died 1950)", "1950", "1950", 8},
        {"p. 3 (b. 3 May 1950, d. 1 June 1950)", "19500503", "19500601", 8},
        {"p. 3 (b. 1950, d. 1951)", "1950", "1951", 0},
        // the "d." of a doctorate is no death, whatever its case and place
        {"p. 3 (received his Ph. d. 1975)", "", "", 0},
        {"p. 3 (received his Ph. D. 1975)", "", "", 0},
        {"p. 3 (received his PH. D. 1975)", "", "", 0},
        {"p. 3 (received his ph. d. 1975)", "", "", 0},
        {"p. 3 (b. 1940; received his Ph. d. 1975)", "1940", "", 0},
        {"p. 3 (b. 1940, received his Ph.d. 1975)", "1940", "", 0},
        {"p. 3 (b. 1940; Ph. d. 1975)", "1940", "", 0},
        {"p. 3 (b. 1940, Ph. d. 1965, d. 2001)", "1940", "2001", 0},
        {"p. 3 (b. 1940; Ph. d. [1965 or 1966])", "1940", "", 0},
        {"p. 3 (b. 1940; d. 1975)", "1940", "1975", 0},
    };
    for (const Row& r : rows) {
        Utf8MarcRecordClass record;
        Authority(record, {{"100", "1 $aVargo, Ilse"}, {"670", std::string("  $aSource:$b") + r.b}});
        parser.ResetResults();
        const bool gave = Run(record);
        EXPECT_EQ(parser.BirthDatesBest(), r.birth) << r.b;
        EXPECT_EQ(parser.DeathDatesBest(), r.death) << r.b;
        EXPECT_EQ(parser.FailureReason(), r.reason) << r.b;
        // A run returns true only when there is no failure reason and at least one date was found.
        // The doctorate rows without a birth have reason 0 and still return false.
        EXPECT_EQ(gave, r.reason == 0 && (*r.birth || *r.death)) << r.b;
    }
}

TEST_F(ParserTest, ListsGrowByTen) {
    // Eleven dates are one more than a block of ten, so the capacity becomes 20. Birth() counts
    // from 1, and the first and last entries are read back to show that growing kept contents and
    // order.
    for (int i = 0; i < 11; ++i) parser.AddCandidateDate(1, std::to_string(1900 + i), DateSource::Only100d, false);
    EXPECT_EQ(parser.BirthDateCount, 11);
    EXPECT_EQ(parser.BirthDateCapacity, 20);
    EXPECT_EQ(parser.Birth(1).Year, "1900");
    EXPECT_EQ(parser.Birth(11).Year, "1910");
}

TEST_F(ParserTest, ThaiAndIndianMonths) {
    struct Row {
        const char* date;
        const char* text;
        int ignore;
    };
    // Thai years are 543 ahead, so 2501 is 1958. Until 1940 the Thai year began in spring, so its
    // first Gregorian months belong to the next year: February 2482 is 1940, June 2482 is 1939.
    // For 2400 the change falls within April, hence 1858 for the 5th and 1857 for the 20th.
    const Row rows[] = {{"25010315", "19580315", 0}, {"248202", "194002", 0},
                        {"248206", "193906", 0},     {"248309", "194009", 0}, {"2430", "2430", 256},
                        {"24000405", "18580405", 0}, {"24000420", "18570420", 0}};
    for (const Row& r : rows) {
        parser.ResetResults();
        // The month reader normally leaves this value behind. It is set by hand here because
        // AddCandidateDate is called directly.
        parser.CurrentMonthKind = 1;
        parser.AddCandidateDate(1, r.date, DateSource::AfterAbbreviatedWord, false);
        EXPECT_EQ(parser.Birth(1).DateText, r.text) << r.date;
        EXPECT_EQ(parser.Birth(1).IgnoreMe, r.ignore) << r.date;
    }
    parser.ResetResults();
    // With an Indian month the year is stored as written, but IgnoreMe marks the entry. The entry
    // stays in the list, so counts and indexes still include it.
    parser.CurrentMonthKind = 3;
    parser.AddCandidateDate(1, "1950", DateSource::AfterAbbreviatedWord, false);
    EXPECT_EQ(parser.Birth(1).IgnoreMe, 256);
}

TEST_F(ParserTest, FailureTextsAndHyphenatedBests) {
    // The text names the heading tag once it is known and says "1XX" until then. A number without
    // a text of its own gets the general wording instead of an empty string.
    EXPECT_EQ(parser.FailureReasonText(6), "1XX contains extraneous subfields ($t, $x, etc.)");
    EXPECT_EQ(parser.FailureReasonText(42), "Unrecognized failure reason");
    parser.HeadingTagText = "110";
    EXPECT_EQ(parser.FailureReasonText(6), "110 contains extraneous subfields ($t, $x, etc.)");
}

// --- Preparation ---------------------------------------------------------------------------

std::string PrepareB(Field670Parser& parser, const std::string& b, std::string* cip = nullptr) {
    Utf8MarcRecordClass record;
    Authority(record, {{"100", "1 $aRoe, Ann"}, {"670", "  $aSource$b" + b}});
    // The preparation takes no tag or subfield code, so the record has to be placed on the 670 and
    // then on its $b before the call.
    record.FldFindFirst("670", "");
    record.SfdFindFirst("b", "");
    // The parser keeps this text between calls. Clearing it makes the value handed back through
    // cip belong to this call alone.
    parser.Current670CipText.clear();
    const std::string out = parser.ParseAuthority670_PersonalDates_Prepare670b(record);
    if (cip) *cip = parser.Current670CipText;
    return out;
}

// Only text in parentheses is kept, and only when it holds a number: "(Ann Roe)" gives nothing. A
// semicolon starts a new line, so a birth and a death become separate segments. What stands before
// the group goes to Current670RawLines. A group left open runs to the end, and the digit in
// "AACR2" is blanked out because it belongs to no date.
TEST_F(ParserTest, PreparationOf670b) {
    EXPECT_EQ(PrepareB(parser, "t.p. (Ann Roe, b. 1950)"), "  Ann Roe, b. 1950) ");
    EXPECT_EQ(parser.Current670RawLines, "t.p. (");
    EXPECT_EQ(PrepareB(parser, "p. 3 (b. 1 Jan. 1950; d. 2000)"), "  b. 1 Jan. 1950 \r\n  d. 2000) ");
    EXPECT_EQ(PrepareB(parser, "t.p. (Ann Roe)"), "");
    EXPECT_EQ(PrepareB(parser, "(b. 1950"), "  b. 1950 ");
    EXPECT_EQ(PrepareB(parser, "b. 1950) (d. 2000)"), "");
    EXPECT_EQ(PrepareB(parser, "(a.e.) (b. 1950)"), "");
    EXPECT_EQ(PrepareB(parser, "no parentheses 1950"), "");
    std::string cip;
    EXPECT_EQ(PrepareB(parser, "CIP data sheet (b. 3/4/50)", &cip), "  b. 3/4/50) ");
    EXPECT_EQ(cip, "  b. 3/4/50) ");
    PrepareB(parser, "t.p. (Ann Roe) CIP galley (b. 1950)", &cip);
    EXPECT_EQ(cip, " \r\n");
    EXPECT_EQ(PrepareB(parser, "t.p. (AACR2 form, b. 1950)"), "    form, b. 1950) ");
}

// A closing parenthesis after a closed group reads the rest of the $b once more as a
// group of its own; a run of them would make the working text grow with the square of
// the $b, so only the first two do.
TEST_F(ParserTest, StrayClosingParenthesesReadTheRestAtMostTwice) {
    EXPECT_EQ(PrepareB(parser, "(b. 1950))"), "  b. 1950) \r\n)) ");
    EXPECT_EQ(PrepareB(parser, "(b. 1950)))"), "  b. 1950) \r\n))) \r\n)) ");
    // The expected number of lines is one for the group and one for each stray parenthesis up to
    // two, so 3 and 40 strays both give 3. A limit that stopped working would show at 40.
    const struct {
        int stray;
        size_t lines;
    } rows[] = {{1, 2}, {2, 3}, {3, 3}, {40, 3}};
    for (const auto& row : rows) {
        const std::string out = PrepareB(parser, "(b. 1950)" + std::string(static_cast<size_t>(row.stray), ')'));
        // The count starts at 1 because \r\n stands between lines and does not end the last one.
        // The search goes on two characters further, past the pair just found.
        size_t lines = 1;
        for (size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at + 2)) ++lines;
        EXPECT_EQ(lines, row.lines) << row.stray << " stray";
    }
}

TEST_F(ParserTest, CjkDatesAndBracketedCorrections) {
    Utf8MarcRecordClass record;
    // The bytes are the UTF-8 forms of the signs for year, month and day. The literals are split
    // because a hex escape takes in each hex digit that follows, so "\xB4" and "3" written
    // together would be read as one number too large for a char.
    std::string t = "b. 2005\xE5\xB9\xB4" "3\xE6\x9C\x88" "12\xE6\x97\xA5";
    parser.ConvertCjkDates(record, t);
    EXPECT_EQ(t, "b. 2005 Mar. 12 ");
    t = "b. 2005\xE5\xB9\xB4" "02\xE6\x9C\x88";
    parser.ConvertCjkDates(record, t);
    EXPECT_EQ(t, "b. 2005 Feb. ");
    // 13 is not a month, so only the year sign is replaced; the number and its month sign stay in
    // the text.
    t = "b. 2005\xE5\xB9\xB4" "13\xE6\x9C\x88";
    parser.ConvertCjkDates(record, t);
    EXPECT_EQ(t, "b. 2005 13\xE6\x9C\x88");
    // Only a bracket that starts with "i.e." after the given year counts as a correction of it.
    // "[sic]" and plain text after the year don't.
    EXPECT_TRUE(parser.ParseAuthority670_PersonalDates_StripIeBrackets(record, "1950", "b. 1950 [i.e. 1951]"));
    EXPECT_FALSE(parser.ParseAuthority670_PersonalDates_StripIeBrackets(record, "1950", "b. 1950 [sic]"));
    EXPECT_FALSE(parser.ParseAuthority670_PersonalDates_StripIeBrackets(record, "1950", "b. 1950, Paris"));
}

// --- Citation classes ------------------------------------------------------------------------

TEST(Field670Citations, DatabaseSources) {
    struct Row {
        const char* a;
        bool database;
    };
    // A short source name must end where the word ends: "DEVI" counts alone or before a date,
    // "DEVIX" does not. In the same way "BL DATABASE" counts and "BL DAX" does not, so matching a
    // bare beginning would be too loose.
    const Row rows[] = {{"DEVI MAY 5 2005", true}, {"DEVI", true},        {"DEVIX", false},
                        {"BL DATABASE 2009", true}, {"BL DAX", false},     {"INTERNET LC DATABASE", true},
                        {"NUC PRE 56", true},       {"NUC5 1970", true},   {"FI", true},
                        {"C7", false},              {"JA", false},         {"WORLDCAT", false}};
    for (const Row& r : rows)
        EXPECT_EQ(Field670Parser::ParseAuthority670_PersonalDates_SourceCategory(r.a), r.database) << r.a;
    EXPECT_TRUE(Field670Parser::ParseAuthority670_PersonalDates_CitesHeading("(see heading: Roe, Ann, 1950-2010)"));
    EXPECT_FALSE(Field670Parser::ParseAuthority670_PersonalDates_CitesHeading("b. 1950"));
}

TEST_F(ParserTest, DatabaseLines) {
    Utf8MarcRecordClass record;
    struct Row {
        const char* line;
        const char* stored;
    };
    // 3 14 can only be 14 March, so the full date is stored. 3 12 fits both orders and 13 14 fits
    // neither, so both keep just the year. In a range the first year is the birth.
    const Row rows[] = {{"12 March 1950", "19500312"}, {"3 14 1950", "19500314"}, {"3 12 1950", "1950"},
                        {"13 14 1950", "1950"},        {"1950-2010", "1950"}};
    for (const Row& r : rows) {
        parser.ResetResults();
        parser.Current670SequenceNumber = 1;
        parser.CurrentSegmentNumber = 1;
        EXPECT_TRUE(parser.ParseAuthority670_PersonalDates_DatabaseYearAlone(record, r.line)) << r.line;
        // Birth(1) is read next, so the row has to stop here if nothing was stored. At least one
        // is asked for, since a line may give more than one date.
        ASSERT_GE(parser.BirthDateCount, 1) << r.line;
        EXPECT_EQ(parser.Birth(1).DateText, r.stored) << r.line;
    }
    parser.ResetResults();
    EXPECT_FALSE(parser.ParseAuthority670_PersonalDates_TitleYear(record, "1990-2000"));
    EXPECT_TRUE(parser.ParseAuthority670_PersonalDates_TitleYear(record, "1950-"));
    EXPECT_FALSE(parser.ParseAuthority670_PersonalDates_TitleYear(record, "title: 1950-2010"));
}

// --- Disqualifying terms ---------------------------------------------------------------------

TEST_F(ParserTest, ForbiddenTerms) {
    Utf8MarcRecordClass record;
    struct Row {
        const char* segment;
        // 0 lets the segment through. The other values tell kinds of obstacle apart: a baptism
        // with a full date gives 2, a burial alone 3, and a year of another era, such as B.C. or
        // Hijri, 4.
        int verdict;
    };
    // Terms are matched as words, so " O.B.E." is not the era "B.E." and "Baptiste" is not
    // "bapt.". The leading space counts: "ca. 1950" without it passes. "or" disqualifies between
    // years or months but not between places. An empty segment is refused with 1.
    const Row rows[] = {
        {" b. ca. 1950", 1},         {" b. c. 1950", 1},      {" see letter c. above", 0},
        {"ca. 1950", 0},             {" 500 B.C.", 4},        {" O.B.E.", 0},
        {" B.E. 2493", 1},           {" bapt. 3 May 1950", 2}, {" bapt. 1950, buried 2001", 1},
        {" buried 2001", 3},         {" Jean Baptiste, b. 1950", 0}, {" b. 1950 or 1951", 1},
        {" b. in Paris or London", 0}, {" b. May or June 1950", 1}, {" b. 1370 H.", 4},
        {" b. [12 March 1950]", 1},  {" b. [March 12, 1950]", 0}, {" b. March 12 [1950]", 0},
        {" his funeral", 1},         {"", 1},                 {"[ b. 1950 ]", 0},
    };
    for (const Row& r : rows) {
        std::string s = r.segment;
        EXPECT_EQ(parser.ParseAuthority670_PersonalDates_ForbiddenTerms(record, s), r.verdict) << r.segment;
    }
    // With the third argument set, the Hijri year that gave 4 in the table is let through.
    std::string hijri = " b. 1370 H.";
    EXPECT_EQ(parser.ParseAuthority670_PersonalDates_ForbiddenTerms(record, hijri, true), 0);
}

// A word for a relative disqualifies only when it stands before a date stored for the same
// segment, because then the date may be the relative's. After the date, as in "b. 1950, his father
// a farmer", it does no harm, nor does "Father" after a name, where it is a title.
TEST_F(ParserTest, TermsBeforeADateOfTheSegment) {
    Utf8MarcRecordClass record;
    parser.Current670SequenceNumber = 1;
    parser.CurrentSegmentNumber = 1;
    // The check compares the place of the term with the dates already stored, so the candidate has
    // to be added first, under the same citation and segment numbers.
    parser.AddCandidateDate(1, "1920", DateSource::AfterAbbreviatedWord, false);
    std::string s = " His father, b. 1920";
    EXPECT_EQ(parser.ParseAuthority670_PersonalDates_ForbiddenTerms(record, s), 1);
    s = " Anselm, Father, d. 1920";
    EXPECT_EQ(parser.ParseAuthority670_PersonalDates_ForbiddenTerms(record, s), 0);
    parser.ResetResults();
    parser.Current670SequenceNumber = 1;
    parser.CurrentSegmentNumber = 1;
    parser.AddCandidateDate(1, "1950", DateSource::AfterAbbreviatedWord, false);
    s = " b. 1950, his father a farmer";
    EXPECT_EQ(parser.ParseAuthority670_PersonalDates_ForbiddenTerms(record, s), 0);
}

// --- Best-date choice ------------------------------------------------------------------------

TEST_F(ParserTest, BestDateChoice) {
    Utf8MarcRecordClass record;
    int index = 7;
    // Without candidates the index is left untouched at 7. With candidates that come only from the
    // record's own 046 and 100 it is set to 0, because those alone don't give a best date.
    EXPECT_EQ(parser.ChooseBestDate(1, record, index), "");
    EXPECT_EQ(index, 7);

    parser.AddCandidateDate(1, "1950", DateSource::Only046, false);
    parser.AddCandidateDate(1, "1951", DateSource::Only100d, false);
    EXPECT_EQ(parser.ChooseBestDate(1, record, index), "");
    EXPECT_EQ(index, 0);

    struct Row {
        std::vector<std::pair<const char*, DateSource>> candidates;
        const char* best;
    };
    // Dates that agree are combined at the finest level they share. 1950 and 19500312 give the
    // full date, 12 and 15 March give 1950-03, and March against April gives 1950. A month of 13
    // leaves no usable date.
    const Row rows[] = {
        {{{"1950", DateSource::AfterWrittenWord}, {"19500312", DateSource::AfterAbbreviatedWord}}, "19500312"},
        {{{"19500312", DateSource::AfterAbbreviatedWord}, {"19500315", DateSource::AfterAbbreviatedWord}}, "1950-03"},
        {{{"19500312", DateSource::AfterAbbreviatedWord}, {"19500412", DateSource::AfterAbbreviatedWord}}, "1950"},
        {{{"195003", DateSource::AfterAbbreviatedWord}}, "1950-03"},
        {{{"1950", DateSource::AfterWrittenWord},
          {"1951", DateSource::AbbreviatedWordSkipping},
          {"1949", DateSource::WrittenWordSkipping}},
         "1949"},
        {{{"1950-13", DateSource::AfterWrittenWord}}, ""},
    };
    for (const Row& r : rows) {
        parser.ResetResults();
        int seq = 0;
        for (const auto& [date, source] : r.candidates) {
            // Each candidate gets a citation number of its own, so that they count as separate
            // statements and not as repeats within one 670.
            parser.Current670SequenceNumber = ++seq;
            parser.AddCandidateDate(1, date, source, false);
        }
        parser.Current670SequenceNumber = 0;
        EXPECT_EQ(parser.ChooseBestDate(1, record, index), r.best) << r.candidates.front().first;
    }
    // A discarded month and day come back when another citation states one reading.
    parser.ResetResults();
    parser.Current670SequenceNumber = 1;
    parser.AddCandidateDate(1, "1950", DateSource::AfterAbbreviatedWord, false);
    // The first citation holds two readings, 4 March and 3 April. The second states 3 April alone,
    // which matches the second reading, so the full date is chosen and the doubt on the first
    // entry is cleared to 0.
    parser.Birth(1).Ambiguity = 3;
    parser.Birth(1).AmbiguousPossibility1 = "19500304";
    parser.Birth(1).AmbiguousPossibility2 = "19500403";
    parser.Current670SequenceNumber = 2;
    parser.AddCandidateDate(1, "19500403", DateSource::AfterAbbreviatedWord, false);
    EXPECT_EQ(parser.ChooseBestDate(1, record, index), "19500403");
    EXPECT_EQ(parser.Birth(1).Ambiguity, 0);
    parser.ResetResults();
    // A month listed here also occurs in the person's name, so 195004 is not trusted beyond its
    // year. The spaces around the number mark off the entries.
    parser.NameMonths = " 04 ";
    parser.AddCandidateDate(1, "195004", DateSource::AfterAbbreviatedWord, false);
    EXPECT_EQ(parser.ChooseBestDate(1, record, index), "1950");
}

// The year 1950 from the 046 must be there first, as the yardstick. 2493 less 543 is exactly 1950,
// so it is rewritten; 1099 doesn't fit and is marked to be ignored, but keeps its place in the
// list.
TEST_F(ParserTest, BuddhistEraYearsFollowTheRecordsOwnYear) {
    parser.AddCandidateDate(1, "1950", DateSource::Only046, false);
    parser.Current670SequenceNumber = 1;
    parser.AddCandidateDate(1, "2493", DateSource::AfterAbbreviatedWord, false);
    parser.AddCandidateDate(1, "1099", DateSource::AfterAbbreviatedWord, false);
    parser.ResolveBuddhistEraYears(1);
    EXPECT_EQ(parser.Birth(2).DateText, "1950");
    EXPECT_EQ(parser.Birth(3).IgnoreMe, 256);
}

// --- Keyword dates ---------------------------------------------------------------------------

TEST_F(ParserTest, DateAfterKeyword) {
    Utf8MarcRecordClass record;
    // The text is what follows a keyword such as "b." or "born", already in capitals. The
    // abbreviation flag tells which sort of keyword it was, and that affects the source recorded
    // and how much may be skipped to reach the date.
    struct Row {
        int kind;
        const char* text;
        bool abbreviation;
        const char* stored;  // "" for nothing
        DateSource source;
    };
    // "PARIS 1920" is WrittenWordSkipping after a written word but PunctuationExtraction after an
    // abbreviation. In "5 1920" the number is taken as a month. "12.3.1950" is stored day first as
    // 12 March, and 30.2.1950 gives nothing, not even its year. A second keyword, as in "PARIS, D.
    // 1990", stops the search before it reaches the other date.
    const Row rows[] = {
        {1, "1920", true, "1920", DateSource::AfterAbbreviatedWord},
        {1, "IN 1920", true, "1920", DateSource::AfterAbbreviatedWord},
        {1, "IN PARIS IN 1920", false, "1920", DateSource::WrittenWordSkipping},
        {1, "1920-05-12", true, "19200512", DateSource::AfterAbbreviatedWord},
        {1, "1920-05", true, "1920-05", DateSource::AfterAbbreviatedWord},
        {1, "5 1920 IN PARIS", true, "1920-05", DateSource::AfterAbbreviatedWord},
        {1, "MONDAY 5 MAY 1920", true, "19200505", DateSource::AfterAbbreviatedWord},
        {1, "ON MONDAY 5 MAY 1920", true, "19200505", DateSource::AfterAbbreviatedWord},
        {1, "BERLIN ON 5 MAY 1920", false, "19200505", DateSource::WrittenWordSkipping},
        {1, "UM 1900", false, "", DateSource::None},
        {1, "950", true, "", DateSource::None},
        {1, "MAY 1920", true, "1920-05", DateSource::AfterAbbreviatedWord},
        {1, "MAY 5 1920", false, "19200505", DateSource::AfterWrittenWord},
        {1, "MAY", true, "", DateSource::None},
        {1, "MAY 1100", true, "", DateSource::None},
        {1, "MAY 5 JUNE 1920", true, "", DateSource::None},
        {1, "PARIS, MAY 5, 1920", false, "19200505", DateSource::WrittenWordSkipping},
        {1, "PARIS 1920", false, "1920", DateSource::WrittenWordSkipping},
        {1, "PARIS 1920", true, "1920", DateSource::PunctuationExtraction},
        {1, "IN THE CITY OF PARIS, FRANCE, 1920", true, "", DateSource::None},
        {1, "PARIS 1920 WHERE", true, "", DateSource::None},
        {1, "PARIS, D. 1990", true, "", DateSource::None},
        {2, "PARIS [1990]", true, "1990", DateSource::AbbreviatedWordSkipping},
        {1, "PARIS 5-12-1920", true, "19200512", DateSource::PunctuationExtraction},
        {1, "PARIS 13-5-1920", true, "1920", DateSource::PunctuationExtraction},
        {1, "12.3.1950", true, "19500312", DateSource::AfterAbbreviatedWord},
        {1, "13.3.1950", true, "19500313", DateSource::AfterAbbreviatedWord},
        {1, "3.13.1950", true, "19500313", DateSource::AfterAbbreviatedWord},
        {1, "30.2.1950", true, "", DateSource::None},
    };
    for (const Row& r : rows) {
        parser.ResetResults();
        parser.Current670SequenceNumber = 1;
        parser.CurrentSegmentNumber = 1;
        std::string text = r.text, early;
        parser.ParseAuthority670_PersonalDates_DateAfterKeyword(r.kind, record, text, r.abbreviation, early);
        const int count = r.kind == 1 ? parser.BirthDateCount : parser.DeathDateCount;
        // An empty expected text means that nothing may be stored. The continue keeps such a row
        // from going on to read an entry that isn't there.
        if (!*r.stored) {
            EXPECT_EQ(count, 0) << r.text;
            continue;
        }
        ASSERT_EQ(count, 1) << r.text;
        DateCandidate& c = r.kind == 1 ? parser.Birth(1) : parser.Death(1);
        EXPECT_EQ(c.DateText, r.stored) << r.text;
        EXPECT_EQ(c.Source, r.source) << r.text;
    }
}

TEST_F(ParserTest, EarlyYearsAndCuts) {
    Utf8MarcRecordClass record;
    // A year before 1000 is recognized only with its leading zero. It is not stored but handed
    // back through early, and the call returns false; "950" in the table above is simply ignored.
    std::string text = "0950", early;
    EXPECT_FALSE(parser.ParseAuthority670_PersonalDates_DateAfterKeyword(1, record, text, true, early));
    EXPECT_EQ(early, "0950");
    // The call also shortens the text it is given. The other keyword and its date are cut off, so
    // 2000 can't be taken for part of the birth. For a death the cut leaves the hyphen in place.
    text = "1950- D. 2000";
    parser.ParseAuthority670_PersonalDates_DateAfterKeyword(1, record, text, true, early);
    EXPECT_EQ(text, "1950");
    text = "2000- B. 1920";
    parser.ParseAuthority670_PersonalDates_DateAfterKeyword(2, record, text, true, early);
    EXPECT_EQ(text, "2000-");
    // An ambiguous pair keeps both readings.
    parser.ResetResults();
    parser.Current670SequenceNumber = 1;
    text = "12.3.1950";
    parser.ParseAuthority670_PersonalDates_DateAfterKeyword(1, record, text, true, early);
    EXPECT_EQ(parser.Birth(1).Ambiguity, -1);
    // The two numbers are kept in the order written, 12 and then 3, so a later step can still
    // decide which of them is the month.
    EXPECT_EQ(parser.Birth(1).AmbiguousNumber1, 12);
    EXPECT_EQ(parser.Birth(1).AmbiguousNumber2, 3);
}

// --- Ranges and the short readers --------------------------------------------------------

struct StoredPair {
    const char* birth;
    const char* death;
};

// Gives the first stored birth and death as plain C strings, with "" where there is none, so that
// a row can be compared without asking for an entry that doesn't exist.
StoredPair Stored(Field670Parser& p) {
    // The strings are static because the returned pointers must outlive the call. The next call
    // overwrites them, so a pair has to be compared before another is fetched.
    static std::string b, d;
    b = p.BirthDateCount ? p.Birth(1).DateText : "";
    d = p.DeathDateCount ? p.Death(1).DateText : "";
    return {b.c_str(), d.c_str()};
}

TEST_F(ParserTest, DateRanges) {
    Utf8MarcRecordClass record;
    struct Row {
        const char* segment;
        bool result;
        const char* birth;
        const char* death;
        DateSource source;
    };
    // "1950-" stores its birth but returns false, because it is no complete range. In
    // "3.5.1900-13.6.1980" 13 can't be a month, so the second date is day first, and that settles
    // the first as 3 May. In "3.5.1900-4.6.1980" neither side settles it, and only the years are
    // kept.
    const Row rows[] = {
        {"1900-1980", true, "1900", "1980", DateSource::YearOnlyRange},
        {"1900-1920", false, "", "", DateSource::None},
        {"1950-", false, "1950", "", DateSource::YearOnlyRange},
        {"painter, 1900-1980, Lyon", false, "", "", DateSource::None},
        {"3 May 1900-5 June 1980", true, "19000503", "19800605", DateSource::FullDateRange},
        {"May 3, 1900-June 5, 1980", true, "19000503", "19800605", DateSource::FullDateRange},
        {"3.5.1900-13.6.1980", true, "19000503", "19800613", DateSource::FullDateRange},
        {"3.5.1900-4.6.1980", true, "1900", "1980", DateSource::FullDateRange},
        {"1900, 3 May-1980, 5 June", true, "19000503", "19800605", DateSource::FullDateRange},
        {"30 Feb. 1900-5 June 1980", false, "", "", DateSource::None},
    };
    for (const Row& r : rows) {
        parser.ResetResults();
        parser.Current670SequenceNumber = 1;
        parser.CurrentSegmentNumber = 1;
        // The full reader is tried only when the year reader returns false. For "1950-" that means
        // both of them run, and the birth stored by the first must still be there.
        const bool got = parser.ParseAuthority670_PersonalDates_YearOnlyRange(record, r.segment) ||
                         parser.ParseAuthority670_PersonalDates_FullDateRange(record, r.segment);
        EXPECT_EQ(got, r.result) << r.segment;
        const StoredPair s = Stored(parser);
        EXPECT_STREQ(s.birth, r.birth) << r.segment;
        EXPECT_STREQ(s.death, r.death) << r.segment;
        // Rows without a source stored nothing, so Birth(1) may not be read for them.
        if (r.source != DateSource::None) {
            EXPECT_EQ(parser.Birth(1).Source, r.source) << r.segment;
        }
    }
    // Both sides ambiguous: the pair is stored with its two readings.
    parser.ResetResults();
    parser.Current670SequenceNumber = 1;
    parser.ParseAuthority670_PersonalDates_FullDateRange(record, "3.5.1900-4.6.1980");
    EXPECT_EQ(parser.Birth(1).Ambiguity, -1);
    // The first reading takes the month first, so 3.5.1900 is 5 March, and the second takes the
    // day first, 3 May. The death follows the same order, so 4.6.1980 starts with 6 April.
    EXPECT_EQ(parser.Birth(1).AmbiguousPossibility1, "19000305");
    EXPECT_EQ(parser.Birth(1).AmbiguousPossibility2, "19000503");
    EXPECT_EQ(parser.Death(1).AmbiguousPossibility1, "19800406");
}

TEST_F(ParserTest, YearOnlyRangeAfterTheRecordsOwnYear) {
    Utf8MarcRecordClass record;
    // The same line was refused in DateRanges because other words surround the years. Here the
    // heading already has 1900 as the birth, which ties the range to this person, and its end is
    // taken as the death.
    parser.AddCandidateDate(1, "1900", DateSource::Only100d, false);
    parser.Birth(1).SourceTag = "100";
    parser.Current670SequenceNumber = 1;
    EXPECT_TRUE(parser.ParseAuthority670_PersonalDates_YearOnlyRange(record, "painter, 1900-1980, Lyon"));
    EXPECT_EQ(parser.Death(1).DateText, "1980");
}

TEST_F(ParserTest, NewspaperDeathsAndMonthDayAlone) {
    Utf8MarcRecordClass record;
    // The keyword text below has a month and day but no year; the date of the newspaper in the
    // citation supplies 1990.
    parser.Current670A = "New York times, May 7, 1990";
    parser.Current670SequenceNumber = 1;
    parser.CurrentSegmentNumber = 1;
    parser.AddCandidateDate(2, "1990", DateSource::AfterAbbreviatedWord, false);
    parser.CurrentSegmentNumber = 2;
    parser.ParseAuthority670_PersonalDates_NytDeath(2, record, "SUNDAY MAY 5 AT HOME");
    EXPECT_EQ(parser.Death(2).DateText, "19900505");
    EXPECT_EQ(parser.Death(2).Source, DateSource::NytAbbreviatedWord);
    // This text states its own year, so there is nothing to complete and the number of deaths
    // stays at 2.
    parser.ParseAuthority670_PersonalDates_NytDeath(2, record, "5 MAY 1990");
    EXPECT_EQ(parser.DeathDateCount, 2);
    EXPECT_EQ(parser.NoticeDeathDay, "05");

    parser.ResetResults();
    parser.AddCandidateDate(1, "1920", DateSource::Only100d, false);
    // Names the stored birth that came from the heading. The reader borrows the year 1920 from it
    // to complete "May 5".
    parser.Birth100Index = 1;
    parser.Current670SequenceNumber = 1;
    EXPECT_TRUE(parser.ParseAuthority670_PersonalDates_MonthDayAlone(record, "b. May 5"));
    EXPECT_EQ(parser.Birth(2).DateText, "19200505");
    EXPECT_EQ(parser.Birth(2).Source, DateSource::MonthDayAlone);
    // A segment with a year of its own needs no borrowing, a parenthesis splits month and day, and
    // the keyword is matched in lower case, so "B." is refused.
    EXPECT_FALSE(parser.ParseAuthority670_PersonalDates_MonthDayAlone(record, "May 5 1920"));
    EXPECT_FALSE(parser.ParseAuthority670_PersonalDates_MonthDayAlone(record, "May (5)"));
    EXPECT_FALSE(parser.ParseAuthority670_PersonalDates_MonthDayAlone(record, "B. May 5"));
}

TEST_F(ParserTest, PunctuationExtraction) {
    Utf8MarcRecordClass record;
    struct Row {
        const char* line;
        const char* stored;
    };
    // 5 6 fits both orders, so only the year is stored, while in 13 5 the 13 must be the day. A
    // place followed by a bare year is not enough, and the line with 2001 gives nothing although
    // the same form with 1950 does.
    for (const Row& r : {Row{"x 5 6 1950", "1950"}, Row{"x 13 5 1950", "19500513"}, Row{"x 12 May-1950", "19500512"},
                         Row{"Paris 1950", ""}, Row{"x 5 6 2001", ""}}) {
        parser.ResetResults();
        parser.Current670SequenceNumber = 1;
        const bool got = parser.ParseAuthority670_PersonalDates_PunctuationExtraction(record, r.line);
        EXPECT_EQ(got, *r.stored != 0) << r.line;
        if (*r.stored) {
            EXPECT_EQ(parser.Birth(1).DateText, r.stored) << r.line;
        }
    }
}

TEST_F(ParserTest, DateOfBirthPhrases) {
    Utf8MarcRecordClass record;
    struct Row {
        const char* segment;
        bool result;
        const char* birth;
        const char* death;
    };
    // A decade such as "1950s" is no birth year, and "d.o.b." must not be taken for a death
    // because of its "d.". A full date after a place is read whole, as in "d. Paris, May 5, 1990",
    // and "b. 1950-1951" keeps its first year.
    const Row rows[] = {
        {"d.o.b. 12/5/1950", false, "", ""},
        {"b. 1950s", false, "", ""},
        {"b. 1950's", false, "", ""},
        {"d. 1950-1990", false, "", ""},
        {"b. Madrid. 1950", false, "", ""},
        {"d. Paris, May 5, 1990", true, "", "19900505"},
        {"d. May 5, 1990", true, "", "1990"},
        {"b. in the village of Aix May 12, 1950-1951", true, "19500512", ""},
        {"b. in the village of Aix May 31, 1950-1951", true, "1950-05", ""},
        {"b. 1950-1951", true, "1950", ""},
        {"b. 5/1 in the town of Xanadu 1950", false, "", ""},
        {"b. Paris, 12 May 1950", true, "19500512", ""},
    };
    for (const Row& r : rows) {
        parser.ResetResults();
        parser.Current670SequenceNumber = 1;
        EXPECT_EQ(parser.ParseAuthority670_PersonalDates_DateOfBirthPhrase(record, r.segment), r.result) << r.segment;
        const StoredPair got = Stored(parser);
        EXPECT_STREQ(got.birth, r.birth) << r.segment;
        EXPECT_STREQ(got.death, r.death) << r.segment;
    }
}

TEST_F(ParserTest, ConfirmedRecordDates) {
    Utf8MarcRecordClass record;
    // Without a date from the record itself there is nothing to confirm, so even a clear full date
    // is turned down here.
    EXPECT_FALSE(parser.ParseAuthority670_PersonalDates_ConfirmRecordDates(record, "b. 12 May 1950"));
    parser.AddCandidateDate(1, "1950", DateSource::Only100d, false);
    parser.Birth100Index = 1;
    parser.Current670SequenceNumber = 1;
    // 50 is read as 1950 because it agrees with the heading. 5/12 fits both orders, so the entry
    // keeps the year as its date and the month-first reading, 12 May, as its first possibility.
    parser.CurrentSegment = "b. 5/12/50";
    EXPECT_TRUE(parser.ParseAuthority670_PersonalDates_ConfirmRecordDates(record, parser.CurrentSegment));
    EXPECT_EQ(parser.Birth(2).Source, DateSource::Confirmed100d);
    EXPECT_EQ(parser.Birth(2).Ambiguity, -1);
    EXPECT_EQ(parser.Birth(2).DateText, "1950");
    EXPECT_EQ(parser.Birth(2).AmbiguousPossibility1, "19500512");
}

// --- Era years, ages, bracketed alternatives ------------------------------------------------

TEST(Field670Vocabulary, JapaneseErasAreCounted) {
    // 39 eras with their spelling variants (51 names), and the era that began in 2019.
    EXPECT_EQ(JapaneseErasEnd() - JapaneseErasBegin(), 51);
    // The end pointer is one past the last entry, so this reads the last era. The table must
    // therefore keep the era of 2019 at its end.
    EXPECT_EQ((JapaneseErasEnd() - 1)->firstYear, 2019);
}

TEST_F(ParserTest, EraYears) {
    Utf8MarcRecordClass record;
    struct Row {
        const char* text;
        int year;
    };
    // The first year of an era counts as 1, so the result is the first year plus the number less
    // 1: Reiwa 2 is 2019 + 2 - 1 = 2020. 0 means no era year, whether the number is 0, the name is
    // unknown or the text is empty.
    for (const Row& r : {Row{"MEIJI 45", 1912}, Row{"MEIJI45", 1912}, Row{"SHOWA 1", 1926}, Row{"HEISEI 0", 0},
                         Row{"TOKYO 2", 0}, Row{"ABC1 5", 0}, Row{"REIWA 2", 2020}, Row{"", 0}})
        EXPECT_EQ(parser.ParseAuthority670_PersonalDates_JapaneseEra(record, r.text), r.year) << r.text;
    struct MinguoRow {
        const char* in;
        const char* out;
    };
    // Minguo years count from 1912, so 1911 is added: 45 gives 1956 and 5 gives 1916. A bracketed
    // repeat of the year is taken out. Without "b." before it, or with 102, the text stays
    // unchanged.
    for (const MinguoRow& r : {MinguoRow{"b. Minguo 45 nian [1956]", "b. 1956  nian  "},
                               MinguoRow{"b. min guo 5", "b. 1916 "}, MinguoRow{"Minguo 45", "Minguo 45"},
                               MinguoRow{"b. Minguo 102", "b. Minguo 102"}}) {
        std::string t = r.in;
        parser.ConvertMinguoYears(record, t);
        EXPECT_EQ(t, r.out) << r.in;
    }
}

TEST_F(ParserTest, AgePhrases) {
    Utf8MarcRecordClass record;
    struct Row {
        const char* segment;
        bool result;
        const char* stored;
    };
    // The age is taken from the date of the report: 1990 less 45 is 1945, and the month and day
    // are carried over. With only a year the birth could fall in either of two years, so the
    // phrase is recognized but no date is stored. "five and forty" is added up to 45.
    const Row rows[] = {
        {"45 years old on May 12, 1990", true, "19450512"},
        {"45 years old on May 1990", true, "1945-05"},
        {"45 years old in 1990", true, ""},
        {"45 year old in 1990, in Paris", true, ""},
        {"45 yrs old in 1990", false, ""},
        {"five and forty years old on May 12, 1990", true, "19450512"},
        // A tens word followed by a units word would be read as 40.
        {"Forty five years old on May 12, 1990", false, ""},
        {"one hundred years old in 1990", false, ""},
        {"he was 45 in 1990", false, ""},
        {"in 1990 at age 45", true, ""},
        {"photographed aged 45 in 1990", true, ""},
        {"photographed aged 45 years in 1990", true, ""},
        {"at the age of 45 in 1990", false, ""},
        {"in 1990, aged 45", false, ""},
    };
    for (const Row& r : rows) {
        parser.ResetResults();
        parser.Current670SequenceNumber = 1;
        EXPECT_EQ(parser.ParseAuthority670_PersonalDates_AgeConstruction(record, r.segment), r.result) << r.segment;
        EXPECT_EQ(parser.BirthDateCount, *r.stored ? 1 : 0) << r.segment;
        // The count is tested again because the EXPECT above doesn't stop the row, and Birth(1)
        // must not be read when nothing was stored.
        if (*r.stored && parser.BirthDateCount) {
            EXPECT_EQ(parser.Birth(1).DateText, r.stored) << r.segment;
            EXPECT_EQ(parser.Birth(1).Source, DateSource::CalculatedFromAge);
        }
    }
}

// The year before the bracket belongs to another calendar and has to fit the pair: the Islamic
// year 1353 runs from 1934 into 1935, and the Jewish year 5694 from 1933 into 1934. On a match the
// pair is kept in the parser and the dates in the segment are overwritten with filler, so that
// later readers don't pick them up.
TEST_F(ParserTest, BracketedAlternatives) {
    Utf8MarcRecordClass record;
    std::string s = "Poet, b. 1353 [1934 or 1935]";
    EXPECT_TRUE(parser.ParseAuthority670_PersonalDates_TryBracketedOr(record, s));
    EXPECT_EQ(s, "Poet,012abcdefg12345012abcde");
    EXPECT_EQ(parser.AlternateBirth, "[1934,1935]");
    EXPECT_EQ(parser.AlternativeYears, " 1353 ");
    s = "Scholar, d. 5694 [1933 or 1934]";
    parser.ParseAuthority670_PersonalDates_TryBracketedOr(record, s);
    EXPECT_EQ(parser.AlternateDeath, "[1933,1934]");
    // Each of these breaks one condition: no text before "b.", years that aren't consecutive, a
    // year that doesn't fit the pair, or a range set against a single pair. The segment then has
    // to come back unchanged, for the other readers to use.
    for (const char* same : {"b. 1353 [1934 or 1935]", "Poet, b. 1353 [1934 or 1936]", "Poet, b. 1600 [1934 or 1935]",
                             "Poet, b. 1353-1400 [1934 or 1935]"}) {
        parser.ResetResults();
        std::string t = same;
        EXPECT_FALSE(parser.ParseAuthority670_PersonalDates_TryBracketedOr(record, t)) << same;
        EXPECT_EQ(t, same);
        EXPECT_EQ(parser.AlternateBirth, "") << same;
    }
    parser.ResetResults();
    // A range in the other calendar is matched with two pairs, the first for the birth and the
    // second for the death. The original years are collected with a space on each side, so one can
    // be looked up without matching part of another.
    s = "Poet, 1353-1410 [1934 or 1935-1989 or 1990]";
    parser.ParseAuthority670_PersonalDates_TryBracketedOr(record, s);
    EXPECT_EQ(parser.AlternateBirth, "[1934,1935]");
    EXPECT_EQ(parser.AlternateDeath, "[1989,1990]");
    EXPECT_EQ(parser.AlternativeYears, " 1353 1410 ");
}

TEST_F(ParserTest, LastGaspPairs) {
    Utf8MarcRecordClass record;
    struct Row {
        const char* segment;
        int kind;
        const char* pair;
    };
    // The second year may be shortened, 35 becoming 1935 from the first, but the first needs its
    // four digits. Only the abbreviated keyword is accepted, and "i.e." or a letter after the year
    // is passed over.
    for (const Row& r : {Row{"b. [1934 or 35]", 1, "[1934,1935]"}, Row{"d. [i.e. 1933 or 1934]", 2, "[1933,1934]"},
                         Row{"b. [1934 or 1935 M]", 1, "[1934,1935]"}, Row{"b. [34 or 35]", 1, ""},
                         Row{"born [1934 or 1935]", 1, ""}}) {
        parser.ResetResults();
        parser.Current670SequenceNumber = 1;
        EXPECT_EQ(parser.ParseAuthority670_PersonalDates_LastGasp_09(record, r.segment), *r.pair != 0) << r.segment;
        const int count = r.kind == 1 ? parser.BirthDateCount : parser.DeathDateCount;
        ASSERT_EQ(count, *r.pair ? 1 : 0) << r.segment;
        if (count) {
            EXPECT_EQ((r.kind == 1 ? parser.Birth(1) : parser.Death(1)).DateText, r.pair);
        }
    }
}

TEST_F(ParserTest, BracketedAlternativesStopTheRunWithAReasonOfTheirOwn) {
    Utf8MarcRecordClass record;
    Authority(record, {{"100", "1 $aVargo, Ilse"}, {"670", "  $aSource:$bp. 3 (Poet, b. 1353 [1934 or 1935])"}});
    // The pair is found, yet the run returns false and leaves no best birth. The separate reason
    // lets a caller tell this from a record without dates.
    EXPECT_FALSE(Run(record));
    EXPECT_EQ(parser.FailureReason(), kFailureBracketedAlternatives);
    EXPECT_EQ(parser.BirthDatesBest(), "");
    EXPECT_NE(parser.FailureReasonText(-1), parser.FailureReasonText(0));
}

// --- The personal-date run -------------------------------------------------------------------

TEST_F(ParserTest, CandidacyChecks) {
    struct Row {
        std::vector<std::pair<std::string, std::string>> fields;
        int reason;
        bool candidate;
    };
    // The check of the 046 refuses a repeated $f, a year of five digits and a bracketed pair alike
    // with reason 1. Only the row whose 046 and heading disagree, 1900 against 1901, still counts
    // as a candidate: the record is of the right sort, but its own dates conflict.
    const std::vector<Row> rows = {
        {{{"110", "2 $aSome Society"}, {"500", "1 $aRoe, Ann"}}, 10, false},
        {{{"110", "2 $aSome Society"}}, 12, false},
        {{{"100", "3 $aRoe family"}}, 4, false},
        {{{"100", "0 $aAnn,$cSpirit"}}, 5, false},
        {{{"100", "0 $aAnn,$cMrs"}}, 5, false},
        {{{"100", "1 $aRoe, Ann.$tWorks"}}, 6, false},
        {{{"100", "1 $aRoe, Ann"}, {"046", "  $f1900$f1901"}}, 1, false},
        {{{"100", "1 $aRoe, Ann"}, {"046", "  $f19000"}}, 1, false},
        {{{"100", "1 $aRoe, Ann"}, {"046", "  $f[1900,1901]"}}, 1, false},
        {{{"100", "1 $aRoe, Ann,$d1901-1950"}, {"046", "  $f1900"}}, 7, true},
        {{{"100", "1 $aRoe, Ann,$dca. 1901-1950"}}, 2, false},
    };
    for (const Row& r : rows) {
        Utf8MarcRecordClass record;
    Authority(record, r.fields);
        EXPECT_FALSE(Run(record)) << r.fields.front().second;
        EXPECT_EQ(parser.FailureReason(), r.reason) << r.fields.front().second;
        EXPECT_EQ(parser.RecordIsACandidate(), r.candidate) << r.fields.front().second;
    }
}

TEST_F(ParserTest, FullDatesInTheHeadingAreAccepted) {
    // The 046 form of a full heading date is yyyy-mm-dd; it is no reason to refuse.
    Utf8MarcRecordClass record;
    Authority(record, {{"100", "1 $aRoe, Ann,$d1900 Jan. 5-1980 Dec. 12"}});
    EXPECT_TRUE(Run(record, true));
    EXPECT_EQ(parser.FailureReason(), 0);
    EXPECT_EQ(parser.BirthDatesBest(), "1900-01-05");
    EXPECT_EQ(parser.DeathDatesBest(), "1980-12-12");
}

TEST_F(ParserTest, RecordDates) {
    struct Row {
        const char* f008;
        int reason;
    };
    // A letter in the date or a 30 February gives reason 11. The years 49 and 50 are both
    // accepted.
    for (const Row& r : {Row{"491231n| azannaabn          |a aaa      ", 0},
                         Row{"500101n| azannaabn          |a aaa      ", 0},
                         Row{"0502x0n| azannaabn          |a aaa      ", 11},
                         Row{"050230n| azannaabn          |a aaa      ", 11}}) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(
            BuildRecord({{"001", "n1"}, {"008", r.f008}, {"100", marc_test::Dollars("1 ", "$aRoe, Ann,$d1900-1980")}}));
        Run(record);
        EXPECT_EQ(parser.FailureReason(), r.reason) << r.f008;
    }
}

// The least span is taken from the record's own dates, less one year: 1900-1950 gives 49, and an
// 046 with 1900 and 1960 gives 59. A record without dates uses 24.
TEST_F(ParserTest, MinimumLifeSpanFromTheRecord) {
    Utf8MarcRecordClass a;
    Authority(a, {{"100", "1 $aRoe, Ann,$d1900-1950"}});
    Run(a);
    EXPECT_EQ(parser.MinimumLifeSpan, 49);
    Utf8MarcRecordClass b;
    Authority(b, {{"100", "1 $aRoe, Ann"}, {"046", "  $f1900$g1960"}});
    Run(b);
    EXPECT_EQ(parser.MinimumLifeSpan, 59);
    Utf8MarcRecordClass c;
    Authority(c, {{"100", "1 $aRoe, Ann"}});
    Run(c);
    EXPECT_EQ(parser.MinimumLifeSpan, 24);
}

TEST_F(ParserTest, DatesFrom670Keywords) {
    Utf8MarcRecordClass record;
    Authority(record, 
        {{"100", "1 $aVargo, Ilse"}, {"670", "  $aHer Memoirs, 1999:$bt.p. (Ilse Vargo) p. 3 (b. 5 May 1920; d. 3 June 1990)"}});
    // The hyphens asked for affect only the best dates. The values meant for the 046 keep the
    // plain yyyymmdd form, so the two pairs below must differ in shape.
    EXPECT_TRUE(Run(record, true));
    EXPECT_EQ(parser.BirthDatesBest(), "1920-05-05");
    EXPECT_EQ(parser.DeathDatesBest(), "1990-06-03");
    EXPECT_EQ(parser.SubfieldFFor046(), "19200505");
    EXPECT_EQ(parser.SubfieldGFor046(), "19900603");
}

// A span of 111 years, 1800 to 1911, is refused with reason 9. For the open heading "1850-" the
// death from the 670 is found and reported as the best date, but no $g is offered for the 046.
TEST_F(ParserTest, SpanChecksAndTheOpenHeading) {
    Utf8MarcRecordClass same;
    Authority(same, {{"100", "1 $aVargo, Ilse"}, {"670", "  $aSource:$bp. 3 (b. 1900; d. 1900)"}});
    EXPECT_FALSE(Run(same));
    Utf8MarcRecordClass far;
    Authority(far, {{"100", "1 $aVargo, Ilse"}, {"670", "  $aSource:$bp. 3 (b. 1800; d. 1911)"}});
    EXPECT_FALSE(Run(far));
    EXPECT_EQ(parser.FailureReason(), 9);
    Utf8MarcRecordClass open;
    Authority(open, {{"100", "1 $aVargo, Ilse,$d1850-"}, {"670", "  $aSource:$bp. 3 (d. 1920)"}});
    Run(open);
    EXPECT_EQ(parser.DeathDatesBest(), "1920");
    EXPECT_EQ(parser.SubfieldGFor046(), "");
}

TEST_F(ParserTest, ANestedRunReturnsAtOnce) {
    Utf8MarcRecordClass record;
    Authority(record, {{"100", "1 $aRoe, Ann,$d1900-1980"}});
    // Set by hand to imitate a call made while a run is going on. The run must clear the flag
    // itself when it ends; otherwise each later call on this parser would return at once.
    parser.RunUnderWay = true;
    EXPECT_FALSE(Run(record));
    parser.RunUnderWay = false;
    EXPECT_TRUE(Run(record));
    EXPECT_FALSE(parser.RunUnderWay);
}

TEST_F(ParserTest, OtherRecordsGiveNothing) {
    // A bibliographic record is turned away before the checks that give reasons, so the reason
    // stays 0. A caller therefore can't take 0 alone as success and has to look at the return
    // value too.
    Utf8MarcRecordClass bib;
    bib.SetMarcRecordIn(BuildRecord({{"001", "1"}, {"100", marc_test::Dollars("1 ", "$aRoe, Ann,$d1900-1980")}},
                                    marc_test::kBibliographicLeader));
    EXPECT_FALSE(Run(bib));
    EXPECT_EQ(parser.FailureReason(), 0);
    EXPECT_FALSE(parser.RecordIsACandidate());
    Utf8MarcRecordClass record;
    Authority(record, {{"100", "1 $aRoe, Ann,$d1900-1980"}});
    int mode = 3;
    EXPECT_FALSE(parser.ParseAuthority670(record, mode, false, ""));
}

}  // namespace
