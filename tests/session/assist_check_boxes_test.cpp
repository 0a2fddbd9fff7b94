/*
 * Drives the check box handler through a scripted window and compares the boxes, the focus, the
 * assist panel and the stored settings afterwards. A click flips a box in the fake and calls
 * CheckBoxClick, which answers through the same view. When the handler sets a box itself, the fake
 * calls CheckBoxClick again from inside the first call, so the handler has to cope with re-entry.
 */
#include <map>

#include "editing_test_support.h"
#include "session/assist/check_boxes.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"

namespace editing_test {
namespace {

using AssistCheckBoxes::CheckBoxClick;

// The window's check boxes; setting one raises its Click, as the window does.
class ScriptedBoxes : public AssistCheckBoxes::CheckBoxView {
public:
    // A box that was never touched has no map entry and reads as unchecked; the count test keeps
    // at() from throwing.
    bool Checked(int box) const override { return checked.count(box) && checked.at(box); }
    void SetChecked(int box, bool on) override {
        checked[box] = on;
        // Counts boxes set by the handler only, since Click writes the map directly. The map is
        // updated before the nested Click, so that call sees the new value.
        ++raised;
        CheckBoxClick(box, *this);
    }
    long AuthoritySelectionLength() const override { return selection; }
    void FocusAuthorityPane() override { focus = "rtfAuthority"; }
    void FocusSourcePane() override { focus = "rtfBibliographic"; }
    int AssistOption() const override { return option; }
    void SetAssistCaption(const std::string& text) override { caption = text; }
    void SetAssistPanelMode(int mode) override { panelMode = mode; }
    void EnableAssistOptions(bool enabled) override { optionsEnabled = enabled; }
    // A click by the cataloguer: the box changes, then its Click runs.
    void Click(int box) {
        checked[box] = !Checked(box);
        CheckBoxClick(box, *this);
    }
    std::map<int, bool> checked;
    long selection = 0;
    std::string focus, caption;
    int option = 0, panelMode = -1, raised = 0;
    bool optionsEnabled = true;
};

class CheckBoxTest : public EditingTest {};

TEST_F(CheckBoxTest, DateKindsExcludeEachOther) {
    ScriptedBoxes boxes;
    boxes.Click(4);
    boxes.Click(2);
    EXPECT_TRUE(boxes.Checked(2));
    EXPECT_FALSE(boxes.Checked(4));
    EXPECT_EQ(boxes.raised, 1);  // the cleared box's own Click was ignored
    boxes.Click(4);
    EXPECT_FALSE(boxes.Checked(2));
    boxes.Click(4);  // unchecking changes nothing else
    EXPECT_FALSE(boxes.Checked(2));
    EXPECT_FALSE(boxes.Checked(4));
}

TEST_F(CheckBoxTest, IncludeDeathDateIsStoredAtOnce) {
    ScriptedBoxes boxes;
    boxes.Click(8);
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "ChoicesTab", "Calculate046AddDeathDate"),
              "True");
    EXPECT_TRUE(PellworthState().Calculate046AddDeathDate);
    boxes.Click(8);
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "ChoicesTab", "Calculate046AddDeathDate"),
              "False");
    EXPECT_FALSE(PellworthState().Calculate046AddDeathDate);
}

TEST_F(CheckBoxTest, LockAndFocus) {
    ScriptedBoxes boxes;
    boxes.option = 1;
    boxes.Click(13);
    EXPECT_EQ(boxes.caption, "371");
    EXPECT_EQ(boxes.panelMode, 1);
    EXPECT_FALSE(boxes.optionsEnabled);
    // The second click unchecks box 13, which must undo the lock: caption back to "Assist" and
    // options enabled.
    boxes.Click(13);
    EXPECT_EQ(boxes.caption, "Assist");
    EXPECT_TRUE(boxes.optionsEnabled);

    boxes.Click(0);
    EXPECT_EQ(boxes.focus, "rtfBibliographic");
    // By this click box 0 is unchecked again and three characters are selected, and the focus goes
    // to the authority pane instead.
    boxes.selection = 3;
    boxes.Click(0);
    EXPECT_EQ(boxes.focus, "rtfAuthority");
}

}  // namespace
}  // namespace editing_test
