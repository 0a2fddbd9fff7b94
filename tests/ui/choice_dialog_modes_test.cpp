#include "ui_test_support.h"

#include <QPushButton>
#include <tuple>

#include "session/choice_rows.h"
#include "session/editing/change_field_panel.h"
#include "session/session_services.h"
#include "settings/pellworth_state.h"
#include "sources/viaf/viaf_class.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/frm_rotate2.h"
#include "silent_session_hosts.h"

namespace {

std::vector<ChoiceDialogRow> FiveChoiceRows() {
    std::vector<ChoiceDialogRow> rows;
    for (const char* name : {"Alder, Quin", "Brock, Quin", "Cobb, Quin", "Dunn, Quin", "Eske, Quin"})
        rows.push_back({"400", "1 ", std::string("\x1F" "a") + name});
    return rows;
}

// Rows and Rtf are built from the same list, so a line number in the display points to the right
// row. OkEnabled lets the dialog be accepted with no row chosen, as after a Delete. The extra
// button is Add here, while other requests in these tests use it for the 670 choice.
ChoiceDialogRequest BatchRequest() {
    ChoiceDialogRequest r;
    r.Caption = "Authority correction 4XX fields";
    r.Rows = FiveChoiceRows();
    r.Rtf = BuildChoiceRowDisplay(r.Rows);
    r.HelpAnchor = "batchcorrection";
    r.OkCaption = "&OK";
    r.OkEnabled = true;
    r.ShowChange = true;
    r.ClearAllCaption = "&Delete";
    r.ExtraCaption = "&Add";
    return r;
}

// The panel answered by a scripted cataloguer: OK with `result` (tag, indicators, text),
// or Cancel when it is empty.
struct ScriptedPanel {
    // The function captures this, so the object has to stay where it is while installed. The
    // result is captured by copy. A second ScriptedPanel takes over from the first, whose counters
    // then stand still.
    explicit ScriptedPanel(std::string result) {
        SetChangeFieldPanelShower([this, result](frmChangeField& panel) {
            shownTag = panel.txtTag;
            shownText = panel.txtField;
            ++shown;
            ChangeFieldState().m_sDialogResult = result.empty() ? "CANCEL" : "OK";
            ChangeFieldState().m_sDialogResultText = result;
        });
    }
    // Removes the function before the object it points to is gone.
    ~ScriptedPanel() { SetChangeFieldPanelShower({}); }
    std::string shownTag, shownText;
    int shown = 0;
};

// Joins each row into one string so that whole lists compare at once: tag 400, indicators "1 " and
// the text give "4001 " followed by the delimiter and "aAlder, Quin".
std::vector<std::string> Texts(const std::vector<ChoiceDialogRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.Tag + r.Indicators + r.Text);
    return out;
}

class ChoiceDialogModes : public ui_test::UiTest {
protected:
    // Scripts capture locals of the test by reference, so the last one is dropped here, even when
    // a failed ASSERT has left the test early.
    void TearDown() override {
        SetDialogScript<FrmRotate2>(nullptr);
        ui_test::UiTest::TearDown();
    }
};

TEST_F(ChoiceDialogModes, BatchDeleteTakesTheChosenRowsOnce) {
    bool deleteWasOff = false, deleteOnAfterChoice = false;
    std::vector<std::string> linesAfter;
    SetDialogScript<FrmRotate2>([&](FrmRotate2& d) {
        deleteWasOff = !d.Button("cmdClearAll")->isEnabled();
        d.ClickLine(2);
        d.ClickLine(4);
        deleteOnAfterChoice = d.Button("cmdClearAll")->isEnabled() && d.Button("cmdChange")->isEnabled();
        d.PressClearAll();
        d.PressClearAll();  // the choice went with the rows: nothing more goes
        linesAfter = d.Model().Lines();
        d.PressOk();
    });
    const ChoiceDialogResult r = RunChoiceDialog(nullptr, BatchRequest());
    EXPECT_TRUE(deleteWasOff);
    EXPECT_TRUE(deleteOnAfterChoice);
    EXPECT_EQ(r.DialogResult, "OK");
    EXPECT_EQ(Texts(r.Rows), (std::vector<std::string>{"4001 \x1F" "aAlder, Quin", "4001 \x1F" "aCobb, Quin",
                                                       "4001 \x1F" "aEske, Quin"}));
    ASSERT_GE(linesAfter.size(), 4u);
    EXPECT_NE(linesAfter[2].find("Cobb, Quin"), std::string::npos) << "rebuilt like the caller's display";
}

