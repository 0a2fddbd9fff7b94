#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <QLabel>

#include "session/editing/editing_commands.h"
#include "session/editing/marc_definitions.h"
#include "web/fetch/web_fetch.h"
#include "web/web_double_fixture.h"
#include "session/editing_test_support.h"
#include "platform/events.h"
#include "ui/change_field/change_field_dialog.h"
#include "ui/widgets/event_hooks.h"

namespace editing_test {
namespace {

class ChangeFieldWindowTest : public EditingTest {
protected:
    void SetUp() override {
        // The application object is the test program's (ui_test_main.cpp). The window
        // system's hooks stay out, even where a window test before this one installed
        // them: a yield before the panel shows would run WhenShown's timer with no panel
        // up, and the panel would then wait for an answer that never comes.
        EditingTest::SetUp();
        SetYieldToEventsHook(nullptr);
        ChangeFieldDialog::Install();
    }
    void TearDown() override {
        EditingTest::TearDown();
        InstallQtEventHooks();  // as the window tests that follow may have them
    }
    // Runs `act` on the modal panel once it is up.
    void WhenShown(std::function<void(QDialog&)> act) {
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    }
};

TEST_F(ChangeFieldWindowTest, ThePanelChangesAFieldOfTheRecord) {
    OpenFields({{"100", "1 $aAaa, Bbb"}, {"670", "  $aHer book, 2001$bt.p. (Bbb Aaa)"}});
    std::string shownText, shownTitle;
    WhenShown([&](QDialog& dialog) {
        shownTitle = dialog.windowTitle().toStdString();
        auto* field = dialog.findChild<QPlainTextEdit*>("txtField");
        ASSERT_NE(field, nullptr);
        shownText = field->toPlainText().toStdString();
        field->setPlainText("$a Her book, 2001 $b t.p. (Bbb Aaa, born 1950 | died 2020)");
        dialog.findChild<QPushButton*>("cmdOK")->click();
    });
    int given = -1;
    Preview_ChangeField(given, SlotPointer("670"));
    EXPECT_EQ(shownTitle, "Change 670 field");
    EXPECT_EQ(shownText, "$a Her book, 2001 $b t.p. (Bbb Aaa)");
    EXPECT_EQ(SlotFields("670"),
              (std::vector<std::string>{"670   $aHer book, 2001$bt.p. (Bbb Aaa, born 1950 | died 2020)"}));
}

TEST_F(ChangeFieldWindowTest, RefusalKeepsThePanelOpenAndCancelKeepsTheRecord) {
    OpenFields({{"100", "1 $aAaa, Bbb"}});
    const std::string before = Session().SessionSlots[0].RecordText();
    bool stillOpen = false;
    WhenShown([&](QDialog& dialog) {
        auto* field = dialog.findChild<QPlainTextEdit*>("txtField");
        field->setPlainText("$a Aaa $a Bbb");
        dialog.findChild<QPushButton*>("cmdOK")->click();
        stillOpen = dialog.isVisible();
        dialog.findChild<QPushButton*>("cmdCancel")->click();
    });
    int given = -1;
    Preview_ChangeField(given, SlotPointer("100"));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(view.messages,
              (std::vector<std::string>{"Change/Add field: Subfield $a is not repeatable in the 100 field in the "
                                        "authority format"}));
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), before);
}

TEST_F(ChangeFieldWindowTest, TheCloseBoxLeavesTheRecordAndStartsThePanelAfresh) {
    OpenFields({{"100", "1 $aAaa, Bbb"}});
    const std::string before = Session().SessionSlots[0].RecordText();
    WhenShown([&](QDialog& dialog) {
        dialog.findChild<QPlainTextEdit*>("txtField")->setPlainText("$a Changed");
        ChangeFieldPanel().chkPropagate.Checked = true;
        dialog.close();
    });
    int given = -1;
    Preview_ChangeField(given, SlotPointer("100"));
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), before);
    EXPECT_EQ(ChangeFieldState().m_sDialogResult, "CANCEL");
    EXPECT_FALSE(ChangeFieldPanel().chkPropagate.Checked);  // a new panel in its design state
}

TEST_F(ChangeFieldWindowTest, TypingATagSetsThePanelUpForIt) {
    OpenFields({{"100", "1 $aAaa, Bbb"}, {"500", "1 $aCcc"}});
    SetChangeFieldRelationshipDesignators({"Successor"});
    bool listShown = false;
    WhenShown([&](QDialog& dialog) {
        auto* tag = dialog.findChild<QLineEdit*>("txtTag");
        tag->setText("");
        tag->textEdited("510");
        listShown = dialog.findChild<QComboBox*>("cmbSubfieldI")->isVisibleTo(&dialog);
        dialog.findChild<QPushButton*>("cmdCancel")->click();
    });
    int given = -1;
    Preview_ChangeField(given, SlotPointer("100"));
    EXPECT_TRUE(listShown);
}

// Offline, typing tags while the panel shows the MARC definitions opens no box: the
// panel says it in its own line and stays the one window in front.
TEST_F(ChangeFieldWindowTest, OfflineTypingNewTagsOpensNoBox) {
    OpenFields({{"100", "1 $aAaa, Bbb"}, {"670", "  $aHer book, 2001"}});
    PellworthState().FieldChangeFormShowMarcDefinition = true;
    PellworthState().FldOrderFolder = DARO_CONFIG_DIR;
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, kMarcFormatPagesKey,
                                         "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()));
    ResetMarcDefinitionSite();
    SetHttpClient(nullptr);
    SetRequestPacing([](const std::string&) {});
    std::vector<std::string> statuses;
    bool alone = true;
    WhenShown([&](QDialog& dialog) {
        auto* tag = dialog.findChild<QLineEdit*>("txtTag");
        for (const char* typed : {"510", "670", "400"}) {
            tag->setText("");
            tag->textEdited(typed);
            alone = alone && QApplication::activeModalWidget() == &dialog;
            auto* status = dialog.findChild<QLabel*>("lblDefinitionStatus");
            statuses.push_back(status && status->isVisibleTo(&dialog) ? status->text().toStdString() : "(hidden)");
        }
        dialog.findChild<QPushButton*>("cmdCancel")->click();
    });
    int given = -1;
    Preview_ChangeField(given, SlotPointer("670"));
    SetRequestPacing(nullptr);
    EXPECT_TRUE(alone);
    ASSERT_EQ(statuses.size(), 3u);
    for (const std::string& status : statuses)
        EXPECT_NE(status.find("The LC web site could not be reached (no connection)"), std::string::npos) << status;
    EXPECT_TRUE(view.messages.empty()) << ::testing::PrintToString(view.messages);
    ResetMarcDefinitionSite();
}

}  // namespace
}  // namespace editing_test
