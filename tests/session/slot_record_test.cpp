// The record a session slot holds: a text handed in is read once, when the record is first
// asked for, and given back octet for octet while the record stands; a record handed in is
// written once, when its text is first asked for; snapshots read and write nothing.

#include "session_test_support.h"

#include "record/model/record_text_tally.h"
#include "record/model/slot_record.h"

namespace session_test {
namespace {

struct Tally {
    long parses = RecordTextTallies().Parses;
    long writes = RecordTextTallies().Writes;
    long Parses() const { return RecordTextTallies().Parses - parses; }
    long Writes() const { return RecordTextTallies().Writes - writes; }
};

TEST(SlotRecord, AHandedInTextIsReadOnceAndGivenBackAsHandedInUntilTheRecordChanges) {
    // Leader/09 blank: read into UTF-8, a write would give other octets than the file's.
    std::string text = AuthorityRecord(3);
    ASSERT_GT(text.size(), 24u);
    text[9] = ' ';
    SlotRecord slot;
    const Tally tally;
    slot.SetText(text);
    EXPECT_EQ(slot.Text(), text);
    EXPECT_EQ(tally.Parses(), 0) << "nothing reads a text no step asked for as a record";
    EXPECT_TRUE(slot.Record().FldFindFirst("100", ""));
    slot.Record();
    EXPECT_EQ(tally.Parses(), 1);
    EXPECT_EQ(slot.Text(), text) << "the record stands: the text is the one handed in";
    EXPECT_EQ(tally.Writes(), 0);
    slot.Record().FldAdd("667", "  ", Sf('a', "Changed"));
    EXPECT_NE(slot.Text().find("Changed"), std::string::npos) << "changed: written afresh";
    slot.Text();
    EXPECT_EQ(tally.Writes(), 1);
    EXPECT_EQ(tally.Parses(), 1);
}

TEST(SlotRecord, ARecordHandedInIsWrittenOnceAndSnapshotsAreValuesOfTheirOwn) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(AuthorityRecord(3));
    const Tally tally;
    SlotRecord slot;
    slot.SetWritten(record);
    EXPECT_EQ(tally.Writes(), 1);
    const std::string written = slot.Text();
    SlotRecord snapshot = slot.Copy();
    EXPECT_EQ(snapshot.Text(), written);
    slot.Record().FldAdd("667", "  ", Sf('a', "Later"));
    EXPECT_EQ(snapshot.Text(), written) << "a later change is not the snapshot's";
    EXPECT_FALSE(snapshot.Record().FldFindFirst("667", ""));
    EXPECT_EQ(tally.Parses(), 0) << "neither the slot nor its snapshot read a text";
    EXPECT_EQ(tally.Writes(), 1) << "only the change asks for another write";
    slot.Text();
    EXPECT_EQ(tally.Writes(), 2);
    slot.Clear();
    EXPECT_TRUE(slot.Empty());
    EXPECT_EQ(slot.Record().FldCount(), 0);
}

}  // namespace
}  // namespace session_test
