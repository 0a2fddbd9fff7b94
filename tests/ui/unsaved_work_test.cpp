// Every road that puts a record in the window measures unsaved work the same way: the
// record against what was last saved or opened from a file. Exit, the close box, File,
// Open, Resume and New record ask before the work is lost.

#include "ui_test_support.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/files.h"
#include "settings/option_set.h"
#include "ui/dialogs/frm_record_select.h"
#include "ui/widgets/controls.h"

namespace {

using ui_test::CountOf;

constexpr const char* kQuit = "This record has been modified since it was last saved.\n\nQuit without saving?";
constexpr const char* kAbandon = "You have not saved the current record. Do you wish to abandon work on this record?";

// Calls `action` once `ready()` holds, polling the event loop.
void When(QObject* owner, std::function<bool()> ready, std::function<void()> action) {
    auto* timer = new QTimer(owner);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, action, tries] {
        if (!ready() && ++*tries < 500) return;
        timer->stop();
        timer->deleteLater();
        if (ready()) action();
    });
    timer->start(10);
}

class UnsavedWork : public ui_test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        PellworthState().FieldChangeFormShowMarcDefinition = false;  // no format pages fetched
        // Two authority records in one file: File, Open lists them.
        const std::vector<std::string> records = ui_test::Records(ui_test::Fixture("auth-names-670.mrc"));
        ASSERT_GE(records.size(), 2u);
        file_ = (SettingsFolder() / "two.mrc").string();
        ASSERT_TRUE(WriteFileAtomically(file_, records[0] + records[1]));
        openFileAnswer = file_;
    }

    // File, Open (or Resume) with the list answered: the row, opened or added.
    void FromList(const char* command, int row, bool add) {
        When(&window, [this] { return window.RecordListDialog()->isVisible(); },
             [this, row, add] {
                 window.RecordListDialog()->RecordGrid()->SetRow(row);
                 if (add) window.RecordListDialog()->PressAdd();
                 else window.RecordListDialog()->PressOpen();
             });
        window.RunCommand(command);
    }

    // A change to the record in the window.
    void Change() {
        CaretOn("670");
        ASSERT_EQ(window.RunCommand("mnuEditMoveDown"), CommandOutcome::Ran);
    }

    // Answers the field-change panel with OK (and the tag and text, when given) or Cancel.
    void AnswerPanel(bool ok, const std::string& tag = "", const std::string& text = "") {
        When(&window, [] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr; },
             [ok, tag, text] {
                 auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                 auto* tagBox = dialog->findChild<QLineEdit*>("txtTag");
                 auto* field = dialog->findChild<QPlainTextEdit*>("txtField");
                 auto* okButton = dialog->findChild<QPushButton*>("cmdOK");
                 if (ok && tagBox && field && okButton) {
                     if (!tag.empty()) tagBox->setText(QString::fromStdString(tag));
                     if (!text.empty()) field->setPlainText(QString::fromStdString(text));
                     okButton->click();
                 }
                 if (dialog->isVisible()) dialog->reject();
             });
    }

    // File, Exit answered No: whether it asked, and the program still runs.
    bool ExitAsks() {
        questions.clear();
        yesAnswer = false;
        window.RunCommand("mnuFileCancel");
        EXPECT_FALSE(window.ProgramEnded());
        return questions == std::vector<std::string>{std::string(kProgramTitle) + ": " + kQuit};
    }

    // File, Exit ends the program without a question.
    void ExitEndsWithoutAQuestion() {
        questions.clear();
        window.RunCommand("mnuFileCancel");
        EXPECT_TRUE(questions.empty()) << ::testing::PrintToString(questions);
        EXPECT_TRUE(window.ProgramEnded());
    }

    std::string file_;
};

TEST_F(UnsavedWork, ARecordOpenedAndLeftAsItWasEndsWithoutAQuestion) {
    // The file gives LC's record with its 005 and 008 before the 001 and the 500's $i last;
    // the window holds it in filing order. Written so, the record opens as the file holds it.
    FromList("mnuFileOpen", 1, false);
    const std::string filed = SlotText();
    ASSERT_FALSE(filed.empty());
    ASSERT_TRUE(WriteFileAtomically(file_, filed));
    FromList("mnuFileOpen", 1, false);
    ASSERT_EQ(SlotText(), filed) << "the opening changed nothing";
    EXPECT_TRUE(Preview_RecordIsSaved());
    EXPECT_TRUE(Preview_RecordIsAsItsFile());
    ExitEndsWithoutAQuestion();
}

