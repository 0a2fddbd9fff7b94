/*
 * Tests the main window as a whole, from the option strings behind a menu to files saved on disk.
 * Commands go in by name through RunCommand(), and the outcome is read from the record in the
 * window, the panes, the menu items and the texts gathered in messages, questions and openedUrls.
 * A command that opens a dialog returns after the dialog closes, so WhenTrue() must be armed
 * before the command is run; its action then works the dialog from inside the event loop. Settings
 * and session state written by a test steer the commands that follow.
 */
#include "ui_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "settings/option_set.h"
#include "ui/main_window/main_menus.h"

#include <QComboBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "engine/operation_frame.h"
#include "record/model/utf8_marc_record.h"
#include "session/editing/change_field_panel.h"
#include "session/preview.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "ui/main_window/main_menus.h"
#include "ui/dialogs/frm_incoming_record.h"
#include "ui/dialogs/frm_record_select.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/rich_text_box.h"

namespace {

using ui_test::Fixture;
using ui_test::Records;

// Gives the tags in order, each followed by a space, such as "040 100 670 670 ". Equal results
// mean that no field was added, lost or moved past a different tag; a swap of two 670s or a
// changed text does not show, so callers compare texts as well.
std::string Tags(const std::string& record) {
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(record);
    std::string tags;
    for (bool more = r.FldMoveFirst(true); more; more = r.FldMoveNext(true)) tags += r.FldTag() + " ";
    return tags;
}

// Calls `action` once `visible()` holds, polling the event loop; gives up after 5 s.
void WhenTrue(QObject* owner, std::function<bool()> visible, std::function<void()> action) {
    // The count lives on the heap because this function returns before the first tick. As a child
    // of the owner, the timer goes with it if the owner is destroyed first.
    auto* timer = new QTimer(owner);
    auto started = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, visible, action, started] {
        if (visible()) {
            // Stopped before the action, since the action may enter the event loop again and a
            // further tick would run it twice.
            timer->stop();
            // Deleted later, not here: the running lambda belongs to the timer's connection and
            // must outlive the action.
            timer->deleteLater();
            action();
        } else if (++*started > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

using ui_test::NameRecord;

class MainWindow : public ui_test::WindowTest {};

// The options keep the chosen languages by their names (the options dialog lists the
// names); a language's menu caption is its display name, which may differ ("&Korean" for
// "Korean" in the shipped tables).
TEST(RomanizeMenu, TheChosenLanguagesAreFoundByTheirNames) {
    // Lao has both flags off and gets no menu item whatever the option says, so two items are
    // expected in every case.
    const std::vector<RomanizeLanguageInfo> languages = {
        {"Korean", "&Korean", false, true}, {"Russian", "Russian", true, true}, {"Lao", "Lao", false, false}};
    // The option holds names between asterisks. "**" names none and shows all, case is ignored,
    // and a caption such as "&Korean" is not a name and matches nothing. "*Lao*" hides both items:
    // a choice that fits no item is still a choice.
    const struct {
        const char* option;
        std::vector<bool> visible;
    } cases[] = {
        {"", {true, true}},
        {"**", {true, true}},
        {"*Korean*", {true, false}},
        {"*korean*russian*", {true, true}},
        {"*&Korean*", {false, false}},
        {"*Russian*", {false, true}},
        {"*Lao*", {false, false}},
    };
    for (const auto& c : cases) {
        const std::vector<RomanizeItem> items = RomanizeMenuItems(languages, c.option);
        ASSERT_EQ(items.size(), 2u) << c.option;
        EXPECT_EQ(items[0].Caption, "&Korean (V-L)");
        for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].Visible, c.visible[i]) << c.option << " " << i;
    }
}

TEST_F(MainWindow, ARealRecordOpensIntoThePanesWithItsMessages) {
    // The real record with a first indicator the 100 does not allow.
    Utf8MarcRecordClass broken;
    broken.SetMarcRecordIn(NameRecord());
    ASSERT_TRUE(broken.FldFindFirst("100", ""));
    std::string tag, indicators, text;
    broken.FldLoadInfo(tag, indicators, text);
    broken.FldChange(tag, "9 ", text);
    const std::string record = broken.MarcRecordOut();
    OpenAuthority(record);
    const std::string pane = window.AuthorityPane()->Text();
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(record);
    // A search for "1" takes a tag that starts with 1, which finds the heading whichever 1XX the
    // record has.
    ASSERT_TRUE(r.FldFindFirst("1", ""));
    EXPECT_NE(pane.find(" " + r.FldTag() + ":"), std::string::npos);
    EXPECT_NE(pane.find("\xE2\x80\xA1"), std::string::npos) << "delimiters shown as double daggers";
    EXPECT_NE(window.Caption(), "Preview new authority record");
    EXPECT_TRUE(window.MessageList()->isVisibleTo(&window));
    EXPECT_GT(window.MessageList()->ListCount(), 0);
    ASSERT_FALSE(Session().MessageLines.empty());
    EXPECT_EQ(window.MessageList()->List(0), Session().MessageLines.at(0));
    bool named = false;
    for (int i = 0; i < window.MessageList()->ListCount(); ++i)
        named = named || window.MessageList()->List(i).find("First indicator (9)") != std::string::npos;
    EXPECT_TRUE(named) << "the validator's message on the indicator is in the list";
}

TEST_F(MainWindow, TheEditMenuFollowsTheFieldAtTheCaret) {
    OpenAuthority(NameRecord());
    struct Case {
        std::string tag;
        std::string change, del, move;
        bool changeOn, deleteOn;
    };
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(SlotText());
    ASSERT_TRUE(r.FldFindFirst("1", ""));
    const std::string heading = r.FldTag();
    // The Change and Delete captions take the tag only while their items are enabled. The 040 can
    // be moved but neither changed nor deleted, and the heading can be changed but not deleted.
    // The heading must stay last, because the check of mnuRomanize after the loop needs the caret
    // on it.
    const std::vector<Case> cases = {
        {"670", "C&hange 670", "&Delete 670", "&Move 670", true, true},
        {"040", "C&hange", "&Delete", "&Move 040", false, false},
        {heading, "C&hange " + heading, "&Delete", "&Move " + heading, true, false},
    };
    for (const Case& c : cases) {
        CaretOn(c.tag);
        EXPECT_EQ(window.ItemCaption("mnuEditChange"), c.change) << c.tag;
        EXPECT_EQ(window.ItemEnabled("mnuEditChange"), c.changeOn) << c.tag;
        EXPECT_EQ(window.ItemCaption("mnuEditDelete"), c.del) << c.tag;
        EXPECT_EQ(window.ItemEnabled("mnuEditDelete"), c.deleteOn) << c.tag;
        EXPECT_EQ(window.ItemCaption("mnuMove"), c.move) << c.tag;
        EXPECT_TRUE(window.ItemEnabled("mnuMove")) << c.tag;
    }
    // Enabled on the 1XX, the last case; hidden while no romanization language is loaded.
    EXPECT_TRUE(SessionEnabled("mnuRomanize"));
    EXPECT_FALSE(window.ItemVisible("mnuRomanize"));
    // No field under the caret.
    window.AuthorityPane()->SetSelection(0, 0);
    window.UpdateEditMenu();
    EXPECT_FALSE(window.ItemEnabled("mnuEditChange"));
    EXPECT_FALSE(window.ItemEnabled("mnuMove"));
}

TEST_F(MainWindow, MoveUndoAndDeleteFromTheMenus) {
    const std::string record = NameRecord();
    OpenAuthority(record);
    const std::string opened = SlotText();
    const std::string before = Tags(opened);
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(opened);
    ASSERT_TRUE(r.FldFindFirst("670", ""));
    const std::string first670 = r.FldText();
    ASSERT_TRUE(r.FldFindNext("670", ""));
    const std::string second670 = r.FldText();
    CaretOn("670");
    ASSERT_EQ(window.RunCommand("mnuEditMoveDown"), CommandOutcome::Ran);
    r.SetMarcRecordIn(SlotText());
    ASSERT_TRUE(r.FldFindFirst("670", ""));
    EXPECT_EQ(r.FldText(), second670) << "the two 670s changed places";
    ASSERT_TRUE(r.FldFindNext("670", ""));
    EXPECT_EQ(r.FldText(), first670);
    // Both fields are 670s, so the tag order is the same and only the texts above show the move.
    EXPECT_EQ(Tags(SlotText()), before);
    // The caption counts the steps that can be undone. After the move mnuMove is disabled until
    // the caret is put on a field again.
    EXPECT_EQ(window.ItemCaption("mnuEditUndo"), "&Undo (1)");
    EXPECT_FALSE(window.ItemEnabled("mnuMove"));
    EXPECT_FALSE(Preview_RecordIsSaved());

    window.RunCommand("mnuEditUndo");
    r.SetMarcRecordIn(SlotText());
    ASSERT_TRUE(r.FldFindFirst("670", ""));
    EXPECT_EQ(r.FldText(), first670);
    // With the history used up the caption is "U&ndo", not the "&Undo" of a record that has just
    // arrived; the accelerator letter differs, so the two are not interchangeable.
    EXPECT_EQ(window.ItemCaption("mnuEditUndo"), "U&ndo");
    EXPECT_FALSE(window.ItemEnabled("mnuEditUndo"));
    EXPECT_FALSE(window.ItemEnabled("mnuEditDelete"));

    // The first 670 cannot be deleted; the record stays as it is.
    CaretOn("670");
    // Delete is enabled on a 670, so the refusal comes from the command itself, as a message. The
    // count of one also shows that the move and the undo reported nothing.
    window.RunCommand("mnuEditDelete");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Delete field: You cannot delete the first 670 field.");
    EXPECT_EQ(Tags(SlotText()), before);
}

// The Edit menu follows the record in the window: a record that arrives (File, Open,
// Add brings the record back this way) starts a new undo history, so "Undo" is disabled
// under its plain caption; after an Undo the field at the caret is not known, so Change
// and Move are disabled alike until the caret is put on a field again.
TEST_F(MainWindow, TheEditMenuFollowsTheRecordAfterAnArrivalAndAnUndo) {
    OpenAuthority(NameRecord());
    CaretOn("670");
    ASSERT_EQ(window.RunCommand("mnuEditMoveDown"), CommandOutcome::Ran);
    ASSERT_EQ(window.ItemCaption("mnuEditUndo"), "&Undo (1)");
    // The same record text is opened again, so it is the arrival itself that clears the history,
    // not a difference in content.
    OpenAuthority(SlotText());
    EXPECT_FALSE(window.ItemEnabled("mnuEditUndo"));
    EXPECT_EQ(window.ItemCaption("mnuEditUndo"), "&Undo");
    EXPECT_EQ(window.ItemCaption("mnuEditChange"), "C&hange");

    CaretOn("670");
    ASSERT_EQ(window.RunCommand("mnuEditMoveDown"), CommandOutcome::Ran);
    // The move left Change and Move disabled. They are enabled here first; otherwise finding them
    // disabled after the undo would prove nothing.
    CaretOn("100");
    EXPECT_TRUE(window.ItemEnabled("mnuEditChange"));
    EXPECT_TRUE(window.ItemEnabled("mnuMove"));
    ASSERT_EQ(window.RunCommand("mnuEditUndo"), CommandOutcome::Ran);
    for (const char* item : {"mnuEditChange", "mnuMove", "mnuEditDelete", "mnuEditCombine"})
        EXPECT_FALSE(window.ItemEnabled(item)) << item;
    EXPECT_EQ(window.ItemCaption("mnuEditChange"), "C&hange");
    EXPECT_EQ(window.ItemCaption("mnuMove"), "&Move");
    CaretOn("100");
    EXPECT_TRUE(window.ItemEnabled("mnuEditChange"));
    EXPECT_TRUE(window.ItemEnabled("mnuMove"));
}

TEST_F(MainWindow, ClosingWithAnUnsavedRecordAsksFirst) {
    OpenAuthority(NameRecord());
    CaretOn("670");
    window.RunCommand("mnuEditMoveDown");
    ASSERT_FALSE(Preview_RecordIsSaved());
    yesAnswer = false;
    window.close();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("Quit without saving?"), std::string::npos);
    EXPECT_TRUE(window.isVisible()) << "No keeps the window and the record";
    EXPECT_FALSE(window.ProgramEnded());
    window.RunCommand("mnuFileCancel");
    EXPECT_EQ(questions.size(), 2u) << "File, Exit asks the same";
    EXPECT_FALSE(window.ProgramEnded());
    yesAnswer = true;
    window.close();
    EXPECT_TRUE(window.ProgramEnded());
    EXPECT_FALSE(PellworthClassCode::GetSettingValue(kSettingsApplication, "General", kWindowStateMain).empty());
}

