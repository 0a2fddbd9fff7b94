/*
 * Drives the tab of stored field texts through a real window: the list box and the numbered
 * buttons are looked up by object name, used, and checked against the record text, the stored
 * entries and the collected messages. The highlight in the list is the state that the add, delete
 * and move buttons work on, so tests set it before they click. Tests that add to or pick up from a
 * record open one first. The last test carries one 670 from a record into the list and on into
 * another record.
 */
#include "ui_test_support.h"

#include <QPushButton>

#include "record/model/utf8_marc_record.h"
#include "session/editing/my_fields.h"
#include "settings/my_texts.h"
#include "ui/widgets/list_box.h"

namespace {

using ui_test::NameRecord;

using ui_test::CountOf;

class MyFieldsTabTest : public ui_test::WindowTest {
protected:
    ListBox* List() { return window.findChild<ListBox*>("lstMyTexts"); }
    QPushButton* Button(int index) {
        return window.findChild<QPushButton*>("cmdMyTexts(" + QString::number(index) + ")");
    }
    // Replaces the whole selection: rows highlighted earlier are cleared first, and each row is
    // made the current line before it is marked.
    void Highlight(std::initializer_list<int> rows) {
        List()->clearSelection();
        for (int row : rows) {
            List()->SetListIndex(row);
            List()->SetSelected(row, true);
        }
    }
};

TEST_F(MyFieldsTabTest, TheListShowsTheStoredFieldsAndTheButtonsFollowTheHighlight) {
    ASSERT_NE(List(), nullptr);
    // With nothing saved the first line starts highlighted.
    EXPECT_EQ(List()->SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(Button(2)->text().toStdString(), "Add 1 field");
    EXPECT_EQ(Button(1)->text().toStdString(), "Delete 1 field from list");
    EXPECT_TRUE(Button(2)->isEnabled());
    List()->clearSelection();
    EXPECT_FALSE(Button(2)->isEnabled());
    EXPECT_FALSE(Button(1)->isEnabled());
    Highlight({0});
    EXPECT_TRUE(Button(1)->isEnabled());
    // Adds to the highlight instead of replacing it: rows 0 and 2 are now both on, so the captions
    // count 2 and turn to the plural.
    List()->SetSelected(2, true);
    EXPECT_EQ(Button(2)->text().toStdString(), "Add 2 fields");
    EXPECT_EQ(Button(1)->text().toStdString(), "Delete 2 fields from list");
    EXPECT_EQ(Button(6)->text().toStdString(), "Create new field");
    EXPECT_EQ(Button(9)->text().toStdString(), "Export to file");
    EXPECT_EQ(Button(10)->text().toStdString(), "Import from file");
}

TEST_F(MyFieldsTabTest, AddFieldsPutsTheHighlightedEntriesIntoTheRecord) {
    OpenAuthority(NameRecord());
    // Counted beforehand because the record may hold 667 fields of its own; two highlighted
    // entries must add exactly two.
    const int before = CountOf(SlotText(), "667");
    Highlight({1, 2});
    Button(2)->click();
    EXPECT_EQ(CountOf(SlotText(), "667"), before + 2);
    EXPECT_NE(window.AuthorityPane()->Text().find("not valid for use as a geographic subdivision"), std::string::npos);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(MyFieldsTabTest, MovingAndDeletingChangeTheStoredList) {
    const std::vector<MyTextEntry> builtIn = BuiltInMyTexts();
    Highlight({0});
    Button(5)->click();  // one line down
    EXPECT_EQ(List()->List(0), Preview_ShortenListText(builtIn[1].Text));
    EXPECT_EQ(List()->List(1), Preview_ShortenListText(builtIn[0].Text));
    EXPECT_EQ(List()->SelectedRows(), std::vector<int>{1}) << "the moved line stays highlighted";
    Button(4)->click();  // and back up
    EXPECT_EQ(List()->List(0), Preview_ShortenListText(builtIn[0].Text));

    // The order is back to built-in 0, 1, 2, so deleting row 1 leaves 0 and 2, and row 1 then
    // shows what was row 2.
    Highlight({1});
    Button(1)->click();
    ASSERT_EQ(List()->ListCount(), 2);
    EXPECT_EQ(List()->List(1), Preview_ShortenListText(builtIn[2].Text));
    // The store holds the shortened list: a fresh load finds two entries.
    MyTexts().Entries.clear();
    Preview_LoadMyTexts("");
    ASSERT_EQ(MyTexts().Entries.size(), 2u);
    EXPECT_EQ(MyTexts().Entries[1].Text, builtIn[2].Text);
}

TEST_F(MyFieldsTabTest, AddFieldsWithNothingHighlightedAsksForAHighlight) {
    OpenAuthority(NameRecord());
    const std::string before = SlotText();
    List()->clearSelection();
    // Run by name because the button is disabled without a highlight, and a click on a disabled
    // button does nothing.
    window.RunCommand("cmdMyTexts(2)");
    EXPECT_EQ(SlotText(), before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Highlight one or more fields, and try again."), std::string::npos);
}

}  // namespace

namespace {

TEST_F(MyFieldsTabTest, APickedUpFieldGoesBackIntoARecordUnchanged) {
    OpenAuthority(NameRecord());
    CaretOn("670", 3);
    ASSERT_TRUE(Button(8)->isEnabled());
    EXPECT_EQ(Button(8)->text().toStdString(), "Pick up 670 field");
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(SlotText());
    // One find-first and two find-next calls reach the third 670, whose text is compared at the
    // end with what the list gave back.
    ASSERT_TRUE(r.FldFindFirst("670", ""));
    ASSERT_TRUE(r.FldFindNext("670", ""));
    ASSERT_TRUE(r.FldFindNext("670", ""));
    const std::string picked = r.FldText();
    const int lines = List()->ListCount();
    Button(8)->click();
    ASSERT_EQ(List()->ListCount(), lines + 1);
    // Rows count from 0, so the old line count is the position of the new line.
    EXPECT_EQ(List()->SelectedRows(), std::vector<int>{lines}) << "the new line alone is highlighted";

    // Into another record: the same field text comes back.
    Utf8MarcRecordClass other;
    other.SetMarcRecordIn(NameRecord());
    while (other.FldFindFirst("670", "")) other.FldDelete();
    OpenAuthority(other.MarcRecordOut());
    // With no 670 left in this record, the one found below can only have come from the list.
    ASSERT_EQ(CountOf(SlotText(), "670"), 0);
    Highlight({lines});
    Button(2)->click();
    r.SetMarcRecordIn(SlotText());
    ASSERT_TRUE(r.FldFindFirst("670", ""));
    EXPECT_EQ(r.FldText(), picked);
}

}  // namespace
