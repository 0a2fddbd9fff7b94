/*
 * Drives the 046 date controls of the main window by control name and checks both the widgets and
 * the record that results. Every test opens a name authority record first, then sets controls,
 * runs a command or switches an option, and compares. Fields() reads the record back, while Get()
 * finds a control under its widget class. Settings and session state are shared with the window,
 * so some tests write them directly to set up a case.
 */
#include "ui_test_support.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>

#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "ui/widgets/list_box.h"

namespace {

class AssistTab : public ui_test::WindowTest {
protected:
    // Parses the record afresh on every call, so a call after a command sees that command's work.
    // The matches come one per line, and the result is empty if the tag does not occur.
    std::string Fields(const std::string& tag) {
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(SlotText());
        std::string out;
        for (bool more = r.FldFindFirst(tag, ""); more; more = r.FldFindNext(tag, ""))
            out += r.FldText() + "\n";
        // The subfield delimiter 0x1F is unprintable; as '$' it can be written in the expected
        // strings and read in a failure message.
        for (char& c : out)
            if (c == '\x1F') c = '$';
        return out;
    }
    template <typename T>
    T* Get(const std::string& name) {
        return qobject_cast<T*>(window.Control(name));
    }
};

TEST_F(AssistTab, AddDateBuildsTheDateFromTheControls) {
    OpenAuthority(ui_test::NameRecord());
    const std::string before = Fields("046");
    ASSERT_NE(Get<QLineEdit>("txt046Year"), nullptr);
    Get<QRadioButton>("opt046(8)")->setChecked(true);
    Get<QLineEdit>("txt046Year")->setText("1952");
    // The numbers start at entry 1 in both lists, so an index equals the month or day: 5 gives 05
    // and 11 gives 11.
    Get<ListBox>("lstMonthSeason")->SetListIndex(5);
    Get<ListBox>("lstDay")->SetListIndex(11);
    Get<QCheckBox>("chk046Uncertain(0)")->setChecked(true);
    window.RunCommand("cmd046(0)");
    // The uncertain mark belongs to the year alone here, so '?' comes right after 1952 and before
    // the month. A search is enough, since the record may hold other 046 text.
    EXPECT_NE(Fields("046").find("$s1952?-05-11"), std::string::npos) << Fields("046");
    // The tab is reset after the add.
    EXPECT_TRUE(Get<QLineEdit>("txt046Year")->text().isEmpty());
    EXPECT_TRUE(Get<QRadioButton>("opt046(0)")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>("chk046Uncertain(0)")->isChecked());
    (void)before;
}

TEST_F(AssistTab, CalculateFillsTheCalculatedBox) {
    OpenAuthority(ui_test::NameRecord());
    Get<QLineEdit>("txt046(0)")->setText("1952-08-15");
    Get<QLineEdit>("txt046(1)")->setText("40");
    Get<QCheckBox>("chkGeneric(8)")->setChecked(true);
    window.RunCommand("cmd046(4)");
    // Forty on 15 August 1952: born from 16 August 1911 to 15 August 1912.
    EXPECT_EQ(Get<QLineEdit>("txt046(2)")->text().toStdString(), "[1911,1912] $g 1952-08-15");
}

TEST_F(AssistTab, TheDayListFollowsTheMonth) {
    OpenAuthority(ui_test::NameRecord());
    // 1900 is divisible by 100 but not by 400, so it is no leap year and its February has 28 days.
    Get<QLineEdit>("txt046Year")->setText("1900");
    auto* months = Get<ListBox>("lstMonthSeason");
    auto* days = Get<ListBox>("lstDay");
    ASSERT_EQ(months->ListCount(), 34);
    EXPECT_EQ(days->ListCount(), 32);
    // Day 31 is chosen while the list still has it. February then leaves 28 days plus entry 0,
    // which makes 29 entries, and the choice falls back to the last one, 28.
    days->SetListIndex(31);
    emit months->RowClicked(2);
    EXPECT_EQ(days->ListCount(), 29);
    EXPECT_EQ(days->ListIndex(), 28);
}

TEST_F(AssistTab, MarksForAllPartsAndTheDeathDateBoxes) {
    OpenAuthority(ui_test::NameRecord());
    EXPECT_FALSE(Get<QPushButton>("cmd046(2)")->isEnabled());
    Get<QCheckBox>("chk046Approximate(0)")->setChecked(true);
    // A mark on part 0 enables cmd046(2), which copies the marks of part 0 to the other two; a
    // mark that is off there stays off.
    EXPECT_TRUE(Get<QPushButton>("cmd046(2)")->isEnabled());
    window.RunCommand("cmd046(2)");
    EXPECT_TRUE(Get<QCheckBox>("chk046Approximate(1)")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("chk046Approximate(2)")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>("chk046Uncertain(2)")->isChecked());
    // Set before the options are switched: with this heading type, chkGeneric(3) is open under
    // option 1 and closed under option 2.
    Session().SessionHeadingType = 4;
    Get<QRadioButton>("opt046(1)")->setChecked(true);
    EXPECT_TRUE(Get<QCheckBox>("chkGeneric(3)")->isEnabled());
    Get<QRadioButton>("opt046(2)")->setChecked(true);
    EXPECT_FALSE(Get<QCheckBox>("chkGeneric(3)")->isEnabled());
}

TEST_F(AssistTab, FramesAndLabelsCarryTheirCaptions) {
    const std::pair<const char*, const char*> frames[] = {{"frm046(0)", "Kind of date"},
                                                          {"frm046(1)", "Year/century"},
                                                          {"frm046(2)", "Month/season"},
                                                          {"frm046(3)", "Day of the month"},
                                                          {"frm046(4)", "Calculate birth date for 046 $f"},
                                                          {"frm046(5)", "Calculated 046 $f"}};
    for (const auto& [name, caption] : frames) {
        ASSERT_NE(Get<QGroupBox>(name), nullptr) << name;
        EXPECT_EQ(Get<QGroupBox>(name)->title().toStdString(), caption);
    }
    const char* groups[] = {"Person", "Work/Expr.", "Aggregate", "Corporate", "Activity"};
    for (int i = 0; i < 5; ++i) {
        auto* label = Get<QLabel>("lblKindGroup(" + std::to_string(i) + ")");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), groups[i]);
        EXPECT_EQ(label->isEnabled(), i != 3);  // corporate dates are not offered
    }
    const char* help[] = {"For a year, give four characters (numerals 0-9, 'u' or 'x'):", "1952 = 1952 A.D.",
                          "0037 = 37 B.C.", "For a century, give two digits (thousands and hundreds digits):",
                          "18 = 19th century", "00 = 1st century A.D."};
    for (int i = 0; i < 6; ++i) {
        auto* label = Get<QLabel>("lblYearHelp(" + std::to_string(i) + ")");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), help[i]);
        // As a child of the frame, the help text disappears with it when the calculated birth date
        // is chosen.
        EXPECT_EQ(label->parentWidget(), window.Control("frm046(1)"));
    }
}

