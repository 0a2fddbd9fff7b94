/*
 * Applies correction strings, the short commands that validation messages carry, to one small
 * authority record and checks the stored fields and whether the change was finished. The fixture
 * opens the record and notes the undo count; Fix sends one string to FixWithSuggestions, and
 * Finished reads a rise of one in that count as a completed change. Field pointers and subfield
 * positions count from zero, and a finish can renumber the fields. The last two tests go in
 * through the message centre and the message list instead.
 */
#include "session_test_support.h"

namespace session_test {
namespace {

// Field pointers of the test record, in directory order.
enum : int { k001 = 0, k008 = 1, k040 = 2, k046 = 3, k100 = 4, k400a = 5, k400b = 6, k670 = 7, k675 = 8 };

class CorrectionsTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        Open(BuildRecord({{"001", "n1"},
                          {"008", kAuth008},
                          {"040", "  " + Sf('a', "DLC") + Sf('c', "DLC")},
                          {"046", "  " + Sf('s', "1950") + Sf('t', "2001") + Sf('s', "1951")},
                          {"100", "1 " + Sf('a', "Smith, John")},
                          {"400", "1 " + Sf('a', "Smith, J.")},
                          {"400", "1 " + Sf('a', "Smyth, John")},
                          {"670", "  " + Sf('a', "His book, 2001") + Sf('b', "t.p. (John Smith)")},
                          {"675", "  " + Sf('a', "Encyclopedia (no entry)") + Sf('a', "Other book")}}));
        // Read after Open, so whatever opening the record does to the undo count is left out of
        // the comparison.
        undoBefore = Session().gbllUndoLast;
    }
    // Some corrections, such as %S, name only a subfield; messageFieldPointer then says which
    // field is meant.
    void Fix(const std::string& correction, int32_t messageFieldPointer = 0) {
        FixWithSuggestions(MyMarcRecord2(), MyScratchRecord(), correction, false, messageFieldPointer);
    }
    // True after exactly one finish since SetUp. A test that finishes twice compares the count
    // itself.
    bool Finished() const { return Session().gbllUndoLast == undoBefore + 1; }
    int undoBefore = 0;
};

TEST_F(CorrectionsTest, AddField) {
    Fix("+F 667  " + Sf('a', "A note"));
    EXPECT_TRUE(Finished());
    EXPECT_EQ(SlotField("667"), "  |" + Sf('a', "A note"));
}

TEST_F(CorrectionsTest, AddFieldThatExistsWithOtherIndicatorsAddsNothingAndDoesNotFinish) {
    // Indicators 1 and blank, with the text of the 670 that has two blanks: the text decides, so
    // no second 670 appears.
    Fix("+F 6701 " + Sf('a', "His book, 2001") + Sf('b', "t.p. (John Smith)"));
    EXPECT_FALSE(Finished());
    EXPECT_EQ(SlotField("670", 1), "(none)");
}

// A 400 is compared in the form the reference completion gives it (here with the
// fuller forename of the 1XX), so it differs from the bare 400 there; it is added and
// then completed in the record.
TEST_F(CorrectionsTest, AnAdded400IsComparedInItsCompletedForm) {
    Fix("+F 4000 " + Sf('a', "Smith, J."));
    EXPECT_TRUE(Finished());
    EXPECT_EQ(SlotField("400", 1), "0 |" + Sf('a', "Smith, J.") + Sf('q', "(John)"));
    EXPECT_EQ(SlotField("400", 3), "(none)");
}

TEST_F(CorrectionsTest, AddSubfield) {
    // Becomes "+S 3 2edtf": field 3, then the code 2 joined to its text, which goes in after the
    // last subfield.
    Fix("+S " + std::to_string(k046) + " 2edtf");
    EXPECT_TRUE(Finished());
    EXPECT_EQ(SlotField("046"), "  |" + Sf('s', "1950") + Sf('t', "2001") + Sf('s', "1951") + Sf('2', "edtf"));
}

