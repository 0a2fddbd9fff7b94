#include <gtest/gtest.h>

#include "fields/note678/date_phrases.h"
#include "iso2709_builder.h"
#include "record/model/utf8_marc_record.h"
#include "settings/pellworth_state.h"

namespace {

using namespace Generate678FromAuthority1;

void LoadForDates(Utf8MarcRecordClass& record, const test_records::Fields& fields) {
    record.SetMarcRecordIn(test_records::BuildRecord("     nz  a22     n  4500", fields));
}

class Note678Dates : public ::testing::Test {
protected:
    void SetUp() override { PellworthState().SpellOutMonthsFrom046 = true; }
    void TearDown() override { PellworthState().SpellOutMonthsFrom046 = false; }
};

TEST_F(Note678Dates, OneDateInWords) {
    struct Case {
        const char* date;
        const char* words;
        const char* preposition;
    };
    const Case cases[] = {
        {"1900", "1900", "in"},
        {"0990", "990", "in"},
        {"-0099", "100 B.C.", "in"},
        {"1900-09", "September, 1900", "in"},
        {"190009", "September, 1900", "in"},
        {"1900-13", "1900", "in"},
        {"1900-05-05", "May 5, 1900", "on"},
        {"19000505", "May 5, 1900", "on"},
        {"19", "20th century", "in"},
        {"20", "21st century", "in"},
        {"00", "1st century", "in"},
        {"01", "2nd century", "in"},
        {"02", "3rd century", "in"},
        {"10", "11th century", "in"},
        {"11", "12th century", "in"},
        {"12", "13th century", "in"},
        {"-19", "20th century B.C.", "in"},
        {"1x", "", "in"},
        {"1900~", "approximately 1900", "in"},
        // The marks of EDTF in words: no "?", "~", "%", "X" or "/" is left in the prose.
        {"1900?", "probably 1900", "in"},
        {"1900?~", "approximately 1900", "in"},
        {"1900%", "approximately 1900", "in"},
        {"15XX", "16th century", "in"},
        {"19XX", "20th century", "in"},
        {"156X", "1560s", "in"},
        {"-15XX", "16th century B.C.", "in"},
        {"1985-XX", "1985", "in"},
        {"1985-04-XX", "April, 1985", "in"},
        {"1XXX", "", "in"},
        {"..1900", "before 1900", "in"},
        {"1900..", "after 1900", "in"},
        {"..1900..", "approximately 1900", "in"},
        {"..19", "before 20th century", "in"},
        {"[1900,1901]", "1900 or 1901", "in"},
        {"[1900,1901,1902]", "[1900,1901,1902]", "in"},
        {"1900/1910", "1900-1910", "in"},
        {"1620/..", "after 1620", "in"},
        {"1900-05/1910", "May, 1900 to 1910", "in"},
        {"190", "", "in"},
        {"1900 (circa)", "1900 (circa)", "in"},
    };
    for (const Case& c : cases) {
        std::string preposition = "in";
        EXPECT_EQ(EdtfDateToWords(c.date, preposition), c.words) << c.date;
        EXPECT_EQ(preposition, c.preposition) << c.date;
    }
    PellworthState().SpellOutMonthsFrom046 = false;
    std::string preposition = "in";
    EXPECT_EQ(EdtfDateToWords("1900-09", preposition), "Sept., 1900");
    EXPECT_EQ(MonthName("04"), "April");
    EXPECT_EQ(MonthName("4"), "");
}

TEST_F(Note678Dates, PhraseOfThe046Fields) {
    struct Case {
        bool person;
        bool meeting;
        test_records::Fields fields;
        const char* birthPlace;
        const char* phrase;
        const char* tense;
        const char* preposition;
        const char* birthLeft;
    };
    const Case cases[] = {
        {true, false, {{"046", "  $f1900$g1990"}}, "", "1900 to 1990", "was", "from", ""},
        {true, false, {{"046", "  $f1900$g1990"}}, "Springfield, Ill.", "1900, Springfield, Ill. to 1990", "was", "from", ""},
        {true, false, {{"046", "  $f1900"}}, "", "1900- ", "is", "in", ""},
        {true, false, {{"046", "  $g1990"}}, "", " -1990", "was", "in", ""},
        {true, false, {{"046", "  $s1950$t1960"}}, "", "active 1950-1960", "is", "in", ""},
        {true, false, {{"046", "  $s18$t19"}}, "", "active 19th-20th century", "is", "in", ""},
        {true, false, {{"046", "  $s1620~$t1650"}}, "", "active approximately 1620 to 1650", "is", "in", ""},
        {true, false, {{"046", "  $s1950"}}, "", "active 1950- ", "is", "in", ""},
        {false, false, {{"046", "  $s1950$t1960"}}, "", "1950 to 1960", "was", "from", ""},
        {false, true, {{"046", "  $q1990-05-05$r1990-05-07"}}, "", "May 5-7, 1990", "is", "from", ""},
        {false, true, {{"046", "  $q1990-05-30$r1990-06-02"}}, "", "May 30-June 2, 1990", "is", "from", ""},
        {false, true, {{"046", "  $q1990-05-05"}}, "", "May 5, 1990", "is", "on", ""},
        {false, true, {{"046", "  $q1990-05$r1990-06"}}, "", "May-June, 1990", "is", "from", ""},
        {false, true, {{"046", "  $q1990-12-30$r1991-01-02"}}, "", "December 30, 1990 to January 2, 1991", "was", "from", ""},
        {true, false, {{"046", "  $f1900"}, {"046", "  $f1901$g1990"}}, "", "1900 to 1990", "was", "from", ""},
        {true, false, {{"046", "  $2edtf"}}, "Paris", "", "is", "in", "Paris"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        LoadForDates(record, c.fields);
        std::string phrase, tense = "is", preposition = "in", birth = c.birthPlace, death;
        DatePhrase046(c.person, c.meeting, record, phrase, tense, preposition, birth, death);
        EXPECT_EQ(phrase, c.phrase) << c.fields[0].second;
        EXPECT_EQ(tense, c.tense) << c.fields[0].second;
        EXPECT_EQ(preposition, c.preposition) << c.fields[0].second;
        EXPECT_EQ(birth, c.birthLeft) << c.fields[0].second;
    }
}

TEST_F(Note678Dates, PeriodsOf37XFields) {
    PellworthState().SpellOutMonthsFrom046 = false;
    struct Case {
        const char* field;
        const char* tense;
        const char* tag;
        const char* phrase;
        int kind;
    };
    const Case cases[] = {
        {"  $aX$s1990", "is", "100", " (beginning in 1990)", 2},
        {"  $aX$s1990-05-05", "is", "100", " (beginning May 5, 1990)", 2},
        {"  $aX$s1990-05-05", "was", "100", " (beginning May 5, 1990)", 0},
        {"  $aX$s1990$t2000", "is", "100", " (from 1990 to 2000)", 1},
        {"  $aX$t2000", "is", "100", " (until 2000)", 1},
        {"  $aX$s1990$t2000", "is", "11X", " (1990-2000)", 1},
        {"  $aX$s1990", "is", "11X", " (1990- )", 0},
        {"  $aX$t2000", "is", "11X", " ( -2000)", 1},
        {"  $aX$s1990-09", "is", "100", " (beginning in Sept{PERIOD} 1990)", 2},
        {"  $aX$s1990~", "was", "100", " (beginning in approximately 1990)", 0},
        {"  $aX$s1990-05~", "was", "100", " (beginning in approximately May 1990)", 0},
        {"  $aX$s1990?", "was", "100", " (probably beginning in 1990)", 0},
        {"  $aX$s1990-05?", "was", "100", " (probably beginning in May 1990)", 0},
        {"  $aX$s1990-5", "was", "100", " (beginning in 1990-5)", 0},
        {"  $aX$s1990-AB", "was", "100", " (beginning in 1990-AB)", 0},
        {"  $aX", "is", "100", "", 0},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        LoadForDates(record, {{"372", c.field}});
        std::string phrase = "old";
        int kind = -1;
        for (const FieldView field : record.FindFields("372")) ActivePeriodPhrase(field, phrase, kind, c.tense, c.tag);
        EXPECT_EQ(phrase, c.phrase) << c.field << " " << c.tense;
        EXPECT_EQ(kind, c.kind) << c.field << " " << c.tense;
    }
}

}  // namespace
