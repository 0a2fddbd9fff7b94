// Read views and the entry store under them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/model/record_store.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "marc_record_test_support.h"

using marc_test::BuildRecord;

namespace {

// A field's text as FldText gives it, built from its view.
std::string TextOf(const FieldView& field) {
    if (field.IsControl()) return std::string(field.ControlData());
    std::string text;
    for (const SubfieldView sub : field.Subfields()) {
        text += kDelimiter;
        text += sub.Code;
        text += sub.Text;
    }
    return text;
}

struct Seen {
    std::string Tag, Indicators, Text;
    int Index;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> ByViews(const FieldRange& range) {
    std::vector<Seen> seen;
    for (const FieldView field : range)
        seen.push_back({std::string(field.Tag()), std::string(field.Indicators()), TextOf(field), field.Index()});
    return seen;
}

std::vector<Seen> ByCursor(Utf8MarcRecordClass& record) {
    std::vector<Seen> seen;
    for (bool on = record.FldMoveFirst(true); on; on = record.FldMoveNext(true))
        seen.push_back({record.FldTag(), record.FldInd(), record.FldText(), record.FldPointer()});
    return seen;
}

std::vector<Seen> ByFind(Utf8MarcRecordClass& record, const std::string& patterns) {
    std::vector<Seen> seen;
    for (bool on = record.FldFindFirst(patterns, ""); on; on = record.FldFindNext("", ""))
        seen.push_back({record.FldTag(), record.FldInd(), record.FldText(), record.FldPointer()});
    return seen;
}

}  // namespace

TEST(RecordView, FieldsAgreeWithTheCursorWalkOnEveryFixtureRecord) {
    for (const char* name : {"auth-subset100.mrc", "camel.usmarc", "chabon.mrc", "hebrew.marc"}) {
        Utf8MarcRecordClass record;
        for (const std::string& text : marc_test::Records(marc_test::Fixture(name))) {
            record.SetMarcRecordIn(text);
            if (record.MarcRecordIn().empty()) continue;
            const std::vector<Seen> views = ByViews(record.Fields());
            EXPECT_EQ(static_cast<int>(views.size()), record.Fields().size());
            EXPECT_EQ(views, ByCursor(record)) << name;
        }
    }
}

// CAT in alphatag.dat is a field whose tag is not numeric: kept as it came, read as
// subfields by FldText although it has no data-field subfields to walk.
TEST(RecordView, TextIsFldTextOnEveryFieldOfFixtureRecords) {
    int control = 0, data = 0, nonNumeric = 0;
    for (const char* name : {"auth-subset100.mrc", "camel.usmarc", "chabon.mrc", "hebrew.marc", "alphatag.dat"}) {
        Utf8MarcRecordClass record;
        for (const std::string& text : marc_test::Records(marc_test::Fixture(name))) {
            record.SetMarcRecordIn(text);
            if (record.MarcRecordIn().empty()) continue;
            for (const FieldView field : record.Fields()) {
                record.SetFldPointer(field.Index());
                EXPECT_EQ(field.Text(), record.FldText()) << name << " " << field.Tag();
                EXPECT_EQ(field.SubfieldText(), field.IsControl() ? std::string() : TextOf(field))
                    << name << " " << field.Tag();
                if (IsControlFieldTag(std::string(field.Tag()))) {
                    ++control;
                    EXPECT_EQ(field.Text(), field.ControlData());
                } else if (field.IsControl()) {
                    ++nonNumeric;
                } else {
                    ++data;
                }
            }
        }
    }
    EXPECT_GT(control, 0);
    EXPECT_GT(data, 0);
    EXPECT_GT(nonNumeric, 0);
}

TEST(RecordView, TextLeavesOutIndicatorsAndDeletedSubfields) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "n 1"}, {"100", "1 \x1F" "aSmith\x1F" "d1900-\x1F" "qJohn"}, {"670", "  "}}));
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    ASSERT_TRUE(record.SfdFindFirst("d", ""));
    record.SfdDelete(false);
    const FieldRange all = record.Fields();
    std::vector<FieldView> fields(all.begin(), all.end());
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].Text(), "n 1");
    EXPECT_EQ(fields[0].SubfieldText(), "");
    EXPECT_EQ(fields[1].Text(), "\x1F" "aSmith\x1F" "qJohn");
    EXPECT_EQ(fields[1].SubfieldText(), "\x1F" "aSmith\x1F" "qJohn");
    EXPECT_EQ(fields[2].Text(), "");
}

