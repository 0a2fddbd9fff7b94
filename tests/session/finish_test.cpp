#include "session_test_support.h"

namespace session_test {
namespace {

class FinishTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        Open(AuthorityRecord(3));  // 001 003 005 008 040 100 400
    }
    // The next change a command makes is finished at once: validated and stored in slot 0.
    // A finish left marked as running would keep it back.
    void ExpectNextChangeFinishes() {
        const int runsBefore = validator.runs;
        Change([](Utf8MarcRecordClass& r) { r.FldAdd("667", "  ", Sf('a', "Next change")); });
        EXPECT_GT(validator.runs, runsBefore);
        EXPECT_EQ(SlotField("667"), "  |" + Sf('a', "Next change"));
    }
};

TEST_F(FinishTest, FinishValidatesStoresRedisplaysAndPushesTheUndoState) {
    validator.onValidate = [](Utf8MarcRecordClass&) {
        MessageCentral().AddErrorMessage("670", 0, 0, "670 missing", "", 0);
    };
    const int runsBefore = validator.runs;
    const int redrawsBefore = view.authorityRedraws;
    const std::string opened = Session().SessionSlots[0].RecordText();
    Change([](Utf8MarcRecordClass& r) { r.FldAdd("670", "  ", Sf('a', "Her book, 2001")); }, 1, "670");
    const auto& s = Session();
    EXPECT_EQ(validator.runs, runsBefore + 1);
    EXPECT_GT(view.authorityRedraws, redrawsBefore);
    EXPECT_EQ(SlotField("670"), "  |" + Sf('a', "Her book, 2001"));
    EXPECT_EQ(view.captions["mnuEditUndo"], "&Undo (1)");
    EXPECT_TRUE(view.Enabled("mnuEditUndo"));
    // The change is named in the list: the change guard's line, as no step names it.
    EXPECT_EQ(view.lines, (std::vector<std::string>{"-- VALIDATION --", "670 missing", "-- CHANGES MADE --",
                                                     "670 added: 670 __ $aHer book, 2001"}));
    EXPECT_EQ(s.SelectedMessageLine, 1);
    EXPECT_NE(s.SessionSlots[0].RtfDisplay.find("670:"), std::string::npos);
    EXPECT_EQ(view.sourceRtf, s.SessionSlots[0].ShortDisplay);
    // The state pushed is the record as it was before the change.
    Preview_Undo();
    EXPECT_EQ(s.SessionSlots[0].RecordText(), opened);
    ExpectNextChangeFinishes();
}

TEST_F(FinishTest, CaretFieldIsForgottenAnd024sWithoutSourcesAreAssigned) {
    Session().SessionSlots[0].CaretFieldPointer = 5;
    Session().SessionSlots[0].CaretTag = "100";
    Change([](Utf8MarcRecordClass& r) {
        r.FldAdd("024", "7 ", Sf('a', "0000 0001") + Sf('2', "isni"));
        r.FldAdd("024", "7 ", Sf('a', "123") + Sf('2', "viaf") + Sf('0', "http://viaf.org/viaf/123"));
    });
    EXPECT_EQ(Session().SessionSlots[0].CaretFieldPointer, 0);
    EXPECT_EQ(Session().SessionSlots[0].CaretTag, "");
    ASSERT_EQ(verifier.assigned.size(), 1u);
    EXPECT_EQ(verifier.assigned[0], Sf('a', "0000 0001") + Sf('2', "isni") + "|100");
}

TEST_F(FinishTest, UndoStepsBackThroughASequenceOfEdits) {
    const std::string opened = Session().SessionSlots[0].RecordText();
    Change([](Utf8MarcRecordClass& r) { r.FldAdd("670", "  ", Sf('a', "First")); });
    const std::string afterFirst = Session().SessionSlots[0].RecordText();
    Change([](Utf8MarcRecordClass& r) { r.FldAdd("670", "  ", Sf('a', "Second")); });
    const std::string afterSecond = Session().SessionSlots[0].RecordText();
    Change([](Utf8MarcRecordClass& r) {
        r.FldFindFirst("400", "");
        r.FldDelete();
    }, 3, "400");
    EXPECT_EQ(view.captions["mnuEditUndo"], "&Undo (3)");
    EXPECT_EQ(SlotField("400"), "(none)");

    Preview_Undo();
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), afterSecond);
    EXPECT_EQ(view.captions["mnuEditUndo"], "&Undo (2)");
    Preview_Undo();
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), afterFirst);
    Preview_Undo();
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), opened);
    EXPECT_EQ(view.captions["mnuEditUndo"], "U&ndo");
    EXPECT_FALSE(view.Enabled("mnuEditUndo"));
    Preview_Undo();  // nothing left to undo
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), opened);
    EXPECT_EQ(view.captions["mnuEditUndo"], "U&ndo");

    // Editing again after the undos builds on the restored state.
    Change([](Utf8MarcRecordClass& r) { r.FldAdd("670", "  ", Sf('a', "Again")); });
    EXPECT_EQ(view.captions["mnuEditUndo"], "&Undo (1)");
    EXPECT_EQ(SlotField("670"), "  |" + Sf('a', "Again"));
    EXPECT_NE(SlotField("400"), "(none)");
    Preview_Undo();
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), opened);
}