// Add opens the panel with no tag and a bare $a, and appends the answer as a sixth row. Change
// opens it with the row's own tag and text, and puts the answer in the same place.
TEST_F(ChoiceDialogModes, BatchAddAndChangeGoThroughThePanel) {
    ScriptedPanel panel("4102 \x1F" "aQuin Foundation");
    SetDialogScript<FrmRotate2>([&](FrmRotate2& d) {
        d.PressExtra();  // Add
        d.ClickLine(6);
        d.PressOk();
    });
    ChoiceDialogResult r = RunChoiceDialog(nullptr, BatchRequest());
    EXPECT_EQ(panel.shown, 1);
    EXPECT_EQ(panel.shownTag, "");
    EXPECT_EQ(panel.shownText, "$a");
    ASSERT_EQ(r.Rows.size(), 6u);
    EXPECT_EQ(Texts(r.Rows).back(), "4102 \x1F" "aQuin Foundation");
    EXPECT_EQ(ChangeFieldState().m_sChangeFieldHelpAnchor, "batchcorrection");

    // Change on the row at the caret.
    SetDialogScript<FrmRotate2>([&](FrmRotate2& d) {
        d.ClickLine(3);
        auto* pane = d.findChild<RichTextBox*>();
        const std::string text = pane->Text();
        // A selection of length 0 only sets the caret, and Change takes its row from there.
        pane->SetSelection(static_cast<long>(text.find("Cobb")), 0);
        d.PressChange();
        d.PressOk();
    });
    r = RunChoiceDialog(nullptr, BatchRequest());
    EXPECT_EQ(panel.shownTag, "400");
    EXPECT_EQ(panel.shownText, "$a Cobb, Quin");
    ASSERT_EQ(r.Rows.size(), 5u);
    // Index 2 held Cobb, so the row was replaced where it stood and not moved to the end.
    EXPECT_EQ(Texts(r.Rows)[2], "4102 \x1F" "aQuin Foundation");
    EXPECT_EQ(r.Selection, "3") << "the choice stays with the changed row";

    // A cancelled panel changes nothing.
    ScriptedPanel cancelled("");
    SetDialogScript<FrmRotate2>([&](FrmRotate2& d) {
        d.PressExtra();
        d.PressOk();
    });
    r = RunChoiceDialog(nullptr, BatchRequest());
    EXPECT_EQ(Texts(r.Rows), Texts(FiveChoiceRows()));
}

// The extra button closes the dialog with CANCEL and puts its own caption into Selection, in place
// of the chosen row 1. A caller therefore has to look at Selection to tell this answer from a
// plain Cancel, which leaves it empty.
TEST_F(ChoiceDialogModes, SeventyOnlyAnswersWithoutChangingTheResult) {
    ChoiceDialogRequest request;
    request.Rtf = BuildChoiceRowDisplay(FiveChoiceRows());
    request.ExtraCaption = "&670 fields only";
    request.VerifiableTags = "374 375";
    bool verifyShown = false, verifyOff = false;
    SetDialogScript<FrmRotate2>([&](FrmRotate2& d) {
        verifyShown = !d.Button("cmdVerify")->isHidden();
        d.ClickLine(1);
        verifyOff = !d.Button("cmdVerify")->isEnabled();  // a 400 is not verified
        d.PressExtra();
    });
    const ChoiceDialogResult r = RunChoiceDialog(nullptr, request);
    EXPECT_TRUE(verifyShown);
    EXPECT_TRUE(verifyOff);
    EXPECT_EQ(r.DialogResult, "CANCEL");
    EXPECT_EQ(r.Selection, "&670 fields only");
}

