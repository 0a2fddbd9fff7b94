#include "session_test_support.h"

#include "record/model/record_text_tally.h"

namespace session_test {
namespace {

class SavedStateTest : public SessionTest {
protected:
    void Edit(const std::string& note) {
        Change([&](Utf8MarcRecordClass& r) { r.FldAdd("667", "  ", Sf('a', note)); });
    }
};

TEST_F(SavedStateTest, CreatedRecordIsUnsavedUntilSaved) {
    EXPECT_TRUE(Preview_RecordIsSaved());  // no record ever opened
    Open(AuthorityRecord(0), 1);
    EXPECT_FALSE(Preview_RecordIsSaved());
    Preview_NoteRecordSaved();
    EXPECT_TRUE(Preview_RecordIsSaved());
    Edit("after save");
    EXPECT_FALSE(Preview_RecordIsSaved());
    Preview_Undo();
    EXPECT_TRUE(Preview_RecordIsSaved());
}

TEST_F(SavedStateTest, SaveUndoAndChangeCountsAsUnsaved) {
    Open(AuthorityRecord(0), 2);
    Edit("first");
    Preview_NoteRecordSaved();
    EXPECT_EQ(Session().SavedAtUndo, 1);
    Preview_Undo();
    EXPECT_FALSE(Preview_RecordIsSaved());
    Edit("other");
    // The undo position is back where it was at the save, but the record is not.
    EXPECT_EQ(Session().gbllUndoLast, Session().SavedAtUndo);
    EXPECT_FALSE(Preview_RecordIsSaved());
}

TEST_F(SavedStateTest, ModifiedRecordIsSavedUntilChanged) {
    Open(AuthorityRecord(0), 2);
    EXPECT_TRUE(Preview_RecordIsSaved());
    Edit("change");
    EXPECT_FALSE(Preview_RecordIsSaved());
    Preview_Undo();
    EXPECT_TRUE(Preview_RecordIsSaved());
    // A new opening forgets the save of the record before it.
    Preview_NoteRecordSaved();
    Open(AuthorityRecord(1), 1);
    EXPECT_EQ(Session().SavedAtUndo, -1);
    EXPECT_FALSE(Preview_RecordIsSaved());
}

TEST_F(SavedStateTest, EachRoadDeclaresWhatItsRecordCountsAs) {
    Open(AuthorityRecord(0), 2);
    ASSERT_TRUE(Preview_RecordIsSaved());
    {
        // An Add: the open record is measured against its own opening still.
        OpeningRoad add(OpenedRecordCounts::AsBefore);
        Open(AuthorityRecord(0), 2);
        EXPECT_TRUE(Preview_RecordIsSaved()) << "the Add changed nothing";
        Edit("before the next add");
        Open(Session().SessionSlots[0].RecordText(), 2);
        EXPECT_FALSE(Preview_RecordIsSaved()) << "an Add never makes a changed record saved";
    }
    {
        // New record and Derive go through the modify operation, but were never in a file.
        OpeningRoad derive(OpenedRecordCounts::New);
        Open(AuthorityRecord(1), 2);
        EXPECT_FALSE(Preview_RecordIsSaved());
    }
    Preview_NoteRecordSaved();
    {
        OpeningRoad add(OpenedRecordCounts::AsBefore);
        Open(Session().SessionSlots[0].RecordText(), 2);
        EXPECT_TRUE(Preview_RecordIsSaved()) << "measured against the save";
    }
    // Outside a road the operation decides again.
    Open(AuthorityRecord(1), 1);
    EXPECT_FALSE(Preview_RecordIsSaved());
    Open(AuthorityRecord(1), 2);
    EXPECT_TRUE(Preview_RecordIsSaved());
}

// The saved state through the session's own commands, each case from a record opened from
// a file: judged by content, so a save, an undo and a new change count as unsaved; the same
// change made again after an undo is the saved record again; a record added to the open one
// is unsaved work. Telling it writes nothing: the slot holds its record unwritten.
TEST_F(SavedStateTest, SavedStateIsJudgedByContentWithoutWriting) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        bool saved;
    };
    const std::vector<Case> cases = {
        {"opened from a file", {}, true},
        {"changed", {"change A"}, false},
        {"changed and undone", {"change A", "undo"}, true},
        {"saved", {"change A", "save"}, true},
        {"saved, then undone", {"change A", "save", "undo"}, false},
        {"saved, then changed", {"change A", "save", "change B"}, false},
        {"saved, undone, changed otherwise", {"change A", "save", "undo", "change B"}, false},
        {"saved, undone, the same change again", {"change A", "save", "undo", "change A"}, true},
        {"saved, then another record added", {"change A", "save", "add"}, false},
        {"saved, then the saved record added again", {"change A", "save", "add saved"}, true},
        // A field longer than the 9,999 octets ISO 2709 can hold leaves the record without a
        // text: the change is unsaved work all the same.
        {"changed to hold a field too long to write", {"change too long"}, false},
    };
    for (const Case& c : cases) {
        Open(AuthorityRecord(0), 2);
        for (const std::string& step : c.steps) {
            if (step == "change A") Edit("first note");
            if (step == "change B") Edit("other note");
            if (step == "change too long") Edit(std::string(10000, 'x'));
            if (step == "undo") Preview_Undo();
            if (step == "save") Preview_NoteRecordSaved();
            if (step == "add" || step == "add saved") {
                const std::string text =
                    step == "add" ? AuthorityRecord(1) : std::string(Session().SavedRecord.Text());
                OpeningRoad add(OpenedRecordCounts::AsBefore);
                Open(text, 2);
            }
        }
        const RecordTextTally before = RecordTextTallies();
        EXPECT_EQ(Preview_RecordIsSaved(), c.saved) << c.name;
        EXPECT_EQ(RecordTextTallies().Writes, before.Writes) << c.name << ": nothing written";
        EXPECT_EQ(RecordTextTallies().Parses, before.Parses) << c.name << ": nothing read";
    }
}

