#include <gtest/gtest.h>

#include <memory>
#include <string>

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

// The fields of a new authority record given in another order than they are filed: as the
// record files them, one "tag text" a line (the control fields left out).
std::string FiledFieldsOf(Utf8MarcRecordClass& record) {
    record.NewRecord("z", "m");
    record.FldAddGeneric("670", "  ", "\x1F" "aSource, 2001");
    record.FldAddGeneric("400", "1 ", "\x1F" "aZeta, Anna");
    record.FldAddGeneric("100", "1 ", "\x1F" "aBrown, Anna");
    record.FldAddGeneric("400", "1 ", "\x1F" "aAlpha, Anna");
    std::string filed;
    for (const FieldView field : record.Fields())
        if (field.Tag().substr(0, 2) != "00") filed += std::string(field.Tag()) + " " + field.Text() + "\n";
    return filed;
}

// The output record taken out for an operation to hand on is the record itself, and the
// one left in its place is set up as it was (the engine's field order, with the order
// folder over it where it had one, the character set out, the NUC, double-width
// diacritics and the display settings) and holds no fields.
TEST(WorkingRecords, TakenOutputRecordLeavesOneSetUpAsItWas) {
    TempConfigHome home;
    const std::string colours = "\\red255\\green192\\blue203;";
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "the shipped order folder" : "the engine's order alone");
        CreateWorkingRecords();
        Utf8MarcRecordClass& before = OutputRecord();
        if (folder) before.SetFldOrderFolder(DARO_CONFIG_DIR);
        before.SetCharacterSetOut("M");
        before.SetNuc("DLC");
        before.SetUseDoubleWidthDiacritics(true);
        before.SetRtfColorTableExtension(colours);
        before.SetFixedFieldsContainOnlyNacoValues(true);
        const std::string filed = FiledFieldsOf(before);
        ASSERT_EQ(before.RtfColorTableExtension(), colours);

        const std::unique_ptr<Utf8MarcRecordClass> made = TakeOutputRecord();
        EXPECT_EQ(made.get(), &before) << "the record built, not a copy of it";
        Utf8MarcRecordClass& next = OutputRecord();
        ASSERT_NE(&next, made.get());
        EXPECT_EQ(next.FldCount(), 0);
        EXPECT_EQ(next.FldOrderFolder(), made->FldOrderFolder());
        EXPECT_EQ(next.CharacterSetOut(), "M");
        EXPECT_EQ(next.Nuc(), "DLC");
        EXPECT_TRUE(next.UseDoubleWidthDiacritics());
        EXPECT_EQ(next.RtfColorTableExtension(), colours);
        EXPECT_TRUE(next.FixedFieldsContainOnlyNacoValues());
        EXPECT_EQ(FiledFieldsOf(next), filed);
        // The 4XX sorted among themselves, after the 1XX and before the 670, by either order.
        EXPECT_EQ(filed, "100 \x1F" "aBrown, Anna\n400 \x1F" "aAlpha, Anna\n400 \x1F" "aZeta, Anna\n670 \x1F" "aSource, 2001\n");
    }
    // A record without the engine's order files them as they came: the check above tells.
    Utf8MarcRecordClass plain;
    EXPECT_NE(FiledFieldsOf(plain), FiledFieldsOf(OutputRecord()));
    CreateWorkingRecords();
}

}  // namespace
