/*
 * Checks how a click or selection in the text panes sets the captions and states of the move
 * buttons and refreshes the target options. The fixture counts the refreshes, and ClickOn places
 * the caret before it emits the signal, since the handler needs a position to find the field.
 */
#include "ui_test_support.h"

#include <QPushButton>
#include <QRadioButton>

#include "session/texts/texts_tab.h"
#include "ui/main_window/main_window_commands.h"
#include "ui/widgets/controls.h"

namespace {

using ui_test::Fixture;
using ui_test::NameRecord;
using ui_test::Records;

class SourcePane : public ui_test::WindowTest {
protected:
    void SetUp() override {
        ui_test::WindowTest::SetUp();
        // The lambda holds this fixture's pointer, so TearDown must remove it before the fixture
        // is destroyed.
        SetTextsTabTargetsRefresher([this] { ++refreshes; });
        TextsTab().Target = -1;
    }
    void TearDown() override {
        SetTextsTabTargetsRefresher({});
        ui_test::WindowTest::TearDown();
    }
    RichTextBox* Source() { return window.findChild<RichTextBox*>("rtfBibliographic"); }
    QPushButton* Button(int i) { return window.findChild<QPushButton*>("cmdBibRecord(" + QString::number(i) + ")"); }
    // Clicks the source pane on the display line of the first field with this tag.
    void ClickOn(const std::string& tag) {
        const std::string text = Source()->Text();
        const size_t at = text.find(tag);
        ASSERT_NE(at, std::string::npos) << tag << " in " << text.substr(0, 400);
        // Five characters on is still the same line: for " 100:" the caret lands just after the
        // colon. The length of 0 makes it a click, not a selection.
        Source()->SetSelection(static_cast<long>(at + 5), 0);
        emit Source()->Clicked();
    }
    int refreshes = 0;
};

TEST_F(SourcePane, ABibliographicFieldSetsTheMoveButtonsByItsTag) {
    std::string authority = NameRecord();
    InvokePreviewForm(authority, Records(Fixture("chabon.mrc"))[0], "");
    window.RunCommand("optTextSource(1)");
    ASSERT_EQ(Session().m_iTextSourceIndex, 1);

    ClickOn("Chabon, Michael");  // the 100
    EXPECT_FALSE(Button(1)->isEnabled());
    EXPECT_EQ(Button(1)->text().toStdString(), "Move");
    EXPECT_FALSE(Button(3)->isEnabled()) << "no 4XX or 5XX target chosen";
    EXPECT_EQ(Session().SessionSlots[1].CaretTag, "100");
    EXPECT_TRUE(WindowCommands().TextsTabPicked1xxSet);
    EXPECT_GE(refreshes, 1);

    // The same field is clicked before and after a target is chosen, so the target alone accounts
    // for button 3 becoming enabled.
    window.findChild<QRadioButton*>("optTexts(21)")->click();  // the 4XX target
    ClickOn("Chabon, Michael");
    EXPECT_TRUE(Button(3)->isEnabled());

    ClickOn("Heroes in mass media");  // a 650
    EXPECT_FALSE(Button(3)->isEnabled());
    EXPECT_FALSE(WindowCommands().TextsTabPicked1xxSet);
}

TEST_F(SourcePane, TheAuthorityRecordAsSourceMovesItsHeadingAsA5xx) {
    OpenAuthority(NameRecord());
    window.RunCommand("optTextSource(0)");
    ClickOn(" 100:");
    EXPECT_TRUE(Button(1)->isEnabled());
    EXPECT_EQ(Button(1)->text().toStdString(), "Move 100 as 500");
    ClickOn(" 670:");
    EXPECT_EQ(Button(1)->text().toStdString(), "Move 670");
}

TEST_F(SourcePane, ASelectionInTheAuthorityPaneRefreshesTheTargets) {
    OpenAuthority(NameRecord());
    const int before = refreshes;
    const std::string text = window.AuthorityPane()->Text();
    // Seven is the length of "Macbeth". No click is emitted here: the selection by itself must
    // cause the refresh, counted from the value after opening the record.
    window.AuthorityPane()->SetSelection(static_cast<long>(text.find("Macbeth")), 7);
    EXPECT_GT(refreshes, before);
    EXPECT_EQ(window.Tabs()->currentIndex(), 0);
}

}  // namespace
