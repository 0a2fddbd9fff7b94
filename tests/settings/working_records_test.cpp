#include <gtest/gtest.h>

#include "record/model/utf8_marc_record.h"
#include "settings/option_set.h"
#include "settings/working_records.h"
#include "settings_test_support.h"

using namespace PellworthClassCode;

namespace {

TEST(WorkingRecords, CreatedWithTheEngineState) {
    TempConfigHome home;
    EXPECT_FALSE(ScratchRecordExists(1));
    EXPECT_FALSE(ScratchRecordExists(2));
    ScratchRecord2();
    EXPECT_TRUE(ScratchRecordExists(2));
    const auto& table = OutputRecord().FldOrderTableOf(Utf8MarcRecordClass::kGroupAuthority);
    ASSERT_EQ(table.FldOrderCount, 4);
    EXPECT_EQ(table.FldOrderRules[1].BeginTag, "000");
    EXPECT_EQ(table.FldOrderRules[1].SortMethod, 6);
    EXPECT_EQ(table.FldOrderRules[2].SortMethod, 5);
    EXPECT_EQ(table.FldOrderRules[3].SortMethod, 5);
    EXPECT_EQ(table.FldOrderRules[4].EndTag, "999");
    EXPECT_EQ(InputRecord1().CharacterSetOut(), "U");
    EXPECT_EQ(OutputRecord().CharacterSetOut(), "U");
}

TEST(WorkingRecords, DoubleWidthDiacriticsReachTheRecords) {
    TempConfigHome home;
    UseDoubleWidthDiacritics_Let(true);
    EXPECT_TRUE(InputRecord1().UseDoubleWidthDiacritics());
    EXPECT_TRUE(InputRecord2().UseDoubleWidthDiacritics());
    EXPECT_TRUE(OutputRecord().UseDoubleWidthDiacritics());
    EXPECT_TRUE(ValidatorPushes().UseDoubleWidthDiacritics);
    UseDoubleWidthDiacritics_Let(false);
    EXPECT_FALSE(ScratchRecord1().UseDoubleWidthDiacritics());
}

}  // namespace