TEST(RecordView, ReadingNeverMovesEitherCursor) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "n 1"},
                                        {"100", "1 \x1F" "aSmith, John\x1F" "d1900-"},
                                        {"400", "1 \x1F" "aSmith, J."},
                                        {"670", "  \x1F" "aSource\x1F" "bdata"}}));
    ASSERT_TRUE(record.FldFindFirst("400", ""));
    ASSERT_TRUE(record.SfdMoveFirst(true));
    const int field = record.FldPointer();
    const int subfield = record.SfdPointer();
    std::string seen;
    for (const FieldView f : record.FindFields("1XX 6XX"))
        for (const SubfieldView s : f.Subfields()) seen += std::string(s.Code) + "=" + std::string(s.Text) + ";";
    EXPECT_EQ(seen, "a=Smith, John;d=1900-;a=Source;b=data;");
    EXPECT_EQ(record.FldPointer(), field);
    EXPECT_EQ(record.SfdPointer(), subfield);
    EXPECT_EQ(record.FldTag(), "400");
    EXPECT_EQ(record.SfdText(), "Smith, J.");
    // A search begun before the reading goes on where it was.
    EXPECT_FALSE(record.FldFindNext("", ""));
}

TEST(RecordView, FindFieldsSelectsWhatTheFieldSearchSelects) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "n 1"},
                                        {"008", "000000n| azannaabn          |a aaa      "},
                                        {"100", "1 \x1F" "aSmith"},
                                        {"400", "1 \x1F" "aSmyth"},
                                        {"410", "2 \x1F" "aSmith Co."},
                                        {"670", "  \x1F" "aSource"},
                                        {"675", "  \x1F" "aNot found"}}));
    // One tag asked for is compared apart from the general patterns.
    for (const char* patterns : {"4XX", "4xx", "6X0", "1XX  4X0   67X", "00X", "X", "100 999", "1000", " 670 ",
                                 "670", "410", "4x0", "001", "10", "400 "}) {
        EXPECT_EQ(ByViews(record.FindFields(patterns)), ByFind(record, patterns)) << patterns;
    }
    EXPECT_EQ(record.FindFields("670").size(), 1);
    EXPECT_EQ(record.FindFields("4x0").size(), 2);
    // A tag of other characters: its X matches any character of the one tag asked for, as
    // in the field search.
    Utf8MarcRecordClass local;
    local.SetMarcRecordIn(BuildRecord({{"001", "n 2"}, {"9X9", "  \x1F" "aLocal"}}));
    for (const char* patterns : {"909", "999", "9X9", "919 ", "990", "9XX"}) {
        std::vector<int> viewed, found;
        for (const FieldView field : local.FindFields(patterns)) viewed.push_back(field.Index());
        for (bool on = local.FldFindFirst(patterns, ""); on; on = local.FldFindNext("", "")) found.push_back(local.FldPointer());
        EXPECT_EQ(viewed, found) << patterns;
    }
    EXPECT_EQ(local.FindFields("909").size(), 1);
    EXPECT_TRUE(local.FindFields("990").empty());
    EXPECT_EQ(record.FindFields("4XX").size(), 2);
    EXPECT_TRUE(record.FindFields("").empty());
    EXPECT_TRUE(record.FindFields("   ").empty());
    EXPECT_TRUE(record.FindFields("5XX").empty());
}

