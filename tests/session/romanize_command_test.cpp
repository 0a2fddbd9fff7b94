#include <filesystem>
#include <fstream>

#include "editing_test_support.h"
#include "romanization/romanization_assistant.h"
#include "session/editing/editing_commands.h"

namespace editing_test {
namespace {

class RomanizeTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("daro_romanize_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "g.cfg") << "[GENERAL]\nName=Greek\nDisplayName=Greek\n[ROMANTOSCRIPT]\na=\xCE\xB1\nb=\xCE\xB2\n"
                                         "[SCRIPTTOROMAN]\n\xCE\xB1=a\n\xCE\xB2=b\n";
        // A language that only turns script into Latin.
        std::ofstream(dir_ / "v.cfg") << "[GENERAL]\nName=Vonly\nDisplayName=Vonly\n[SCRIPTTOROMAN]\n\xCE\xB1=a\n\xCE\xB2=b\n";
        std::ofstream(dir_ / "RomanizationMaster.cfg") << "[Files]\n1=g.cfg\n2=v.cfg\n";
        RomanizationAssistant::SetConfigurationFilePath(dir_.string());
    }
    void TearDown() override {
        RomanizationAssistant::SetConfigurationFilePath("");
        std::filesystem::remove_all(dir_);
        EditingTest::TearDown();
    }
    std::filesystem::path dir_;
};

TEST_F(RomanizeTest, LatinToScriptIsAddedAtOnce) {
    OpenFields({{"151", "  $aab$zb"}, {"670", "  $aab"}});
    ScriptedPanel panel(nullptr);
    Preview_RomanizeField(SlotPointer("151"), "Greek (L-V V-L)");
    EXPECT_EQ(panel.shown, 0);
    EXPECT_EQ(SlotFields("451"), (std::vector<std::string>{"451   $a\xCE\xB1\xCE\xB2$z\xCE\xB2"}));
    Preview_RomanizeField(SlotPointer("670"), "Greek (L-V V-L)");  // no heading: nothing
    EXPECT_EQ(SlotFields("451"), (std::vector<std::string>{"451   $a\xCE\xB1\xCE\xB2$z\xCE\xB2"}));
    EXPECT_TRUE(SlotFields("470").empty());
}

TEST_F(RomanizeTest, ScriptToLatinGoesThroughThePanel) {
    OpenFields({{"100", "1 $aAaa"}, {"400", "1 $a\xCE\xB1\xCE\xB2"}});
    ScriptedPanel panel([](frmChangeField& p) { p.Command(0); });
    Preview_RomanizeField(SlotPointer("400"), "Greek (L-V V-L)");
    ASSERT_EQ(panel.shown, 1);
    EXPECT_EQ(panel.captions[0], "Latin form as new 400 field");
    EXPECT_EQ(SlotFields("400"), (std::vector<std::string>{"400 1 $aab", "400 1 $a\xCE\xB1\xCE\xB2"}));
}

// A letter the table has no mapping for stays in the script, and the cataloguer is told
// which field and subfield keep it before the panel opens.
TEST_F(RomanizeTest, ALetterTheTableCannotConvertIsNamed) {
    OpenFields({{"100", "1 $aAaa"}, {"400", "1 $a\xCE\xB1\xCE\xB3$c\xCE\xB2"}});
    ScriptedPanel panel([](frmChangeField& p) { p.Command(0); });
    Preview_RomanizeField(SlotPointer("400"), "Greek (L-V V-L)");
    ASSERT_EQ(panel.shown, 1);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], "Romanize: The Latin form of the 400 field keeps characters that the Greek table "
                                 "does not romanize; they are left in the script: $a \xCE\xB3");
    EXPECT_EQ(SlotFields("400"), (std::vector<std::string>{"400 1 $aa\xCE\xB3$cb", "400 1 $a\xCE\xB1\xCE\xB3$c\xCE\xB2"}));
}

// True when the command disabled the menu (not merely never enabled it).
bool MenuDisabled(const session_test::RecordingView& view) {
    return view.enabled_.count("mnuRomanize") == 1 && !view.Enabled("mnuRomanize");
}

