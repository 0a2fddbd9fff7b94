#include "ui_test_support.h"

#include <QPushButton>
#include <QRadioButton>

#include "session/texts/texts_tab.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/frm_rotate2.h"
#include "ui/dialogs/frm_subfield_popups.h"
#include "ui/widgets/controls.h"

namespace {

using ui_test::FieldsOf;
using ui_test::Fixture;
using ui_test::Records;

// "Programming the Perl DBI" by Alligator Descartes and Tim Bunce: a 260 with a
// place, a 245 $c naming the author, a 700 for the second.
std::string PerlDbi() { return Records(Fixture("camel.usmarc")).at(1); }

std::string DescartesAuthority() {
    return marc_test::BuildRecord({{"008", "021207n| azcnnnabn          |a aaa      "},
                                   {"100", "1 \x1F" "aDescartes, Alligator"},
                                   {"670", "  \x1F" "aProgramming the Perl DBI, 2000:\x1F" "b(t.p.)"}});
}

class TextsTabWindow : public ui_test::WindowTest {
protected:
    void SetUp() override {
        ui_test::WindowTest::SetUp();
        TextsTab() = TextsTabState{};
        Operations().BaseRecordType = 1;
        Operations().OperationKind = 1;
        Operations().BaseRecordTypeForBehavior = 1;
        std::string authority = DescartesAuthority();
        InvokePreviewForm(authority, PerlDbi(), "");
        Operations().BaseRecordTypeForBehavior = 1;
        window.RunCommand("optTextSource(1)");
    }
    void TearDown() override {
        SetDialogScript<FrmRotate2>({});
        SetDialogScript<FrmSubfieldIPopup>({});
        ui_test::WindowTest::TearDown();
    }
    RichTextBox* Source() { return window.SourcePane(); }
    QPushButton* Button(int i) { return window.findChild<QPushButton*>("cmdBibRecord(" + QString::number(i) + ")"); }
    void Target(int index) { window.findChild<QRadioButton*>("optTexts(" + QString::number(index) + ")")->click(); }
    // Selects the text in the source pane as the cataloguer drags over it.
    void Select(const std::string& text) {
        const std::string shown = Source()->Text();
        const size_t at = shown.find(text);
        ASSERT_NE(at, std::string::npos) << text << " in " << shown;
        Source()->SetSelection(static_cast<long>(at), static_cast<long>(text.size()));
    }
    void ClickOn(const std::string& text) {
        const size_t at = Source()->Text().find(text);
        ASSERT_NE(at, std::string::npos) << text;
        Source()->SetSelection(static_cast<long>(at), 0);
        emit Source()->Clicked();
    }
};

TEST_F(TextsTabWindow, SelectedTextBecomesA370AndA400AndA700MovesAsA500) {
    ASSERT_EQ(Session().m_iTextSourceIndex, 1);
    ASSERT_NE(Source()->Text().find("Cmabridge"), std::string::npos) << "the source pane shows the record";

    // A place in the 260 becomes the place of birth, cited in the 670.
    Target(4);
    Select("Cmabridge, MA");
    EXPECT_EQ(Button(0)->text().toStdString(), "Add 370 $a");
    ASSERT_TRUE(Button(0)->isEnabled());
    Button(0)->click();
    EXPECT_EQ(FieldsOf(SlotText(), "370"), "[  ]$aCmabridge (Mass.)\n");
    EXPECT_EQ(FieldsOf(SlotText(), "670"),
              "[  ]$aProgramming the Perl DBI, 2000:$b(t.p.; place of birth: Cmabridge, MA)\n");
    EXPECT_NE(window.AuthorityPane()->Text().find("Cmabridge (Mass.)"), std::string::npos) << "redisplayed";

    // The author's name in the statement of responsibility: its rotations, the first
    // and the inverted form chosen.
    SetDialogScript<FrmRotate2>([](FrmRotate2& dialog) { dialog.ClickLine(1);
        dialog.ClickLine(3);
        dialog.PressOk(); });
    Target(21);
    Select("Alligator Descartes");
    Button(0)->click();
    EXPECT_NE(FieldsOf(SlotText(), "400").find("$aAlligator Descartes"), std::string::npos) << FieldsOf(SlotText(), "400");

    // The 700 clicked in the source pane, the 5XX target, Move as: a 500 for Tim Bunce.
    SetDialogScript<FrmSubfieldIPopup>([](FrmSubfieldIPopup& dialog) { dialog.reject(); });
    ClickOn("Bunce, Tim");
    EXPECT_GT(Session().SessionSlots[1].CaretFieldPointer, 0);
    Target(28);
    ASSERT_TRUE(Button(3)->isEnabled());
    EXPECT_EQ(Button(3)->text().toStdString(), "Move as 5XX");
    Button(3)->click();
    EXPECT_EQ(FieldsOf(SlotText(), "500"), "[1 ]$aBunce, Tim\n") << "the full stop is the name's own: dropped";
}

TEST_F(TextsTabWindow, OneTargetAtATimeAndTheTextSourceStays) {
    // The targets share the tab page with the text-source options; picking one target
    // clears the one picked before and leaves the chosen source as it was.
    auto option = [this](const QString& name) { return window.findChild<QRadioButton*>(name); };
    ASSERT_TRUE(option("optTextSource(1)")->isChecked());
    for (int index : {20, 9, 11}) {
        Target(index);
        int checked = 0;
        for (int i = 0; i <= 31; ++i)
            if (QRadioButton* o = option("optTexts(" + QString::number(i) + ")"); o && o->isChecked()) ++checked;
        EXPECT_EQ(checked, 1) << "after target " << index;
        EXPECT_TRUE(option("optTexts(" + QString::number(index) + ")")->isChecked());
        EXPECT_TRUE(option("optTextSource(1)")->isChecked()) << "after target " << index;
    }
}

}  // namespace