TEST_F(MainWindow, ASelectionInTheAuthorityPaneTakesTheTextsTab) {
    OpenAuthority(NameRecord());
    // Index and tab are both moved off 0, so that their return to 0 has to come from the
    // selection.
    Session().m_iTextSourceIndex = 1;
    window.Tabs()->setCurrentIndex(1);
    const std::string text = window.AuthorityPane()->Text();
    const size_t at = text.find(" 670:");
    ASSERT_NE(at, std::string::npos);
    // Twelve characters from the start of " 670:" is beyond the five-character label and inside
    // the field, so the caret tag becomes 670.
    window.AuthorityPane()->SetSelection(static_cast<long>(at + 12), 6);
    EXPECT_EQ(window.Tabs()->currentIndex(), 0);
    EXPECT_EQ(Session().m_iTextSourceIndex, 0);
    EXPECT_EQ(Session().SessionSlots[0].CaretTag, "670");
    EXPECT_EQ(window.SourcePane()->SelLength(), 0);
    window.AuthorityPane()->SetSelection(0, 0);
    EXPECT_EQ(Session().SessionSlots[0].CaretTag, "");
}

TEST_F(MainWindow, NoCommandRunsWhileTheProgramIsBusy) {
    OpenAuthority(NameRecord());
    CaretOn("670");
    const std::string opened = SlotText();
    {
        // The program counts as busy until the scope ends at the brace. The same command then runs
        // with the caret still in place, which shows that the refusal came from the busy state.
        BusyScope busy;
        EXPECT_EQ(window.RunCommand("mnuEditMoveDown"), CommandOutcome::Refused);
    }
    EXPECT_EQ(SlotText(), opened);
    EXPECT_EQ(window.RunCommand("mnuEditMoveDown"), CommandOutcome::Ran);
    EXPECT_NE(SlotText(), opened);
}

