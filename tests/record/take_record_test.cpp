// A record taken over by a working record with settings of its own (TakeRecordOf) holds
// what reading the other record's ISO 2709 text there gives, octet for octet when written,
// and nothing is read or written on the way; where the read would translate the text the
// record is not taken.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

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

// The tally a road's count reads: one copy for each whole record copied, one re-filing for
// each record taken over, none for a take-over refused or a record taken into itself, and
// a slot's copy for the undo history a copy and no re-filing.
TEST(TakeRecordTest, CopiesAndRefilingsTallied) {
    const std::string text = Records(Fixture("auth-subset100.mrc")).at(0);
    Utf8MarcRecordClass source;
    source.SetMarcRecordIn(text);
    struct Step {
        const char* name;
        std::function<void()> run;
        long copies, refilings;
    };
    Utf8MarcRecordClass target;
    Utf8MarcRecordClass marc8;
    marc8.SetCharacterSetIn("M");
    marc8.SetCharacterSetOut("M");
    SlotRecord slot;
    slot.SetCopyOf(source);
    const Step steps[] = {
        {"CopyOfRecord", [&] { (void)source.CopyOfRecord(); }, 1, 0},
        {"TakeRecordOf", [&] { EXPECT_TRUE(target.TakeRecordOf(source)); }, 0, 1},
        {"TakeRecordOf refused", [&] { EXPECT_FALSE(marc8.TakeRecordOf(source)); }, 0, 0},
        {"TakeRecordOf of itself", [&] { EXPECT_TRUE(source.TakeRecordOf(source)); }, 0, 0},
        {"the slot's snapshot", [&] { (void)slot.Copy(); }, 1, 0},
        {"the slot's record into a working record", [&] { slot.CopyInto(target); }, 0, 1},
    };
    for (const Step& step : steps) {
        const RecordTextTally before = RecordTextTallies();
        step.run();
        EXPECT_EQ(RecordTextTallies().Copies - before.Copies, step.copies) << step.name;
        EXPECT_EQ(RecordTextTallies().Refilings - before.Refilings, step.refilings) << step.name;
        EXPECT_EQ(RecordTextTallies().Parses, before.Parses) << step.name;
    }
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


// Each field in record order: its pointer, tag and text.
std::vector<std::string> NumberedFieldLines(Utf8MarcRecordClass& record) {
    std::vector<std::string> lines;
    for (bool more = record.FldMoveFirst(true); more; more = record.FldMoveNext(true))
        lines.push_back(std::to_string(record.FldPointer()) + " " + record.FldTag() + " " + record.FldText());
    return lines;
}

// Entries out of record order: the second field deleted, a 670 and a 024 added (filed
// before the fields read), a subfield of the first data field deleted.
void EditOutOfRecordOrder(Utf8MarcRecordClass& r) {
    r.FldMoveFirst(true);
    r.FldMoveNext(true);
    r.FldDelete();
    r.FldAddGeneric("670", "  ", "\x1F" "aAn added source, 2001");
    r.FldAddGeneric("024", "7 ", "\x1F" "ahttp://example.org/1\x1F" "2uri");
    if (r.FldFindFirst("1", "") && r.SfdMoveFirst(true) && r.SfdMoveNext(true)) r.SfdDelete(false);
}

}  // namespace

