// The 670 date parser's conference run: the heading's date, its 046, dates around the
// heading's year in the 670s, and what reaches the record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/dates/conference_dates.h"
#include "fields/dates670/conference_dates_internal.h"
#include "fields/dates670/field670_parser.h"
#include "record/marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"
#include "settings/pellworth_state.h"

namespace {

using marc_test::BuildRecord;

void Conference(Utf8MarcRecordClass& record, const std::vector<std::pair<std::string, std::string>>& fields,
                const char* f008 = "190601n| azannaabn          |a aaa      ") {
    std::vector<std::pair<std::string, std::string>> all = {{"001", "n1"}, {"008", f008}};
    for (const auto& [tag, text] : fields) all.emplace_back(tag, marc_test::Dollars(text.substr(0, 2), text.substr(2)));
    record.SetMarcRecordIn(BuildRecord(all));
}

std::string FieldText(Utf8MarcRecordClass& record, const std::string& tag) {
    if (!record.FldFindFirst(tag, "")) return "";
    std::string out;
    for (char c : record.FldText()) out += c == '\x1F' ? '$' : c;
    return out;
}

class ConferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        parser.SetCurrentYear("2024");
        PellworthState().MakeNoChange = false;
    }
    bool Run(Utf8MarcRecordClass& record, const std::string& title = "") {
        int mode = 2;
        return parser.ParseAuthority670(record, mode, true, title);
    }
    Field670Parser parser;
};

TEST(ConferenceWords, GoodDays) {
    struct Row {
        const char* word;
        bool good;
        const char* after;
    };
    for (const Row& r : {Row{"5", true, "5"}, Row{"0", false, "0"}, Row{"12", true, "12"}, Row{"45", false, "45"},
                         Row{"07TH", true, "7"}, Row{"21ST", true, "21"}, Row{"1ER", true, "1"}, Row{"2ME", true, "2"},
                         Row{"1XY", false, "1XY"}, Row{"", false, ""}, Row{"39", true, "39"}}) {
        std::string w = r.word;
        EXPECT_EQ(ConferenceText::GoodDay(w), r.good) << r.word;
        EXPECT_EQ(w, r.after) << r.word;
    }
    EXPECT_TRUE(ConferenceText::IsWeekday("JUEVES"));
    EXPECT_TRUE(ConferenceText::GoodYear("2019X"));
    EXPECT_FALSE(ConferenceText::GoodYear("3019"));
}

TEST_F(ConferenceTest, HeadingDatesAreCategorised) {
    struct Row {
        const char* normalized;
        int type;
        const char* rewritten;
    };
    const Row rows[] = {
        {"2019", 1, "2019"},
        {"2019 2020", 2, "2019/2020"},
        {"2019 JUNE", 3, "2019-06"},
        {"MAY 2019", 3, "2019-05"},
        {"12 MAY 2019", 3, "2019-05-12"},
        {"MAY 12 2019", 3, "2019-05-12"},
        {"12 14 MAY 2019", 4, "2019-05-12/2019-05-14"},
        {"MAY 14 12 2019", 4, "2019-05-12/2019-05-14"},
        {"2019 MAY 12", 3, "2019-05-12"},
        {"2019 MAY 12 14", 4, "2019-05-12/2019-05-14"},
        {"2019 MAY JUNE 2", 4, "2019-05/2019-06-02"},
        {"2019 MAY 30 JUNE 2", 4, "2019-05-30/2019-06-02"},
        {"2019 DEC 28 2020 JAN 3", 4, "2019-12-28/2020-01-03"},
        {"2019 DEC 2020 JAN", 4, "2019-12/2020-01"},
        {"2019 DEC 28 2020", 3, "2019-12-28/2020"},
        {"2019 AND 2020", -2, ""},
        {"12 TO 14 MAY 2019", -1, ""},
        {"SPRING 2019", -1, ""},
        {"MAY 12 14", -1, ""},
        {"", 0, ""},
    };
    for (const Row& r : rows) {
        std::string n = r.normalized;
        EXPECT_EQ(parser.ParseAuthority670_ConferenceDates_CategorizeDate(n), r.type) << r.normalized;
        if (r.type > 0) {
            EXPECT_EQ(n, r.rewritten) << r.normalized;
        }
    }
}

