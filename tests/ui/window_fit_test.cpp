// Where the windows open and what they let in: the restored main window on the screen it
// opens on, the progress window and the field-change panel over the main window, the
// panel's captions whole at the shipped font sizes, its text box free of control
// characters, the window caption in the record's own characters, Return in the Web
// tab's box, and the Assist tab's "Locked" box.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "platform/events.h"
#include "session/editing/change_field_panel.h"
#include "settings/option_set.h"
#include "settings/window_placement.h"
#include "ui/change_field/change_field_dialog.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/progress_window.h"
#include "ui_test_support.h"

namespace {

using ui_test::WindowTest;

class WindowFit : public WindowTest {
protected:
    void TearDown() override {
        SetDialogScript<ChangeFieldDialog>({});
        WindowTest::TearDown();
    }
    QRect ScreenArea() const { return window.screen()->availableGeometry(); }
    // The panel on a 670, shown over the window; `look` sees it before Cancel.
    void ShowPanel(const std::function<void(ChangeFieldDialog&)>& look, const std::string& text = "$aA book, 2001") {
        SetDialogScript<ChangeFieldDialog>([look](ChangeFieldDialog& d) {
            look(d);
            if (auto* cancel = d.findChild<QPushButton*>("cmdCancel")) cancel->click();
        });
        PrepareChangeFieldPanel("Add 670 field?", "", "670", "  ", text, true, true);
    }
};

// A place saved on a larger screen (or at a larger scaling) is kept on this one: the
// shipped minimum width alone is wider than the test screen.
TEST_F(WindowFit, TheRestoredWindowIsKeptOnTheScreenItOpensOn) {
    const QRect area = ScreenArea();
    struct Case {
        const char* what;
        long top, left, height, width;  // twips
    } cases[] = {
        {"too large", 0, 0, 30000, 40000},
        {"beyond the right and bottom edges", 8000, 9000, kMainWindowMinHeight, 14910},
        {"above and left of the screen", -3000, -6000, 9000, 15000},
    };
    for (const Case& c : cases) {
        WindowPlacement placement;
        placement.State = WindowPlacementState::Placed;
        placement.Top = c.top;
        placement.Left = c.left;
        placement.Height = c.height;
        placement.Width = c.width;
        window.PlaceMainWindow(placement);
        EXPECT_TRUE(area.contains(window.geometry())) << c.what << ": " << window.geometry().x() << ","
                                                      << window.geometry().y() << " " << window.width() << "x"
                                                      << window.height() << " on " << area.width() << "x"
                                                      << area.height();
    }
    // A place that fits stays as saved.
    WindowPlacement fits;
    fits.State = WindowPlacementState::Placed;
    fits.Top = 300;
    fits.Left = 450;
    fits.Height = kMainWindowMinHeight;
    fits.Width = 9000;
    window.PlaceMainWindow(fits);
    EXPECT_EQ(window.geometry(), QRect(30, 20, 600, 546));
}

TEST_F(WindowFit, TheProgressWindowIsAToolWindowOfTheMainWindowOverIt) {
    window.setMinimumSize(0, 0);
    window.setGeometry(ScreenArea().right() - 420, ScreenArea().bottom() - 320, 400, 300);
    window.show();
    {
        ProgressScope scope;
        scope.Report("Verifying 1 of 2 headings");
        QWidget* progress = ProgressWindow();
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->parentWidget(), &window);
        EXPECT_TRUE(progress->isWindow());
        EXPECT_TRUE(window.geometry().contains(progress->geometry().center()))
            << "over the window, not at the screen's corner";
        // While the operation runs the window's panes and menus are disabled; Cancel is not.
        window.EnableWindow(false);
        auto* cancel = progress->findChild<QPushButton*>("cmdCancel");
        ASSERT_NE(cancel, nullptr);
        EXPECT_TRUE(cancel->isEnabled());
        window.EnableWindow(true);
    }
    EXPECT_EQ(ProgressWindow(), nullptr);
}