TEST(RecordView, DeletedFieldsAndSubfieldsAreSkipped) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "n 1"},
                                        {"100", "1 \x1F" "aSmith\x1F" "d1900-\x1F" "qJohn"},
                                        {"400", "1 \x1F" "aSmyth"},
                                        {"400", "1 \x1F" "aSmithe"}}));
    ASSERT_TRUE(record.FldFindFirst("400", ""));
    record.FldDelete();
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    ASSERT_TRUE(record.SfdFindFirst("d", ""));
    record.SfdDelete(false);

    std::vector<std::string> texts;
    for (const FieldView field : record.Fields()) texts.push_back(std::string(field.Tag()) + TextOf(field));
    EXPECT_EQ(texts, (std::vector<std::string>{"001n 1", "100\x1F" "aSmith\x1F" "qJohn", "400\x1F" "aSmithe"}));
    EXPECT_EQ(record.FindFields("400").size(), 1);
    // Every entry is still in the store.
    EXPECT_EQ(record.FldCount(), 4);
}

TEST(RecordView, ControlAndDataFieldParts) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "n  79021234"}, {"100", "1 \x1F" "aSmith"}, {"670", "  "}}));
    const FieldRange all = record.Fields();
    std::vector<FieldView> fields(all.begin(), all.end());
    ASSERT_EQ(fields.size(), 3u);

    EXPECT_TRUE(fields[0].IsControl());
    EXPECT_EQ(fields[0].ControlData(), "n  79021234");
    EXPECT_EQ(fields[0].Indicators(), "");
    EXPECT_EQ(fields[0].Ind1(), "");
    EXPECT_TRUE(fields[0].Subfields().empty());

    EXPECT_FALSE(fields[1].IsControl());
    EXPECT_EQ(fields[1].ControlData(), "");
    EXPECT_EQ(fields[1].Indicators(), "1 ");
    EXPECT_EQ(fields[1].Ind1(), "1");
    EXPECT_EQ(fields[1].Ind2(), " ");

    // A data field without subfields.
    EXPECT_EQ(fields[2].Tag(), "670");
    EXPECT_TRUE(fields[2].Subfields().empty());
}

TEST(RecordView, ViewsFollowEditsOnceReadAgain) {
    Utf8MarcRecordClass record;
    record.NewRecord("z", "");
    record.FldAdd("100", "1 ", "\x1F" "aSmith");
    record.FldAdd("400", "1 ", "\x1F" "aSmyth");
    record.FldAdd("150", "  ", "\x1F" "aTopic");
    std::string tags;
    for (const FieldView field : record.FindFields("1XX 4XX")) tags += (tags.empty() ? "" : " ") + std::string(field.Tag());
    EXPECT_EQ("005 008 " + tags, marc_test::Tags(record));
    ASSERT_TRUE(record.FldFindFirst("150", ""));
    record.SfdAdd("x", "History");
    std::string text;
    for (const FieldView field : record.FindFields("150")) text = TextOf(field);
    EXPECT_EQ(text, "\x1F" "aTopic\x1F" "xHistory");
}

TEST(TagMatchesPatterns, FollowsTagCompare) {
    const Utf8MarcRecordClass record;
    struct Case {
        const char* patterns;
        const char* tag;
        bool match;
    };
    for (const Case c : {Case{"1XX", "100", true}, Case{"1XX", "200", false}, Case{"X", "245", true},
                         Case{"24X 880", "880", true}, Case{"1000", "100", false}, Case{"100", "1X0", true},
                         Case{"", "100", false}, Case{"  100  ", "100", true}, Case{"6X0", "651", false}}) {
        EXPECT_EQ(TagMatchesPatterns(c.patterns, c.tag), c.match) << c.patterns << " / " << c.tag;
        EXPECT_EQ(record.TagCompare(c.patterns, c.tag), c.match) << c.patterns << " / " << c.tag;
    }
}

