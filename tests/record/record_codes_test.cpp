// Record kinds and character sets against their letters.

#include <gtest/gtest.h>

#include <string>

#include "record/model/record_codes.h"
#include "record/model/utf8_marc_record.h"

TEST(RecordCodes, KindLettersGoBothWays) {
    for (const char* letter : {"A", "B", "S", "M", "P", "F", "D", "U", "H", "Q", "W", "?"})
        EXPECT_EQ(RecordKindLetter(RecordKindOfLetter(letter)), letter);
    EXPECT_EQ(RecordKindOfLetter(""), RecordKind::Unknown);
    EXPECT_EQ(RecordKindOfLetter("a"), RecordKind::Unknown);
    EXPECT_EQ(RecordKindOfLetter("Z"), RecordKind::Unknown);
}

TEST(RecordCodes, KindOfEveryLeaderTypeAgreesWithTheFormatCode) {
    Utf8MarcRecordClass record;
    for (int type = 0x20; type < 0x7F; ++type) {
        for (const char level : {'m', 's', ' '}) {
            std::string leader = "00000nz  a2200000n  4500";
            leader[6] = static_cast<char>(type);
            leader[7] = level;
            EXPECT_EQ(RecordKindLetter(RecordKindOfLeaderType(static_cast<char>(type), level)),
                      record.SetFormatCode(leader))
                << leader;
        }
    }
}

TEST(RecordCodes, KindFollowsTheLeader) {
    Utf8MarcRecordClass record;
    EXPECT_EQ(record.Kind(), RecordKind::Books);
    record.NewRecord("z", "");
    EXPECT_EQ(record.Kind(), RecordKind::Authority);
    EXPECT_EQ(record.MarcRecordFormat(), "A");
    record.NewRecord("a", "m");
    EXPECT_EQ(record.Kind(), RecordKind::Books);
    record.ChangeLeaderValue(7, "s");
    EXPECT_EQ(record.Kind(), RecordKind::Serial);
    EXPECT_EQ(record.MarcRecordFormat(), "S");
    record.ChangeLeaderValue(6, "j");
    EXPECT_EQ(record.Kind(), RecordKind::Music);
}

TEST(RecordCodes, CharacterSetCodesGoBothWays) {
    for (const char* code : {"U", "M", "V", "O", "L"}) EXPECT_EQ(CharacterSetCode(CharacterSetOfCode(code)), code);
    EXPECT_EQ(CharacterSetOfCode("ULC"), CharacterSet::Unicode);
    EXPECT_EQ(CharacterSetOfCode(""), CharacterSet::None);
    EXPECT_EQ(CharacterSetOfCode("u"), CharacterSet::None);
    EXPECT_EQ(CharacterSetCode(CharacterSet::None), "");
    EXPECT_TRUE(IsMarc8Family(CharacterSet::Devi));
    EXPECT_TRUE(IsMarc8Family(CharacterSet::Voyager));
    EXPECT_TRUE(IsMarc8Family(CharacterSet::Marc8));
    EXPECT_FALSE(IsMarc8Family(CharacterSet::Latin1));
    EXPECT_FALSE(IsMarc8Family(CharacterSet::Unicode));
}
