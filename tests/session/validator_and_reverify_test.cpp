/*
 * Runs the Verify command and the validator set-up against doubles that the base fixture supplies,
 * then reads back what reached them: options in validator, run counts in verifier, digested links
 * in fields, and list lines, caption, cursor and messages in view. Each test first sets the
 * doubles and the engine state, then calls one of the Preview_ functions, because the settings
 * must be in place when the command reads them. The session's undo counter shows whether a command
 * recorded a step. The closing part checks in a process of its own that the configuration can be
 * read before the engine state exists.
 */
#include "session_test_support.h"

#include <algorithm>
#include <cstdlib>

#include "session/editing/brace_notation.h"

namespace session_test {
namespace {

class ValidatorConfigurationTest : public SessionTest {
protected:
    // Gives the first option of that name, or nullptr when there is none. The pointer leads into
    // validator.options, so it holds only until that vector is cleared or grows.
    const ValidatorOptionValue* Find(const std::string& name) const {
        for (const auto& o : validator.options)
            if (o.Name == name) return &o;
        return nullptr;
    }
};

TEST_F(ValidatorConfigurationTest, SetsTheHundredAndNinePropertiesOfAuthorityWork) {
    auto& options = PellworthState();
    options.FldOrderFolder = "/config/";
    options.Nuc = "XyZ";
    options.Existing510WBecomesI = true;
    Preview_InitializeMyCertan();
    // An ASSERT, because front() and back() below need a list that is not empty. The four counts
    // add up to 29 + 53 + 14 + 3 = 99; the other ten options include the texts that are not empty,
    // such as NucCode.
    ASSERT_EQ(validator.options.size(), 109u);
    int trues = 0, falses = 0, emptyTexts = 0, numbers = 0;
    for (const auto& o : validator.options) {
        // The conditional yields the counter itself, not a copy, so the increment lands on trues
        // or falses.
        if (o.ValueKind == ValidatorOptionValue::Kind::Boolean) (o.BooleanValue ? trues : falses)++;
        if (o.ValueKind == ValidatorOptionValue::Kind::Number) ++numbers;
        if (o.ValueKind == ValidatorOptionValue::Kind::Text && o.TextValue.empty()) ++emptyTexts;
    }
    // 28 fixed True and Existing510WBecomesI; 50 fixed False and the three other options.
    EXPECT_EQ(trues, 29);
    EXPECT_EQ(falses, 53);
    EXPECT_EQ(emptyTexts, 14);
    EXPECT_EQ(numbers, 3);
    EXPECT_EQ(validator.options.front().Name, "Add33xFields");
    EXPECT_EQ(validator.options.back().Name, "ValidateHoldingsAsBib");
    EXPECT_EQ(Find("NucCode")->TextValue, "XyZ");
    EXPECT_EQ(Find("TagTablePath")->TextValue, "/config/");
    EXPECT_EQ(Find("CompressedTagTablePath")->TextValue, "/config/");
    EXPECT_EQ(Find("ConfigurationFilePath")->TextValue, "/config/");
    EXPECT_EQ(Find("AddSubfield0")->TextValue, "FFFFFFFFFF");
    EXPECT_EQ(Find("AdjustmentForObsoleteData")->NumberValue, 2);
    EXPECT_EQ(Find("PccModelIn")->TextValue, "P");
    EXPECT_EQ(Find("TagTableFormat")->TextValue, "V");
    EXPECT_TRUE(Find("Convert5xxWIfPossibleName")->BooleanValue);
    EXPECT_FALSE(Find("Convert5xxWIfPossibleTitle")->BooleanValue);
    EXPECT_TRUE(Find("TestAuthorityPunctuation")->BooleanValue);
    EXPECT_FALSE(Find("TestBibliographicPunctuation")->BooleanValue);
    // Every name once.
    std::vector<std::string> names;
    for (const auto& o : validator.options) names.push_back(o.Name);
    // Sorting the copied names brings equal ones side by side, which adjacent_find needs; the
    // options keep their own order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());

    // A changed symbol reaches the next configuration.
    options.Nuc = "AbC";
    // Find stops at the first match, so an option left from the first configuration could hide the
    // new value.
    validator.options.clear();
    Preview_InitializeMyCertan();
    EXPECT_EQ(Find("NucCode")->TextValue, "AbC");
}

TEST_F(ValidatorConfigurationTest, SyncAddSubfield0PassesTheVerifierSetting) {
    Preview_SyncAddSubfield0();
    ASSERT_EQ(validator.options.size(), 1u);
    // With one option in the list, the sync has sent this setting alone and not the whole
    // configuration.
    EXPECT_EQ(validator.options[0].Name, "AddSubfield0");
    EXPECT_EQ(validator.options[0].TextValue, "FFFFFFFFFF");
}

class ReverifyTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        Open(AuthorityRecord(0));
        // Read after Open, so whatever opening does to the counter is not taken for a step of the
        // Verify command.
        undoBefore = Session().gbllUndoLast;
    }
    int undoBefore = 0;
};