// Verify is enabled once a chosen row has a tag from VerifiableTags. Row 1, a 400, stays chosen
// when row 2 is added, so one verifiable row among the chosen is enough.
TEST_F(ChoiceDialogModes, VerifyFollowsTheChosenTagsAndShowsTheVerifiedRows) {
    std::vector<ChoiceDialogRow> rows = {{"400", "1 ", "\x1F" "aAlder, Quin"}, {"374", "  ", "\x1F" "aWeavers"}};
    ChoiceDialogRequest request;
    request.Rows = rows;
    request.Rtf = BuildChoiceRowDisplay(rows);
    request.VerifiableTags = "374 375";
    std::string verified;
    request.VerifyChosen = [&](const std::string& selection) {
        verified = selection;
        rows[1].Text += "\x1F" "2lcdgt";
        return BuildChoiceRowDisplay(rows);
    };
    bool offFor400 = false, onFor374 = false;
    std::vector<std::string> lines;
    SetDialogScript<FrmRotate2>([&](FrmRotate2& d) {
        d.ClickLine(1);
        offFor400 = !d.Button("cmdVerify")->isEnabled();
        d.ClickLine(2);
        onFor374 = d.Button("cmdVerify")->isEnabled();
        d.PressVerify();
        lines = d.Model().Lines();
        d.PressOk();
    });
    const ChoiceDialogResult r = RunChoiceDialog(nullptr, request);
    EXPECT_TRUE(offFor400);
    EXPECT_TRUE(onFor374);
    EXPECT_EQ(verified, "1 2");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[2].find("lcdgt"), std::string::npos);
    EXPECT_EQ(r.Selection, "1 2") << "the choices stay after Verify";
}

// The display a caller rebuilt after Change: its choices, OK and Verify.
TEST(ChoiceDialogModel, CallerDisplayAfterChangeSetsOkAndVerify) {
    // Each case gives the selection, the number chosen, whether any line can be verified and
    // whether a chosen one can. The caption built from such a display says "lines" even for one
    // row.
    const struct {
        ChoiceDialogDisplay shown;
        const char* ok;
        bool okEnabled;
    } cases[] = {
        {{"x", "", 0, true, false}, "&OK", false},
        {{"x", "2", 1, true, true}, "&OK (Add 1 lines)", true},
        {{"x", "1 3", 2, false, false}, "&OK (Add 2 lines)", true},
    };
    for (const auto& c : cases) {
        ChoiceDialogModel m;
        m.SetLines({"", "372 $a Art", "374 $a Writers", "400 $a Arago, J.", ""});
        // Leaves an earlier choice in the model, which the caller's selection must replace: in the
        // first case it ends up empty.
        m.Click(1);
        m.ShowCallerDisplay(c.shown, {"", "372 $a Art", "374 $a Painters", "400 $a Arago, J.", ""});
        EXPECT_EQ(m.Selection(), c.shown.Selection);
        EXPECT_EQ(m.OkCaption(), c.ok) << c.shown.Selection;
        EXPECT_EQ(m.OkEnabled(), c.okEnabled) << c.shown.Selection;
        EXPECT_EQ(m.CallerVerifyShown(), c.shown.AnyVerifiable);
        EXPECT_EQ(m.CallerVerifyEnabled(), c.shown.AnyChosenVerifiable);
        EXPECT_EQ(m.Lines()[2], "374 $a Painters");
    }
    ChoiceDialogModel m;
    m.SetLines({"", "372 $a Art", "374 $a Writers", ""});
    // The display chooses row 2, the first click adds row 1 and the second takes it off again. One
    // row is left, and the caption, now set by a click, says "1 line".
    m.ShowCallerDisplay({"x", "2", 1, false, false}, {"", "372 $a Art", "374 $a Writers", ""});
    m.Click(1);
    m.Click(1);
    EXPECT_EQ(m.OkCaption(), "&OK (Add 1 line)") << "a click counts as ever";
}