TEST_F(ConferenceTest, DatesAroundTheYear) {
    Utf8MarcRecordClass record;
    struct Row {
        const char* line;
        const char* result;
    };
    const Row rows[] = {
        {"held 12-14 May 2019", "2019-05-12/2019-05-14"},
        {"10, 11, 12 May 2019", "2019-05-10/2019-05-12"},
        {"Monday 12 to Wednesday 14 May 2019", "2019-05-12/2019-05-14"},
        {"30 April to 2 May 2019", "2019-04-30/2019-05-02"},
        {"April to May 2019", "2019-04/2019-05"},
        {"May 12-14, 2019", "2019-05-12/2019-05-14"},
        {"May 12 and 14, 2019", "2019-05-12/2019-05-14"},
        {"April 30 to May 2, 2019", "2019-04-30/2019-05-02"},
        {"May 14, 2019", "2019-05-14"},
        {"May 2019", "2019-05"},
        {"2019 May 12-14", "2019-05-12/2019-05-14"},
        {"2019 May 30 to June 2", "2019-05-30/2019-06-02"},
        {"1er mai 2019", "2019-05-01"},
        {"Conference 2019 Rome", ""},
    };
    for (const Row& r : rows) {
        const std::string line = r.line;
        const long at = static_cast<long>(line.find("2019")) + 1;
        std::string value;
        EXPECT_EQ(parser.ParseAuthority670_ConferenceDates_Scan_Possible(at, "2019", line, record, value), *r.result != 0)
            << r.line;
        EXPECT_EQ(value, r.result) << r.line;
    }
}

TEST_F(ConferenceTest, HeadingDates) {
    struct Row {
        const char* heading;
        bool ok;
        int reason;
        const char* start;
        const char* end;
    };
    const Row rows[] = {
        {"2 $aSymposium$d2019 :", true, 0, "2019", "2019"},
        {"2 $aSymposium$d(2019)", true, 0, "2019", "2019"},
        {"2 $aSymposium$d2019?", true, 0, "2019?", "2019?"},
        {"2 $aSymposium$d2019-2020?", true, 0, "2019", "2020?"},
        {"2 $aSymposium$d2019?-", true, 0, "2019?", ""},
        {"2 $aSymposium$d19--?", false, 2, "", ""},
        {"2 $aSymposium$d2019 (?)", false, 2, "", ""},
        {"2 $aSymposium$d2019 May 12-14", true, 0, "2019-05-12", "2019-05-14"},
        {"2 $aSymposium$d", false, 14, "", ""},  // an empty $d is no $d
        {"2 $aSymposium", false, 14, "", ""},
    };
    for (const Row& r : rows) {
        Utf8MarcRecordClass record;
        Conference(record, {{"111", r.heading}});
        EXPECT_EQ(Run(record), r.ok) << r.heading;
        EXPECT_EQ(parser.FailureReason(), r.reason) << r.heading;
        EXPECT_EQ(parser.BirthDatesBest(), r.start) << r.heading;
        EXPECT_EQ(parser.DeathDatesBest(), r.end) << r.heading;
    }
}

