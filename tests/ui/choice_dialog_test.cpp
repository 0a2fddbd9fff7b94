/*
 * Checks how rows are chosen, first in ChoiceDialogModel without a window, then in FrmRotate2 and
 * FrmRotate with scripts at work. The model turns clicks on lines into a set of chosen rows, from
 * which the selection text, the OK caption and the state of OK follow. FrmRotate2 can hand back
 * several rows as text, while AskListChoice gives one index. Each window script is set before the
 * call that opens its dialog and replaced or cleared afterwards.
 */
#include "ui_test_support.h"

#include "ui/dialogs/dialog_script.h"

#include "ui/dialogs/choice_dialog_model.h"
#include "ui/dialogs/frm_rotate.h"
#include "ui/dialogs/frm_rotate2.h"
#include "ui/widgets/list_box.h"

#include <QPushButton>

namespace {

ChoiceDialogModel FiveRows() {
    ChoiceDialogModel m;
    m.SetLines({"Choose:", "400 1_ a", "400 1_ b", "----------- separator -----------", "400 1_ c", "400 1_ d", ""});
    return m;
}

// A click on a row toggles it, and the selection is in line order whatever the order of the
// clicks: 5 then 2 gives "2 5", while 4 twice gives nothing.
TEST(ChoiceDialogModel, ClicksChooseRowsInAscendingOrder) {
    struct Case {
        const char* name;
        std::vector<int> clicks;
        std::string selection;
        std::string ok;
        bool okEnabled;
    };
    const std::vector<Case> cases = {
        {"one row", {2}, "2", "&OK (Add 1 line)", true},
        {"two rows clicked out of order", {5, 2}, "2 5", "&OK (Add 2 lines)", true},
        {"the only chosen row again", {4, 4}, "", "&OK", false},
        {"line 0 changes nothing", {0}, "", "&OK", false},
        {"separator cannot be chosen", {3}, "", "&OK", false},
        {"separator while rows are chosen", {1, 3}, "1", "&OK (Add 1 line)", true},
        {"empty last paragraph chooses nothing", {6, 9}, "", "&OK", false},
    };
    for (const Case& c : cases) {
        ChoiceDialogModel m = FiveRows();
        for (int line : c.clicks) m.Click(line);
        EXPECT_EQ(m.Selection(), c.selection) << c.name;
        EXPECT_EQ(m.OkCaption(), c.ok) << c.name;
        EXPECT_EQ(m.OkEnabled(), c.okEnabled) << c.name;
    }
    ChoiceDialogModel m = FiveRows();
    EXPECT_FALSE(m.Click(0)) << "a click on line 0 does not even set the buttons";
    EXPECT_TRUE(m.Click(9));
}

TEST(ChoiceDialogModel, PreChosenRowsAndClearAll) {
    ChoiceDialogModel m = FiveRows();
    // Numbers may come in any order with extra blanks. The x is no number and 77 no line, so both
    // are dropped and "1 4" remains.
    m.SetChosen(" 4 1 x 77 ");
    EXPECT_EQ(m.Selection(), "1 4");
    m.ClearAll();
    EXPECT_EQ(m.Selection(), "");
    EXPECT_FALSE(m.OkEnabled());
}

// Deleting rows 2 and 4 leaves a1, a3 and a5 and empties the selection. A leftover 2 would make
// the second Delete remove a3.
TEST(ChoiceDialogModel, BatchDeleteRenumbersAndNeverDeletesTwice) {
    ChoiceDialogModel m;
    m.SetBatchMode(true);
    std::vector<DialogRow> rows;
    for (const char* t : {"a1", "a2", "a3", "a4", "a5"}) rows.push_back({"410", "2 ", std::string("\x1F") + t});
    m.SetRows(rows);
    m.Click(2);
    m.Click(4);
    m.DeleteChosen();
    ASSERT_EQ(m.Rows().size(), 3u);
    EXPECT_EQ(m.Rows()[0].Text, "\x1F" "a1");
    EXPECT_EQ(m.Rows()[1].Text, "\x1F" "a3");
    EXPECT_EQ(m.Rows()[2].Text, "\x1F" "a5");
    EXPECT_EQ(m.Selection(), "");
    m.DeleteChosen();
    EXPECT_EQ(m.Rows().size(), 3u) << "a second Delete removes nothing the cataloguer did not choose";
    // In batch mode OK stays enabled with nothing chosen, unlike in the tests above.
    EXPECT_TRUE(m.OkEnabled());
    m.AddRow({"410", "1 ", "\x1F" "anew"});
    ASSERT_EQ(m.Rows().size(), 4u);
    // In the shown line a blank indicator becomes an underscore and the \x1F delimiter a double
    // dagger, here as its UTF-8 bytes.
    EXPECT_EQ(m.Lines().back(), "410 1_ \xE2\x80\xA1" "anew");
}

class ChoiceDialogWindow : public ui_test::UiTest {};

// The dialog as the session shows it: its rows from the session's RTF, clicks, OK.
TEST_F(ChoiceDialogWindow, HandsBackTheRowsChosenInTheWindow) {
    ChoiceDialogRequest request;
    request.Caption = "Proposed references";
    request.Rtf = "{\\rtf1 Choose the references\\par 400 1_ \\u8225?a One\\par 400 1_ \\u8225?a Two\\par "
                  "400 1_ \\u8225?a Three\\par}";
    std::string okCaption;
    SetDialogScript<FrmRotate2>([&okCaption](FrmRotate2& dialog) {
        dialog.ClickLine(3);
        dialog.ClickLine(1);
        okCaption = dialog.OkCaption();
        dialog.PressOk();
    });
    const ChoiceDialogResult result = RunChoiceDialog(nullptr, request);
    SetDialogScript<FrmRotate2>(nullptr);
    EXPECT_EQ(result.DialogResult, "OK");
    EXPECT_EQ(result.Selection, "1 3");
    EXPECT_EQ(okCaption, "&OK (Add 2 lines)");

    // Row 2 is chosen before Cancel, so the empty selection shows that Cancel drops the choice.
    SetDialogScript<FrmRotate2>([](FrmRotate2& dialog) {
        dialog.ClickLine(2);
        dialog.PressCancel();
    });
    const ChoiceDialogResult cancelled = RunChoiceDialog(nullptr, request);
    SetDialogScript<FrmRotate2>(nullptr);
    EXPECT_EQ(cancelled.DialogResult, "CANCEL");
    EXPECT_EQ(cancelled.Selection, "");

    // The digestions' button that asks for the citations alone.
    bool shown = true;
    // The flag starts as true, so only a script that ran and found the button hidden can make it
    // false.
    SetDialogScript<FrmRotate2>([&shown](FrmRotate2& dialog) { shown = !dialog.findChild<QPushButton*>("cmd670Only")->isHidden(); dialog.PressCancel(); });
    RunChoiceDialog(nullptr, request);
    EXPECT_FALSE(shown) << "no such button unless asked for";
    request.ExtraCaption = "&670 fields only";
    SetDialogScript<FrmRotate2>([&shown](FrmRotate2& dialog) {
        shown = !dialog.findChild<QPushButton*>("cmd670Only")->isHidden();
        dialog.ClickLine(2);
        dialog.PressExtra();
    });
    const ChoiceDialogResult only670 = RunChoiceDialog(nullptr, request);
    SetDialogScript<FrmRotate2>(nullptr);
    EXPECT_TRUE(shown);
    // As with Cancel the dialog result is CANCEL. The button's caption in Selection tells the two
    // apart, and the chosen row 2 is not reported.
    EXPECT_EQ(only670.DialogResult, "CANCEL");
    EXPECT_EQ(only670.Selection, "&670 fields only");
}

}  // namespace