TEST_F(AssistTab, TheCalculationFrameShowsOnlyForTheCalculatedBirth) {
    OpenAuthority(ui_test::NameRecord());
    const char* dateParts[] = {"frm046(1)", "frm046(2)", "frm046(3)", "chkGeneric(2)", "chkGeneric(4)", "cmd046(0)"};
    // isHidden() tells whether the widget itself was hidden and ignores its parents, so the checks
    // hold even while the tab is not the current page.
    EXPECT_TRUE(window.Control("frm046(4)")->isHidden());
    for (const char* name : dateParts) EXPECT_FALSE(window.Control(name)->isHidden()) << name;

    // The calculation frame takes the place of the ordinary date controls, so the same list is
    // hidden here and shown again once option 1 is chosen.
    Get<QRadioButton>("opt046(10)")->setChecked(true);
    EXPECT_FALSE(window.Control("frm046(4)")->isHidden());
    for (const char* name : dateParts) EXPECT_TRUE(window.Control(name)->isHidden()) << name;
    EXPECT_TRUE(Get<QRadioButton>("optCalculate046(0)")->isChecked());

    // Age at another event: its labels, no "Include 046 $g", and the choice is kept.
    Get<QRadioButton>("optCalculate046(1)")->setChecked(true);
    EXPECT_EQ(Get<QLabel>("lbl046(15)")->text().toStdString(), "Date of the event (yyyy, yyyy-mm or yyyy-mm-dd):");
    EXPECT_EQ(Get<QLabel>("lbl046(16)")->text().toStdString(), "Age at time of the event (yy, yy-mm or yy-mm-dd):");
    EXPECT_TRUE(window.Control("chkGeneric(8)")->isHidden());
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "ChoicesTab", "Calculate046HaveDeathDate"),
              "False");

    Get<QRadioButton>("opt046(1)")->setChecked(true);
    EXPECT_TRUE(window.Control("frm046(4)")->isHidden());
    for (const char* name : dateParts) EXPECT_FALSE(window.Control(name)->isHidden()) << name;

    // Back to the calculated birth: the stored option is chosen again.
    Get<QRadioButton>("optCalculate046(0)")->setChecked(true);
    // Changed after the button is set, so that button and state disagree: the state has to be read
    // when option 10 is chosen for optCalculate046(1) to come back.
    PellworthState().Calculate046HaveDeathDate = false;
    Get<QRadioButton>("opt046(10)")->setChecked(true);
    EXPECT_TRUE(Get<QRadioButton>("optCalculate046(1)")->isChecked());
}

