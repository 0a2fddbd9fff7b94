/*
 * Checks two groups of editing commands against records opened in a session slot. The batch tests
 * pick up a heading and its old forms from one record, keep them as a definition in the settings
 * store, and apply that definition to the next record opened. The extract tests move one citation,
 * found from a caret position in the pane text, out of a 675 and into a new 670. Where the place
 * to split such a citation is unclear, a panel lets the user finish the field.
 */
#include "editing_test_support.h"
#include "engine/authority_batch.h"
#include "session/editing/editing_commands.h"
#include "settings/settings_store.h"

namespace editing_test {
namespace {

std::string Batch(const std::string& key) {
    return PellworthClassCode::GetSettingValue(kSettingsApplication, "Batch", key);
}

class BatchTest : public EditingTest {};

TEST_F(BatchTest, PickUpStoresTheNewHeadingAndTheOldFormsWithoutControlSubfields) {
    OpenFields({{"100", "1 $aNew, Name"}, {"400", "1 $wnnaa$aOld, Name"}, {"400", "1 $aOther, Name$0http://x"}});
    Preview_BatchPickUp();
    // Tag and indicators are stored run together, so 100 with indicators "1 " starts as "1001 ".
    EXPECT_EQ(Show(Batch("Field1xx")), "1001 $aNew, Name");
    // The $w of the first 400 and the $0 of the second are left out; otherwise they would be
    // copied into the records being corrected.
    EXPECT_EQ(Show(Batch("Field4xx1")), "4001 $aOld, Name");
    EXPECT_EQ(Show(Batch("Field4xx2")), "4001 $aOther, Name");
    // "NONE" in the next slot marks the end of the old forms.
    EXPECT_EQ(Batch("Field4xx3"), "NONE");
    // The new heading counts too: one 100 and two 400s.
    EXPECT_EQ(AuthorityBatch().CorrectionFieldCount(), 3);
    EXPECT_TRUE(SessionEnabled("mnuEditBatchPerform"));

    // The definition corrects another record once, with one finish.
    OpenFields({{"100", "1 $aSomebody"}, {"500", "1 $aOld, Name"}});
    // The undo counter goes up by one for each finish, so it shows how often the record was
    // finished.
    const int undo = Session().gbllUndoLast;
    Preview_BatchPerform();
    EXPECT_EQ(Session().gbllUndoLast, undo + 1);
    EXPECT_EQ(SlotFields("500"), (std::vector<std::string>{"500 1 $aNew, Name"}));
    Preview_BatchPerform();  // nothing left to correct: no finish
    EXPECT_EQ(Session().gbllUndoLast, undo + 1);

    // Display/Adjust: the dialog edits the rows in its batch mode; the rows it hands
    // back (here the second deleted) become the definition.
    ChoiceDialogResult edited{"OK", "", {{"100", "1 ", "\x1F" "aNew, Name"}, {"400", "1 ", "\x1F" "aOther, Name"}}};
    view.answers.push_back(edited);
    Preview_BatchDisplay();
    ASSERT_EQ(view.dialogs.size(), 1u);
    EXPECT_EQ(view.dialogs[0].Caption, "Authority correction 4XX fields");
    EXPECT_EQ(view.dialogs[0].HelpAnchor, "batchcorrection");
    EXPECT_EQ(view.dialogs[0].ExtraCaption, "&Add");
    EXPECT_EQ(view.dialogs[0].ClearAllCaption, "&Delete");
    ASSERT_EQ(view.dialogs[0].Rows.size(), 3u);
    EXPECT_EQ(view.dialogs[0].Rows[1].Tag, "400");
    EXPECT_NE(view.dialogs[0].Rtf.find("Old, Name"), std::string::npos);
    EXPECT_EQ(Show(Batch("Field4xx1")), "1001 $aNew, Name");
    EXPECT_EQ(Show(Batch("Field4xx2")), "4001 $aOther, Name");
    EXPECT_EQ(Batch("Field4xx3"), "NONE");
    EXPECT_EQ(AuthorityBatch().CorrectionFieldCount(), 2);

    Preview_BatchClear();
    EXPECT_EQ(Batch("Field1xx"), "");
    EXPECT_FALSE(SessionEnabled("mnuEditBatchDisplay"));
}

TEST_F(BatchTest, PickUpWithoutOldFormsLeavesNoDefinition) {
    OpenFields({{"100", "1 $aNew, Name"}});
    Preview_BatchPickUp();
    // With no old form to look for, nothing is stored at all, not even the heading.
    EXPECT_EQ(Batch("Field1xx"), "");
    EXPECT_FALSE(SessionEnabled("mnuEditBatchPerform"));
    EXPECT_FALSE(SessionEnabled("mnuEditBatchClear"));
}

TEST(CitationSplit, YearsColonsAndLocationPhrases) {
    struct Case {
        std::string citation;
        long split;
    };
    // Positions count from 1, and 0 means that no split was found. After a year the split is the
    // next character: 15 is the space in the first citation and the colon in the second. Without a
    // year, a colon followed by "p. 4 of cover" splits at the colon, 9, while a bare "p. 12"
    // splits at 16, just before the parenthesis.
    const std::vector<Case> cases = {
        {"His book, 2001 (found)", 15},
        {"His book, 2001: t.p. (found)", 15},
        {"Her book: p. 4 of cover (found)", 9},
        {"Her book: p. xii (found)", 0},
        {"Her book: p. 12 (found)", 16},
        {"Smith, Aaa, 1999: p. xii (found)", 17},
        {"Abc (x)", 0},
    };
    for (const Case& c : cases) {
        // Turns the zero-based index into a position counted from 1; the last parenthesis is taken
        // because a title could hold one as well.
        const long open = static_cast<long>(c.citation.rfind('(')) + 1;
        EXPECT_EQ(Preview_FindCitationSplit(c.citation, open), c.split) << c.citation;
    }
}

class ExtractTest : public EditingTest {
protected:
    // The pane text up to a caret just after `before` on the 675's line.
    std::string Pane(const std::string& before) { return "100: Aaa\r\n675:   \xE2\x80\xA1" "a " + before; }
};

TEST_F(ExtractTest, TheCitationAtTheCaretBecomesA670) {
    OpenFields({{"100", "1 $aAaa"}, {"675", "  $aFirst, 1999 (nothing); His book, 2001 (b. 1950); Last"}});
    const std::string pane = Pane("First, 1999 (nothing); His bo");
    // The caret is at the end of the pane text, inside "His book", so the middle one of three
    // citations is taken and its neighbours are joined by a single "; ".
    Preview_Extract675As670(SlotPointer("675"), pane, static_cast<long>(pane.size()));
    EXPECT_EQ(SlotFields("675"), (std::vector<std::string>{"675   $aFirst, 1999 (nothing); Last"}));
    EXPECT_EQ(SlotFields("670"), (std::vector<std::string>{"670   $aHis book, 2001$b(b. 1950)"}));
    EXPECT_FALSE(view.busyCursor);

    OpenFields({{"100", "1 $aAaa"}, {"675", "  $aOne, 1990 (x);$aTwo, 2002: t.p. (y)"}});
    const std::string multi = "100: Aaa\r\n675:   \xE2\x80\xA1" "a One, 1990 (x); \xE2\x80\xA1" "a Tw";
    // The caret is in the second $a, which held just this citation, so the whole subfield goes,
    // along with the semicolon that ended the first. The split falls at the colon, which stays in
    // $a.
    Preview_Extract675As670(SlotPointer("675"), multi, static_cast<long>(multi.size()));
    EXPECT_EQ(SlotFields("675"), (std::vector<std::string>{"675   $aOne, 1990 (x)"}));
    EXPECT_EQ(SlotFields("670"), (std::vector<std::string>{"670   $aTwo, 2002:$bt.p. (y)"}));
}

TEST_F(ExtractTest, ACitationWithoutSplitOpensThePanel) {
    OpenFields({{"100", "1 $aAaa"}, {"675", "  $aWeb site, viewed; Other (none)"}});
    // The script has to exist before the command runs, since the panel is answered while it is
    // being shown. The spaces typed around the subfield codes do not reach the stored 670.
    ScriptedPanel panel([](frmChangeField& p) {
        p.txtField = "$a Web site $b (viewed)";
        p.Command(0);
    });
    const std::string pane = Pane("Web");
    Preview_Extract675As670(SlotPointer("675"), pane, static_cast<long>(pane.size()));
    ASSERT_EQ(panel.shown, 1);
    EXPECT_EQ(panel.captions[0], "Extract 670 field from 675");
    // The panel starts with the citation as one $a, without the semicolon that separated it from
    // the next.
    EXPECT_EQ(panel.texts[0], "$a Web site, viewed");
    EXPECT_EQ(SlotFields("675"), (std::vector<std::string>{"675   $aOther (none)"}));
    EXPECT_EQ(SlotFields("670"), (std::vector<std::string>{"670   $aWeb site$b(viewed)"}));
    // A caret on a line without the 675's text does nothing.
    const std::string before = Session().SessionSlots[0].RecordText();
    Preview_Extract675As670(SlotPointer("675"), "no line feed", 5);
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), before);
}

}  // namespace
}  // namespace editing_test