// The VIAF element list in the dialog: Change on the line at the caret edits the
// candidate through the panel and the list comes back sorted with the choices kept.
class ViafElementChange : public ChoiceDialogModes {
protected:
    // The base class is set up first, and the verifier goes into the session before any dialog
    // runs. Of the three elements only the 372 has a tag from "370 372", so it alone makes a line
    // verifiable at the start. The tests find it at Elements[1], so an element's index equals its
    // line number.
    void SetUp() override {
        ChoiceDialogModes::SetUp();
        verifier_.SetVerificationTags("370 372");
        SetSessionWebVerifier(&verifier_);
        PellworthState().ViafBoldOption = 1;
        ViafClassAssistant1::ResetViafElements();
        for (const auto& [tag, text, other] : std::vector<std::tuple<std::string, std::string, std::string>>{
                 {"372", "\x1F" "aArt", "\x1F" "2lcsh"}, {"374", "\x1F" "aWriters", ""}, {"400", "\x1F" "aArago, J.", ""}}) {
            GatheredElement e;
            e.Tag = tag;
            e.Indicators = tag == "400" ? "1 " : "  ";
            e.Text = text;
            e.OtherSubfields = other;
            ViafState().Elements.push_back(e);
        }
    }
    // The session holds a pointer to the member verifier_, so it is cleared before the fixture
    // goes.
    void TearDown() override {
        SetSessionWebVerifier(nullptr);
        ChoiceDialogModes::TearDown();
    }
    // The request carries no Rows. The dialog asks CallerRow for the row at the caret, and after
    // the panel's OK hands the answer to ChangeCallerRow, which returns the new display. Of the
    // values filled in by ShowElementLines only the RTF is passed on.
    ChoiceDialogRequest Request() {
        std::string selection, rtf;
        long lines = 0, chosen = 0;
        bool anyVerifiable = false, anyChosenVerifiable = false;
        ViafClassAssistant1::ShowElementLines(selection, rtf, lines, chosen, reference_, anyVerifiable,
                                              anyChosenVerifiable, "");
        ChoiceDialogRequest r;
        r.Rtf = rtf;
        r.ShowChange = true;
        r.ExtraCaption = "&670 fields only";
        r.VerifiableTags = verifier_.VerificationTags();
        r.VerifyChosen = [](const std::string&) { return std::string(); };
        r.CallerRow = [](int number, ChoiceDialogRow& row) { return ViafClassAssistant1::ViafElementRow(number, row); };
        // Captures this for reference_, so the fixture must outlive the dialog. The parameter
        // chosen is the selection as text and hides the local count of the same name.
        r.ChangeCallerRow = [this](int number, const ChoiceDialogRow& changed, const std::string& chosen) {
            return ViafClassAssistant1::ChangeViafElementRow(number, changed, chosen, reference_);
        };
        return r;
    }
    // Sets the caret at the first place the text occurs, so the text must be in the pane and
    // should stand on one line only.
    static void CaretOn(FrmRotate2& d, const std::string& text) {
        auto* pane = d.findChild<RichTextBox*>();
        pane->SetSelection(static_cast<long>(pane->Text().find(text)), 0);
    }
    SilentWebVerifier verifier_;
    Utf8MarcRecordClass reference_;
};

