#include "ui_test_support.h"

#include "engine/engine_questions.h"
#include "record/text/text_helpers.h"
#include "session/editing/change_field_panel.h"

namespace {

using ui_test::WindowTest;

// What the field-change panel was shown with, and the cataloguer's edit and button.
struct PanelSeen {
    std::string tag, text, anchor;
    char firstIndicator = '?';
};

class EngineQuestionPanels : public WindowTest {
protected:
    // The panel's shower replaced by a cataloguer who types `typed` (when not empty) and
    // presses OK (0) or Cancel (1).
    void Answer(const std::string& typed, int button) {
        SetChangeFieldPanelShower([this, typed, button](frmChangeField& panel) {
            seen.tag = panel.txtTag;
            seen.text = panel.txtField;
            seen.anchor = ChangeFieldState().m_sChangeFieldHelpAnchor;
            const PanelList& ind = panel.cmbInd[0];
            if (ind.Selected >= 0 && ind.Selected < static_cast<int>(ind.Entries.size()) &&
                !ind.Entries[ind.Selected].empty())
                seen.firstIndicator = ind.Entries[ind.Selected][0];
            ++shown;
            if (!typed.empty()) panel.txtField = typed;
            panel.Command(button);
        });
    }
    void TearDown() override {
        SetChangeFieldPanelShower({});
        WindowTest::TearDown();
    }
    PanelSeen seen;
    int shown = 0;
};

// The heading engine's question for the 670 $b opens the panel on a 670 with the title
// page text in the panel notation; OK gives the field as the panel returns it.
TEST_F(EngineQuestionPanels, The670bQuestionOpensThePanelOnA670) {
    Answer("$b(Macbeth : a tragedy)", 0);
    const PanelAnswer answer =
        AskEngine670bPanel("Find text to use in 670 $b", Sf('b') + "(Macbeth {dollar}5 : a trag\xC3\xA9" "dy)");
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(seen.tag, "670");
    // The e with acute as the text holds it (precomposed U+00E9); a dollar sign of the
    // text is no delimiter, so it keeps its name.
    EXPECT_EQ(seen.text, "$b (Macbeth {dollar}5 : a trag\xC3\xA9" "dy)") << "the panel notation of the text";
    EXPECT_EQ(seen.anchor, "helpfor670b");
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.text, "670  " + Sf('b') + "(Macbeth : a tragedy)");
    EXPECT_EQ(ChangeFieldState().m_sChangeFieldHelpAnchor, "") << "the help anchor is the panel's only while it is open";

    Answer("", 1);
    const PanelAnswer cancelled = AskEngine670bPanel("Find text to use in 670 $b", Sf('b') + "(Macbeth)");
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(cancelled.text, "");
}

// The undifferentiated-name operation's question opens the panel on the old heading:
// its tag, its first indicator, its text in the record's characters.
TEST_F(EngineQuestionPanels, TheFieldQuestionOpensThePanelOnTheWholeField) {
    Answer("$aSmith, John,$d1900-1990", 0);
    const PanelAnswer answer = AskEngineFieldPanel("Improve the 100 field", "100", "1 ", "$aSme\\&HCC\\&H81th, John");
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(seen.tag, "100");
    EXPECT_EQ(seen.firstIndicator, '1');
    // The e and its combining acute (U+0301) as the escapes give them, never "{acute}".
    EXPECT_EQ(seen.text, "$aSme\xCC\x81th, John") << "hex escapes are shown as the record's characters";
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.text, "1001 " + Sf('a') + "Smith, John," + Sf('d') + "1900-1990");

    Answer("", 1);
    EXPECT_FALSE(AskEngineFieldPanel("Improve the 100 field", "100", "1 ", "$aSmith").ok);
}

}  // namespace