TEST_F(WindowFit, ThePanelOpensOverTheMainWindow) {
    window.setMinimumSize(0, 0);
    const QRect area = ScreenArea();
    // Away from the screen's centre, large enough for the panel to stand over it whole.
    window.setGeometry(area.left() + area.width() / 5, area.top() + area.height() * 3 / 8, area.width() * 4 / 5 - 10,
                       area.height() * 5 / 8 - 10);
    window.show();
    QRect panel;
    QWidget* parent = nullptr;
    ShowPanel([&](ChangeFieldDialog& d) {
        panel = d.frameGeometry();
        parent = d.parentWidget();
    });
    EXPECT_EQ(parent, &window);
    EXPECT_TRUE(area.contains(panel)) << panel.x() << "," << panel.y() << " " << panel.width() << "x" << panel.height()
                                      << " on " << area.width() << "x" << area.height();
    const QPoint off = panel.center() - window.frameGeometry().center();
    EXPECT_LE(off.manhattanLength(), 2) << "centred over the window, not at " << panel.center().x() << ","
                                        << panel.center().y();
}

// Every caption of the panel is whole at the shipped font sizes ("Click '?' for
// additional instructions.", "Former 1XX to 4XX").
TEST_F(WindowFit, ThePanelsCaptionsFit) {
    std::vector<std::string> cut;
    ShowPanel([&](ChangeFieldDialog& d) {
        for (QLabel* label : d.findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&d) || label->text().isEmpty()) continue;
            const bool fits = label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                                                : label->width() >= label->sizeHint().width();
            if (!fits) cut.push_back(label->text().toStdString());
        }
        for (QCheckBox* box : d.findChildren<QCheckBox*>())
            if (box->isVisibleTo(&d) && box->width() < box->sizeHint().width()) cut.push_back(box->text().toStdString());
        // The 1XX box is shown for a heading; its caption must fit as well.
        auto* former = d.findChild<QCheckBox*>("chkFormer1xxTo4xx0");
        ASSERT_NE(former, nullptr);
        EXPECT_GE(former->width(), former->sizeHint().width()) << "Former 1XX to 4XX";
    });
    EXPECT_EQ(cut, std::vector<std::string>{});
}

// A field never holds a TAB or another control character from the box: Tab moves the
// focus on, Return and a pasted line break become one blank, anything else a blank.
TEST_F(WindowFit, ThePanelsTextBoxLetsNoControlCharacterIn) {
    struct Case {
        const char* what;
        std::function<void(QPlainTextEdit*)> act;
        std::string text;
    } cases[] = {
        {"Tab typed",
         [](QPlainTextEdit* box) {
             QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
             QCoreApplication::sendEvent(box, &tab);
         },
         "$aA book, 2001"},
        {"Return typed",
         [](QPlainTextEdit* box) {
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
             QCoreApplication::sendEvent(box, &enter);
             box->insertPlainText("$bp. 3");
         },
         "$aA book, 2001 $bp. 3"},
        {"lines pasted",
         [](QPlainTextEdit* box) {
             QApplication::clipboard()->setText(" $bt.p.\r\n(Ann\tNewman)\x01");
             box->paste();
         },
         "$aA book, 2001 $bt.p. (Ann Newman) "},
    };
    for (const Case& c : cases) {
        std::string kept;
        ShowPanel([&](ChangeFieldDialog& d) {
            auto* box = d.findChild<QPlainTextEdit*>("txtField");
            ASSERT_NE(box, nullptr);
            QTextCursor end = box->textCursor();
            end.movePosition(QTextCursor::End);
            box->setTextCursor(end);
            c.act(box);
            kept = box->toPlainText().toStdString();
            EXPECT_EQ(ChangeFieldPanel().txtField, kept) << c.what;
        });
        EXPECT_EQ(kept, c.text) << c.what;
    }
}