TEST_F(CorrectionsTest, DeleteFieldAndSubfield) {
    Fix("-F " + std::to_string(k400a));
    EXPECT_EQ(SlotField("400"), "1 |" + Sf('a', "Smyth, John"));
    // The record was renumbered by the finish: the 670 is now one place earlier.
    Fix("-S " + std::to_string(k670 - 1) + " 1");
    // Pointer 7 - 1 = 6 found the 670, and position 1 was its $b, which leaves $a alone.
    EXPECT_EQ(SlotField("670"), "  |" + Sf('a', "His book, 2001"));
    EXPECT_EQ(Session().gbllUndoLast, undoBefore + 2);
}

struct FieldChange {
    std::string rest;
    std::string expected400;
    bool finished;
};

class ChangeFieldTest : public CorrectionsTest, public ::testing::WithParamInterface<FieldChange> {};

TEST_P(ChangeFieldTest, ChangesTagIndicatorsOrTheWholeField) {
    // The length of the rest picks the change: three characters replace the tag, five the tag and
    // indicators, and more the whole field. Four characters or none change nothing, so "4001"
    // leaves the field as it is.
    Fix("%F " + std::to_string(k400b) + " " + GetParam().rest);
    EXPECT_EQ(Finished(), GetParam().finished);
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    r.SetFldPointer(k400b);
    EXPECT_EQ(r.FldTag() + "|" + r.FldInd() + "|" + r.FldText(), GetParam().expected400);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ChangeFieldTest,
    ::testing::Values(FieldChange{"410", "410|1 |" + Sf('a', "Smyth, John"), true},
                      FieldChange{"4000X", "400|0 |" + Sf('a', "Smyth, John"), true},
                      FieldChange{"4001 " + Sf('a', "Smythe, John"), "400|1 |" + Sf('a', "Smythe, John"), true},
                      FieldChange{"4001", "400|1 |" + Sf('a', "Smyth, John"), false},
                      FieldChange{"", "400|1 |" + Sf('a', "Smyth, John"), false}));

TEST_F(CorrectionsTest, ChangeSubfieldByPointer) {
    // Position 0, then code a joined to the new text. The string names no field, so k400a is
    // passed beside it.
    Fix("%S 0 aSmithe, J.", k400a);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(SlotField("400"), "1 |" + Sf('a', "Smithe, J."));
}

TEST_F(CorrectionsTest, ChangeSubfieldByDelimiterChangesEveryExactMatch) {
    Fix("%S " + Sf('s', "1950") + " " + Sf('q', "1950"), k046);
    EXPECT_EQ(SlotField("046"), "  |" + Sf('q', "1950") + Sf('t', "2001") + Sf('s', "1951"));
    const int after = Session().gbllUndoLast;
    // Differing in case only: nothing changes and nothing is finished.
    Fix("%S " + Sf('a', "smith, j.") + " " + Sf('a', "X"), k400a);
    EXPECT_EQ(Session().gbllUndoLast, after);
}

TEST_F(CorrectionsTest, RecodeSubfieldsSkippingOddTokens) {
    // Two-letter tokens are pairs of old and new code: sq turns both $s into $q and tr turns $t
    // into $r, while x and abc are passed over.
    Fix("%B " + std::to_string(k046) + " sq x tr abc");
    EXPECT_TRUE(Finished());
    EXPECT_EQ(SlotField("046"), "  |" + Sf('q', "1950") + Sf('r', "2001") + Sf('q', "1951"));
    const int after = Session().gbllUndoLast;
    Fix("%B " + std::to_string(k046) + " zz yw");
    EXPECT_EQ(Session().gbllUndoLast, after);
}

TEST_F(CorrectionsTest, ReplaceEveryFieldWhoseSubfieldMatchesTheNormalizedText) {
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    r.SetFldPointer(k400a);
    r.SfdFindFirst("a", "");
    // The search text is the record's own normalized form, so the test does not depend on how
    // normalization writes it. 4XX then covers both 400s, but the Smyth one does not match.
    const std::string norm = r.SfdNorm();
    Fix("%3 4XX " + Sf('a', norm) + " " + Sf('a', "Smith, Jack"));
    EXPECT_TRUE(Finished());
    EXPECT_EQ(SlotField("400"), "1 |" + Sf('a', "Smith, Jack"));
    EXPECT_EQ(SlotField("400", 1), "1 |" + Sf('a', "Smyth, John"));
}