TEST_F(ReverifyTest, UnchangedRecordWithAReportFinishesWithKindZero) {
    verifier.report = {"Maloy, Eileen: not found"};
    Preview_VerifyCommand();
    EXPECT_EQ(Session().gbllUndoLast, undoBefore + 1);
    EXPECT_EQ(verifier.fixRuns, 1);
    EXPECT_EQ(view.lines, (std::vector<std::string>{"-- VERIFICATION --", "Maloy, Eileen: not found"}));
    EXPECT_TRUE(Session().RecordVerified);
    EXPECT_TRUE(view.windowEnabled);
    EXPECT_FALSE(view.busyCursor);
    // The blanks on both sides make 4XX match as an entry of its own and not as part of a longer
    // one.
    EXPECT_NE(verifier.VerificationTags().find(" 4XX "), std::string::npos);
}

TEST_F(ReverifyTest, OnlyUnverifiedFieldsFinishWithKindNine) {
    verifier.notVerified = "372 Music\n";
    PellworthState().AutomaticVerificationIfVerified = true;
    Preview_VerifyCommand();
    EXPECT_EQ(Session().gbllUndoLast, undoBefore + 1);
    EXPECT_EQ(verifier.runs, 1);  // the Verify command never re-verifies on its own finish
    // The newline that ends notVerified leaves no empty line behind it: "372 Music\n" closes the
    // list as "372 Music".
    EXPECT_EQ(view.lines.back(), "372 Music");
}

// Nothing to look up: the record is as the last validation found it, so its messages
// stay in the list and the centre, and one line says why nothing changed.
TEST_F(ReverifyTest, NothingVerifiableKeepsTheListAndSaysSo) {
    validator.onValidate = [](Utf8MarcRecordClass&) {
        MessageCentral().AddErrorMessage("100", 0, 0, "100 problem", "", 5);
    };
    // The edit changes nothing; it is made so that the session validates with the handler above
    // and lists its message.
    Change([](Utf8MarcRecordClass&) {});
    const std::vector<std::string> listed = view.lines;
    ASSERT_FALSE(listed.empty());
    // Taken afresh, since the Change above may have moved the counter past undoBefore.
    const int undo = Session().gbllUndoLast;
    Preview_VerifyCommand();
    EXPECT_EQ(Session().gbllUndoLast, undo);
    // A count of 0 would mean the message was lost, 2 that it was added again.
    EXPECT_EQ(MessageCentral().ErrorMessageCount(), 1);
    std::vector<std::string> expected = listed;
    expected.push_back("Verify found nothing to look up or report; the record is unchanged.");
    EXPECT_EQ(view.lines, expected);
    // A second Verify does not say it twice.
    Preview_VerifyCommand();
    EXPECT_EQ(view.lines, expected);
}

TEST_F(ReverifyTest, RealignedConferenceIsVerifiedTwiceAndFinishesAsChanged) {
    Open(BuildRecord({{"001", "n1"},
                      {"008", kAuth008},
                      {"111", "2 " + Sf('a', "Congress") + Sf('c', "Paris")},
                      {"370", "  " + Sf('e', "Paris")}}));
    fields.realign = true;
    // The test has opened a record of its own, so undoBefore from SetUp no longer fits. Two
    // verifier runs must still come to one undo step.
    const int undo = Session().gbllUndoLast;
    Preview_VerifyCommand();
    EXPECT_EQ(verifier.runs, 2);
    EXPECT_EQ(Session().gbllUndoLast, undo + 1);
}