TEST_F(MainWindow, CommandsNotInThisVersionSaySo) {
    for (const char* name : {"cmdChoices(1)"}) {
        messages.clear();
        EXPECT_TRUE(window.Commands().Has(name)) << name;
        EXPECT_FALSE(window.Commands().Available(name)) << name;
        window.RunCommand(name);
        ASSERT_EQ(messages.size(), 1u) << name;
        EXPECT_NE(messages[0].find("not available"), std::string::npos) << name;
    }
    // Every item of the menu bar has a command.
    for (const MenuItemSpec& item : MainMenuItems()) {
        // Submenu entries open a menu and run nothing. Apart from them and these three names, an
        // item added to the menu table without a command fails here under its own name.
        if (item.Submenu || item.Name == "mnuOK" || item.Name == "mnuCancel" || item.Name == "mnuSuspend") continue;
        EXPECT_TRUE(window.Commands().Has(item.Name)) << item.Name;
    }
}

TEST_F(MainWindow, OnlineHelpOpensOnlyWebAddresses) {
    // The host ends in a slash and the addresses below have just one there. The fragment follows
    // the current tab, 1 giving #choicestab and 4 #myfieldstab, while the latest changes go to
    // #revision although tab 4 is still current.
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "DocumentationHost", "https://docs.example.org/");
    window.Tabs()->setCurrentIndex(1);
    window.RunCommand("mnuHelpOnline");
    window.Tabs()->setCurrentIndex(4);
    window.RunCommand("cmdHelp");
    window.RunCommand("mnuHelpLatestChanges");
    EXPECT_EQ(openedUrls, (std::vector<std::string>{"https://docs.example.org/public/devi/documentation/#choicestab",
                                                    "https://docs.example.org/public/devi/documentation/#myfieldstab",
                                                    "https://docs.example.org/public/devi/documentation/#revision"}));
    openedUrls.clear();
    // Hosts with another scheme, and a plain path, open nothing. openedUrls is cleared once before
    // the loop, so an address from any round would fail the check after it.
    for (const char* host : {"file:///etc", "javascript:alert(1)", "/usr/bin/xterm -e", "ftp://example.org"}) {
        PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "DocumentationHost", host);
        window.RunCommand("mnuHelpOnline");
    }
    EXPECT_TRUE(openedUrls.empty());
}

