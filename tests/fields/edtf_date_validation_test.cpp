// The 046 check on arrival: which fields may be marked "$2 edtf", their rebuilt
// text, and the messages of the subfields that fail.
#include <gtest/gtest.h>

#include <string>

#include "fields/dates/edtf_date_validation.h"
#include "record/text/text_helpers.h"

namespace {

TEST(EdtfLevel0, DatesTimesIntervals) {
    for (const char* ok : {"1950", "-1950", "0000", "-0000", "1950-05", "1950-05-12", "1952-02-29",
                           "1950-05-12T10:00:00", "1950T10:00:00", "-0500T10:00:00", "1950-05-12T10:00:00Z",
                           "1950-05-12T10:00:00+05", "1950-05-12T10:00:00-05:30", "1950-05-12T10:00:00+13:59",
                           "1950-05-12T10:00:00+14:00", "1950-05-12T24:00:00", "1950/1960", "1950-05/1960-05-12",
                           "-0500/-0400"}) {
        std::string value = ok;
        EXPECT_TRUE(EdtfDateValidation::IsEdtfLevel0(value)) << ok;
        EXPECT_EQ(value, ok);
    }
    for (const char* bad : {"195", "19500", "1950-5", "1950-00", "1950-13", "-1950-05", "1950-02-30", "1950-04-31",
                            "1950-02-29", "1900-02-29", "19501312", "19500512T10:00:00", "1950-05-12T10:00",
                            "1950-05-12t10:00:00", "T10:00:00", "1950-05-12T", "1950-05-12T24:00:01",
                            "1950-05-12T23:59:60", "1950-05-12T10:00:00.5", "1950-05-12T10:00:00+14",
                            "1950-05-12T10:00:00+14:30", "1950-05-12T10:00:00+5", "1950-05-12T10:00:00+",
                            "19500101/19600101", "1950/open", "/1950", "1950/1960/1970", ""}) {
        std::string value = bad;
        EXPECT_FALSE(EdtfDateValidation::IsEdtfLevel0(value)) << bad;
        EXPECT_EQ(value, bad);
    }
    std::string compact = "19500512";
    EXPECT_TRUE(EdtfDateValidation::IsEdtfLevel0(compact));
    EXPECT_EQ(compact, "1950-05-12");
}

std::string JoinedSubfields(std::initializer_list<std::pair<char, const char*>> subfields) {
    std::string text;
    for (const auto& [code, value] : subfields) text += Sf(code) + value;
    return text;
}

TEST(Validate046Field, MarksPlainDatesAndRebuilds) {
    struct Row {
        std::string in;
        int result;
        std::string rebuilt;
    };
    const Row rows[] = {
        {JoinedSubfields({{'f', "1950-03-15"}, {'g', "2001"}}), 1, JoinedSubfields({{'f', "1950-03-15"}, {'g', "2001"}})},
        {JoinedSubfields({{'f', "19500315"}}), 1, JoinedSubfields({{'f', "1950-03-15"}})},
        {JoinedSubfields({{'f', "1950"}, {'g', "2001"}, {'v', "Some source, 1999"}}), 1,
         JoinedSubfields({{'f', "1950"}, {'g', "2001"}, {'v', "Some source, 1999"}})},
        {JoinedSubfields({{'q', "1950"}, {'r', "19"}, {'u', "http://x"}, {'v', "a b"}}), 1,
         JoinedSubfields({{'q', "1950"}, {'r', "19"}, {'u', "http://x"}, {'v', "a b"}})},
        {JoinedSubfields({{'f', "1950-01-01/1960-01-01"}}), 1, JoinedSubfields({{'f', "1950-01-01/1960-01-01"}})},
        {JoinedSubfields({{'f', "1950~"}}), -1, ""},
        {JoinedSubfields({{'f', "195u"}}), -1, ""},
        {JoinedSubfields({{'f', "[1950,1951]"}}), -1, ""},
        {JoinedSubfields({{'f', "19500101/19600101"}}), -1, ""},
        {JoinedSubfields({{'f', ""}}), -1, ""},
        {JoinedSubfields({{'f', "1950-02-29"}}), -1, ""},
    };
    for (const Row& r : rows) {
        const EdtfDateValidation::Field046Check check = EdtfDateValidation::Validate046Field(r.in);
        EXPECT_EQ(check.Result, r.result) << r.in;
        if (r.result == 1) {
            EXPECT_EQ(check.RebuiltText, r.rebuilt) << r.in;
            EXPECT_EQ(check.Messages, "");
        }
    }
}

TEST(Validate046Field, MessagesRunFromLastFailureToFirst) {
    const EdtfDateValidation::Field046Check check = EdtfDateValidation::Validate046Field(
        JoinedSubfields({{'f', "1950 -03"}, {'g', "19"}, {'s', "1950~"}, {'t', "[1950,1951]"}, {'k', "1950, 1960"},
               {'l', "19xx"}}));
    EXPECT_EQ(check.Result, -1);
    EXPECT_EQ(check.Messages,
              "046 $l:19xx is not a valid EDTF level 0, 1, or 2 expression\n"
              "046 $k:1950,1960 is not a valid EDTF level 0, 1, or 2 expression\n"
              "046 $t:[1950,1951] is a valid EDTF level 2 expression; add $2 edtf\n"
              "046 $s:1950~ is a valid EDTF level 1 expression; add $2 edtf\n"
              "Century is not EDTF\n"
              "046 $f:1950 -03 contains a space");
}

TEST(ValidateSubfieldText, LevelsAndCleanUp) {
    using EdtfDateValidation::SubfieldCheck;
    std::string message;
    std::string value = "1950~";
    SubfieldCheck check = EdtfDateValidation::ValidateSubfieldText("046", "f", value, message);
    EXPECT_FALSE(check.Passed);
    EXPECT_EQ(check.Level, 1);
    value = "19500101/19600101";  // compact ends are not level 0 here, but are level 1
    check = EdtfDateValidation::ValidateSubfieldText("046", "f", value, message);
    EXPECT_FALSE(check.Passed);
    EXPECT_EQ(check.Level, 1);
    value = "1950 x";
    check = EdtfDateValidation::ValidateSubfieldText("046", "f", value, message);
    EXPECT_FALSE(check.Passed);
    EXPECT_EQ(check.Level, -1);
    value = "19500512";
    check = EdtfDateValidation::ValidateSubfieldText("046", "g", value, message);
    EXPECT_TRUE(check.Passed);
    EXPECT_EQ(value, "1950-05-12");
    EXPECT_EQ(check.Level, 0);
    value = "-19";
    EXPECT_FALSE(EdtfDateValidation::ValidateSubfieldText("046", "g", value, message).Passed);
    EXPECT_EQ(message, "Century is not EDTF");
}

// The forms current 046 fields use are level 1: the field is left for the cataloguer
// to mark, with the level-1 message.
TEST(ValidateSubfieldText, CurrentLevelOneForms) {
    // A negative year with its month or day is one of them (the EDTF's negative calendar
    // year '-1985' with the day form '1985-04-12').
    for (const char* form : {"19XX", "195X", "1950-XX", "1950/..", "../1950", "1950%", "-1985-04", "-1985-04-12"}) {
        std::string value = form, message;
        const EdtfDateValidation::SubfieldCheck check =
            EdtfDateValidation::ValidateSubfieldText("046", "f", value, message);
        EXPECT_FALSE(check.Passed) << form;
        EXPECT_EQ(check.Level, 1) << form;
        EXPECT_EQ(message, std::string("046 $f:") + form + " is a valid EDTF level 1 expression; add $2 edtf");
    }
}

}  // namespace