namespace {

// The chain of the store from head to tail, checked against the back links.
std::vector<int> Chain(const RecordStore& store) {
    std::vector<int> forward;
    for (int i = store.First(); i >= 0; i = store.Field(i).NextFld) forward.push_back(i);
    std::vector<int> backward;
    for (int i = store.Last(); i >= 0; i = store.Field(i).PrevFld) backward.insert(backward.begin(), i);
    EXPECT_EQ(forward, backward);
    return forward;
}

std::vector<int> SubfieldChain(const RecordFieldEntry& field) {
    std::vector<int> forward;
    for (int i = field.FirstSfd; i >= 0; i = field.Subfields[static_cast<size_t>(i)].NextSfd) forward.push_back(i);
    std::vector<int> backward;
    for (int i = field.LastSfd; i >= 0; i = field.Subfields[static_cast<size_t>(i)].PrevSfd)
        backward.insert(backward.begin(), i);
    EXPECT_EQ(forward, backward);
    return forward;
}

}  // namespace

TEST(RecordStore, LinksUnlinksAndMovesFieldsAtBothEnds) {
    RecordStore store;
    for (int i = 0; i < 4; ++i) store.LinkFieldAtEnd(store.AppendField());
    EXPECT_EQ(Chain(store), (std::vector<int>{0, 1, 2, 3}));
    store.MoveField(3, 0, false);  // to the head
    EXPECT_EQ(Chain(store), (std::vector<int>{3, 0, 1, 2}));
    store.MoveField(3, 2, true);  // to the tail
    EXPECT_EQ(Chain(store), (std::vector<int>{0, 1, 2, 3}));
    store.MoveField(1, 2, true);  // past its neighbour
    EXPECT_EQ(Chain(store), (std::vector<int>{0, 2, 1, 3}));
    store.MoveField(1, 2, false);  // and back
    EXPECT_EQ(Chain(store), (std::vector<int>{0, 1, 2, 3}));
    store.UnlinkField(0);
    store.UnlinkField(3);
    EXPECT_EQ(Chain(store), (std::vector<int>{1, 2}));
    store.LinkField(0, 1, false);
    store.LinkField(3, 2, true);
    EXPECT_EQ(Chain(store), (std::vector<int>{0, 1, 2, 3}));
    store.UnlinkField(1);
    store.UnlinkField(2);
    store.UnlinkField(0);
    store.UnlinkField(3);
    EXPECT_EQ(store.First(), -1);
    EXPECT_EQ(store.Last(), -1);
    EXPECT_EQ(store.Count(), 4);
    store.Clear();
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(store.First(), -1);
}

TEST(RecordStore, SubfieldEntriesGrowAndSwap) {
    RecordStore store;
    RecordFieldEntry& field = store.Field(store.AppendField());
    for (int i = 0; i < 12; ++i) {
        const int index = RecordStore::AppendSubfield(field, std::string(1, static_cast<char>('a' + i)));
        ASSERT_EQ(index, i);
        if (i == 0)
            RecordStore::StartSubfieldChain(field, index);
        else
            RecordStore::LinkSubfield(field, index, field.LastSfd, true);
    }
    EXPECT_GE(field.SfdCapacity, 11);
    EXPECT_GE(field.Subfields.size(), static_cast<size_t>(field.SfdCapacity) + 1);
    RecordStore::MoveSubfield(field, 1, 0, false);  // swap the head pair
    RecordStore::MoveSubfield(field, 10, 11, true);  // swap the tail pair
    const std::vector<int> chain = SubfieldChain(field);
    EXPECT_EQ(chain, (std::vector<int>{1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10}));
    RecordStore::MarkSubfieldDeleted(field, 2);
    std::string codes;
    for (const SubfieldView sub : FieldView(field, 0).Subfields()) codes += sub.Code;
    EXPECT_EQ(codes, "badefghijlk");
    RecordStore::ClearSubfields(field);
    EXPECT_TRUE(FieldView(field, 0).Subfields().empty());
    EXPECT_EQ(RecordStore::AppendSubfield(field, "z"), 0);  // the memory is reused
}
