#include "ui_test_support.h"

#include "ui/dialogs/dialog_script.h"

#include <QComboBox>
#include <QLabel>

#include "engine/operation_frame.h"
#include "record/model/utf8_marc_record.h"
#include "session/preview.h"
#include "session/session_services.h"
#include "settings/config_lists.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "ui/dialogs/fixed_field_editor_model.h"
#include "ui/dialogs/frm_edit008.h"

namespace {

using ui_test::Fixture;
using ui_test::Records;

// The personal-name record with its 008 changed at the 0-based positions given.
std::string RecordWith008(const std::vector<std::pair<int, std::string>>& changes, const std::string& entered = "") {
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(Records(Fixture("auth-names-670.mrc"))[0]);
    for (const auto& [at, value] : changes) r.Change008Value(at, value);
    if (!entered.empty()) r.Change008Value(0, entered);
    return r.MarcRecordOut();
}

class FixedFieldEditor : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        PellworthState().FldOrderFolder = std::string(DARO_CONFIG_DIR) + "/";
        PellworthState().FixedFieldsContainOnlyNacoValues = false;
        ConfigLists().FixedFieldDefinitions.clear();
    }
    // The box whose caption is `caption`.
    static int Slot(const std::string& caption) {
        for (int i = 0; i < kFixedFieldBoxes; ++i)
            if (caption == kFixedFieldSlots[i].Caption) return i;
        return -1;
    }
};

TEST_F(FixedFieldEditor, ShowsBlanksAndFillAsCodesAndWritesThemBack) {
    // 008/39 (Source) blank, 008/07 (Roman) the fill character.
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(RecordWith008({{39, " "}, {7, "|"}}));
    FixedFieldEditorModel m;
    ASSERT_EQ(m.Open(record), "");
    EXPECT_EQ(m.BoxValue(Slot("Source")), "#");
    EXPECT_EQ(m.BoxValue(Slot("Roman")), "|");
    EXPECT_EQ(m.Validity(Slot("Source")), FixedFieldValidity::Valid);
    EXPECT_EQ(m.LabelValue(3), "z") << "Type is Leader/06";
    m.Type(Slot("Subj"), "bz");  // two characters: only the first is kept
    std::string message;
    ASSERT_TRUE(m.Apply(record, message)) << message;
    const std::string out = record.MarcRecordOut();
    Utf8MarcRecordClass back;
    back.SetMarcRecordIn(out);
    ASSERT_TRUE(back.FldFindFirst("008", ""));
    const std::string f008 = back.FldText();
    EXPECT_EQ(f008.substr(39, 1), " ");
    EXPECT_EQ(f008.substr(7, 1), "|");
    EXPECT_EQ(f008.substr(11, 1), "b");
}

TEST_F(FixedFieldEditor, EnteredDateTakesItsCentury) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"990101", "19990101"}, {"660101", "19660101"}, {"650101", "20650101"}, {"240101", "20240101"}, {"000101", "20000101"}};
    for (const auto& [entered, shown] : cases) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(RecordWith008({}, entered));
        FixedFieldEditorModel m;
        ASSERT_EQ(m.Open(record), "");
        EXPECT_EQ(m.LabelValue(1), shown) << entered;
    }
}

TEST_F(FixedFieldEditor, CodesOutsideThePositionAreRefusedAtOk) {
    PellworthState().FixedFieldsContainOnlyNacoValues = true;
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(RecordWith008({{39, "d"}}));
    FixedFieldEditorModel m;
    ASSERT_EQ(m.Open(record), "");
    const int source = Slot("Source");
    EXPECT_EQ(m.Validity(source), FixedFieldValidity::Invalid) << "NACO records may not use d";
    for (const std::string& code : m.Box(source).Codes) EXPECT_NE(code, "d");
    std::string message;
    EXPECT_FALSE(m.Apply(record, message));
    EXPECT_EQ(message, FixedFieldEditorModel::kUndefinedValueMessage);
    m.Type(source, "");
    EXPECT_EQ(m.Validity(source), FixedFieldValidity::Empty);
    m.Type(source, "c");
    EXPECT_EQ(m.Validity(source), FixedFieldValidity::Valid);
    EXPECT_TRUE(m.Apply(record, message));
}

TEST_F(FixedFieldEditor, NoDefinitionsOrNo008SayWhy) {
    Utf8MarcRecordClass empty;
    FixedFieldEditorModel m;
    EXPECT_EQ(m.Open(empty), FixedFieldEditorModel::kNo008Message);
    PellworthState().FldOrderFolder = SettingsFolder().string() + "/nothing-here/";
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(RecordWith008({}));
    EXPECT_EQ(m.Open(record), FixedFieldEditorModel::kNoDefinitionsMessage);
}

// From the menu: the dialog, an invalid box in colour, OK writes and finishes the change.
TEST_F(FixedFieldEditor, MenuCommandWritesTheChosenCodesIntoTheRecord) {
    FrmPreviewPlus window;
    ASSERT_EQ(Start(window), StartupOutcome::WindowShown);
    PellworthState().FixedFieldsContainOnlyNacoValues = false;
    // The validator only reports here (the options dialog's "Make changes" unticked): in
    // change mode the authority pre-steps would bring the reference evaluation (008/29)
    // back in line with the record's references.
    struct ReportModeScope {
        ReportModeScope() { PellworthClassCode::MakeNoChange_Let(true); }
        ~ReportModeScope() { PellworthClassCode::MakeNoChange_Let(false); }
    } reportMode;
    std::string record = RecordWith008({{29, "b"}});
    Operations().BaseRecordType = 2;
    Operations().OperationKind = 3;
    InvokePreviewForm(record, "", "");
    const int undoBefore = Session().gbllUndoLast;
    bool coloured = false;
    SetDialogScript<FrmEdit008>([&coloured](FrmEdit008& dialog) {
        QComboBox* refStatus = dialog.ValueBox(4);
        refStatus->setEditText("q");
        coloured = dialog.ShowsError(4) && !refStatus->styleSheet().isEmpty();
        refStatus->setCurrentIndex(refStatus->findText("n"));
        Utf8MarcRecordClass& target = MyMarcRecord1();
        dialog.PressOk(target);
    });
    window.RunCommand("mnuEditFixedFields");
    SetDialogScript<FrmEdit008>(nullptr);
    EXPECT_TRUE(coloured);
    EXPECT_EQ(Session().gbllUndoLast, undoBefore + 1);
    Utf8MarcRecordClass shown;
    shown.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    ASSERT_TRUE(shown.FldFindFirst("008", ""));
    EXPECT_EQ(shown.FldText().substr(29, 1), "n");
}

}  // namespace