// File, Open: the record list waits modeless; meanwhile the window's commands are
// refused; Open takes the chosen authority record into the window.
TEST_F(MainWindow, FileOpenListsTheFileAndOpensTheChosenRecord) {
    openFileAnswer = ui_test::FixturePath("auth-subset100.mrc");
    CommandOutcome during = CommandOutcome::Ran;
    int listed = 0;
    // Armed before the command, which does not return until the list closes; for the same reason
    // the locals can be captured by reference.
    WhenTrue(&window, [this] { return window.RecordListDialog()->isVisible(); },
             [this, &during, &listed] {
                 during = window.RunCommand("mnuFileSave");
                 listed = window.RecordListDialog()->RecordGrid()->rowCount();
                 // SetRow() counts the header as row 0, so row 3 is the third record, at index 2
                 // of RecordListRecords(). rowCount() leaves the header out and equals the number
                 // of records.
                 window.RecordListDialog()->RecordGrid()->SetRow(3);
                 window.RecordListDialog()->PressOpen();
             });
    window.RunCommand("mnuFileOpen");
    EXPECT_EQ(during, CommandOutcome::Refused);
    EXPECT_EQ(listed, static_cast<int>(window.FileCommands().RecordListRecords().size()));
    EXPECT_GT(listed, 3);
    EXPECT_TRUE(window.ItemEnabled("mnuFileResume"));
    const std::string chosen = window.FileCommands().RecordListRecords().at(2);
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(chosen);
    ASSERT_TRUE(r.FldFindFirst("001", ""));
    ASSERT_FALSE(SlotText().empty());
    Utf8MarcRecordClass shown;
    shown.SetMarcRecordIn(SlotText());
    ASSERT_TRUE(shown.FldFindFirst("001", ""));
    EXPECT_EQ(shown.FldText(), r.FldText());
    EXPECT_TRUE(window.menuBar()->isEnabled());

    // The header row is no record: the list says so and stays up.
    WhenTrue(&window, [this] { return window.RecordListDialog()->isVisible(); },
             [this] {
                 window.RecordListDialog()->RecordGrid()->SetRow(0);
                 window.RecordListDialog()->PressOpen();
                 // The list does not close on a refused row, so it is cancelled here; otherwise
                 // mnuFileResume would not return.
                 const bool stillUp = window.RecordListDialog()->isVisible();
                 if (stillUp) window.RecordListDialog()->PressCancel();
             });
    messages.clear();
    window.RunCommand("mnuFileResume");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Select a row with data in it, and try again."), std::string::npos);
}

