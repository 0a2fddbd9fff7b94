// A record taken over by a working record with settings of its own (TakeRecordOf) holds
// what reading the other record's ISO 2709 text there gives, octet for octet when written,
// and nothing is read or written on the way; where the read would translate the text the
// record is not taken.

#include <gtest/gtest.h>

#include <filesystem>

#include "record/marc_record_test_support.h"
#include "record/model/record_text_tally.h"
#include "record/model/slot_record.h"
#include "record/model/utf8_marc_record.h"

using marc_test::BuildRecord;
using marc_test::Dollars;
using marc_test::Fixture;
using marc_test::Records;

namespace {

// The working record of a road: the shipped field order, and the character set the
// record's Leader/09 names read in and written out.
void Ready(Utf8MarcRecordClass& record, const std::string& text, bool shippedOrder) {
    const std::string set = text.size() > 9 && text[9] == 'a' ? "U" : "M";
    if (shippedOrder) record.SetFldOrderFolder(DARO_CONFIG_DIR);
    record.SetCharacterSetIn(set);
    record.SetCharacterSetOut(set);
}

struct TakeCase {
    const char* name;
    std::string file;  // a fixture of tests/fixtures/records, or a record built here
    bool sourceShippedOrder;
    bool targetShippedOrder;
};

std::string FixtureOrBuilt(const std::string& name) {
    if (name == "fields out of order")
        return BuildRecord({{"001", "n  2001000002"},
                            {"670", Dollars("  ", "$aHer Rivers, 2001:$btitle page (Ann Brown)")},
                            {"400", Dollars("1 ", "$aBrown, A.")},
                            {"100", Dollars("1 ", "$aBrown, Ann,$d1950-")},
                            {"008", "010101n| azannaabn          |a aaa      "},
                            {"040", Dollars("  ", "$aDLC$beng$cDLC")}});
    std::string text;
    ReadWholeFile(std::filesystem::path(DARO_FIXTURES_DIR) / name, text);
    return text;
}

TEST(TakeRecordTest, TakenRecordWritesAsTheTextReadThere) {
    const TakeCase cases[] = {
        {"LC bibliographic records, UTF-8", "records/chabon.mrc", false, true},
        {"LC authority records", "records/auth-subset100.mrc", false, true},
        {"LC RDA authority records", "records/auth-lc-rda.mrc", true, true},
        {"MARC-8 records with diacritics", "records/marc8_accented_chars.marc", false, true},
        {"MARC-8 Cyrillic", "records/cyrillic.marc", false, false},
        {"UTF-8 and MARC-8 headings with diacritics", "scripts/records/diacritics.mrc", false, true},
        {"a record whose fields file in another order", "scripts/records/batch.mrc", false, true},
        {"fields out of order", "fields out of order", false, true},
    };
    for (const TakeCase& c : cases) {
        const std::vector<std::string> texts = Records(FixtureOrBuilt(c.file));
        ASSERT_FALSE(texts.empty()) << c.name;
        for (size_t i = 0; i < texts.size() && i < 12; ++i) {
            const std::string where = std::string(c.name) + ", record " + std::to_string(i + 1);
            Utf8MarcRecordClass source;
            Ready(source, texts[i], c.sourceShippedOrder);
            source.SetMarcRecordIn(texts[i]);

            Utf8MarcRecordClass byText;
            Ready(byText, texts[i], c.targetShippedOrder);
            byText.SetMarcRecordIn(source.MarcRecordOut());

            Utf8MarcRecordClass taken;
            Ready(taken, texts[i], c.targetShippedOrder);
            taken.SetMarcRecordIn(BuildRecord({{"001", "an earlier record"}}));
            const RecordTextTally before = RecordTextTallies();
            ASSERT_TRUE(taken.TakeRecordOf(source)) << where;
            EXPECT_EQ(RecordTextTallies().Parses, before.Parses) << where;
            EXPECT_EQ(RecordTextTallies().Writes, before.Writes) << where;

            EXPECT_EQ(taken.FldCount(), byText.FldCount()) << where;
            EXPECT_EQ(taken.Leader(), byText.Leader()) << where;
            EXPECT_EQ(taken.MarcRecordFormat(), byText.MarcRecordFormat()) << where;
            EXPECT_EQ(taken.MarcRecordOut(), byText.MarcRecordOut()) << where;
            // The cursor is where a read leaves it.
            EXPECT_EQ(taken.FldTag(), byText.FldTag()) << where;
        }
    }
}

TEST(TakeRecordTest, RecordIsNotTakenWhereTheReadWouldTranslateIt) {
    const std::string utf8 = Records(Fixture("chabon.mrc")).at(0);
    struct Refusal {
        const char* name;
        const char* sourceOut;  // the set the source writes
        const char* targetIn;
        const char* targetOut;
    } cases[] = {
        {"UTF-8 text into a record reading MARC-8", "U", "M", "M"},
        {"a record reading UTF-8 that writes MARC-8", "U", "U", "M"},
        {"MARC-8 text into a record reading UTF-8", "M", "U", "U"},
    };
    for (const Refusal& c : cases) {
        Utf8MarcRecordClass source;
        source.SetMarcRecordIn(utf8);
        source.SetCharacterSetOut(c.sourceOut);
        Utf8MarcRecordClass target;
        target.SetCharacterSetIn(c.targetIn);
        target.SetCharacterSetOut(c.targetOut);
        const std::string earlier = BuildRecord({{"001", "kept"}});
        target.SetMarcRecordIn(earlier);
        const unsigned long revision = target.Revision();
        EXPECT_FALSE(target.TakeRecordOf(source)) << c.name;
        // Nothing was taken: the record held stays, unchanged.
        EXPECT_EQ(target.Revision(), revision) << c.name;
        ASSERT_TRUE(target.FldFindFirst("001", "")) << c.name;
        EXPECT_EQ(target.FldText(), "kept") << c.name;
    }
}

// A slot's record into a working record: a text not yet read is read there once (and
// stays unread in the slot); a record held is taken over, nothing read or written.
TEST(TakeRecordTest, SlotRecordCopiedIntoAWorkingRecord) {
    const std::string text = Records(Fixture("auth-subset100.mrc")).at(0);
    // What the record read from the text writes (LC's Leader/20-23 "45 0" written "4500").
    Utf8MarcRecordClass plain;
    plain.SetMarcRecordIn(text);
    const std::string written = plain.MarcRecordOut();
    SlotRecord slot;
    slot.SetText(text);
    Utf8MarcRecordClass working;
    RecordTextTally before = RecordTextTallies();
    slot.CopyInto(working);
    EXPECT_EQ(RecordTextTallies().Parses, before.Parses + 1);
    EXPECT_TRUE(slot.TextUnread());
    EXPECT_EQ(working.MarcRecordOut(), written);

    slot.Set(ParsedMarcRecord(working.CopyOfRecord()));
    Utf8MarcRecordClass second;
    before = RecordTextTallies();
    slot.CopyInto(second);
    EXPECT_EQ(RecordTextTallies().Parses, before.Parses);
    EXPECT_EQ(RecordTextTallies().Writes, before.Writes);
    EXPECT_EQ(second.MarcRecordOut(), written);
}

TEST(TakeRecordTest, SlotHoldsNoRecordToldWithoutReadingOrWriting) {
    const std::string text = Records(Fixture("auth-subset100.mrc")).at(0);
    SlotRecord slot;
    EXPECT_TRUE(slot.HoldsNoRecord());
    slot.SetText(text);
    const RecordTextTally before = RecordTextTallies();
    EXPECT_FALSE(slot.HoldsNoRecord());
    slot.Set(ParsedMarcRecord(slot.Record().CopyOfRecord()));
    EXPECT_FALSE(slot.HoldsNoRecord());
    EXPECT_EQ(RecordTextTallies().Writes, before.Writes);
    EXPECT_EQ(RecordTextTallies().Parses, before.Parses + 1);  // the Record() above
    slot.Clear();
    EXPECT_TRUE(slot.HoldsNoRecord());
}

}  // namespace