class RecordCopyTest : public SessionTest {};

TEST_F(RecordCopyTest, BibliographicCopyDropsControlAndLocalFields) {
    Utf8MarcRecordClass source, target;
    source.SetMarcRecordIn(BuildRecord({{"001", "b1"},
                                        {"005", "20010101000000.0"},
                                        {"008", "010101s2001    xxu           000 0 eng d"},
                                        {"040", "  " + Sf('a', "DLC")},
                                        {"049", "  " + Sf('a', "XXXX")},
                                        {"090", "  " + Sf('a', "PS1") + Sf('b', ".A1")},
                                        {"092", "  " + Sf('b', "X")},
                                        {"245", "10" + Sf('a', "Title")}},
                                       "00000nam a2200000 a 4500"));
    const std::string rtf = Preview_CopyRecord(source, target);
    std::string tags;
    for (bool more = target.FldMoveTop() && target.FldMoveNext(true); more; more = target.FldMoveNext(true))
        tags += target.FldTag() + " ";
    EXPECT_EQ(tags, "001 090 245 ");
    EXPECT_EQ(source.FldCount(), 8);
    EXPECT_NE(rtf.find("245:"), std::string::npos);
    EXPECT_EQ(rtf.find("049:"), std::string::npos);
}

TEST_F(RecordCopyTest, AuthorityCopyKeepsIts040AndTakesTheSourceCharacterSet) {
    Utf8MarcRecordClass source, target;
    source.SetMarcRecordIn(AuthorityRecord(0));
    target.SetCharacterSetIn("M");
    target.SetCharacterSetOut("M");
    Preview_CopyRecord(source, target);
    EXPECT_EQ(target.CharacterSetOut(), source.CharacterSetOut());
    EXPECT_EQ(target.CharacterSetIn(), source.CharacterSetOut());
    EXPECT_TRUE(target.FldFindFirst("040", ""));
    EXPECT_FALSE(target.FldFindFirst("008", ""));
}

TEST_F(RecordCopyTest, RedisplayAfterFontChangesRescalesTheSourcePaneDisplays) {
    Open(AuthorityRecord(0), 1, BibliographicRecord());
    auto& slots = Session().SessionSlots;
    ASSERT_NE(slots[1].ShortDisplay.find("\\fs20"), std::string::npos);
    int oldFixed = 10, newFixed = 10;
    RedisplayMarcRecordsMaybe(10, 10, oldFixed, newFixed);  // nothing changed
    EXPECT_NE(slots[1].ShortDisplay.find("\\fs20"), std::string::npos);
    const int redraws = view.authorityRedraws;
    RedisplayMarcRecordsMaybe(10, 12, oldFixed, newFixed);
    EXPECT_EQ(slots[1].ShortDisplay.find("\\fs20"), std::string::npos);
    EXPECT_NE(slots[1].ShortDisplay.find("\\fs24"), std::string::npos);
    EXPECT_EQ(view.authorityRedraws, redraws + 1);
    EXPECT_NE(view.authorityRtf.find("\\fs24"), std::string::npos);
    EXPECT_EQ(view.sourceRtf, slots[1].ShortDisplay);
}

}  // namespace
}  // namespace session_test