struct ReverifyCase {
    int kind;
    bool afterChange, afterWebTab, ifVerified, verified;
    std::string filter, verificationTags;
    int expectedRuns;
    bool redrawn;  // the record stored and shown again after the verification
};

class ReverifyTableTest : public FinishTest, public ::testing::WithParamInterface<ReverifyCase> {};

TEST_P(ReverifyTableTest, AutomaticReverificationFollowsKindSwitchesAndFilter) {
    const ReverifyCase& c = GetParam();
    auto& o = PellworthState();
    o.AutomaticVerificationAfterChange = c.afterChange;
    o.AutomaticVerificationAfterWebTab = c.afterWebTab;
    o.AutomaticVerificationIfVerified = c.ifVerified;
    Session().RecordVerified = c.verified;
    verifier.SetVerificationTags(c.verificationTags);
    // A verification that changes the record shows whether it was stored again.
    verifier.onVerify = [](Utf8MarcRecordClass& r) {
        r.FldAdd("670", "  ", Sf('a', "Verified"));
        return true;
    };
    Change([](Utf8MarcRecordClass& r) { r.FldAdd("372", "  ", Sf('a', "Music")); }, c.kind, c.filter);
    EXPECT_EQ(verifier.runs, c.expectedRuns);
    EXPECT_EQ(SlotField("670") != "(none)", c.redrawn);
    // A re-verification pushes no further state.
    EXPECT_EQ(view.captions["mnuEditUndo"], "&Undo (1)");
    ExpectNextChangeFinishes();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReverifyTableTest,
    ::testing::Values(
        ReverifyCase{0, true, true, true, true, "", "", 0, false},
        ReverifyCase{8, true, true, true, true, "", "", 0, false},
        ReverifyCase{2, true, false, false, false, "", "", 1, true},
        ReverifyCase{1, true, false, false, false, "670", " 372 4XX ", 0, false},
        ReverifyCase{1, true, false, false, false, "372", " 372 4XX ", 1, true},
        ReverifyCase{1, true, false, false, false, "400", " 372 4XX ", 0, false},
        ReverifyCase{1, true, false, true, true, "400", " 372 4XX ", 1, false},
        ReverifyCase{1, false, true, false, false, "", "", 0, false},
        ReverifyCase{4, false, true, false, false, "", "", 1, true},
        ReverifyCase{4, true, false, false, false, "", "", 0, false},
        ReverifyCase{4, true, false, true, true, "", "", 1, false},
        ReverifyCase{9, true, true, false, true, "", "", 0, false},
        ReverifyCase{9, true, true, true, true, "", "", 1, false},
        ReverifyCase{12, true, true, true, true, "", "", 1, false},
        ReverifyCase{5, false, false, true, false, "", "", 0, false}));

TEST_F(FinishTest, VerifyCommandNeverTriggersASecondVerification) {
    auto& o = PellworthState();
    o.AutomaticVerificationAfterChange = true;
    verifier.changes = true;
    Preview_VerifyCommand();
    EXPECT_EQ(verifier.runs, 1);
    EXPECT_EQ(view.captions["mnuEditUndo"], "&Undo (1)");
    // Once the command is over, a change is verified again as the switch asks.
    Change([](Utf8MarcRecordClass& r) { r.FldAdd("670", "  ", Sf('a', "Later")); });
    EXPECT_EQ(verifier.runs, 2);
}

TEST_F(FinishTest, FinishAskedForDuringAFinishRunsAfterItAndNeverInside) {
    int depth = 0, deepest = 0;
    bool asked = false;
    validator.onValidate = [&](Utf8MarcRecordClass&) {
        ++depth;
        deepest = std::max(deepest, depth);
        if (!asked) {
            // Another command, let in by a yield, changes the record and finishes.
            asked = true;
            Utf8MarcRecordClass& r = MyMarcRecord2();
            r.FldAdd("667", "  ", Sf('a', "Made meanwhile"));
            Preview_GenericFinishForChanges(r, 1, "667", true);
        }
        --depth;
    };
    Change([](Utf8MarcRecordClass& r) { r.FldAdd("670", "  ", Sf('a', "First")); });
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(view.captions["mnuEditUndo"], "&Undo (2)");
    EXPECT_EQ(SlotField("667"), "  |" + Sf('a', "Made meanwhile"));
    EXPECT_EQ(SlotField("670"), "  |" + Sf('a', "First"));
}

TEST_F(FinishTest, FailedFinishLeavesNoFlagBehind) {
    validator.onValidate = [](Utf8MarcRecordClass&) {};
    verifier.fail = false;
    PellworthState().AutomaticVerificationAfterChange = true;
    verifier.onVerify = [](Utf8MarcRecordClass&) -> bool { throw ProgramError(5, "Test", "broken"); };
    // A failure inside the verifier is trapped by the verification run.
    Change([](Utf8MarcRecordClass& r) { r.FldAdd("670", "  ", Sf('a', "X")); });
    EXPECT_TRUE(view.windowEnabled);
    EXPECT_FALSE(view.busyCursor);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("Ready for SecondaryRdaVerification"), std::string::npos);
    ExpectNextChangeFinishes();
}

}  // namespace
}  // namespace session_test