// A record that takes over its own text just written (the validation's renumbering) is
// what reading that text gives: the same field pointers in record order after fields were
// deleted, added and filed between others, the same text read (MarcRecordIn, its
// directory) for the checks of the record's octets, and nothing read or written. Where
// only the read tells, the record is left as it was.
TEST(TakeRecordTest, OwnWrittenTextTakenAsItsReadWouldLeaveIt) {
    const auto numbered = NumberedFieldLines;
    const TakeCase cases[] = {
        {"LC authority records", "records/auth-subset100.mrc", true, true},
        {"LC RDA authority records", "records/auth-lc-rda.mrc", true, true},
        {"MARC-8 octets labelled UTF-8, read as MARC-8", "records/marc8_accented_chars.marc", true, true},
        {"UTF-8 headings with diacritics", "scripts/records/diacritics.mrc", true, true},
        {"fields out of order", "fields out of order", true, true},
    };
    for (const TakeCase& c : cases) {
        const std::vector<std::string> texts = Records(FixtureOrBuilt(c.file));
        ASSERT_FALSE(texts.empty()) << c.name;
        for (size_t i = 0; i < texts.size() && i < 6; ++i) {
            // Kept in UTF-8, as the window keeps every record it opens.
            if (texts[i].size() > 9 && texts[i][9] != 'a') continue;
            const std::string where = std::string(c.name) + ", record " + std::to_string(i + 1);
            Utf8MarcRecordClass record;
            Ready(record, texts[i], true);
            record.SetMarcRecordIn(texts[i]);
            const auto edit = EditOutOfRecordOrder;
            edit(record);
            const std::string written = record.MarcRecordOut();
            // The same record taking itself over without its text: the text's octets kept.
            Utf8MarcRecordClass held;
            Ready(held, texts[i], true);
            held.SetMarcRecordIn(texts[i]);
            edit(held);

            Utf8MarcRecordClass byText;
            Ready(byText, texts[i], true);
            byText.SetMarcRecordIn(written);

            const RecordTextTally before = RecordTextTallies();
            ASSERT_TRUE(record.TakeOwnWrittenText(written)) << where;
            EXPECT_EQ(RecordTextTallies().Parses, before.Parses) << where;
            EXPECT_EQ(RecordTextTallies().Writes, before.Writes) << where;
            EXPECT_EQ(record.FldCount(), byText.FldCount()) << where;
            EXPECT_EQ(record.Leader(), byText.Leader()) << where;
            EXPECT_EQ(record.MarcRecordIn(), byText.MarcRecordIn()) << where;
            EXPECT_EQ(record.Directory(), byText.Directory()) << where;
            EXPECT_EQ(record.LoadReport(), byText.LoadReport()) << where;
            EXPECT_EQ(record.FldsOutOfOrder(), byText.FldsOutOfOrder()) << where;
            EXPECT_EQ(record.MarcRecordTranslated(), byText.MarcRecordTranslated()) << where;
            EXPECT_EQ(numbered(record), numbered(byText)) << where;
            EXPECT_EQ(record.MarcRecordOut(), written) << where;

            const RecordTextTally beforeHeld = RecordTextTallies();
            ASSERT_TRUE(held.TakeOwnRecord()) << where;
            EXPECT_EQ(RecordTextTallies().Parses, beforeHeld.Parses) << where;
            EXPECT_EQ(RecordTextTallies().Writes, beforeHeld.Writes) << where;
            EXPECT_TRUE(held.MarcRecordIn().empty()) << where;
            ASSERT_NE(held.OwnRecordTaken(), nullptr) << where;
            EXPECT_EQ(held.OwnRecordTaken()->Leader, written.substr(0, 24)) << where;
            // Each field's octets as the text holds them, in directory order.
            std::string data;
            std::string directory;
            for (const auto& [tag, text] : held.OwnRecordTaken()->Fields) {
                directory += tag + (std::string(4, '0') + std::to_string(text.size() + 1)).substr(std::to_string(text.size() + 1).size()) +
                             (std::string(5, '0') + std::to_string(data.size())).substr(std::to_string(data.size()).size());
                data += text + "\x1E";
            }
            EXPECT_EQ(written.substr(0, 24) + directory + "\x1E" + data + "\x1D", written) << where;
            EXPECT_EQ(held.Leader(), byText.Leader()) << where;
            EXPECT_EQ(held.LoadReport(), byText.LoadReport()) << where;
            EXPECT_EQ(held.FldsOutOfOrder(), byText.FldsOutOfOrder()) << where;
            EXPECT_EQ(held.MarcRecordTranslated(), byText.MarcRecordTranslated()) << where;
            EXPECT_EQ(numbered(held), numbered(byText)) << where;
            EXPECT_EQ(held.MarcRecordOut(), written) << where;
            // A read or a take of another record forgets the octets taken.
            held.SetMarcRecordIn(written);
            EXPECT_EQ(held.OwnRecordTaken(), nullptr) << where;
        }
    }

    // A record written in MARC-8, the alif the writer puts for a right half ring, and a
    // text no leader can state.
    Utf8MarcRecordClass marc8;
    const std::string marc8Text = Records(Fixture("cyrillic.marc")).at(0);
    ASSERT_EQ(marc8Text[9], ' ');
    Ready(marc8, marc8Text, true);
    marc8.SetMarcRecordIn(marc8Text);
    const std::string marc8Written = marc8.MarcRecordOut();
    const unsigned long marc8Revision = marc8.Revision();
    EXPECT_FALSE(marc8.TakeOwnWrittenText(marc8Written));
    EXPECT_FALSE(marc8.TakeOwnRecord());
    EXPECT_EQ(marc8.Revision(), marc8Revision);
    EXPECT_EQ(marc8.MarcRecordIn(), marc8Text);
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "n1"}, {"100", Dollars("1 ", "$aQur\xCA\xBE\xC4\x81n")}}));
    const std::string halfRing = record.MarcRecordOut();
    ASSERT_NE(halfRing.find("\xCA\xBC"), std::string::npos);
    const unsigned long revision = record.Revision();
    EXPECT_FALSE(record.TakeOwnWrittenText(halfRing));
    EXPECT_FALSE(record.TakeOwnWrittenText(std::string(100000, '0')));
    EXPECT_FALSE(record.TakeOwnRecord());  // the half ring, written as the alif
    EXPECT_EQ(record.Revision(), revision);
    EXPECT_EQ(record.OwnRecordTaken(), nullptr);
    // A record that holds no field is not taken. One longer than a leader can state (its
    // 670s of 9,000 octets each), whose text its read cannot take as written, takes itself
    // over without one, nothing written or read: its leader states 99999 as the writer
    // puts it, its fields are the writer's.
    Utf8MarcRecordClass empty;
    EXPECT_FALSE(empty.TakeOwnRecord());
    Utf8MarcRecordClass longRecord;
    longRecord.SetMarcRecordIn(BuildRecord({{"001", "n1"}, {"100", Dollars("1 ", "$aLongfellow, Ruth")}}));
    for (int k = 0; k < 12; ++k) longRecord.FldAddGeneric("670", "  ", "\x1F" "a" + std::string(9000, 'x'));
    ASSERT_GT(longRecord.MarcRecordOutLength(), 99999u);
    const RecordTextTally beforeLong = RecordTextTallies();
    ASSERT_TRUE(longRecord.TakeOwnRecord());
    EXPECT_EQ(RecordTextTallies().Parses, beforeLong.Parses);
    EXPECT_EQ(RecordTextTallies().Writes, beforeLong.Writes);
    ASSERT_NE(longRecord.OwnRecordTaken(), nullptr);
    EXPECT_EQ(longRecord.OwnRecordTaken()->Leader.substr(0, 5), "99999");
    EXPECT_EQ(longRecord.OwnRecordTaken()->Fields.size(), 14u);
    EXPECT_EQ(longRecord.FldCount(), 14);
}

