// Field and subfield cursors, moves and searches.

#include <gtest/gtest.h>

#include "record/marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"

using marc_test::BuildRecord;
using marc_test::Tags;

namespace {

void LoadCursorRecord(Utf8MarcRecordClass& record) {
    record.SetMarcRecordIn(BuildRecord({{"001", "n 1"},
                                        {"100", "1 \x1F" "aBrown, Anna\x1F" "bJr."},
                                        {"400", "1 \x1F" "aBrown, A."},
                                        {"650", " 0\x1F" "aCats\x1F" "xHistory"},
                                        {"651", " 0\x1F" "aParis"},
                                        {"670", "  \x1F" "aSource one"},
                                        {"670", "  \x1F" "aSource two"}}));
}

}  // namespace

TEST(MarcRecordCursor, TagCompare) {
    Utf8MarcRecordClass record;
    struct Case {
        const char* list;
        const char* tag;
        bool match;
    };
    for (const Case& c : {Case{"1XX 7XX", "710", true}, Case{"100X", "100", true}, Case{"245", "24", false},
                          Case{"1xx", "100", false}, Case{"", "100", false}, Case{"   ", "100", false},
                          Case{"6", "651", true}, Case{"100 110  111", "111", true}, Case{"1XX", "X00", true},
                          Case{"245", "246", false}}) {
        EXPECT_EQ(record.TagCompare(c.list, c.tag), c.match) << c.list << " / " << c.tag;
    }
}

TEST(MarcRecordCursor, MovesFollowTheChainAndSkipDeletedOnRequest) {
    Utf8MarcRecordClass record;
    LoadCursorRecord(record);
    EXPECT_EQ(Tags(record), "001 100 400 650 651 670 670");
    EXPECT_EQ(record.FldPointer(), -1);
    EXPECT_FALSE(record.FldWasFound());

    record.FldMoveFirst(false);
    record.FldDelete();
    EXPECT_TRUE(record.FldMoveFirst(false));
    EXPECT_EQ(record.FldTag(), "001");
    EXPECT_TRUE(record.FldDeleted());
    EXPECT_TRUE(record.FldMoveFirst(true));
    EXPECT_EQ(record.FldTag(), "100");
    EXPECT_EQ(Tags(record), "100 400 650 651 670 670");
    EXPECT_TRUE(record.FldMoveLast(true));
    EXPECT_EQ(record.FldText(), "\x1F" "aSource two");
    EXPECT_TRUE(record.FldMovePrev(true));
    EXPECT_FALSE(record.FldMovePrev(false) && record.FldMovePrev(false) && record.FldMovePrev(false) &&
                 record.FldMovePrev(false) && record.FldMovePrev(true));
    EXPECT_EQ(record.FldPointer(), -1);
    EXPECT_FALSE(record.FldMoveNext(true)) << "no current field: nothing next";

    // Off every field no subfield is current either.
    for (int bad : {record.FldCount(), -1, -5}) {
        ASSERT_TRUE(record.FldMoveFirst(true));
        ASSERT_TRUE(record.SfdWasFound());
        record.SetFldPointer(bad);
        EXPECT_EQ(record.FldPointer(), -1);
        EXPECT_FALSE(record.FldWasFound());
        EXPECT_EQ(record.SfdPointer(), -1);
        EXPECT_FALSE(record.SfdWasFound());
    }
}

TEST(MarcRecordCursor, FieldSearches) {
    Utf8MarcRecordClass record;
    LoadCursorRecord(record);
    record.FldMoveTop();
    EXPECT_TRUE(record.FldFindNext("0", ""));
    EXPECT_EQ(record.FldTag(), "001") << "the first field counts after FldMoveTop";

    EXPECT_TRUE(record.FldFindFirst("6", ""));
    EXPECT_EQ(record.FldTag(), "650");
    EXPECT_TRUE(record.FldFindFirst("670", "source TWO"));
    EXPECT_EQ(record.FldText(), "\x1F" "aSource two");
    EXPECT_FALSE(record.FldFindNext("", ""));
    EXPECT_EQ(record.FldPointer(), -1);
    EXPECT_FALSE(record.FldFindNext("", "")) << "after a failed search";

    EXPECT_TRUE(record.FldFindFirst("670", ""));
    EXPECT_TRUE(record.FldFindFirst("", "")) << "an empty pattern repeats the last one";
    EXPECT_EQ(record.FldTag(), "670");
    EXPECT_TRUE(record.FldFindNext("", ""));
    EXPECT_EQ(record.FldText(), "\x1F" "aSource two");

    Utf8MarcRecordClass fresh;
    LoadCursorRecord(fresh);
    EXPECT_FALSE(fresh.FldFindFirst("", ""));
    EXPECT_EQ(fresh.FldPointer(), -1);

    // FldTestFirst leaves the cursor where it was, its subfield cursor on FirstSfd.
    record.FldFindFirst("100", "");
    record.SfdFindFirst("b", "");
    const int pointer = record.FldPointer();
    EXPECT_TRUE(record.FldTestFirst("651"));
    EXPECT_FALSE(record.FldTestFirst("999"));
    EXPECT_EQ(record.FldPointer(), pointer);
    EXPECT_TRUE(record.FldWasFound());
    EXPECT_EQ(record.SfdCode(), "a");
}