TEST_F(WindowFit, TheCaptionShowsTheHeadingsOwnCharacters) {
    const std::string caron = "\xCC\x8C", acute = "\xCC\x81";
    // "Dvořák, Antonín, 1841-1904", decomposed as the record holds it.
    const std::string heading = "Dvor" + caron + "a" + acute + "k, Antoni" + acute + "n, 1841-1904";
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(ui_test::NameRecord());
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    record.SetFldText("\x1F" "aDvor" + caron + "a" + acute + "k, Antoni" + acute + "n," "\x1F" "d1841-1904");
    OpenAuthority(record.MarcRecordOut());
    EXPECT_EQ(window.Caption(), heading + " -- Modify authority record");

    // A long heading is cut after 58 characters, never inside one.
    std::string longName = "\x1F" "a";
    std::string shown;
    for (int i = 0; i < 40; ++i) {
        longName += "z" + caron;
        if (i < 29) shown += "z" + caron;
    }
    record.SetFldText(longName);
    OpenAuthority(record.MarcRecordOut());
    EXPECT_EQ(window.Caption(), shown + " ... -- Modify authority record");
}

TEST_F(WindowFit, ReturnInTheWebTabsBoxRunsGo) {
    int goes = 0;
    window.Commands().Register("cmdGeographicGo", [&goes] { ++goes; });
    window.show();
    window.Tabs()->setCurrentIndex(3);
    auto* box = qobject_cast<QLineEdit*>(window.Control("txtGeoNames"));
    ASSERT_NE(box, nullptr);
    box->setText("Quill Creek");
    emit box->textEdited(box->text());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(box, &enter);
    EXPECT_EQ(goes, 1);
    // With nothing typed Go is disabled, and so is Return.
    box->clear();
    QCoreApplication::sendEvent(box, &enter);
    EXPECT_EQ(goes, 1);
}

// The option's setter sets the box to the opposite value and then to the value, so that
// its click handling runs: locked, the tab is captioned after its work area, which is
// shown, and both work-area buttons are disabled; unlocked, "Assist" and enabled.
TEST_F(WindowFit, TheAssistTabLockFollowsItsOption) {
    auto* box = qobject_cast<QCheckBox*>(window.Control("chkGeneric(13)"));
    auto* date = qobject_cast<QRadioButton*>(window.Control("optAssist(0)"));
    auto* address = qobject_cast<QRadioButton*>(window.Control("optAssist(1)"));
    ASSERT_TRUE(box && date && address);
    EXPECT_TRUE(PellworthState().AssistTabLocked) << "the shipped default";
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(window.Tabs()->tabText(2), "046");
    EXPECT_FALSE(date->isEnabled());

    PellworthClassCode::AssistTabLocked_Let(false);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(window.Tabs()->tabText(2), "Assist");
    EXPECT_TRUE(date->isEnabled());
    EXPECT_TRUE(address->isEnabled());

    address->setChecked(true);
    box->click();
    EXPECT_EQ(window.Tabs()->tabText(2), "371");
    EXPECT_FALSE(date->isEnabled());
    EXPECT_FALSE(address->isEnabled());
    EXPECT_TRUE(address->isChecked());
    box->click();
    EXPECT_EQ(window.Tabs()->tabText(2), "Assist");
    EXPECT_TRUE(date->isEnabled());

    // Set to the value the box shows, the setter still runs the box's click handling:
    // what was changed behind the box's back is put right.
    date->setChecked(true);
    for (const bool locked : {true, false}) {
        PellworthClassCode::AssistTabLocked_Let(locked);
        window.Tabs()->setTabText(2, "stale");
        date->setEnabled(locked);
        PellworthClassCode::AssistTabLocked_Let(locked);
        EXPECT_EQ(box->isChecked(), locked);
        EXPECT_EQ(window.Tabs()->tabText(2), locked ? "046" : "Assist");
        EXPECT_EQ(date->isEnabled(), !locked);
        EXPECT_EQ(address->isEnabled(), !locked);
        EXPECT_TRUE(date->isChecked());
    }
}

}  // namespace
