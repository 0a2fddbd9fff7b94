#include <gtest/gtest.h>

#include "record/marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"
#include "ui/main_window/add_death_date.h"

namespace {

TEST(AddDeathDate, DateTextFromThe046g) {
    struct Case {
        std::string g, text;
        bool set;
    };
    const std::vector<Case> cases = {
        {"1975", "1975", false},       {"-0099", "100 B.C.", false}, {"~1975", "approximately 1975", false},
        {"1975?", "1975?", false},     {"1975-05-12", "1975", false}, {"19XX", "", false},
        {"197", "", false},            {"[1975,1976]", "", true},     {"1975-05 (?)", "1975", false},
        {"1975-05?", "1975?", false},  {"", "", false},
    };
    for (const Case& c : cases) {
        bool set = false;
        EXPECT_EQ(DeathDateFrom046g(c.g, set), c.text) << c.g;
        EXPECT_EQ(set, c.set) << c.g;
    }
}

std::string Heading(Utf8MarcRecordClass& r, const std::string& tag) {
    std::string out;
    for (bool more = r.FldFindFirst(tag, ""); more; more = r.FldFindNext(tag, "")) {
        std::string t = r.FldText();
        for (char& c : t)
            if (c == '\x1F') c = '$';
        out += t + "\n";
    }
    return out;
}

void Fill(Utf8MarcRecordClass& r, const std::vector<std::pair<std::string, std::string>>& fields) {
    std::vector<std::pair<std::string, std::string>> all = {{"001", "n 1"}, {"008", "021207n| azcnnnabn          |a aaa      "}};
    all.insert(all.end(), fields.begin(), fields.end());
    r.SetMarcRecordIn(marc_test::BuildRecord(all, "00000nz  a2200000n  4500"));
}

TEST(AddDeathDate, ClosesTheOpenDateAndKeepsTheFormerHeading) {
    Utf8MarcRecordClass r;
    Fill(r, {{"046", "  \x1F" "g19XX"}, {"046", "  \x1F" "f1900\x1F" "g1975"},
                                    {"100", "1 \x1F" "aPlum, Ada,\x1F" "d1900-"}});
    ASSERT_TRUE(AddDeathDateToRecord(r));
    EXPECT_EQ(Heading(r, "100"), "$aPlum, Ada,$d1900-1975\n");
    EXPECT_EQ(Heading(r, "400"), "$wnnea$aPlum, Ada,$d1900-\n");
    ASSERT_TRUE(r.FldFindFirst("400", ""));
    EXPECT_EQ(r.FldInd(), "1 ");
}

TEST(AddDeathDate, NothingChangesWhenTheDateIsClosedOrMissing) {
    Utf8MarcRecordClass closed;
    Fill(closed, {{"046", "  \x1F" "g1975"}, {"100", "1 \x1F" "aPlum, Ada,\x1F" "d1900-1970"}});
    EXPECT_FALSE(AddDeathDateToRecord(closed));
    EXPECT_EQ(Heading(closed, "400"), "");
    Utf8MarcRecordClass none;
    Fill(none, {{"046", "  \x1F" "f1900"}, {"100", "1 \x1F" "aPlum, Ada,\x1F" "d1900-"}});
    EXPECT_FALSE(AddDeathDateToRecord(none));
    EXPECT_EQ(Heading(none, "100"), "$aPlum, Ada,$d1900-\n");
}

TEST(AddDeathDate, ASetOfYearsGivesTwoAlternatives) {
    Utf8MarcRecordClass r;
    Fill(r, {{"046", "  \x1F" "g[1975,1976]"}, {"100", "1 \x1F" "aPlum, Ada,\x1F" "d1900-"}});
    ASSERT_TRUE(AddDeathDateToRecord(r));
    EXPECT_EQ(Heading(r, "100"), "$aPlum, Ada,$d1900-1975 or 1976\n");
    EXPECT_EQ(Heading(r, "400"), "$wnnea$aPlum, Ada,$d1900-\n");
}

}  // namespace
