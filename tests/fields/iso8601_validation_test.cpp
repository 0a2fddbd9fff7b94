// The single-date check: which values are EDTF, the form they come back in, and
// the messages of a refusal.
#include <gtest/gtest.h>

#include <string>

#include "fields/dates/iso8601_validation.h"

namespace {

struct Iso8601Case {
    const char* in;
    bool valid;
    const char* out;  // expected normalized text; nullptr when unchanged
    int level;
};

class ValidateOneSubfield : public ::testing::TestWithParam<Iso8601Case> {};

TEST_P(ValidateOneSubfield, AcceptsAndNormalizes) {
    const Iso8601Case& c = GetParam();
    ISO8601ValidationClass v;
    std::string value = c.in;
    EXPECT_EQ(v.ValidateMARC_OneSubfield("046", "f", value), c.valid) << c.in;
    if (c.valid) {
        EXPECT_EQ(value, c.out ? c.out : c.in) << c.in;
        EXPECT_TRUE(v.ReturnMessages().empty());
        EXPECT_EQ(v.ISO8601Level(), c.level) << c.in;
    } else {
        EXPECT_EQ(value, c.in) << "a refusal leaves the text";
        EXPECT_FALSE(v.ReturnMessages().empty());
        EXPECT_EQ(v.ISO8601Level(), -1);
    }
}

const Iso8601Case kCases[] = {
    // level 0 dates, compact rewrite, impossible dates
    {"1950", true, nullptr, 0},
    {"-1950", true, nullptr, 0},
    {"0000", true, nullptr, 0},
    {"1950-05", true, nullptr, 0},
    {"1950-05-12", true, nullptr, 0},
    {"19500512", true, "1950-05-12", 0},
    {"1952-02-29", true, nullptr, 0},
    {"2000-02-29", true, nullptr, 0},
    {"1950-02-29", false, nullptr, -1},  // not a leap year
    {"1900-02-29", false, nullptr, -1},
    {"1950-13", false, nullptr, -1},
    {"1950-00", false, nullptr, -1},
    {"1950-04-31", false, nullptr, -1},
    {"1950-02-30", false, nullptr, -1},
    {"1950-05-00", false, nullptr, -1},
    {"195006", true, "1950-06", 1},
    {"195006?", true, "1950-06?", 1},
    {"195006%", true, "1950-06%", 1},
    // century forms
    {"19", false, nullptr, -1},
    {"-19", false, nullptr, -1},
    {"19?", false, nullptr, -1},
    {"19/20", true, nullptr, 1},
    {"19?/20", true, nullptr, 1},
    {"[19,20]", true, nullptr, 2},
    {"1950/19", false, nullptr, -1},
    // qualifiers
    {"?1950", true, "1950?", 1},
    {"1950~?", true, "1950%", 1},
    {"1950?~", true, "1950%", 1},
    // one mark for uncertain and approximate, however the marks were written
    {"1950%?", true, "1950%", 1},
    {"1950?%", true, "1950%", 1},
    {"1950~%", true, "1950%", 1},
    {"%1950", true, "1950%", 1},
    {"1950%%", true, "1950%", 1},
    {"2004-06-11%", true, nullptr, 1},
    {"2004-06-11?~", true, "2004-06-11%", 1},
    {"2004-06~?", true, "2004-06%", 1},
    {"(1950)?", false, nullptr, -1},
    {"-1950?", true, nullptr, 1},
    // A negative calendar year is a year of level 1 (the EDTF's own '-1985'): it takes a
    // month and a day as the level-0 '1985-04' and '1985-04-12' do, in the extended form
    // only. Leap years of the proleptic Gregorian calendar with its year 0: -0004 (5 BCE)
    // and -0400 are leap years, -0100 and -0043 (44 BCE) are not.
    {"-1950-05", true, nullptr, 1},
    {"-1950-05-12", true, nullptr, 1},
    {"-1985-04", true, nullptr, 1},
    {"-1985-04-12", true, nullptr, 1},
    {"-0043-03-15", true, nullptr, 1},
    {"-1985-04-12%", true, nullptr, 1},
    {"-1985-04-12?~", true, "-1985-04-12%", 1},
    {"-0044-03-15/-0043-03-15", true, nullptr, 1},
    {"-0004-02-29", true, nullptr, 1},
    {"-0400-02-29", true, nullptr, 1},
    {"-0100-02-29", false, nullptr, -1},
    {"-0043-02-29", false, nullptr, -1},
    {"-1985-13", false, nullptr, -1},
    {"-1985-04-31", false, nullptr, -1},
    {"-19850412", true, "-1985-04-12", 1},  // the compact form written out, as '195006' is
    {"-1985-4-12", false, nullptr, -1},
    {"--1985-04-12", false, nullptr, -1},
    {"--1985", false, nullptr, -1},
    {"-19uu", true, nullptr, 2},
    {"-1950-uu", true, nullptr, 2},
    {"1950-", true, "1950", 1},
    {"1950?/1960", true, nullptr, 1},
    {"2004-(06)?-11", true, "2004-06?-11", 1},
    {"20~04-06-11", true, nullptr, 2},
    // unspecified digits
    {"1950-uu", true, nullptr, 1},
    {"19uu", true, nullptr, 1},
    {"195u", true, nullptr, 1},
    {"1950-uu-uu", true, nullptr, 1},
    {"1950-05-uu", true, nullptr, 1},
    {"19uu-05-12", true, nullptr, 1},
    {"19uu-02-29", true, nullptr, 1},  // some year of the century is a leap year
    {"1uuu", true, nullptr, 2},
    {"19uu-uu", true, nullptr, 2},
    {"1950-uu-15", true, nullptr, 2},
    {"1950-uu-05", false, nullptr, -1},
    {"195u-99", false, nullptr, -1},  // no month 99
    {"195u-1u", true, nullptr, 2},
    {"1950-uu-1234", false, nullptr, -1},
    {"1950-02-3u", false, nullptr, -1},  // February has no thirtieth
    // the same with the current letter "X"
    {"19XX", true, nullptr, 1},
    {"195X", true, nullptr, 1},
    {"1950-XX", true, nullptr, 1},
    {"1950-XX-XX", true, nullptr, 1},
    {"1950-05-XX", true, nullptr, 1},
    {"195X?", true, nullptr, 1},
    {"-19XX", true, nullptr, 2},
    {"1XXX", true, nullptr, 2},
    {"XXXX-12-XX", true, nullptr, 2},
    {"156X-12-25", true, nullptr, 2},
    {"1950-XX-05", false, nullptr, -1},
    {"195X-99", false, nullptr, -1},
    {"1950-02-3X", false, nullptr, -1},
    {"19uX", false, nullptr, -1},  // one letter to a value
    {"19xx", false, nullptr, -1},
    {"1950/19XX", true, nullptr, 2},
    {"1950-04-31", false, nullptr, -1},
    // long years and seasons
    {"Y12345", true, nullptr, 1},
    {"Y-12345", true, nullptr, 1},
    {"y12345", true, "Y12345", 1},
    {"Y1234", false, nullptr, -1},
    {"2001-21", true, nullptr, 1},
    {"2001-41", true, nullptr, 1},
    {"2001-42", false, nullptr, -1},
    {"2001-21?", false, nullptr, -1},
    {"Y17e7", true, nullptr, 2},
    {"Y-17e7", true, nullptr, 2},
    {"Y17e7p3", true, nullptr, 2},
    {"Y17e", false, nullptr, -1},
    {"Y17E7", false, nullptr, -1},
    {"21^abc", true, nullptr, 2},
    {"21^southernHemisphere", true, nullptr, 2},
    {"2^abc", false, nullptr, -1},
    {"2001-21^abc", false, nullptr, -1},
    // intervals
    {"1950/unknown", true, nullptr, 1},
    {"1950/open", true, nullptr, 1},
    {"unknown/1950", true, nullptr, 1},
    {"unknown/open", true, nullptr, 1},
    {"open/1950", false, nullptr, -1},
    {"1950/..", true, nullptr, 1},
    {"../1950", true, nullptr, 1},
    {"1950-05-12/..", true, nullptr, 1},
    {"../1950-05", true, nullptr, 1},
    {"1950~/..", true, nullptr, 1},
    {"../..", false, nullptr, -1},
    {"unknown/..", true, nullptr, 1},  // as "unknown/open"
    {"../open", false, nullptr, -1},
    {"1950/...", false, nullptr, -1},
    {"1950-13/..", false, nullptr, -1},
    {"1950/1960/1970", false, nullptr, -1},
    {"19500101/19600101", true, "1950-01-01/1960-01-01", 0},
    {"1950-uu/1960", true, nullptr, 2},
    {"1950/1960-uu", true, nullptr, 2},
    // date and time
    {"1950-05-12T10:00:00", true, nullptr, 0},
    {"1950T10:00:00", true, nullptr, 0},
    {"19500512T10:00:00", true, nullptr, 0},
    {"1950-05-12T10:00", false, nullptr, -1},
    {"1950-05-12t10:00:00", false, nullptr, -1},
    {"1950-05-12T10:00:00-", false, nullptr, -1},  // a sign needs its offset
    {"1950-05-12T10:00:00+05:30", true, nullptr, 0},
    // sets
    {"[1950,1960]", true, nullptr, 2},
    {"[1950, 1960]", true, "[1950,1960]", 2},
    {"{1950,1960}", true, nullptr, 2},
    {"{1950}", true, nullptr, 2},
    {"[..1950]", true, nullptr, 2},
    {"[1950..1960]", true, nullptr, 2},
    {"[..1950,1960]", true, nullptr, 2},
    {"[1949,1950]", true, nullptr, 2},
    {"[..1950,1960,1961x]", false, nullptr, -1},
    {"[1950,]", false, nullptr, -1},
    {"[]", false, nullptr, -1},
    {"", false, nullptr, -1},
};

INSTANTIATE_TEST_SUITE_P(Table, ValidateOneSubfield, ::testing::ValuesIn(kCases));

TEST(ValidateOneSubfieldMessages, WordsEachRefusal) {
    ISO8601ValidationClass v;
    std::string value = "1950 1960";
    EXPECT_FALSE(v.ValidateMARC_OneSubfield("046", "f", value));
    EXPECT_EQ(v.ReturnMessages(), "046 $f:1950 1960 contains a space");
    EXPECT_EQ(value, "1950 1960");

    value = "";
    EXPECT_FALSE(v.ValidateMARC_OneSubfield("046", "f", value));
    EXPECT_EQ(v.ReturnMessages(), "046 $f  is not a valid EDTF level 0, 1, or 2 expression");

    // The message quotes the prepared value: commas closed up, "y" raised.
    value = "y12, 1x";
    EXPECT_FALSE(v.ValidateMARC_OneSubfield("370", "s", value));
    EXPECT_EQ(v.ReturnMessages(), "370 $s Y12,1x is not a valid EDTF level 0, 1, or 2 expression");
    EXPECT_EQ(value, "y12, 1x");

    value = "1950-13";
    EXPECT_FALSE(v.ValidateMARC_OneSubfield("", "", value));
    EXPECT_EQ(v.ReturnMessages(), "1950-13 is not a valid EDTF level 0, 1, or 2 expression");

    // A comma with two blanks keeps one of them.
    value = "[1950,  1960]";
    EXPECT_FALSE(v.ValidateMARC_OneSubfield("046", "g", value));
    EXPECT_EQ(v.ReturnMessages(), "046 $g:[1950, 1960] contains a space");

    value = "1950";
    EXPECT_TRUE(v.ValidateMARC_OneSubfield("046", "g", value));
    EXPECT_EQ(v.ReturnMessages(), "") << "a success clears the last message";
}

TEST(ISO8601Time, TimesAndZones) {
    ISO8601ValidationClass v;
    for (const char* ok : {"10:00:00", "24:00:00", "23:59:59", "10:00:00Z", "10:00:00+05:30", "10:00:00+05",
                           "10:00:00-05:30", "10:00:00+13:59", "10:00:00+14:00"})
        EXPECT_TRUE(v.ISO8601_Time(ok)) << ok;
    for (const char* bad : {"24:00:01", "23:59:60", "10:00:00.5", "10:00", "10:00:00+14", "10:00:00+14:30",
                            "10:00:00+5", "10:00:00+", "10:00:00-", "", "Z", "10:00:00ZZ"})
        EXPECT_FALSE(v.ISO8601_Time(bad)) << bad;
}

TEST(SplitQualifiers, BareAndRequalifiedForms) {
    struct Row {
        const char* in;
        const char* bare;
        const char* requalified;
    };
    for (const Row& r : {Row{"?1950", "1950", "1950?"}, Row{"1950~?", "1950", "1950%"},
                         Row{"2004-(06)?-11", "2004-06-11", "2004-06?-11"},
                         Row{"?2004-06-~11", "2004-06-11", "2004?-06-~11"}, Row{"-1950?", "-1950", "-1950?"},
                         Row{"1950-", "1950", "1950"}, Row{"195006", "1950-06", "1950-06"},
                         Row{"11%-05", "11-05", "11%-05"}, Row{"1950%?", "1950", "1950%"},
                         Row{"2004-06-11?%", "2004-06-11", "2004-06-11%"}}) {
        std::string bare, requalified;
        ISO8601ValidationClass::SplitQualifiers(r.in, bare, requalified);
        EXPECT_EQ(bare, r.bare) << r.in;
        EXPECT_EQ(requalified, r.requalified) << r.in;
    }
}

}  // namespace
