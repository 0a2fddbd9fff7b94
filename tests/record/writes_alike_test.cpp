// Two records told to write as the same ISO 2709 text without either being written
// (WritesAlike): each case checks the answer against what the writer itself gives for the
// two records, written afterwards, and against what MARC 21 says the text carries (the
// leader's lengths, base address and entry map are the writer's, the rest is the record's).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "fixture_records.h"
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

// FieldTextsAsWrittenAre, asked without making the texts, against the texts themselves on
// every record of the fixtures: the record's own texts are its fields (but where the
// shortcut declines: a text that ends in a terminator or holds a right half ring), and
// each list that differs from them by one field or one octet is not.
TEST(WritesAlike, FieldTextsAsWrittenAreTheTextsThemselves) {
    size_t records = 0, declined = 0;
    const std::string halfRing = "\xCA\xBE";
    for (const auto& file : fixture_records::RecordFiles()) {
        for (const std::string& text : fixture_records::RecordsOf(file)) {
            Utf8MarcRecordClass record;
            if (!fixture_records::LoadRecord(record, text) || record.MarcRecordOutLength() == 0) continue;
            ++records;
            const auto written = record.FieldTextsAsWritten();
            const bool plain = std::none_of(written.begin(), written.end(), [&](const auto& field) {
                return field.second.empty() || field.second.back() == '\x1E' ||
                       field.second.find(halfRing) != std::string::npos;
            });
            declined += plain ? 0 : 1;
            EXPECT_EQ(record.FieldTextsAsWrittenAre(written), plain) << file << " " << record.FldCount();
            if (written.empty()) continue;
            auto fewer = written;
            fewer.pop_back();
            auto more = written;
            more.push_back(written.back());
            auto otherTag = written;
            otherTag.back().first = otherTag.back().first == "999" ? "998" : "999";
            auto longer = written;
            longer.back().second += 'x';
            auto shorter = written;
            shorter.back().second.pop_back();
            auto changed = written;
            if (!changed.front().second.empty()) changed.front().second.back() ^= 1;
            const std::vector<std::pair<const char*, const decltype(written)*>> lists = {
                {"one field fewer", &fewer},  {"one field more", &more},        {"another tag", &otherTag},
                {"one octet more", &longer},  {"one octet fewer", &shorter}, {"one octet changed", &changed}};
            for (const auto& [name, list] : lists)
                EXPECT_FALSE(record.FieldTextsAsWrittenAre(*list)) << file << ": " << name;
        }
    }
    EXPECT_GT(records, 1000u);
    EXPECT_LT(declined, records / 10);
}