TEST_F(ViafElementChange, ChangeEditsTheCandidateAndKeepsTheChoices) {
    ScriptedPanel panel("370  \x1F" "cSpain");
    std::string okBefore, okAfter;
    // Each flag starts as the opposite of what is expected, so a script that never ran would fail
    // the test.
    bool verifyBefore = true, verifyShown = false, verifyOn = false, okOn = false;
    std::vector<std::string> lines;
    SetDialogScript<FrmRotate2>([&](FrmRotate2& d) {
        d.ClickLine(3);  // the 400
        okBefore = d.OkCaption();
        verifyBefore = d.Button("cmdVerify")->isEnabled();
        CaretOn(d, "Writers");
        d.PressChange();
        lines = d.Model().Lines();
        okAfter = d.OkCaption();
        okOn = d.OkButtonEnabled();
        verifyShown = !d.Button("cmdVerify")->isHidden();
        verifyOn = d.Button("cmdVerify")->isEnabled();
        d.PressOk();
    });
    const ChoiceDialogResult r = RunChoiceDialog(nullptr, Request());
    EXPECT_EQ(panel.shown, 1);
    EXPECT_EQ(panel.shownTag, "374");
    EXPECT_EQ(panel.shownText, "$a Writers");
    EXPECT_EQ(okBefore, "&OK (Add 1 line)");
    EXPECT_FALSE(verifyBefore) << "a 400 is not verified";
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "370 $c Spain") << "sorted to the top";
    EXPECT_EQ(lines[2], "372 $a Art");
    EXPECT_EQ(okAfter, "&OK (Add 2 lines)");
    EXPECT_TRUE(okOn);
    EXPECT_TRUE(verifyShown && verifyOn) << "the changed line is a chosen 370";
    EXPECT_EQ(r.DialogResult, "OK");
    EXPECT_EQ(r.Selection, "1 3") << "the new 370 and the 400 the cataloguer chose";
    // The stored elements are sorted like the lines, so the former 374 is now the first of them.
    const GatheredElement& changed = ViafState().Elements[1];
    EXPECT_EQ(changed.Tag + changed.Indicators + changed.Text, "370  \x1F" "cSpain");
    EXPECT_TRUE(changed.OtherSubfields.empty());
}

TEST_F(ViafElementChange, CancelledPanelOrNoRowChangesNothing) {
    ScriptedPanel panel("");
    std::vector<std::string> before, after;
    SetDialogScript<FrmRotate2>([&](FrmRotate2& d) {
        before = d.Model().Lines();
        CaretOn(d, "Art");
        d.PressChange();
        d.findChild<RichTextBox*>()->SetSelection(0, 0);  // line 0 is no row
        d.PressChange();
        after = d.Model().Lines();
        d.PressCancel();
    });
    RunChoiceDialog(nullptr, Request());
    EXPECT_EQ(panel.shown, 1) << "line 0 opens no panel";
    EXPECT_EQ(after, before);
    EXPECT_EQ(ViafState().Elements[1].Text, "\x1F" "aArt");
    EXPECT_EQ(ViafState().Elements[1].OtherSubfields, "\x1F" "2lcsh");
}

// With the 372 gone, neither the 374 nor the 400 can be verified, and the button is hidden. It is
// shown while some line has a verifiable tag, and enabled only while such a line is chosen.
TEST_F(ViafElementChange, VerifyComesAndGoesWithAVerifiableLine) {
    ViafState().Elements.erase(ViafState().Elements.begin() + 1);  // no 372 left
    ChangeFieldState().m_sDialogResultText.clear();
    std::string result = "370  \x1F" "cSpain";
    // Captures result by reference, so the script can give the second Change another answer than
    // the first.
    SetChangeFieldPanelShower([&](frmChangeField&) {
        ChangeFieldState().m_sDialogResult = "OK";
        ChangeFieldState().m_sDialogResultText = result;
    });
    std::vector<bool> shown, enabled;
    auto note = [&](FrmRotate2& d) {
        shown.push_back(!d.Button("cmdVerify")->isHidden());
        enabled.push_back(d.Button("cmdVerify")->isEnabled());
    };
    SetDialogScript<FrmRotate2>([&](FrmRotate2& d) {
        note(d);
        CaretOn(d, "Writers");
        d.PressChange();  // the 374 becomes a chosen 370
        note(d);
        d.ClickLine(1);   // un-chosen: Verify stays, disabled
        note(d);
        result = "374  \x1F" "aWriters";
        CaretOn(d, "Spain");
        d.PressChange();  // a 374 again
        note(d);
        d.PressCancel();
    });
    RunChoiceDialog(nullptr, Request());
    // The function refers to the local result and is removed before that string goes.
    SetChangeFieldPanelShower({});
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false}));
    // The enabled state is compared only for the two notes taken while the button is shown.
    EXPECT_EQ(enabled[1], true);
    EXPECT_EQ(enabled[2], false);
}

}  // namespace