// What the opening itself changed is lost at quitting, so Exit and the close box ask;
// File, Open asks only for the cataloguer's own work (the opening makes its changes again).
TEST_F(UnsavedWork, TheOpeningsOwnChangesAreAskedForAtQuitting) {
    PellworthClassCode::ExeModeoutputFolder_Let((SettingsFolder() / "out").string());
    PellworthClassCode::OutputFileHandling_Let(1);
    // Record 1: the file gives 005 and 008 before the 001 and the 500's $i last (as
    // yaz-marcdump reads it); the window holds both in filing order.
    FromList("mnuFileOpen", 1, false);
    ASSERT_FALSE(SlotText().empty());
    EXPECT_TRUE(Preview_RecordIsSaved());
    EXPECT_FALSE(Preview_RecordIsAsItsFile());
    EXPECT_TRUE(ExitAsks());
    questions.clear();
    window.close();
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(window.isVisible());
    // Record 2 of the file, opened over it without a question: its opening codes 008/10
    // for RDA and adds 040 $e rda and $d DLC.
    questions.clear();
    FromList("mnuFileOpen", 2, false);
    EXPECT_TRUE(questions.empty()) << ::testing::PrintToString(questions);
    EXPECT_NE(SlotText().find("\x1F" "erda"), std::string::npos);
    EXPECT_TRUE(ExitAsks());
    // Saved, the record is what its output file holds: Exit ends without a question.
    window.RunCommand("mnuFileSave");
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_TRUE(Preview_RecordIsAsItsFile());
    ExitEndsWithoutAQuestion();
}

TEST_F(UnsavedWork, AddingARecordNeverMakesTheChangedRecordCountAsSaved) {
    FromList("mnuFileOpen", 1, false);
    Change();
    // Add, from the list File, Resume shows.
    FromList("mnuFileResume", 2, true);
    EXPECT_FALSE(Session().SessionSlots[2].RecordText().empty()) << "the record was added";
    const std::string afterAdd = SlotText();
    EXPECT_FALSE(Preview_RecordIsSaved());
    EXPECT_TRUE(ExitAsks());
    // The close box asks the same.
    questions.clear();
    window.close();
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(window.isVisible());
    // File, Open asks before the record is replaced; No keeps it.
    questions.clear();
    FromList("mnuFileOpen", 2, false);
    EXPECT_EQ(questions, std::vector<std::string>{std::string("Modify a record: ") + kAbandon});
    EXPECT_EQ(SlotText(), afterAdd);
}

TEST_F(UnsavedWork, ResumeThenOpenAsksAndNoKeepsTheWork) {
    FromList("mnuFileOpen", 1, false);
    Change();
    const std::string changed = SlotText();
    questions.clear();
    yesAnswer = false;
    FromList("mnuFileResume", 2, false);
    EXPECT_EQ(questions, std::vector<std::string>{std::string("Modify a record: ") + kAbandon});
    EXPECT_EQ(SlotText(), changed);
    // Yes opens the other record, which counts as saved until it changes.
    yesAnswer = true;
    FromList("mnuFileResume", 2, false);
    EXPECT_NE(SlotText(), changed);
    EXPECT_TRUE(Preview_RecordIsSaved());
}

TEST_F(UnsavedWork, ANewOrDerivedRecordAsksBeforeExit) {
    // A place: both indicators blank, as the panel offers them.
    AnswerPanel(true, "151", "$a Ruritania");
    window.RunCommand("mnuNewRecord");
    ASSERT_EQ(CountOf(SlotText(), "151"), 1) << "the new record is in the window " << ::testing::PrintToString(messages);
    EXPECT_TRUE(ExitAsks());

    // Derive from a record opened from the file and left unchanged: the derived record
    // was never in a file.
    yesAnswer = true;
    FromList("mnuFileOpen", 1, false);
    ASSERT_TRUE(Preview_RecordIsSaved());
    const std::string opened = SlotText();
    AnswerPanel(false);
    window.RunCommand("mnuEditDerive");
    ASSERT_NE(SlotText(), opened);
    EXPECT_TRUE(ExitAsks());
    // New record over the derived one asks first; No keeps it.
    questions.clear();
    yesAnswer = false;
    const std::string derived = SlotText();
    window.RunCommand("mnuNewRecord");
    EXPECT_EQ(questions, std::vector<std::string>{std::string("Modify a record: ") + kAbandon});
    EXPECT_EQ(SlotText(), derived);
}