TEST_F(ReverifyTest, FailureInTheVerifierRestoresTheWindow) {
    verifier.fail = true;
    verifier.wikimedia = "https://www.wikidata.org/entity/Q42";
    view.caption = "Caption before";
    Preview_VerifyCommand();
    EXPECT_TRUE(view.windowEnabled);
    EXPECT_FALSE(view.busyCursor);
    EXPECT_EQ(view.caption, "Caption before");
    ASSERT_EQ(view.messages.size(), 1u);
    // The prefix is 24 characters long; what follows it depends on the failure and is left
    // unchecked.
    EXPECT_EQ(view.messages[0].substr(0, 24), "Verify authority record:");
    EXPECT_EQ(Session().gbllUndoLast, undoBefore);
    // The Wikimedia follow-up still runs.
    EXPECT_EQ(fields.digested, (std::vector<std::string>{"https://www.wikidata.org/entity/Q42"}));
    EXPECT_EQ(view.tab, 3);
}

TEST_F(ReverifyTest, OtherFailuresStillRestoreTheWindowAndReachTheCaller) {
    class FailingRda : public SessionRdaAssistant {
        void DiscombobulateFieldsInRecord_Separate(Utf8MarcRecordClass&) override {
            throw ProgramError(9, "Rda", "split failed");
        }
    } rda;
    // The session now holds a pointer to a local object. EXPECT_THROW catches the exception, so
    // the reset to nullptr is reached before rda goes out of scope.
    SetSessionRdaAssistant(&rda);
    view.caption = "Before";
    EXPECT_THROW(Preview_VerifyCommand(), ProgramError);
    SetSessionRdaAssistant(nullptr);
    EXPECT_TRUE(view.windowEnabled);
    EXPECT_FALSE(view.busyCursor);
    EXPECT_EQ(view.caption, "Before");
    EXPECT_FALSE(Session().m_bVerifyCommandRunning);
}

}  // namespace
}  // namespace session_test

namespace session_test {
namespace {

// Compares position by position, so the same options in another order are unequal. Each value
// member counts whatever the kind, even one that the kind does not use. The size check keeps b[i]
// in range.
bool SameOptions(const std::vector<ValidatorOptionValue>& a, const std::vector<ValidatorOptionValue>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].ValueKind != b[i].ValueKind || a[i].BooleanValue != b[i].BooleanValue ||
            a[i].NumberValue != b[i].NumberValue || a[i].TextValue != b[i].TextValue)
            return false;
    return true;
}

// The record drivers configure the validator and show its messages before anything has
// created the engine state: both read the values the created state starts with, and
// creating it (five working records) is left to what needs it. The check runs in a
// fresh process, where no other test has created the state.
TEST(DriverConfigurationTest, ReadsTheStartingValuesWithoutCreatingTheEngineState) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test program again for this block, which gives the fresh
    // process. Both readings must come before PellworthState(), which creates the state. Exit code
    // 1 means a reading had already created it, 2 that a value differed afterwards, 0 that both
    // checks held. In the sample text, the escapes CC and 81 are the UTF-8 bytes of the combining
    // acute accent U+0301, hence "e{acute}".
    EXPECT_EXIT(
        {
            const auto before = AuthorityValidatorConfiguration("/config/", "XyZ");
            const std::string acute = Preview_HexEscapesToDiacriticNames("e\\&HCC\\&H81");
            const bool notCreated = PellworthStateIfCreated() == nullptr;
            PellworthState();
            const bool same = SameOptions(before, AuthorityValidatorConfiguration("/config/", "XyZ")) &&
                              acute == "e{acute}" && Preview_HexEscapesToDiacriticNames("e\\&HCC\\&H81") == acute;
            std::_Exit(notCreated ? (same ? 0 : 2) : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace session_test