TEST(MarcRecordCursor, SubfieldMovesAndReaders) {
    Utf8MarcRecordClass record;
    LoadCursorRecord(record);
    record.FldFindFirst("100", "");
    EXPECT_TRUE(record.SfdMoveTop());
    EXPECT_EQ(record.SfdCode(), "") << "at top nothing is read yet";
    EXPECT_TRUE(record.SfdMoveNext(true));
    EXPECT_EQ(record.SfdCode(), "a");
    EXPECT_EQ(record.SfdText(), "Brown, Anna");
    EXPECT_EQ(record.SfdNorm(), record.NormString("Brown, Anna", true, "V"));
    EXPECT_TRUE(record.SfdMoveNext(true));
    EXPECT_EQ(record.SfdCode(), "b");
    EXPECT_FALSE(record.SfdMoveNext(true));
    EXPECT_EQ(record.SfdPointer(), -1);
    EXPECT_TRUE(record.SfdDeleted()) << "no current subfield reads as deleted";

    EXPECT_TRUE(record.SfdMoveBottom());
    EXPECT_TRUE(record.SfdMovePrev(true));
    EXPECT_EQ(record.SfdCode(), "b") << "the last undeleted subfield comes first";

    record.SetSfdPointer(99);
    EXPECT_EQ(record.SfdPointer(), -1);
    EXPECT_FALSE(record.SfdWasFound());

    // A field whose only subfield is deleted.
    record.FldFindFirst("651", "");
    record.SfdMoveFirst(true);
    record.SfdDelete(false);
    EXPECT_FALSE(record.SfdMoveFirst(true));
    EXPECT_TRUE(record.SfdMoveFirst(false));
    record.SetSfdPointer(0);
    EXPECT_TRUE(record.SfdWasFound());
    EXPECT_EQ(record.SfdText(), "Paris");
    EXPECT_EQ(record.FldText(), "");
}

TEST(MarcRecordCursor, SubfieldSearches) {
    Utf8MarcRecordClass fresh;
    LoadCursorRecord(fresh);
    fresh.FldFindFirst("100", "");
    const int before = fresh.SfdPointer();
    EXPECT_FALSE(fresh.SfdFindFirst("", "")) << "no codes were ever searched";
    EXPECT_EQ(fresh.SfdPointer(), before);

    Utf8MarcRecordClass record;
    LoadCursorRecord(record);
    record.FldFindFirst("100", "");
    EXPECT_TRUE(record.SfdFindFirst("ab", "brown"));
    EXPECT_EQ(record.SfdCode(), "a");
    EXPECT_FALSE(record.SfdFindFirst("b", "brown"));
    EXPECT_EQ(record.SfdPointer(), -1);
    EXPECT_TRUE(record.SfdFindFirst("b", "   ")) << "a blank text is no text";

    record.SfdMoveTop();
    EXPECT_TRUE(record.SfdFindNext("adegh", ""));
    EXPECT_EQ(record.SfdCode(), "a");
    EXPECT_TRUE(record.SfdFindLast("ab", ""));
    EXPECT_EQ(record.SfdCode(), "b");

    // Remembered codes carry over to other fields.
    record.FldFindFirst("650", "");
    EXPECT_TRUE(record.SfdFindFirst("x", "hist"));
    record.FldFindFirst("400", "");
    record.SfdMoveTop();
    EXPECT_FALSE(record.SfdFindNext("", ""));
    record.FldFindFirst("650", "");
    record.SfdMoveTop();
    EXPECT_TRUE(record.SfdFindNext("", ""));
    EXPECT_EQ(record.SfdText(), "History");
}
