// The detached field.

#include <gtest/gtest.h>

#include "record/model/utf8_field.h"
#include "record/model/utf8_marc_record.h"

TEST(Utf8Field, TextInAndOut) {
    Utf8FieldClass field;
    field.SetFldText("no delimiter");
    EXPECT_EQ(field.SfdCount(), 0);
    EXPECT_EQ(field.SfdPointer(), 0);
    EXPECT_EQ(field.FldText(), "");

    field.SetFldText("lead\x1F" "a  Smith  \x1F\x1F" "dx\x1F");
    EXPECT_EQ(field.SfdCount(), 3);
    EXPECT_EQ(field.FldText(), "\x1F" "aSmith\x1F\x1F" "dx");
    EXPECT_EQ(field.SfdPointer(), 1);
    EXPECT_TRUE(field.SfdMoveNext());
    EXPECT_EQ(field.SfdCode(), "");
    field.SetSfdText(" kept ");
    EXPECT_EQ(field.SfdText(), " kept ");
    EXPECT_EQ(field.FldText(), "\x1F" "aSmith\x1F" "kept\x1F" "dx");

    std::string many;
    for (int i = 0; i < 11; ++i) many += "\x1F" "a" + std::to_string(i);
    field.SetFldText(many);
    EXPECT_EQ(field.SfdCapacity(), 20);
    field.SetFldText("\x1F" "ax");
    EXPECT_EQ(field.SfdCapacity(), 20) << "the array never shrinks";
}

TEST(Utf8Field, CursorMovesAndSearches) {
    Utf8FieldClass field;
    field.SetFldText("\x1F" "aone\x1F" "btwo\x1F" "athree");
    EXPECT_TRUE(field.SfdFindNext("a"));
    EXPECT_EQ(field.SfdText(), "three");
    EXPECT_FALSE(field.SfdFindNext("a"));
    EXPECT_EQ(field.SfdPointer(), 0);
    EXPECT_TRUE(field.SfdFindNext("a")) << "from no subfield the search starts at the first";
    EXPECT_EQ(field.SfdText(), "one");
    field.SetSfdPointer(2);
    EXPECT_FALSE(field.SfdFindFirst("z"));
    EXPECT_EQ(field.SfdPointer(), 2);
    EXPECT_FALSE(field.SfdFindFirst("A")) << "codes compare exactly";
    EXPECT_TRUE(field.SfdMoveLast());
    EXPECT_EQ(field.SfdPointer(), 3);
    EXPECT_TRUE(field.SfdMovePrev());
    EXPECT_TRUE(field.SfdMovePrev());
    EXPECT_FALSE(field.SfdMovePrev());
    for (int bad : {0, -1, 4}) {
        field.SetSfdPointer(bad);
        EXPECT_EQ(field.SfdPointer(), 0);
        EXPECT_EQ(field.SfdText(), "");
    }
    field.SetSfdText("ignored");
    EXPECT_EQ(field.FldText(), "\x1F" "aone\x1F" "btwo\x1F" "athree");
}

TEST(Utf8Field, NacoFormFollowsChanges) {
    Utf8MarcRecordClass record;
    Utf8FieldClass field;
    field.SetFldTag("100");
    field.SetFldInd("1 ");
    field.SetFldText("\x1F" "aSmith, John");
    const std::string first = field.FldNormNaco(true, record);
    std::string ofInterest;
    EXPECT_EQ(first, record.NormalizeWholeField("P", "A", "100", "1 ", "\x1F" "aSmith, John", ofInterest));
    field.SetSfdPointer(1);
    field.SetSfdText("Jones, Ann");
    EXPECT_NE(field.FldNormNaco(true, record), first);

    field.SetOriginalFieldText("orig");
    field.SetFldPointer(7);
    field.Reset();
    EXPECT_EQ(field.FldTag(), "");
    EXPECT_EQ(field.SfdCount(), 0);
    EXPECT_EQ(field.FldPointer(), 0);
    EXPECT_EQ(field.OriginalFieldText(), "orig");
}