TEST_F(CorrectionsTest, Extract675CitationsWithParenthesesAs670s) {
    MessageCentral().ResetErrors();
    // The message carries the 675's pointer and is selected before Fix runs, since "%6" itself
    // names no field. Of the two $a subfields, the one with parentheses is split at them into a
    // 670 $a and $b.
    MessageCentral().AddErrorMessage("675", 0, 0, "675 holds citations", "%6", k675);
    MessageCentral().ErrorMessageCount();
    MessageCentral().SetErrorMessageIndex(1);
    Fix("%6");
    EXPECT_TRUE(Finished());
    EXPECT_EQ(SlotField("675"), "  |" + Sf('a', "Other book"));
    EXPECT_EQ(SlotField("670", 1), "  |" + Sf('a', "Encyclopedia") + Sf('b', "(no entry)"));
}

TEST_F(CorrectionsTest, Change008PadsAndTurnsUnderscoresIntoBlanks) {
    // Start 29, length 2: the single a is padded to "a " so that both positions are written.
    Fix("%8 29 2 a");
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    EXPECT_EQ(r.Get008Value(29, 2), "a ");
    Fix("%8 10 1 _");
    r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    EXPECT_EQ(r.Get008Value(10, 1), " ");
}

TEST_F(CorrectionsTest, FixMessagesWithStarResolvesEveryTargetBeforeRevalidating) {
    // Corrections computed for the record as it stands: a deletion, then changes to
    // fields after it, and recodings that must not renumber the pass.
    auto& centre = MessageCentral();
    centre.ResetErrors();
    // Deleting field 5 moves the second 400 from 6 to 5 and the 670 from 7 to 6. Were pointers
    // looked up after that, "%F 6 410" would retag the 670.
    centre.AddErrorMessage("400", 0, 0, "a", "-F " + std::to_string(k400a), k400a);
    centre.AddErrorMessage("400", 0, 0, "b", "%F " + std::to_string(k400b) + " 410", k400b);
    centre.AddErrorMessage("046", 0, 0, "c", "%B " + std::to_string(k046) + " sq", k046);
    centre.AddErrorMessage("670", 0, 0, "d", "-S " + std::to_string(k670) + " 1", k670);
    centre.AddErrorMessage("008", 0, 0, "e", "%8 29 1 b", 0);
    const int runsBefore = validator.runs;
    Preview_FixMessagesWithStar();
    EXPECT_EQ(validator.runs, runsBefore + 1);
    EXPECT_EQ(Session().gbllUndoLast, undoBefore + 1);
    EXPECT_EQ(SlotTags(), "001 008 040 046 100 410 670 675");
    EXPECT_EQ(SlotField("410"), "1 |" + Sf('a', "Smyth, John"));
    EXPECT_EQ(SlotField("046"), "  |" + Sf('q', "1950") + Sf('t', "2001") + Sf('q', "1951"));
    EXPECT_EQ(SlotField("670"), "  |" + Sf('a', "His book, 2001"));
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    EXPECT_EQ(r.Get008Value(29, 1), "b");
}

TEST_F(CorrectionsTest, DoubleClickAppliesTheSelectedMessagesCorrection) {
    validator.onValidate = [](Utf8MarcRecordClass&) {
        MessageCentral().AddErrorMessage("046", 0, 0, "046 lacks $2", "+S 3 2edtf", 3);
        MessageCentral().AddErrorMessage("100", 0, 0, "100 checked", "", 4);
    };
    Change([](Utf8MarcRecordClass&) {});
    const int after = Session().gbllUndoLast;
    ASSERT_EQ(view.lines.size(), 3u);
    EXPECT_EQ(view.lines[1], "*046 lacks $2");
    EXPECT_TRUE(view.Enabled("mnuEditFixWithStar"));
    Preview_MessageListClick(2);
    Preview_MessageListDoubleClick();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], "Message list: You double-clicked on a line that doesn't have an automatic correction");
    Preview_MessageListClick(1);
    Preview_MessageListDoubleClick();
    EXPECT_EQ(Session().gbllUndoLast, after + 1);
    EXPECT_EQ(SlotField("046"), "  |" + Sf('s', "1950") + Sf('t', "2001") + Sf('s', "1951") + Sf('2', "edtf"));
}

}  // namespace
}  // namespace session_test
