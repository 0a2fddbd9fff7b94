// The session's built-in field services: the ones that hand work to the field builders.
#include <gtest/gtest.h>

#include <string>

#include "record/marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/session_services.h"

namespace {

TEST(BuiltInFieldServices, Validate046FieldChecksAndRebuildsTheDates) {
    SetSessionFieldServices(nullptr);
    Utf8MarcRecordClass record;
    std::string validated;
    EXPECT_EQ(SessionFields().Validate046Field(record, Sf('f') + "19500612" + Sf('g') + "1990", validated), 1);
    EXPECT_EQ(validated, Sf('f') + "1950-06-12" + Sf('g') + "1990");
    const std::string impossible = Sf('f') + "1950-02-30";
    EXPECT_EQ(SessionFields().Validate046Field(record, impossible, validated), -1);
    EXPECT_EQ(validated, impossible);
}

TEST(BuiltInFieldServices, ParseAuthority670ReadsTheRecordsDates) {
    SetSessionFieldServices(nullptr);
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(marc_test::BuildRecord(
        {{"001", "n1"},
         {"008", "050320n| azannaabn          |a aaa      "},
         {"100", marc_test::Dollars("1 ", "$aRoe, Ann")},
         {"670", marc_test::Dollars("  ", "$aHer Life, 2001:$bp. 3 (b. 5 May 1920; d. 3 June 1990)")}}));
    const Parse670Result result = SessionFields().ParseAuthority670(record);
    EXPECT_TRUE(result.Found);
    EXPECT_EQ(result.SubfieldF, "19200505");
    EXPECT_EQ(result.SubfieldG, "19900603");
    EXPECT_TRUE(result.RecordIsACandidate);
}

}  // namespace