TEST_F(UnsavedWork, SavingTheRecordEndsTheQuestionsUntilTheNextChange) {
    const std::string folder = (SettingsFolder() / "out").string();
    PellworthClassCode::ExeModeoutputFolder_Let(folder);
    PellworthClassCode::OutputFileHandling_Let(1);
    FromList("mnuFileOpen", 1, false);
    Change();
    window.RunCommand("mnuFileSave");
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_TRUE(Preview_RecordIsSaved());
    Change();
    EXPECT_TRUE(ExitAsks());
    window.RunCommand("mnuEditUndo");
    EXPECT_TRUE(Preview_RecordIsSaved()) << "back as saved";
}

TEST_F(UnsavedWork, WithoutAnOutputFolderSaveOffersOneAndKeepsIt) {
    PellworthClassCode::ExeModeoutputFolder_Let("");
    FromList("mnuFileOpen", 1, false);
    Change();
    // Declined: nothing saved.
    yesAnswer = false;
    window.RunCommand("mnuFileSave");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("You need to define the folder to contain the saved record"), std::string::npos);
    EXPECT_FALSE(Preview_RecordIsSaved());
    // Chosen: the record is saved there and the folder kept for the next run.
    yesAnswer = true;
    folderAnswer = (SettingsFolder() / "chosen").string();
    std::filesystem::create_directories(folderAnswer);
    window.RunCommand("mnuFileSave");
    EXPECT_TRUE(Preview_RecordIsSaved());
    EXPECT_EQ(PellworthState().ExeModeoutputFolder, folderAnswer + "/");
    EXPECT_FALSE(std::filesystem::is_empty(folderAnswer));
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "General", "ExeModeOutputFolder"),
              folderAnswer + "/");
}

TEST_F(UnsavedWork, Create670DeviWithNoRecordMakesNothingAndSaveRefusesNothing) {
    EXPECT_FALSE(window.ItemEnabled("mnuEditCreate670DEVI"));
    window.RunCommand("mnuEditCreate670DEVI");
    EXPECT_TRUE(SlotText().empty()) << "no record without a leader, 008 and 1XX";
    PellworthClassCode::ExeModeoutputFolder_Let((SettingsFolder() / "out").string());
    window.RunCommand("mnuFileSave");
    EXPECT_EQ(messages, std::vector<std::string>{"File/Save: There is no record to save."});
    EXPECT_FALSE(std::filesystem::exists(SettingsFolder() / "out"));
    FromList("mnuFileOpen", 1, false);
    EXPECT_TRUE(window.ItemEnabled("mnuEditCreate670DEVI")) << "a record is open";
}

// The record list shows a heading as the characters it holds, whatever character set the
// file is in, and marks the rows picked as "Yes".
TEST_F(UnsavedWork, TheRecordListShowsHeadingsAsCharacters) {
    const std::string k008 = "860211n| acannaabn          |a aaa      ";
    const std::string utf8 = marc_test::BuildRecord(
        {{"008", k008}, {"100", "1 \x1F" "aSmoljarc\xCC\x8Cuk, Ivan"}}, "00000nz  a2200000n  4500");
    const std::string marc8 = marc_test::BuildRecord(
        {{"008", k008}, {"100", "1 \x1F" "aDvo\xE9r\xE2" "ak, Anton\xE2" "in"}}, "00000nz   2200000n  4500");
    ASSERT_TRUE(WriteFileAtomically(file_, utf8 + marc8));
    std::vector<QString> headings, seen;
    When(&window, [this] { return window.RecordListDialog()->isVisible(); },
         [&] {
             Grid* grid = window.RecordListDialog()->RecordGrid();
             for (int row = 1; row <= 2; ++row) headings.push_back(grid->item(row - 1, 5)->text());
             grid->SetRow(1);
             window.RecordListDialog()->PressOpen();
         });
    window.RunCommand("mnuFileOpen");
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_EQ(headings[0], QString::fromUtf8("Smoljarc\xCC\x8Cuk, Ivan"));
    EXPECT_EQ(headings[1].normalized(QString::NormalizationForm_C), QString::fromUtf8("Dvo\xC5\x99\xC3\xA1k, Anton\xC3\xADn"));
    When(&window, [this] { return window.RecordListDialog()->isVisible(); },
         [&] {
             Grid* grid = window.RecordListDialog()->RecordGrid();
             for (int row = 1; row <= 2; ++row) seen.push_back(grid->item(row - 1, 1)->text());
             window.RecordListDialog()->PressCancel();
         });
    window.RunCommand("mnuFileResume");
    EXPECT_EQ(seen, (std::vector<QString>{"Yes", ""}));
}

}  // namespace
