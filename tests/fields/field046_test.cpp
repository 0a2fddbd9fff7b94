// 046 subfields from heading date phrases, and the birth date from a reported age.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/dates/field046.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

// "$" in a table stands for the subfield delimiter.
std::string WithDelimiters(const std::string& text) {
    // The parameter is a const reference, so the replacement works on a copy. Each '$' becomes a
    // delimiter, so an expected value in a table can't hold a literal dollar sign.
    std::string out = text;
    for (char& c : out)
        if (c == '$') c = kDelimiter;
    return out;
}

// One call of ParseDatePhraseTo046 with its expected value. An empty result means that the phrase
// gives no subfields at all; a phrase is not half accepted, so "1900 or 1902-1980" does not still
// yield its 1980.
struct PhraseRow {
    const char* tag;
    const char* indicators;
    const char* phrase;
    // Passed on as the work argument. The row for 110 with "1990" sets it, and the lone year then
    // comes out as $k, the subfield that the 130 rows get without it.
    bool work;
    const char* result;
};

// The current year is fixed at 2024, so rows such as "2025-" give the same answer whenever the
// tests run. EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed tag and
// phrase tell which row it was.
void RunRows(const std::vector<PhraseRow>& rows) {
    Utf8MarcRecordClass record;
    for (const PhraseRow& r : rows)
        EXPECT_EQ(Field046::ParseDatePhraseTo046(r.tag, r.indicators, r.phrase, record, r.work, 2024),
                  WithDelimiters(r.result))
            << r.tag << " " << r.phrase;
}

// $2edtf is added once, at the end, when either date carries "~", "?" or a bracketed pair. B.C.
// years are counted with a year zero: 1 B.C. is -0000, so 100 B.C. is -0099. In "1900 or 01" the
// short year takes its century from the first, and the two years must be consecutive.
TEST(ParseDatePhraseTo046, LifeDates) {
    RunRows({
        {"100", "1 ", "1900-1980", false, "$f1900$g1980"},
        {"100", "1 ", "1900-", false, "$f1900"},
        {"100", "1 ", "-1980", false, "$g1980"},
        {"100", "1 ", "b. 1900", false, "$f1900"},
        {"100", "1 ", "born 1900", false, "$f1900"},
        {"100", "1 ", "b. 1900-", false, ""},
        {"100", "1 ", "d. 1980", false, "$g1980"},
        {"100", "1 ", "died 1980.", false, "$g1980"},
        {"100", "1 ", "b. ca. 1900", false, "$f1900~$2edtf"},
        {"100", "1 ", "approximately 1900-1980", false, "$f1900~$g1980$2edtf"},
        {"100", "1 ", "1900?-1980", false, "$f1900?$g1980$2edtf"},
        {"100", "1 ", "ca. 1900?-1980", false, "$f1900?~$g1980$2edtf"},
        {"100", "1 ", "1900 or 1901-1980", false, "$f[1900,1901]$g1980$2edtf"},
        {"100", "1 ", "1900 or 01-1980", false, "$f[1900,1901]$g1980$2edtf"},
        {"100", "1 ", "1900 or 1901?-1980", false, "$f[1900?,1901?]$g1980$2edtf"},
        {"100", "1 ", "1900 or 1902-1980", false, ""},
        {"100", "1 ", "1900 Jan. 5-1980 Dec. 12", false, "$f1900-01-05$g1980-12-12"},
        {"100", "1 ", "1900 June-1980", false, "$f1900-06$g1980"},
        {"100", "1 ", "1300 Jan. 5-1350", false, ""},
        {"100", "1 ", "1900 Smarch 5-1980", false, ""},
        {"100", "1 ", "100-44 B.C.", false, "$f-0099$g-0043"},
        {"100", "1 ", "63 B.C.-14 A.D.", false, "$f-0062$g0014"},
        {"100", "1 ", "1 B.C.-", false, "$f-0000"},
    });
}

