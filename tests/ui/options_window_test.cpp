// The options dialog as the cataloguer meets it: opened from the Options menu on the
// "General" tab, one control changed on every tab, OK, and the values there after the
// program starts again; Cancel; help at the page of the tab shown.

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QWheelEvent>
#include <QTabWidget>

#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/frm_wikimedia_ids.h"
#include "ui/options/frm_options.h"
#include "ui/options/frm_options_model.h"
#include "ui_test_support.h"

namespace {

class OptionsWindow : public ui_test::WindowTest {
protected:
    void TearDown() override {
        SetDialogScript<FrmOptionsDialog>({});
        WindowTest::TearDown();
    }
    template <typename W>
    static W* Find(FrmOptionsDialog& d, const std::string& name) {
        W* w = qobject_cast<W*>(d.Control(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Press(FrmOptionsDialog& d, int index) {
        if (auto* b = Find<QPushButton>(d, "Command1(" + std::to_string(index) + ")")) b->click();
    }
    static void Type(FrmOptionsDialog& d, const std::string& name, const QString& text) {
        if (auto* e = Find<QLineEdit>(d, name)) {
            e->setText(text);
            emit e->textEdited(text);
        }
    }
};

TEST_F(OptionsWindow, AChangeOnEveryTabSurvivesOkAndARestart) {
    PellworthClassCodeState& s = PellworthState();
    const bool showMessages = s.ValidationShowChangesMade;
    const bool remove4xx = s.DeriveFlipRemove4xx;
    const bool lookForC = s.TextsTab400LookForSubfieldC;
    bool menuDisabled = false;
    int tabShown = -1;
    SetDialogScript<FrmOptionsDialog>([&](FrmOptionsDialog& d) {
        tabShown = d.Tabs()->currentIndex();
        menuDisabled = !window.Action("mnuOptions")->isEnabled();
        Find<QCheckBox>(d, "chkGeneric(164)")->click();  // General
        Find<QCheckBox>(d, "chkGeneric(64)")->click();   // Menu details, Edit/Other
        Find<QCheckBox>(d, "chkGeneric(47)")->click();   // Tab details, Texts tab
        Find<QCheckBox>(d, "chkGeneric(98)")->setChecked(true);  // 0XX-3XX: 043 for existing records
        Type(d, "txtGeneric(3)", "  cover  ");                   // 4XX-675
        Find<QRadioButton>(d, "opt678The(1)")->setChecked(true);  // 678-8XX
        Find<QComboBox>(d, "cmbGeneric(4)")->setCurrentIndex(3);  // Incoming: "u - unknown"
        Find<QRadioButton>(d, "optOutputFiles(3)")->setChecked(true);  // Files
        Press(d, 0);
    });
    EXPECT_EQ(window.RunCommand("mnuOptions"), CommandOutcome::Ran);
    EXPECT_EQ(tabShown, 0);
    EXPECT_TRUE(menuDisabled);
    EXPECT_TRUE(window.Action("mnuOptions")->isEnabled());
    EXPECT_FALSE(FrmOptionsWindow(&window).isVisible());

    // The program starts again from the saved settings.
    RecreateEngineState();
    PellworthClassCode::ResetProperties("");
    PellworthClassCodeState& again = PellworthState();
    EXPECT_EQ(again.ValidationShowChangesMade, !showMessages);
    EXPECT_EQ(again.DeriveFlipRemove4xx, !remove4xx);
    EXPECT_EQ(again.TextsTab400LookForSubfieldC, !lookForC);
    EXPECT_TRUE(again.FieldGenerationTable[2][kSw043]);
    EXPECT_EQ(again.New670SourceOther, "cover");
    EXPECT_EQ(again.Generate678TheOption, 1);
    EXPECT_EQ(again.DefaultCatalogingSourceCode, "u");
    EXPECT_EQ(again.OutputFileHandling, 3);
}

// The wheel over a list or a number box that the page scrolls under the pointer leaves
// its value alone ("Place this category first in the 670" stepped from 0 to 3 without a
// click, and OK saved it): a box takes the wheel only once it has the focus.
TEST_F(OptionsWindow, AListOrNumberBoxTakesTheWheelOnlyWithTheFocus) {
    PellworthState().Wikidata670Order = 0;
    std::vector<std::string> stepped;
    SetDialogScript<FrmOptionsDialog>([&](FrmOptionsDialog& d) {
        auto turn = [](QWidget* w) {
            const QPointF at(w->width() / 2.0, w->height() / 2.0);
            for (int notch = 0; notch < 3; ++notch) {
                QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(w, &wheel);
            }
        };
        auto* order = Find<QComboBox>(d, "cmbGeneric(7)");
        ASSERT_NE(order, nullptr);
        ASSERT_FALSE(order->hasFocus());
        turn(order);
        if (order->currentIndex() != 0) stepped.push_back("cmbGeneric(7)");
        for (QComboBox* list : d.findChildren<QComboBox*>()) {
            const int before = list->currentIndex();
            if (list->hasFocus() || list->count() < 2) continue;
            turn(list);
            if (list->currentIndex() != before) stepped.push_back(list->objectName().toStdString());
        }
        for (QSpinBox* number : d.findChildren<QSpinBox*>()) {
            const int before = number->value();
            if (number->hasFocus() || !number->isEnabled()) continue;
            turn(number);
            if (number->value() != before) stepped.push_back(number->objectName().toStdString());
        }
        Press(d, 0);
    });
    EXPECT_EQ(window.RunCommand("mnuOptions"), CommandOutcome::Ran);
    EXPECT_EQ(stepped, std::vector<std::string>{});
    EXPECT_EQ(PellworthState().Wikidata670Order, 0);
}

TEST_F(OptionsWindow, CancelAndTheCloseBoxStoreNothingAndTheNextOpeningShowsTheOptions) {
    PellworthClassCodeState& s = PellworthState();
    const bool before = s.ValidationShowChangesMade;
    bool shownAgain = !before;
    int opening = 0;
    SetDialogScript<FrmOptionsDialog>([&](FrmOptionsDialog& d) {
        auto* box = Find<QCheckBox>(d, "chkGeneric(164)");
        if (opening++ == 0) {
            d.Tabs()->setCurrentIndex(5);
            box->click();
            Press(d, 1);
        } else if (opening == 2) {
            shownAgain = box->isChecked();
            box->click();
            d.close();
        } else {
            Press(d, 1);
        }
    });
    window.RunCommand("mnuOptions");
    window.RunCommand("mnuOptions");
    EXPECT_EQ(shownAgain, before);
    EXPECT_EQ(s.ValidationShowChangesMade, before);
    // The window closed with its close box is the same window the next time.
    FrmOptionsDialog* first = &FrmOptionsWindow(&window);
    window.RunCommand("mnuOptions");
    EXPECT_EQ(&FrmOptionsWindow(&window), first);
    EXPECT_EQ(FrmOptionsWindow(&window).Tabs()->currentIndex(), 0);
}

TEST_F(OptionsWindow, EveryFolderBoxHasABrowseButtonThatFillsIt) {
    std::vector<FrmOptions::OptionBinding> folderBoxes;
    for (const FrmOptions::OptionBinding& b : FrmOptions::OptionBindings()) {
        QString caption = QString::fromStdString(b.Caption).toLower();
        const bool namesAFolder = b.Kind == FrmOptions::ControlKind::Text &&
                                  (caption.contains("folder") || caption.contains("path") || caption.contains("file name"));
        EXPECT_EQ(b.BrowseForFolder, namesAFolder) << b.Name() << " " << b.Caption;
        if (b.BrowseForFolder) folderBoxes.push_back(b);
    }
    ASSERT_EQ(folderBoxes.size(), 3u);
    const std::string configuration = PellworthState().FldOrderFolder;
    const std::string chosen = SettingsFolder().string() + "/chosen";
    SetDialogScript<FrmOptionsDialog>([&](FrmOptionsDialog& d) {
        for (const FrmOptions::OptionBinding& b : folderBoxes) {
            auto* browse = d.findChild<QPushButton*>(QString::fromStdString(b.BrowseName()));
            ASSERT_NE(browse, nullptr) << b.Name();
            // The configuration folder stays where the tables are.
            folderAnswer = b.Index == 0 ? configuration : chosen + std::to_string(b.Index);
            browse->click();
            EXPECT_EQ(Find<QLineEdit>(d, b.Name())->text().toStdString(), folderAnswer) << b.Name();
        }
        // Cancelled, the box keeps its text.
        folderAnswer.clear();
        d.findChild<QPushButton*>("cmdBrowse(12)")->click();
        EXPECT_EQ(Find<QLineEdit>(d, "txtGeneric(12)")->text().toStdString(), chosen + "12");
        Press(d, 0);
    });
    window.RunCommand("mnuOptions");
    EXPECT_EQ(folderTitles, (std::vector<std::string>{"Folder for configuration files",
                                                      "Independent mode: Default folder for incoming files",
                                                      "Both modes: Folder for outgoing files",
                                                      "Both modes: Folder for outgoing files"}));
    EXPECT_EQ(PellworthState().ExeModeInputFolder, chosen + "11/");
    EXPECT_EQ(PellworthState().ExeModeoutputFolder, chosen + "12/");
}

TEST_F(OptionsWindow, HelpOpensTheAnchorOfTheTabShown) {
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "DocumentationHost", "http://127.0.0.1:9");
    SetDialogScript<FrmOptionsDialog>([&](FrmOptionsDialog& d) {
        d.Tabs()->setCurrentIndex(2);
        d.SubTabs(2)->setCurrentIndex(4);
        Press(d, 2);
        d.Tabs()->setCurrentIndex(1);
        d.SubTabs(1)->setCurrentIndex(5);
        Press(d, 2);
        Press(d, 1);
    });
    window.RunCommand("mnuOptions");
    ASSERT_EQ(openedUrls.size(), 2u);
    EXPECT_NE(openedUrls[0].find("#optionstabs"), std::string::npos) << openedUrls[0];
    EXPECT_NE(openedUrls[1].find("#fieldstoverify"), std::string::npos) << openedUrls[1];
}

TEST_F(OptionsWindow, ReviewingDeletedIdentifiersTakesThemBackAndThenDisablesTheButton) {
    PellworthState().WikimediaIdentifiersAlwaysSkip = "\nP214\n";
    SetDialogScript<FrmWikimediaIds>([](FrmWikimediaIds& dialog) {
        dialog.List()->item(0)->setSelected(true);
        dialog.findChild<QPushButton*>("cmdOK")->click();
    });
    bool enabledBefore = false, enabledAfter = true;
    SetDialogScript<FrmOptionsDialog>([&](FrmOptionsDialog& d) {
        enabledBefore = Find<QPushButton>(d, "Command1(16)")->isEnabled();
        Press(d, 16);
        enabledAfter = Find<QPushButton>(d, "Command1(16)")->isEnabled();
        Press(d, 1);
    });
    window.RunCommand("mnuOptions");
    SetDialogScript<FrmWikimediaIds>(nullptr);
    EXPECT_TRUE(enabledBefore);
    EXPECT_FALSE(enabledAfter);
    EXPECT_EQ(PellworthState().WikimediaIdentifiersAlwaysSkip, "");
}

// The 5XX $i texts picked on the Choices sub-tab are what the main window's Choices tab
// offers as soon as OK is pressed, not only after the next start.
TEST_F(OptionsWindow, OkRefillsTheChoicesTabWithTheRelationshipTextsPicked) {
    const std::vector<std::string> picked = {"Colleague", "Employer"};
    std::vector<std::string> offered;
    SetDialogScript<FrmOptionsDialog>([&](FrmOptionsDialog& d) {
        auto* list = Find<QListWidget>(d, "lst510ITexts");
        ASSERT_NE(list, nullptr);
        list->clearSelection();
        for (int row = 0; row < list->count(); ++row)
            for (const std::string& text : picked)
                if (list->item(row)->text().toStdString() == text) list->item(row)->setSelected(true);
        ASSERT_EQ(list->selectedItems().size(), 2) << "the shipped list holds both texts";
        Press(d, 0);
    });
    auto* relationships = qobject_cast<QComboBox*>(window.Control("cmbChoices(6)"));
    ASSERT_NE(relationships, nullptr);
    ASSERT_GT(relationships->count(), 2) << "every text before OK";
    EXPECT_EQ(window.RunCommand("mnuOptions"), CommandOutcome::Ran);
    for (int i = 0; i < relationships->count(); ++i) offered.push_back(relationships->itemText(i).toStdString());
    EXPECT_EQ(offered, picked);
    EXPECT_EQ(relationships->currentIndex(), 0);
}

}  // namespace