namespace {

// The engine's choice of rows: the rotated-reference dialog waits modeless; the window's
// commands are refused meanwhile, and the current row is the answer.
TEST_F(ChoiceDialogWindow, RotatedReferenceChoiceWaitsAndRefusesCommands) {
    // With no answerer set, AskListChoice opens the window and the script answers it.
    SetDialogAnswerer({});
    // Starts as Ran, so the test passes only if the command tried from inside the dialog was
    // refused.
    CommandOutcome during = CommandOutcome::Ran;
    SetDialogScript<FrmRotate>([&during](FrmRotate& dialog) {
        during = TryRunCommand([] {});
        dialog.List()->SetListIndex(1);
        dialog.PressOk();
    });
    const int row = AskListChoice(nullptr, "Find the 490 field to match your 830", "&OK; use highlighted field",
                                  {"490 0_ $a One", "490 0_ $a Two"});
    // The answer is the list index counted from 0, so 1 is the second row. Cancel gives -1, which
    // no row can have.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(during, CommandOutcome::Refused);
    SetDialogScript<FrmRotate>([](FrmRotate& dialog) { dialog.PressCancel(); });
    EXPECT_EQ(AskListChoice(nullptr, "t", "", {"a"}), -1);
    SetDialogScript<FrmRotate>(nullptr);
    // The waiting state must end after Cancel too, or later commands would still be refused.
    EXPECT_FALSE(IsBusy());
}

}  // namespace