// A bibliographic record: the incoming-record dialog; a double-click on its 100 makes
// a new authority record, shown in the window.
TEST_F(MainWindow, ABibliographicHeadingBecomesANewAuthorityRecord) {
    openFileAnswer = ui_test::FixturePath("chabon.mrc");
    WhenTrue(&window, [this] { return window.RecordListDialog()->isVisible(); },
             [this] {
                 window.RecordListDialog()->RecordGrid()->SetRow(1);
                 window.RecordListDialog()->PressOpen();
             });
    std::string caption;
    // One command brings up two dialogs in turn, so both timers are armed first and each waits for
    // its own dialog.
    WhenTrue(&window, [this] { return window.IncomingRecordDialog()->isVisible(); },
             [this, &caption] {
                 FrmIncomingRecord* d = window.IncomingRecordDialog();
                 caption = d->windowTitle().toStdString();
                 const std::string text = d->Pane()->Text();
                 const size_t at = text.find(" 100:");
                 // Without a 100 the dialog is cancelled, so that the command returns and the test
                 // can fail below instead of hanging.
                 if (at == std::string::npos) {
                     d->PressCancel();
                     return;
                 }
                 // A selection of length 0 sets the caret, here five characters past the " 100:"
                 // label; the double-click takes the field at the caret.
                 d->Pane()->SetSelection(static_cast<long>(at + 10), 0);
                 d->DoubleClickPane();
                 if (d->isVisible()) d->PressCancel();
             });
    window.RunCommand("mnuFileOpen");
    EXPECT_EQ(caption, "Find field to use as the 1XX");
    ASSERT_FALSE(SlotText().empty()) << (messages.empty() ? "" : messages.back());
    Utf8MarcRecordClass made;
    made.SetMarcRecordIn(SlotText());
    EXPECT_EQ(made.MarcRecordFormat(), "A");
    ASSERT_TRUE(made.FldFindFirst("100", ""));
    EXPECT_NE(made.FldText().find("Chabon"), std::string::npos) << made.FldText();
    ASSERT_TRUE(made.FldFindFirst("040", ""));
    EXPECT_NE(made.FldText().find("DLC"), std::string::npos);
    EXPECT_NE(window.AuthorityPane()->Text().find(" 100:"), std::string::npos);

    // File, Save writes it into the output folder of the options, as a file that another
    // MARC reader takes without a warning.
    const std::string folder = (std::filesystem::path(::testing::TempDir()) / "daro-ui-output").string();
    // Removed at the start too, because a run that stopped at an assertion never reached the
    // removal at the end, and an old file would spoil the count of one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    PellworthClassCode::ExeModeoutputFolder_Let(folder);
    PellworthClassCode::OutputFileHandling_Let(0);
    window.RunCommand("mnuFileSave");
    std::vector<std::filesystem::path> written;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1u) << (messages.empty() ? "" : messages.back());
    EXPECT_EQ(written[0].filename().string().rfind("AuthorityQuillane.Output.", 0), 0u) << written[0];
    const std::string command = "yaz-marcdump -i marc -o line '" + written[0].string() + "' > '" + folder +
                                "/dump.txt' 2> '" + folder + "/warnings.txt'";
    // Needs yaz-marcdump on the PATH, as the shell's exit status is nonzero without it. The two
    // text files land in the same folder, which is why the folder is listed before this step.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream warnings(folder + "/warnings.txt"), dump(folder + "/dump.txt");
    const std::string warningText((std::istreambuf_iterator<char>(warnings)), std::istreambuf_iterator<char>());
    const std::string dumpText((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
    EXPECT_EQ(warningText, "");
    EXPECT_NE(dumpText.find("Chabon"), std::string::npos) << dumpText;
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

TEST_F(MainWindow, ChangeFromTheEditMenuEditsTheFieldAtTheCaretInThePanel) {
    OpenAuthority(NameRecord());
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(SlotText());
    ASSERT_TRUE(r.FldFindFirst("670", ""));
    ASSERT_TRUE(r.FldFindNext("670", ""));
    const std::string second670 = r.FldText();
    const std::string before = Tags(SlotText());
    PellworthState().FieldChangeFormShowMarcDefinition = false;  // no format pages fetched
    // The second 670 is the target, so a change that went to the first one would be noticed.
    CaretOn("670", 2);
    ASSERT_TRUE(window.ItemEnabled("mnuEditChange"));

    std::string title, shown;
    QWidget* owner = nullptr;
    // The panel is created by the command itself, so it is found as the active modal widget once
    // it is up, and its parts by object name.
    WhenTrue(
        &window, [] { return QApplication::activeModalWidget() != nullptr; },
        [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            title = dialog->windowTitle().toStdString();
            owner = dialog->parentWidget();
            auto* field = dialog->findChild<QPlainTextEdit*>("txtField");
            auto* ok = dialog->findChild<QPushButton*>("cmdOK");
            if (field == nullptr || ok == nullptr) {
                dialog->reject();
                return;
            }
            shown = field->toPlainText().toStdString();
            // Typed with "$" and spaces, as a user would; the record must get 0x1F delimiters and
            // no spaces around the subfield codes.
            field->setPlainText("$a Changed citation, 2020 $b p. 3 (Aaa, Bbb)");
            ok->click();
            if (dialog->isVisible()) dialog->reject();  // refused: the record must stay
        });
    ASSERT_EQ(window.RunCommand("mnuEditChange"), CommandOutcome::Ran);

    EXPECT_EQ(title, "Change 670 field");
    EXPECT_EQ(owner, &window) << "the panel opens over the main window";
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(messages, std::vector<std::string>{});
    r.SetMarcRecordIn(SlotText());
    ASSERT_TRUE(r.FldFindFirst("670", ""));
    ASSERT_TRUE(r.FldFindNext("670", ""));
    std::string tag, indicators, text;
    r.FldLoadInfo(tag, indicators, text);
    // The literals are split after \x1F because a hex escape takes every hex digit that follows,
    // and the subfield codes a and b are hex digits.
    EXPECT_EQ(text, "\x1F" "aChanged citation, 2020\x1F" "bp. 3 (Aaa, Bbb)");
    EXPECT_NE(r.FldText(), second670);
    EXPECT_EQ(Tags(SlotText()), before) << "no field added or lost";
    EXPECT_FALSE(Preview_RecordIsSaved());
    EXPECT_NE(window.AuthorityPane()->Text().find("Changed citation, 2020"), std::string::npos)
        << "the pane shows the changed record";
}

}  // namespace

namespace {

// The records of an ISO 2709 file.
int RecordsIn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 0x1D ends each record in ISO 2709, so counting it counts records. A file that cannot be
    // opened reads as empty and gives 0.
    return static_cast<int>(std::count(text.begin(), text.end(), '\x1D'));
}

// New record and Derive new record put a record in the window that is a new record of the
// output file: its saves add to the file, and only a repeat save replaces it.
TEST_F(MainWindow, ARecordMadeByNewOrDeriveIsAddedToTheOutputFile) {
    const std::filesystem::path folder = SettingsFolder() / "output";
    std::filesystem::create_directories(folder);
    PellworthClassCode::ExeModeoutputFolder_Let(folder.string());
    PellworthClassCode::OutputFileHandling_Let(1);  // one file, records added
    const std::filesystem::path file = folder / "AuthorityQuillane.Output.mrc";
    PellworthState().FieldChangeFormShowMarcDefinition = false;
    OpenAuthority(NameRecord());
    ASSERT_EQ(window.RunCommand("mnuFileSave"), CommandOutcome::Ran);
    ASSERT_EQ(RecordsIn(file), 1) << (messages.empty() ? "" : messages.back());

    // The panel answered with a new heading each time, as the cataloguer would type it.
    int answered = 0;
    // Takes the panel's place: instead of showing it, it writes the result fields as if OK had
    // been pressed. It refers to the local counter, so it is taken out again at the end of the
    // test.
    SetChangeFieldPanelShower([&answered](frmChangeField&) {
        ChangeFieldState().m_sDialogResult = "OK";
        // Tag 100, indicators "1 " and then subfield a. The growing number at the end makes every
        // answer a different heading.
        ChangeFieldState().m_sDialogResultText = "1001 \x1F" "aNewman, Ann " + std::to_string(++answered);
    });
    int expected = 1;
    for (const char* command : {"mnuNewRecord", "mnuEditDerive"}) {
        SCOPED_TRACE(command);
        if (std::string(command) == "mnuEditDerive") CaretOn("100");
        const std::string before = SlotText();
        ASSERT_EQ(window.RunCommand(command), CommandOutcome::Ran);
        ASSERT_NE(SlotText(), before) << "the command made a record";
        ASSERT_EQ(window.RunCommand("mnuFileSave"), CommandOutcome::Ran);
        // The count starts at 1, goes to 2 and stays there for the new record and its repeat save,
        // then to 3 and 3 for the derived one.
        EXPECT_EQ(RecordsIn(file), ++expected) << "the earlier record is kept";
        ASSERT_EQ(window.RunCommand("mnuFileSave"), CommandOutcome::Ran);
        EXPECT_EQ(RecordsIn(file), expected) << "a repeat save replaces its own record";
    }
    SetChangeFieldPanelShower({});
}

// File, Open starts in the options' folder for incoming files.
TEST_F(MainWindow, FileOpenStartsInTheFolderForIncomingFiles) {
    const std::filesystem::path incoming = SettingsFolder() / "incoming";
    std::filesystem::create_directories(incoming);
    PellworthClassCode::ExeModeInputFolder_Let(incoming.string());
    std::string folderAsked = "(not asked)";
    DialogAnswerer a;
    // The answerer is replaced as a whole, so the message handler is given again to keep filling
    // messages.
    a.message = [this](const std::string& text, const std::string& title) { messages.push_back(title + ": " + text); };
    a.openFile = [&folderAsked](const std::string&, const std::string& folder, const std::string&) {
        folderAsked = folder;
        return std::string();
    };
    SetDialogAnswerer(a);
    window.RunCommand("mnuFileOpen");
    EXPECT_EQ(folderAsked, PellworthState().ExeModeInputFolder);
    EXPECT_EQ(std::filesystem::path(folderAsked).lexically_normal(),
              (incoming / "").lexically_normal());
}

// The field-change panel's $i list is the main window's 5XX relationship designators.
TEST_F(MainWindow, ThePanelsDesignatorsAreTheMainWindowsList) {
    auto* combo = qobject_cast<QComboBox*>(window.Control("cmbChoices(6)"));
    ASSERT_NE(combo, nullptr);
    std::vector<std::string> listed;
    for (int i = 0; i < combo->count(); ++i) listed.push_back(combo->itemText(i).toStdString());
    // Two empty lists would be equal, and the comparison below would pass without proving
    // anything.
    ASSERT_FALSE(listed.empty()) << "the shipped tables give designators";
    EXPECT_EQ(ChangeFieldRelationshipDesignators(), listed);
    const PanelList& list = ChangeFieldPanel().cmbSubfieldI;
    // The panel has one entry more, the "NONE" at index 0, which is also the one selected; the
    // rest must match in the same order. The size is asserted so that Entries[0] and begin() + 1
    // are valid.
    ASSERT_EQ(list.Entries.size(), listed.size() + 1);
    EXPECT_EQ(list.Entries[0], "NONE");
    EXPECT_EQ(list.Selected, 0);
    EXPECT_EQ(std::vector<std::string>(list.Entries.begin() + 1, list.Entries.end()), listed);
}

}  // namespace