TEST_F(RomanizeTest, ACopyThatChangesNothingIsRemovedAgain) {
    // Latin text and a language without a Latin-to-script table: nothing is converted, the
    // copied 400 equals the 100 and goes again; the finish still runs and the menu is off.
    OpenFields({{"100", "1 $aAbc, Def"}});
    const int redraws = view.authorityRedraws;
    ScriptedPanel panel(nullptr);
    Preview_RomanizeField(SlotPointer("100"), "Vonly (V-L)");
    EXPECT_EQ(panel.shown, 0);
    EXPECT_EQ(SlotFields("4XX"), std::vector<std::string>{});
    EXPECT_EQ(SlotFields("1XX"), (std::vector<std::string>{"100 1 $aAbc, Def"}));
    EXPECT_GT(view.authorityRedraws, redraws);
    EXPECT_TRUE(MenuDisabled(view));
}

TEST_F(RomanizeTest, TheLatinFormOfThePanelGoesWhereTheRecordsHeadingAsks) {
    using Fields = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> fields;
        std::string caretTag;
        Fields headings, references;  // the record's 1XX and 4XX afterwards
    };
    const std::string script = "\xCE\xB1\xCE\xB2";
    const Case cases[] = {
        {"empty 1XX takes the Latin form", {{"100", "1 $a"}, {"400", "1 $a" + script}}, "400", Fields{"100 1 $aab"},
         Fields{"400 1 $a" + script}},
        {"no 1XX: a 1XX is added", {{"410", "2 $a" + script}}, "410", Fields{"110 2 $aab"}, Fields{"410 2 $a" + script}},
        {"Latin form equal to the 1XX goes again", {{"100", "1 $aab"}, {"400", "1 $a" + script}}, "400",
         Fields{"100 1 $aab"}, Fields{"400 1 $a" + script}},
    };
    format.tags["110"] = {"012", " ", "aNbYcNdYnY"};
    format.tags["410"] = {"012", " ", "aNbYcNdYnYwY"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.enabled_.erase("mnuRomanize");
        OpenFields(c.fields);
        ScriptedPanel panel([](frmChangeField& p) { p.Command(0); });
        Preview_RomanizeField(SlotPointer(c.caretTag), "Greek (L-V V-L)");
        EXPECT_EQ(panel.shown, 1);
        EXPECT_EQ(SlotFields("1XX"), c.headings);
        EXPECT_EQ(SlotFields("4XX"), c.references);
        EXPECT_TRUE(MenuDisabled(view));
    }
}

TEST_F(RomanizeTest, CancelInThePanelChangesNothingAndDisablesTheMenu) {
    OpenFields({{"100", "1 $aAaa"}, {"400", "1 $a\xCE\xB1\xCE\xB2"}});
    const std::string before = Session().SessionSlots[0].RecordText();
    std::string anchorShown;
    ScriptedPanel panel([&anchorShown](frmChangeField& p) {
        anchorShown = ChangeFieldState().m_sChangeFieldHelpAnchor;
        p.Command(1);
    });
    Preview_RomanizeField(SlotPointer("400"), "Greek (L-V V-L)");
    ASSERT_EQ(panel.shown, 1);
    EXPECT_EQ(anchorShown, "romanizationchange");
    EXPECT_EQ(ChangeFieldState().m_sChangeFieldHelpAnchor, "");
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), before);
    EXPECT_TRUE(MenuDisabled(view));
}

TEST_F(RomanizeTest, ACaptionWithoutALoadedLanguageEndsTheCommand) {
    OpenFields({{"100", "1 $aab"}});
    const std::string before = Session().SessionSlots[0].RecordText();
    const auto menuBefore = view.enabled_;
    const int redraws = view.authorityRedraws;
    for (const char* caption : {"Greek", "Klingon (L-V)"}) {
        Preview_RomanizeField(SlotPointer("100"), caption);
        EXPECT_EQ(Session().SessionSlots[0].RecordText(), before) << caption;
    }
    EXPECT_EQ(view.enabled_, menuBefore) << "the menu is left as it was";
    EXPECT_EQ(view.authorityRedraws, redraws) << "no finish ran";
}

}  // namespace
}  // namespace editing_test