// The numbering of a record that takes itself over may take a record kept beside it (the
// copy a validation keeps for its restore) in place of a copy of itself: one written alike
// gives what the take of its own copy gives (the same field pointers in record order, the
// octets taken, the text written), nothing copied; one written otherwise (the copy kept
// before the record changed) is not taken, and the record takes a copy of itself as before.
TEST(TakeRecordTest, OwnRecordTakesARecordWrittenAlikeInPlaceOfACopy) {
    const auto numbered = NumberedFieldLines;
    const std::vector<std::string> texts = Records(Fixture("auth-lc-rda.mrc"));
    ASSERT_GE(texts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        for (const bool keptBeforeTheChange : {false, true}) {
            const std::string where =
                "record " + std::to_string(i + 1) + (keptBeforeTheChange ? ", kept before the change" : ", kept alike");
            auto opened = [&](Utf8MarcRecordClass& r) {
                Ready(r, texts[i], true);
                r.SetMarcRecordIn(texts[i]);
            };
            // Settled as the validation settles the record before it keeps its copy.
            auto edit = [](Utf8MarcRecordClass& r) {
                EditOutOfRecordOrder(r);
                r.MarcRecordOutLength();
            };
            Utf8MarcRecordClass plain;
            opened(plain);
            edit(plain);
            ASSERT_TRUE(plain.TakeOwnRecord()) << where;

            Utf8MarcRecordClass held;
            opened(held);
            std::unique_ptr<Utf8MarcRecordClass> kept;
            if (keptBeforeTheChange) kept = held.CopyOfRecord();
            edit(held);
            if (!keptBeforeTheChange) kept = held.CopyOfRecord();
            const std::string keptWritten = kept->MarcRecordOut();
            const RecordTextTally before = RecordTextTallies();
            ASSERT_TRUE(held.TakeOwnRecord(kept.get())) << where;
            EXPECT_EQ(RecordTextTallies().Copies - before.Copies, keptBeforeTheChange ? 1 : 0) << where;
            EXPECT_EQ(RecordTextTallies().Parses, before.Parses) << where;
            EXPECT_EQ(RecordTextTallies().Writes, before.Writes) << where;
            ASSERT_NE(held.OwnRecordTaken(), nullptr) << where;
            EXPECT_EQ(held.OwnRecordTaken()->Leader, plain.OwnRecordTaken()->Leader) << where;
            EXPECT_EQ(held.OwnRecordTaken()->Fields, plain.OwnRecordTaken()->Fields) << where;
            EXPECT_EQ(numbered(held), numbered(plain)) << where;
            EXPECT_EQ(held.MarcRecordOut(), plain.MarcRecordOut()) << where;
            // The record kept is left as it was.
            EXPECT_EQ(kept->MarcRecordOut(), keptWritten) << where;
        }
    }
}
