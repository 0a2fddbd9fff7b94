#include "ui_test_support.h"

#include <QCheckBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/widgets/list_box.h"

namespace {

class AssistTab : public ui_test::WindowTest {
protected:
    std::string Fields(const std::string& tag) {
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(SlotText());
        std::string out;
        for (bool more = r.FldFindFirst(tag, ""); more; more = r.FldFindNext(tag, ""))
            out += r.FldText() + "\n";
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
    Get<ListBox>("lstMonthSeason")->SetListIndex(5);
    Get<ListBox>("lstDay")->SetListIndex(11);
    Get<QCheckBox>("chk046Uncertain(0)")->setChecked(true);
    window.RunCommand("cmd046(0)");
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
    Get<QLineEdit>("txt046Year")->setText("1900");
    auto* months = Get<ListBox>("lstMonthSeason");
    auto* days = Get<ListBox>("lstDay");
    ASSERT_EQ(months->ListCount(), 34);
    EXPECT_EQ(days->ListCount(), 32);
    days->SetListIndex(31);
    emit months->RowClicked(2);
    EXPECT_EQ(days->ListCount(), 29);
    EXPECT_EQ(days->ListIndex(), 28);
}

TEST_F(AssistTab, MarksForAllPartsAndTheDeathDateBoxes) {
    OpenAuthority(ui_test::NameRecord());
    EXPECT_FALSE(Get<QPushButton>("cmd046(2)")->isEnabled());
    Get<QCheckBox>("chk046Approximate(0)")->setChecked(true);
    EXPECT_TRUE(Get<QPushButton>("cmd046(2)")->isEnabled());
    window.RunCommand("cmd046(2)");
    EXPECT_TRUE(Get<QCheckBox>("chk046Approximate(1)")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("chk046Approximate(2)")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>("chk046Uncertain(2)")->isChecked());
    Session().SessionHeadingType = 4;
    Get<QRadioButton>("opt046(1)")->setChecked(true);
    EXPECT_TRUE(Get<QCheckBox>("chkGeneric(3)")->isEnabled());
    Get<QRadioButton>("opt046(2)")->setChecked(true);
    EXPECT_FALSE(Get<QCheckBox>("chkGeneric(3)")->isEnabled());
}

}  // namespace
