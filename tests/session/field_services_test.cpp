// The session's built-in field services: the ones that hand work to the field builders.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
