// The Assist tab's 046 commands: composing a date, placing it, the 670 scan, the day list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"
#include "session/assist_dates.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"

namespace {

// Builds an input with the year alone; the other members keep their defaults, and the tests add
// what they need.
AssistDateInput Year(const std::string& year) {
    AssistDateInput in;
    in.YearText = year;
    return in;
}

TEST(ComposeAssistDate, Table) {
    struct Row {
        AssistDateInput in;
        const char* text;
        const char* display;
    };
    // The input is taken by value, so each row works on its own copy and Year("1952") can be
    // passed straight in.
    auto with = [](AssistDateInput in, int month, int day, const char* marks) {
        in.MonthSeason = month;
        in.Day = day;
        // The text is fixed because the rows that give a day all use 11; a row with another day
        // would need its own text here.
        in.DayEntryText = day ? "11" : "";
        // marks: six letters for year, month, day: u/a/- pairs
        in.YearUncertain = marks[0] == 'u';
        in.YearApproximate = marks[1] == 'a';
        in.MonthUncertain = marks[2] == 'u';
        in.MonthApproximate = marks[3] == 'a';
        in.DayUncertain = marks[4] == 'u';
        in.DayApproximate = marks[5] == 'a';
        return in;
    };
    // Years B.C. are written with a year zero, so the number drops by one: 37 B.C. becomes -0036,
    // while the display year keeps 37.
    AssistDateInput bc37 = Year("037");
    bc37.BC = true;
    AssistDateInput bcFull = with(Year("1952"), 5, 11, "------");
    bcFull.BC = true;
    // Two digits stand for a century, which is written as -19 without the shift by one. The month
    // is dropped, and the display is plain "19" with no "B.C.".
    AssistDateInput bc19 = Year("19");
    bc19.BC = true;
    bc19.MonthSeason = 5;
    AssistDateInput approxUnc = Year("1952");
    approxUnc.YearApproximate = approxUnc.YearUncertain = true;
    // A mark after a part covers that part and all to its left; a mark before a part covers that
    // part alone. With year and month uncertain and the day approximate, the result is
    // 1952-05?-~11. Uncertain and approximate together give %, as in 1952~-%05-11. Month value 22
    // is written as 30 and loses its day, so values past the months are not copied as they stand.
    const Row rows[] = {
        {Year("1952"), "1952", "1952"},
        {Year("952"), "0952", "952"},
        {Year("19uu"), "19uu", "19"},
        {bc19, "-19", "19"},
        {bc37, "-0036", "37 B.C."},
        {with(Year("1952"), 5, 11, "------"), "1952-05-11", "1952"},
        {with(Year("1952"), 5, 11, "u-----"), "1952?-05-11", "1952?"},
        {with(Year("1952"), 5, 11, "-a-a-a"), "1952-05-11~", "approximately 1952"},
        {with(Year("1952"), 5, 11, "--u---"), "1952-?05-11", "1952"},
        {with(Year("1952"), 5, 11, "u-u--a"), "1952-05?-~11", "1952?"},
        {with(Year("1952"), 5, 11, "-aua--"), "1952~-%05-11", "approximately 1952"},
        {with(Year("1952"), 5, 0, "u-u---"), "1952-05?", "1952?"},
        {with(Year("1952"), 5, 11, "-a----"), "1952~-05-11", "approximately 1952"},
        {with(Year("1952"), 5, 11, "u-u-u-"), "1952-05-11?", "1952?"},
        {with(Year("1952"), 5, 11, "-a-aua"), "1952-05~-%11", "approximately 1952"},
        {with(Year("1952"), 22, 11, "------"), "1952-30", "1952"},
        // A B.C. date with month and day gets its hyphens after the minus sign.
        {bcFull, "-1951-05-11", "1952 B.C."},
        {approxUnc, "1952%", "approximately 1952?"},
    };
    for (const Row& r : rows) {
        const AssistDate d = ComposeAssistDate(r.in);
        // Error is checked first because an empty Error is how the function reports success.
        EXPECT_EQ(d.Error, "") << r.in.YearText;
        EXPECT_EQ(d.Text, r.text) << r.in.YearText << " " << r.in.MonthSeason;
        EXPECT_EQ(d.DisplayYear, r.display) << r.in.YearText << " " << r.in.MonthSeason;
    }
}

TEST(ComposeAssistDate, Refusals) {
    // There is no year 0 B.C., so this is refused, although a zero passes the check on characters.
    AssistDateInput bcZero = Year("0");
    bcZero.BC = true;
    AssistDateInput bcU = Year("19uu");
    bcU.BC = true;
    AssistDateInput badDay = Year("1952");
    // 30 February: the day is checked against the chosen month, not just against 31.
    badDay.MonthSeason = 2;
    badDay.Day = 30;
    badDay.DayEntryText = "XXXX";
    struct Row {
        AssistDateInput in;
        const char* error;
    };
    // Each row breaks one rule. The letter u is accepted in a year as such, so "19uu" gets past
    // the character check and fails only because of B.C.; the capital X in "19X2" does not get
    // past it. An empty year and one of five characters share the message about length.
    for (const Row& r : {Row{Year("19X2"), "The year/century can only consist of the digits 0 to 9, and the letters 'u' and 'x'."},
                         Row{bcU, "B.C. dates cannot contain 'u'"},
                         Row{Year(""), "A year must contain 4 characters; a century must contain 2 characters. The "
                                       "year/century box cannot contain anything else."},
                         Row{Year("19521"), "A year must contain 4 characters; a century must contain 2 characters. "
                                            "The year/century box cannot contain anything else."},
                         Row{bcZero, "Give B.C. dates properly."},
                         Row{badDay, "You've selected a day that is not available for this month."}})
        EXPECT_EQ(ComposeAssistDate(r.in).Error, r.error) << r.in.YearText;
    // A year with unknown digits cannot serve as the death date in a heading, so the flag comes
    // back cleared even though it was set on input.
    AssistDateInput death = Year("19uu");
    death.DeathDateFlag = true;
    EXPECT_FALSE(ComposeAssistDate(death).DeathDateFlag);
}

void Person(Utf8MarcRecordClass& record, const std::vector<std::pair<std::string, std::string>>& fields) {
    std::vector<std::pair<std::string, std::string>> all = {{"001", "n1"},
                                                            {"008", "050320n| azannaabn          |a aaa      "}};
    // The first two characters of each text are the indicators and the rest is the subfields with
    // $ as delimiter. A text shorter than two characters would make substr throw.
    for (const auto& [tag, text] : fields) all.emplace_back(tag, marc_test::Dollars(text.substr(0, 2), text.substr(2)));
    record.SetMarcRecordIn(marc_test::BuildRecord(all));
}

// Lists the fields of one tag in record order, without indicators and with the delimiter byte
// shown as $. It moves the record's current field as it goes.
std::vector<std::string> Texts(Utf8MarcRecordClass& record, const std::string& tag) {
    std::vector<std::string> out;
    for (bool more = record.FldFindFirst(tag, ""); more; more = record.FldFindNext(tag, "")) {
        std::string t;
        for (char c : record.FldText()) t += c == '\x1F' ? '$' : c;
        out.push_back(t);
    }
    return out;
}

// Counts from 1 and returns 0 when there are fewer 046 fields; 0 is also what the tests pass when
// no field was clicked.
long PointerOf046(Utf8MarcRecordClass& record, int nth) {
    int n = 0;
    for (bool more = record.FldFindFirst("046", ""); more; more = record.FldFindNext("046", ""))
        if (++n == nth) return record.FldPointer();
    return 0;
}

TEST(AddAssistDate, PlainSetAndInterval) {
    Utf8MarcRecordClass a;
    Person(a, {{"100", "1 $aRoe, Ann"}});
    EXPECT_EQ(AddAssistDate(a, "1952", "", 'f', 'g', AssistDateMode::Plain, false, "1952", 0, false, false), "");
    EXPECT_EQ(Texts(a, "046"), std::vector<std::string>{"$f1952$2edtf"});

    Utf8MarcRecordClass b;
    Person(b, {{"100", "1 $aRoe, Ann,$d1900-"}, {"046", "  $g1952$2edtf"}});
    // The clicked $g1952 and the new 1953 merge into one set, [1952,1953]. The open $d1900- is
    // completed with "1952 or 1953", and the former heading moves to a 400 with $wnne.
    EXPECT_EQ(AddAssistDate(b, "1953", "", 'g', 'f', AssistDateMode::Set, true, "1953", PointerOf046(b, 1), true, false),
              "");
    EXPECT_EQ(Texts(b, "046"), std::vector<std::string>{"$g[1952,1953]$2edtf"});
    EXPECT_EQ(Texts(b, "100"), std::vector<std::string>{"$aRoe, Ann,$d1900-1952 or 1953"});
    EXPECT_EQ(Texts(b, "400"), std::vector<std::string>{"$wnne$aRoe, Ann,$d1900-"});

    // A closed $d becomes the pair too, and keeps its former heading when asked.
    Utf8MarcRecordClass closed;
    Person(closed, {{"100", "1 $aRoe, Ann,$d1900-1950"}, {"046", "  $g1952$2edtf"}});
    // The pointer is 0, but there is just one 046 to pair with, so it is used without a click.
    // With the last argument true, the 400 carries $wnnea instead of the $wnne above.
    AddAssistDate(closed, "1953", "", 'g', 'f', AssistDateMode::Set, true, "1953", 0, true, true);
    EXPECT_EQ(Texts(closed, "100"), std::vector<std::string>{"$aRoe, Ann,$d1900-1952 or 1953"});
    EXPECT_EQ(Texts(closed, "400"), std::vector<std::string>{"$wnnea$aRoe, Ann,$d1900-1950"});

    Utf8MarcRecordClass two;
    Person(two, {{"100", "1 $aRoe, Ann"}, {"046", "  $g1952"}, {"046", "  $g1960"}});
    // Two fields could take the date and neither was clicked, so the command must refuse and leave
    // both as they were.
    EXPECT_EQ(AddAssistDate(two, "1953", "", 'g', 'f', AssistDateMode::Set, false, "", 0, false, false),
              "You have selected 'One of a set', you have not clicked on the field of interest, and there is more than "
              "one possibility.\n\nPlease click on the appropriate 046 field and try again.");
    EXPECT_EQ(Texts(two, "046"), (std::vector<std::string>{"$g1952", "$g1960"}));

    Utf8MarcRecordClass none;
    Person(none, {{"100", "1 $aRoe, Ann"}});
    // With no 046 to pair with, a set of one is simply a new plain field.
    AddAssistDate(none, "1953", "", 'g', 'f', AssistDateMode::Set, false, "", 0, false, false);
    EXPECT_EQ(Texts(none, "046"), std::vector<std::string>{"$g1953$2edtf"});

    Utf8MarcRecordClass interval;
    Person(interval, {{"110", "2 $aSociety"}, {"046", "  $s1984?$2edtf"}});
    // The date is given for $s with $t as its partner, but an interval stays within $s: the
    // existing 1984? becomes the start and 2004~ the end.
    AddAssistDate(interval, "2004~", "", 's', 't', AssistDateMode::Interval, false, "", PointerOf046(interval, 1), false,
                  false);
    EXPECT_EQ(Texts(interval, "046"), std::vector<std::string>{"$s1984?/2004~$2edtf"});
    // A field that already holds an interval keeps its start and has its end replaced, so
    // 1984?/2004~ becomes 1984?/2005 and not a chain of three dates. The pointer is looked up
    // again after the first change.
    AddAssistDate(interval, "2005", "", 's', 't', AssistDateMode::Interval, false, "", PointerOf046(interval, 1), false,
                  false);
    EXPECT_EQ(Texts(interval, "046"), std::vector<std::string>{"$s1984?/2005$2edtf"});
}

TEST(AddAssistDate, DeathDateIntoAnOpenHeading) {
    // This setting is shared by the whole process and the test has no fixture to restore it, so it
    // is switched off again at the end. The checks are EXPECTs, which do not leave the function
    // early.
    PellworthState().RefForOldHeadingDeathDate = true;
    Utf8MarcRecordClass open;
    Person(open, {{"100", "1 $aRoe, Ann,$d1900-"}});
    // The heading takes the display form, not the coded one: "1952?~" goes to the 046 and
    // "approximately 1952?" follows the hyphen in $d.
    AddAssistDate(open, "1952?~", "", 'g', 'f', AssistDateMode::Plain, true, "approximately 1952?", 0, false, false);
    EXPECT_EQ(Texts(open, "100"), std::vector<std::string>{"$aRoe, Ann,$d1900-approximately 1952?"});
    EXPECT_EQ(Texts(open, "400"), std::vector<std::string>{"$wnnea$aRoe, Ann,$d1900-"});
    Utf8MarcRecordClass closed;
    Person(closed, {{"100", "1 $aRoe, Ann,$d1900-1950"}});
    // A $d that already has a closing year is left alone by a plain date, and without a changed
    // heading no 400 is made, even with the setting on.
    AddAssistDate(closed, "1952", "", 'g', 'f', AssistDateMode::Plain, true, "1952", 0, false, false);
    EXPECT_EQ(Texts(closed, "100"), std::vector<std::string>{"$aRoe, Ann,$d1900-1950"});
    EXPECT_TRUE(Texts(closed, "400").empty());
    PellworthState().RefForOldHeadingDeathDate = false;
}

TEST(AddAssistDate, TheCalculatedDateWithItsDeathDate) {
    Utf8MarcRecordClass record;
    Person(record, {{"100", "1 $aRoe, Ann"}});
    // The second date goes into the same field as $g, ahead of $2, so birth and death are not
    // split over two 046 fields.
    AddAssistDate(record, "[1911,1912]", "1952-03-15", 'f', 'g', AssistDateMode::Plain, false, "", 0, false, false);
    EXPECT_EQ(Texts(record, "046"), std::vector<std::string>{"$f[1911,1912]$g1952-03-15$2edtf"});
}

TEST(ScanThe670s, PutsBackOnlyWhatTheNewFieldDoesNotHold) {
    // The message store is shared between tests, so it is cleared before and after.
    MessageCentral().ResetAll();
    Utf8MarcRecordClass record;
    Person(record, {{"100", "1 $aRoe, Ann"},
                    {"046", "  $f1950"},
                    {"046", "  $s1970$2edtf"},
                    {"670", "  $aHer Life, 2001:$bp. 3 (b. 1950; d. 2001)"}});
    std::string message;
    // The 670 yields born 1950 and died 2001, which make one new field. The old $f1950 is
    // contained in it and disappears; $s1970 is not, so it is put back after the new field.
    EXPECT_TRUE(ScanThe670s(record, 4, message));
    EXPECT_EQ(Texts(record, "046"), (std::vector<std::string>{"$f1950$g2001$2edtf", "$s1970$2edtf"}));
    Utf8MarcRecordClass place;
    Person(place, {{"151", " $aParis"}});
    EXPECT_FALSE(ScanThe670s(place, 7, message));
    EXPECT_EQ(message, "Sorry; but for whatever reason this record isn't suitable for parsing the 670 fields");
    Utf8MarcRecordClass nothing;
    Person(nothing, {{"100", "1 $aRoe, Ann"}, {"046", "  $f1950"}});
    // A personal record can be scanned, but without a 670 there is nothing to find, which has its
    // own message.
    EXPECT_FALSE(ScanThe670s(nothing, 4, message));
    EXPECT_EQ(message, "Sorry; didn't seem to be able to find anything useful in the 670 fields");
    MessageCentral().ResetAll();
}

TEST(DayList, FollowsTheMonthAndYear) {
    int entries = 31, selected = 31;
    // Both numbers are changed in place: the length of the day list and the selected day, which is
    // pulled back if it falls off the end. 1900 is divisible by 100 but not by 400, so February
    // has 28 days.
    FitDayListToMonth(2, entries, selected, "1900");
    EXPECT_EQ(entries, 28);
    EXPECT_EQ(selected, 28);
    entries = 31, selected = 31;
    FitDayListToMonth(2, entries, selected, "2000");
    EXPECT_EQ(entries, 29);
    EXPECT_EQ(selected, 29);
    entries = 31, selected = 31;
    // With unknown digits the year might be a leap year, so 29 February stays available.
    FitDayListToMonth(2, entries, selected, "19uu");
    EXPECT_EQ(entries, 29);
    entries = 31, selected = 31;
    FitDayListToMonth(6, entries, selected, "1950");
    EXPECT_EQ(entries, 30);
    EXPECT_EQ(selected, 30);
    // The list grows back from the 30 entries left by June, so the function must be able to add
    // days as well as remove them.
    FitDayListToMonth(7, entries, selected, "1950");
    EXPECT_EQ(entries, 31);
    // With no month chosen, no day can stay selected.
    FitDayListToMonth(0, entries, selected, "1950");
    EXPECT_EQ(selected, 0);
}

}  // namespace

