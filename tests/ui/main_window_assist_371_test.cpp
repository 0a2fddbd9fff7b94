#include "ui_test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "session/session_state.h"
#include "settings/pellworth_state.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/qt_text.h"

namespace {

using ui_test::NameRecord;

class AssistAddress : public ui_test::WindowTest {};

std::vector<std::string> Fields371(const std::string& recordText) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(recordText);
    std::vector<std::string> out;
    for (const FieldView field : record.FindFields("371")) {
        std::string text;
        for (const SubfieldView sub : field.Subfields()) text += "$" + std::string(sub.Code) + std::string(sub.Text);
        out.push_back(text);
    }
    return out;
}

TEST_F(AssistAddress, AddsA371FromTheFrame) {
    PellworthState().FldOrderFolder = DARO_CONFIG_DIR;
    PellworthState().Field371DefaultCountry = "UNITED STATES";
    OpenAuthority(NameRecord());
    window.Tabs()->setCurrentIndex(2);
    auto* mode = qobject_cast<QRadioButton*>(window.Control("optAssist(1)"));
    ASSERT_NE(mode, nullptr);
    mode->setChecked(true);
    QApplication::processEvents();
    QWidget* frame = window.Control("frm046(6)");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(window.Control("frm046(0)")->isVisible());

    // The lists were filled on first show, the United States chosen as the default.
    auto* countries = qobject_cast<QComboBox*>(window.Control("cmbGeneric(4)"));
    ASSERT_NE(countries, nullptr);
    ASSERT_GT(countries->count(), 5);
    EXPECT_EQ(S(countries->itemText(0)), "Use box at right");
    EXPECT_EQ(S(countries->currentText()), "United States");
    auto* states = qobject_cast<QComboBox*>(window.Control("cmbGeneric(5)"));
    EXPECT_TRUE(states->isVisible());
    EXPECT_FALSE(window.Control("txtGeneric(6)")->isVisible());

    const int illinois = states->findText("Illinois");
    ASSERT_GT(illinois, 0);
    states->setCurrentIndex(illinois);
    qobject_cast<QLineEdit*>(window.Control("txtGeneric(10)"))->setText("Springfield");
    qobject_cast<QLineEdit*>(window.Control("txtGeneric(11)"))->setText(" 62701 ");
    qobject_cast<QPushButton*>(window.Control("cmd371Add"))->click();
    EXPECT_EQ(Fields371(SlotText()), std::vector<std::string>{"$bSpringfield$cIllinois$dUnited States$e62701"});
    // The boxes were reset.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(window.Control("txtGeneric(10)"))->text().isEmpty());

    // Entry 0 of the country list: both free-text boxes.
    countries->setCurrentIndex(0);
    emit countries->activated(0);
    EXPECT_TRUE(window.Control("txtGeneric(7)")->isVisible());
    EXPECT_TRUE(window.Control("txtGeneric(6)")->isVisible());
    EXPECT_FALSE(states->isVisible());
}

}  // namespace