TEST_F(ConferenceTest, CorporateMeetingsAndTheir046) {
    Utf8MarcRecordClass a;
    Conference(a, {{"110", "2 $aCouncil.$bCommittee$d2019-2020"}});
    EXPECT_FALSE(Run(a));
    EXPECT_EQ(parser.FailureReason(), 16);
    EXPECT_EQ(parser.FailureReasonText(-1), "No 046 possible when 110 $d contains multiple years");
    Utf8MarcRecordClass b;
    Conference(b, {{"110", "2 $aCouncil.$bCommittee$d2019 May 30-June 2"}});
    EXPECT_TRUE(Run(b));
    EXPECT_EQ(parser.BirthDatesBest(), "2019-05-30");
    EXPECT_EQ(parser.DeathDatesBest(), "2019-06-02");

    Utf8MarcRecordClass c;
    Conference(c, {{"111", "2 $aSymposium$d2019"}, {"046", "  $s2019-05-12"}});
    EXPECT_FALSE(Run(c));
    EXPECT_EQ(parser.FailureReason(), 15);
    Utf8MarcRecordClass d;
    Conference(d, {{"111", "2 $aSymposium$d2019"}, {"046", "  $s2018"}});
    EXPECT_FALSE(Run(d));
    EXPECT_EQ(parser.FailureReason(), 7);
    Utf8MarcRecordClass e;
    Conference(e, {{"111", "2 $aSymposium$d2019"}, {"046", "  $s2019-05"}});
    EXPECT_TRUE(Run(e));
    EXPECT_EQ(parser.BirthDatesBest(), "2019-05");
}

TEST_F(ConferenceTest, ChangesReachTheRecordOnlyOnSuccess) {
    Utf8MarcRecordClass record;
    Conference(record, {{"111", "2 $aSymposium$d2019 : Paris"}, {"046", "  $f2019$t2019"}});
    EXPECT_TRUE(Run(record));
    EXPECT_EQ(FieldText(record, "111"), "$aSymposium$d2019 :$cParis");
    EXPECT_EQ(FieldText(record, "046"), "$s2019$t2019");
    Utf8MarcRecordClass lone;
    Conference(lone, {{"111", "2 $aSymposium$d2019"}, {"046", "  $s2019"}});
    EXPECT_TRUE(Run(lone));
    EXPECT_EQ(FieldText(lone, "046"), "$s2019$t2019");

    // A run that fails leaves the record as it was.
    Utf8MarcRecordClass failing;
    Conference(failing, {{"111", "2 $aSymposium$d2019 : Paris"}, {"046", "  $s2018"}});
    EXPECT_FALSE(Run(failing));
    EXPECT_EQ(parser.FailureReason(), 7);
    EXPECT_EQ(FieldText(failing, "111"), "$aSymposium$d2019 : Paris");

    // Nor does a run while no changes are to be made.
    PellworthState().MakeNoChange = true;
    Utf8MarcRecordClass kept;
    Conference(kept, {{"111", "2 $aSymposium$d2019 : Paris"}, {"046", "  $f2019$t2019"}});
    EXPECT_TRUE(Run(kept));
    EXPECT_EQ(FieldText(kept, "111"), "$aSymposium$d2019 : Paris");
    EXPECT_EQ(FieldText(kept, "046"), "$f2019$t2019");
    PellworthState().MakeNoChange = false;
}

TEST_F(ConferenceTest, DatesFromThe670s) {
    Utf8MarcRecordClass record;
    Conference(record, {{"111", "2 $aSymposium on Things$d2019"},
                        {"670", "  $aProgram, 2019:$bt.p. (Symposium on Things, held 12-14 May 2019)"}});
    EXPECT_TRUE(Run(record));
    EXPECT_EQ(parser.BirthDatesBest(), "2019-05-12");
    EXPECT_EQ(parser.DeathDatesBest(), "2019-05-14");
    EXPECT_EQ(parser.ConferenceDateType(), 1);
    Utf8MarcRecordClass badDate;
    Conference(badDate, {{"111", "2 $aSymposium$d2019"}}, "990230n| azannaabn          |a aaa      ");
    EXPECT_FALSE(Run(badDate));
    EXPECT_EQ(parser.FailureReason(), 11);
}

TEST(ConferenceSeam, NewRecordsTakeTheirDatesFromTheTitle) {
    Utf8MarcRecordClass record;
    Conference(record, {{"111", "2 $aSymposium$d2019"}});
    std::string start, end;
    EXPECT_FALSE(Field670Parser::ParseConferenceDates(record, "", start, end));
    EXPECT_TRUE(Field670Parser::ParseConferenceDates(record, "PROCEEDINGS OF THE SYMPOSIUM MAY 3 5 2019", start, end));
    EXPECT_EQ(start, "2019-05-03");
    EXPECT_EQ(end, "2019-05-05");
}

}  // namespace
