// The Assist tab's date panel as the kind of date and the calculation options leave it.
#include <map>
#include <string>

#include "editing_test_support.h"
#include "session/assist_dates.h"
#include "session/session_state.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"

namespace editing_test {
namespace {

// The panel's controls; selecting a calculation option raises its Click, as the window does.
class ScriptedDatePanel : public AssistDatePanelView {
public:
    bool CalculationFrameShown() const override { return calculationShown; }
    void ShowCalculationFrame(bool shown) override {
        calculationShown = shown;
        // Counts calls, not changes, so a call that repeats the current state would show up too.
        ++frameSwitches;
    }
    void SelectCalculationOption(int index) override {
        // The index is kept before the handler runs, because the handler goes on to set the labels
        // and the include box on this same panel.
        option = index;
        Assist_CalculationOptionClick(index, *this);
    }
    void SetIncludeDeathDate(bool checked) override { includeDeathDate = checked; }
    void ShowIncludeDeathDate(bool shown) override { includeShown = shown; }
    void SetCalculationLabels(const std::string& date, const std::string& age) override {
        dateLabel = date;
        ageLabel = age;
    }
    void EnableDeathDateBoxes(bool enabled, bool suppress) override {
        deathBoxesEnabled = enabled;
        // The tick is recorded only when the boxes are enabled. After a disabling call
        // suppressTicked still holds its earlier value, so a test that checks it must reset it
        // first.
        if (enabled) suppressTicked = suppress;
    }
    bool calculationShown = false, includeDeathDate = false, includeShown = true;
    bool deathBoxesEnabled = false, suppressTicked = false;
    // An option of -1 means that none has been selected on this panel, which keeps it distinct
    // from the real options 0 and 1.
    int option = -1, frameSwitches = 0;
    std::string dateLabel, ageLabel;
};

class AssistDatePanelTest : public EditingTest {
protected:
    // Reads the settings store rather than PellworthState, so a test can check that a choice
    // reached both places.
    std::string Stored(const char* key) {
        return PellworthClassCode::GetSettingValue(kSettingsApplication, "ChoicesTab", key);
    }
};

TEST_F(AssistDatePanelTest, CalculatedBirthTakesTheStoredChoices) {
    struct Row {
        bool haveDeathDate, addDeathDate;
        int option;
        const char* dateLabel;
        const char* ageLabel;
        bool includeShown;
    };
    // HaveDeathDate picks the option: true gives 0 and false gives 1. In the last row the include
    // box is hidden, yet it still takes the stored tick, so hiding it must not clear the value.
    const Row rows[] = {
        {true, false, 0, "Date of death (yyyy, yyyy-mm or yyyy-mm-dd):", "Age at time of death (yy, yy-mm or yy-mm-dd):",
         true},
        {true, true, 0, "Date of death (yyyy, yyyy-mm or yyyy-mm-dd):", "Age at time of death (yy, yy-mm or yy-mm-dd):",
         true},
        {false, true, 1, "Date of the event (yyyy, yyyy-mm or yyyy-mm-dd):",
         "Age at time of the event (yy, yy-mm or yy-mm-dd):", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.option);
        // The state has to be in place before the click, which reads these choices when it brings
        // up the calculation frame.
        PellworthState().Calculate046HaveDeathDate = row.haveDeathDate;
        PellworthState().Calculate046AddDeathDate = row.addDeathDate;
        ScriptedDatePanel panel;
        Assist_KindOfDateClick(10, panel);
        EXPECT_TRUE(panel.calculationShown);
        EXPECT_EQ(panel.option, row.option);
        EXPECT_EQ(panel.includeDeathDate, row.addDeathDate);
        EXPECT_EQ(panel.includeShown, row.includeShown);
        EXPECT_EQ(panel.dateLabel, row.dateLabel);
        EXPECT_EQ(panel.ageLabel, row.ageLabel);
    }
}

TEST_F(AssistDatePanelTest, CalculatedBirthTwiceLeavesTheFrameAlone) {
    ScriptedDatePanel panel;
    Assist_KindOfDateClick(10, panel);
    // Both values are changed by hand so that a second click that loaded the stored choices again
    // would be noticed. With the frame already showing, the handler must leave them alone and not
    // switch the frame, so the count stays at 1.
    panel.option = -1;
    panel.includeDeathDate = true;
    Assist_KindOfDateClick(10, panel);
    EXPECT_EQ(panel.frameSwitches, 1);
    EXPECT_EQ(panel.option, -1);
    EXPECT_TRUE(panel.includeDeathDate);
}

TEST_F(AssistDatePanelTest, OtherKindsBringTheDateFramesBack) {
    struct Row {
        int kind, headingType;
        bool refForOldHeading, enabled, suppress;
    };
    // The death date boxes open only for kind 1 together with heading type 4. The old heading
    // setting then decides the suppress tick, and in the other rows it has no effect although it
    // is on.
    const Row rows[] = {
        {1, 4, true, true, true},    // "$g Death" of a personal name
        {1, 4, false, true, false},
        {1, 5, true, false, false},  // a corporate body: no 100 $d to close
        {0, 4, true, false, false},
        {8, 4, true, false, false},
    };
    for (const Row& row : rows) {
        // Joins kind and heading type into one number for the failure message: kind 1 with type 5
        // gives 15.
        SCOPED_TRACE(row.kind * 10 + row.headingType);
        Session().SessionHeadingType = row.headingType;
        PellworthState().RefForOldHeadingDeathDate = row.refForOldHeading;
        ScriptedDatePanel panel;
        // Kind 10 comes first so that the calculation frame is showing and the next click has
        // something to switch back. That makes two switches in all, one each way.
        Assist_KindOfDateClick(10, panel);
        panel.suppressTicked = false;
        Assist_KindOfDateClick(row.kind, panel);
        EXPECT_FALSE(panel.calculationShown);
        EXPECT_EQ(panel.frameSwitches, 2);
        EXPECT_EQ(panel.deathBoxesEnabled, row.enabled);
        EXPECT_EQ(panel.suppressTicked, row.suppress);
    }
    // A kind chosen while the date frames show leaves them as they are.
    ScriptedDatePanel panel;
    // A new panel starts with the calculation frame hidden, so no switch is expected.
    Assist_KindOfDateClick(2, panel);
    EXPECT_EQ(panel.frameSwitches, 0);
}

TEST_F(AssistDatePanelTest, TheCalculationOptionIsStoredAndComesBack) {
    ScriptedDatePanel panel;
    // The handler is called directly, as for a user's click, so panel.option is not touched here;
    // the effects to look for are the stored value, the state, the labels and the include box.
    Assist_CalculationOptionClick(1, panel);
    EXPECT_EQ(Stored("Calculate046HaveDeathDate"), "False");
    EXPECT_FALSE(PellworthState().Calculate046HaveDeathDate);
    EXPECT_FALSE(panel.includeShown);
    EXPECT_EQ(panel.ageLabel, "Age at time of the event (yy, yy-mm or yy-mm-dd):");
    // The next choice of the calculated birth date selects the stored option.
    ScriptedDatePanel later;
    // This panel has seen no earlier click, so its option 1 can only come from what the call above
    // stored.
    Assist_KindOfDateClick(10, later);
    EXPECT_EQ(later.option, 1);

    Assist_CalculationOptionClick(0, panel);
    EXPECT_EQ(Stored("Calculate046HaveDeathDate"), "True");
    EXPECT_TRUE(PellworthState().Calculate046HaveDeathDate);
    EXPECT_TRUE(panel.includeShown);
    EXPECT_EQ(panel.dateLabel, "Date of death (yyyy, yyyy-mm or yyyy-mm-dd):");
}

}  // namespace
}  // namespace editing_test