TEST_F(AssistTab, IncludeDeathDateIsStoredAndTheCommandsFollowTheBoxes) {
    OpenAuthority(ui_test::NameRecord());
    Get<QRadioButton>("opt046(10)")->setChecked(true);
    EXPECT_FALSE(Get<QCheckBox>("chkGeneric(8)")->isChecked());
    // click() acts as the user would and emits clicked() as well as toggled(); setChecked() would
    // not emit clicked().
    Get<QCheckBox>("chkGeneric(8)")->click();
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "ChoicesTab", "Calculate046AddDeathDate"),
              "True");
    EXPECT_TRUE(PellworthState().Calculate046AddDeathDate);

    auto* calculate = Get<QPushButton>("cmd046(4)");
    auto* use = Get<QPushButton>("cmd046(5)");
    EXPECT_FALSE(calculate->isEnabled());
    // The date alone is not enough: Calculate needs the age too, and cmd046(5) stays disabled
    // until there is a result.
    Get<QLineEdit>("txt046(0)")->setText("1952-08-15");
    EXPECT_FALSE(calculate->isEnabled());
    Get<QLineEdit>("txt046(1)")->setText("40");
    EXPECT_TRUE(calculate->isEnabled());
    EXPECT_FALSE(use->isEnabled());
    calculate->click();
    EXPECT_EQ(Get<QLineEdit>("txt046(2)")->text().toStdString(), "[1911,1912] $g 1952-08-15");
    EXPECT_TRUE(use->isEnabled());
    use->click();
    // The spaces shown around $g in the box are gone in the record, and $f is put in front.
    EXPECT_NE(Fields("046").find("$f[1911,1912]$g1952-08-15"), std::string::npos) << Fields("046");
    // The reset empties the frame and keeps the calculated birth chosen.
    EXPECT_TRUE(Get<QLineEdit>("txt046(0)")->text().isEmpty());
    EXPECT_FALSE(use->isEnabled());
    EXPECT_TRUE(Get<QRadioButton>("opt046(10)")->isChecked());
}

}  // namespace