// A century is given by the first two digits of its years, so the 19th becomes 18. After "jin shi"
// a two-digit end year is completed, 1850-60 giving 1860, although a plain "1900-80" is refused.
// The "or" pair that life dates accept is refused after "fl.".
TEST(ParseDatePhraseTo046, FlourishedCenturiesAndDegrees) {
    RunRows({
        {"100", "1 ", "fl. 1900", false, "$s1900"},
        {"100", "1 ", "fl. 1900-1950", false, "$s1900$t1950"},
        {"100", "1 ", "fl. 1900 or 1901-1950", false, ""},
        {"100", "1 ", "flourished 1900", false, "$s1900"},
        {"100", "1 ", "flourished 1900-1950", false, "$s1900$t1950"},
        {"100", "1 ", "active 1900-1950", false, "$s1900$t1950"},
        {"100", "1 ", "fl. ca. 1900-1950", false, "$s1900~$t1950$2edtf"},
        {"100", "1 ", "19th cent.", false, "$s18"},
        {"100", "1 ", "19th century", false, "$s18"},
        {"100", "1 ", "19th-20th cent.", false, "$s18$t19"},
        {"100", "1 ", "19th/20th cent.", false, "$s18$t19"},
        {"100", "1 ", "ca. 19th cent.", false, "$s18~$2edtf"},
        {"100", "1 ", "early 19th cent.", false, ""},
        {"100", "1 ", "123rd cent.", false, ""},
        {"100", "1 ", "jin shi 1850", false, "$s1850"},
        {"100", "1 ", "jin shi 1850-60", false, "$s1850$t1860"},
        {"100", "1 ", "Chin shih 1850", false, "$s1850"},
    });
}

// These phrases look like dates but give nothing: reversed years, a span of 250 years (1700-1950),
// a year past the fixed 2024, or a lone "1900", which doesn't say whether it is a birth or a
// death.
TEST(ParseDatePhraseTo046, Refusals) {
    RunRows({
        {"100", "1 ", "1900", false, ""},
        {"100", "1 ", "1900/1910", false, ""},
        {"100", "1 ", "12345-1980", false, ""},
        {"100", "1 ", "1900-1950-1960", false, ""},
        {"100", "1 ", "1700-1950", false, ""},
        {"100", "1 ", "1980-1900", false, ""},
        {"100", "1 ", "1900-80", false, ""},
        {"100", "1 ", "2500-2600", false, ""},
        {"100", "1 ", "2025-", false, ""},
        {"100", "1 ", "B.C. 100", false, ""},
        {"100", "1 ", "0-1980", false, ""},
        {"100", "1 ", "", false, ""},
        {"100", "1 ", "-", false, ""},
    });
}

// Days are checked against their month: no 0, nothing past its end, 29 February only
// in leap years.
TEST(ParseDatePhraseTo046, ImpossibleDaysAreRefused) {
    // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 has one. A bad day
    // refuses the whole phrase; it does not fall back to $f1900-02 with the death year kept.
    RunRows({
        {"100", "1 ", "1900 Feb. 29-1980", false, ""},
        {"100", "1 ", "2000 Feb. 29-2020", false, "$f2000-02-29$g2020"},
        {"100", "1 ", "1950 Apr. 31-1980", false, ""},
        {"100", "1 ", "1950 Apr. 0-1980", false, ""},
        {"100", "1 ", "1950 Jan. 32-1980", false, ""},
    });
}

// The heading decides the subfields for the same kind of phrase. A family (100 with first
// indicator 3) gets $s and $t, a single meeting date fills both $s and $t, and a title gets $k and
// $l.
TEST(ParseDatePhraseTo046, OtherHeadings) {
    RunRows({
        {"100", "3 ", "1900-1980", false, "$s1900$t1980"},
        {"111", "2 ", "(1990 :", false, "$s1990$t1990"},
        {"111", "2 ", "1990 Mar. 3", false, "$s1990-03-03$t1990-03-03"},
        {"110", "2 ", "1990-", false, "$s1990"},
        {"110", "2 ", "1990-1995", false, "$s1990$t1995"},
        {"130", " 0", "1990", false, "$k1990"},
        {"130", " 0", "1990-1995", false, "$k1990$l1995"},
        {"110", "1 ", "1990", true, "$k1990"},
    });
}

// The same phrase is read under two current years. 2030 is refused while the year is 2029 and
// accepted once it is 2030, so the current year itself does not count as future.
TEST(ParseDatePhraseTo046, TheClockDecidesWhatIsFuture) {
    Utf8MarcRecordClass record;
    EXPECT_EQ(Field046::ParseDatePhraseTo046("100", "1 ", "2030-", record, false, 2029), "");
    EXPECT_EQ(Field046::ParseDatePhraseTo046("100", "1 ", "2030-", record, false, 2030), WithDelimiters("$f2030"));
}

// One call of CalculateBirthDate. The age is written as years, years-months or years-months-days,
// and how much of it is given decides how exact the birth date can be.
struct BirthRow {
    const char* report;
    const char* age;
    bool ok;
    const char* outcome;  // the result, or the first words of the message
};