#include "session/session_state.h"
#include "session_test_support.h"

namespace session_test {
namespace {

class AssistCommandsTest : public SessionTest {};

TEST_F(AssistCommandsTest, ScanThe670sExplainsWhatItCannotDo) {
    Open(BuildRecord({{"001", "n1"}, {"008", kAuth008}, {"151", " " + Sf('a', "Paris")}}));
    // The command goes by the session's heading type, which is set by hand here to match the 151.
    Session().SessionHeadingType = 7;
    Assist_ScanThe670s();
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(view.messages.empty());
    EXPECT_EQ(view.messages.back(),
              "Scan the 670s: Sorry; but for whatever reason this record isn't suitable for parsing the 670 fields");
}

TEST_F(AssistCommandsTest, CalculateShowsTheCalculationsOwnMessages) {
    // At age 50 on 2000-03-15 the birthday may or may not have passed that year, so the birth year
    // is 1950 or 1949. The last argument adds the date of death as $g.
    EXPECT_EQ(Assist_Calculate("2000-03-15", "50", true), "[1949,1950] $g 2000-03-15");
    EXPECT_EQ(Assist_Calculate("2000-03-15", "50", false), "[1949,1950]");
    // A refused calculation returns an empty string, and the reason goes to the view.
    EXPECT_EQ(Assist_Calculate("0150", "50", false), "");
    ASSERT_FALSE(view.messages.empty());
    EXPECT_EQ(view.messages.back(), "Calculate birth date: This feature isn't able to work with dates before 200 A.D.");
}

}  // namespace
}  // namespace session_test
