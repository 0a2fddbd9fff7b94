// Two records told to write as the same ISO 2709 text without either being written
// (WritesAlike): each case checks the answer against what the writer itself gives for the
// two records, written afterwards, and against what MARC 21 says the text carries (the
// leader's lengths, base address and entry map are the writer's, the rest is the record's).

#include <gtest/gtest.h>

#include <functional>

#include "record/marc_record_test_support.h"
#include "record/model/record_text_tally.h"
#include "record/model/utf8_marc_record.h"

using marc_test::BuildRecord;
using marc_test::Dollars;

namespace {

std::string AlikePersonRecord() {
    return BuildRecord({{"001", "n  2001000001"},
                        {"008", "010101n| azannaabn          |a aaa      "},
                        {"100", Dollars("1 ", "$aBrown, Ann,$d1950-")},
                        {"670", Dollars("  ", "$aHer Rivers, 2001:$btitle page (Ann Brown)")}});
}

void OnTag(Utf8MarcRecordClass& record, const char* tag) { ASSERT_TRUE(record.FldFindFirst(tag, "")) << tag; }

struct AlikeCase {
    const char* name;
    std::function<void(Utf8MarcRecordClass&)> edit;  // made on the second record
    bool alike;
};

}  // namespace

TEST(WritesAlike, AgreesWithTheWrittenTextsAndWritesNothing) {
    const std::vector<AlikeCase> cases = {
        {"the same record", [](auto&) {}, true},
        {"read again from its own text", [](auto& r) { r.SetMarcRecordIn(r.MarcRecordOut()); }, true},
        // Leader/00-04 and 12-16 are the writer's figures, 10-11 and 20-23 its constants.
        {"other stated lengths, base address and counts",
         [](auto& r) {
             std::string leader = r.Leader();
             leader.replace(0, 5, "01234");
             leader.replace(10, 7, "3312345");
             leader.replace(20, 4, "9999");
             r.SetLeader(leader);
         },
         true},
        {"leader/05 record status c", [](auto& r) { r.ChangeLeaderValue(5, "c"); }, false},
        {"008 changed", [](auto& r) { OnTag(r, "008"); r.SetFldText("010101n| azannaabn          |a aaa     c"); }, false},
        {"a subfield's text changed", [](auto& r) { OnTag(r, "100"); r.SfdChange("d", "1950-2020"); }, false},
        {"an indicator changed", [](auto& r) { OnTag(r, "100"); r.SetFldInd("0 "); }, false},
        {"a field added", [](auto& r) { r.FldAdd("667", "  ", "\x1F" "aA note."); }, false},
        {"a field deleted", [](auto& r) { OnTag(r, "670"); r.FldDelete(); }, false},
        {"a field added and deleted again",
         [](auto& r) {
             r.FldAdd("667", "  ", "\x1F" "aA note.");
             OnTag(r, "667");
             r.FldDelete();
         },
         true},
        {"every field deleted", [](auto& r) {
             while (r.FldMoveTop() && r.FldMoveNext(true)) r.FldDelete();
         },
         false},
    };
    for (const AlikeCase& c : cases) {
        Utf8MarcRecordClass a;
        Utf8MarcRecordClass b;
        a.SetMarcRecordIn(AlikePersonRecord());
        b.SetMarcRecordIn(AlikePersonRecord());
        c.edit(b);
        const long writes = RecordTextTallies().Writes;
        const bool alike = a.WritesAlike(b);
        EXPECT_EQ(alike, b.WritesAlike(a)) << c.name;
        EXPECT_EQ(RecordTextTallies().Writes, writes) << c.name << ": nothing is written";
        EXPECT_EQ(alike, c.alike) << c.name;
        EXPECT_EQ(a.MarcRecordOut() == b.MarcRecordOut(), c.alike) << c.name << ": the texts written";
    }
}

TEST(WritesAlike, RecordsWithoutFieldsAreAlikeOnlyWithEachOther) {
    Utf8MarcRecordClass none;
    Utf8MarcRecordClass alsoNone;
    Utf8MarcRecordClass some;
    some.SetMarcRecordIn(AlikePersonRecord());
    EXPECT_TRUE(none.WritesAlike(alsoNone));
    EXPECT_FALSE(none.WritesAlike(some));
    EXPECT_FALSE(some.WritesAlike(none));
}