TEST(CalculateBirthDate, Table) {
    // Days are taken off first, then months, then years: 2000-03-15 less 20 days is 24 February
    // 2000, less 2 months 24 December 1999, less 50 years 1949-12-24. Taking months first would
    // give 26 December. A day past the end of the resulting month moves back to its last day, as
    // 31 March less one month gives 29 February 2000.
    const BirthRow rows[] = {
        {"2000-03-15", "50", true, "[1949,1950]"},
        {"2000", "50", true, "[1949,1950]"},
        {"2000-02-29", "1", true, "[1998,1999]"},
        {"2000-03-15", "50-2", true, "1950"},
        {"2000-03-15", "50-2-20", true, "1949-12-24"},
        {"2000-03-31", "0-1-0", true, "2000-02-29"},
        {"2000-03-31", "1-1-0", true, "1999-02-28"},
        // Fifty on 1 July 2000: born from 2 July 1949 to 1 July 1950, whatever the month.
        {"2000-07-01", "50", true, "[1949,1950]"},
        {"2000-12-31", "50", true, "[1949,1950]"},
        {"2000-06-30", "50", true, "[1949,1950]"},
        // A year and month stand for 29 June of the year.
        {"2000-03", "50", true, "[1949,1950]"},
        {"2000-08", "50", true, "[1949,1950]"},
        {"2000-08", "50-7", true, "1949"},
        {"2000-03-15", "", false, "The age at the time of the report is missing."},
        {"0150", "50", false, "This feature isn't able to work with dates before 200 A.D."},
        {"-0050", "50", false, "This feature isn't able to work with B.C. dates."},
        {"90-05-12", "50", false, "The year of the report must contain four numerals."},
        {"2000/05/12", "50", false, "The date of the report contains unrecognized characters."},
        {"2000-03-15", "50 years", false, "The age at the time of the report contains unrecognized characters."},
        {"2000-02-30", "50", false, "Date conversion error when working with your date of 2000-02-30"},
        {"2000-13", "50", false, "Date conversion error when working with your date of 2000-13"},
        {"0250", "200", false,
         "Date conversion error when subtracting your age of 200 from your date of June 29, 0250"},
        {"2000-03-15", "99999999999", false, "Date conversion error when subtracting"},
    };
    Utf8MarcRecordClass record;
    for (const BirthRow& r : rows) {
        std::vector<std::string> shown;
        std::string title;
        // Starting from a non-empty value shows that a failed call clears the result instead of
        // leaving the old one, which the failure branch checks.
        std::string result = "stale";
        const bool ok = Field046::CalculateBirthDate(r.report, r.age, result, record, true,
                                                     [&](const std::string& t, const std::string& text) {
                                                         title = t;
                                                         shown.push_back(text);
                                                     });
        EXPECT_EQ(ok, r.ok) << r.report << " " << r.age;
        if (r.ok) {
            EXPECT_EQ(result, r.outcome) << r.report << " " << r.age;
            EXPECT_TRUE(shown.empty());
        } else {
            EXPECT_EQ(result, "");
            // This must be an ASSERT, because the next line reads shown[0], which doesn't exist
            // when no message came.
            ASSERT_EQ(shown.size(), 1u) << r.report << " " << r.age;
            // rfind with position 0 can match only at the start of the text, so 0 means that the
            // message begins with the expected words. Table rows can therefore give just the first
            // part of a long message.
            EXPECT_EQ(shown[0].rfind(r.outcome, 0), 0u) << shown[0];
            EXPECT_EQ(title, "Calculate birth date");
        }
    }
}

TEST(CalculateBirthDate, MessagesHaveTheirSecondParagraph) {
    Utf8MarcRecordClass record;
    std::string result, shown;
    // Each message overwrites the one before, so the two comparisons below each see the text of
    // the call just made.
    auto show = [&](const std::string&, const std::string& text) { shown = text; };
    EXPECT_FALSE(Field046::CalculateBirthDate("2000-02-30", "50", result, record, true, show));
    EXPECT_EQ(shown, "Date conversion error when working with your date of 2000-02-30\n\nPlease adjust the data and try again.");
    EXPECT_FALSE(Field046::CalculateBirthDate("2000x", "50", result, record, true, show));
    EXPECT_EQ(shown, "The date of the report contains unrecognized characters.\n\nGive the date of the report in the form "
                     "'yyyy-mm-dd'; use only numerals and the hyphen.");
}

// The same early year that gives a message in the table still fails here, but with the flag off
// the callback must not be called.
TEST(CalculateBirthDate, SilentWithoutTheFlag) {
    Utf8MarcRecordClass record;
    std::string result;
    bool called = false;
    EXPECT_FALSE(Field046::CalculateBirthDate("0150", "50", result, record, false,
                                              [&](const std::string&, const std::string&) { called = true; }));
    EXPECT_FALSE(called);
}

}  // namespace
