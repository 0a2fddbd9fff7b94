#include "ui_test_support.h"

#include <QComboBox>
#include <algorithm>

#include "session/settling_recorder.h"
#include "ui/main_window/choices_commands.h"
#include "web/fetch/web_fetch.h"

namespace {

using ui_test::NameRecord;

class ChoicesTab : public ui_test::WindowTest {
protected:
    std::string Fields(const std::string& tag) { return ui_test::FieldsOf(SlotText(), tag); }
    ChoicesFieldRequest Content(const std::string& entry, int status) {
        return {"336", "  ", "a", entry, "", "rdacontent", "", status, ""};
    }
};

TEST_F(ChoicesTab, AddFieldSettingsChooseTheTarget) {
    OpenAuthority(NameRecord());
    PellworthState().WebVerifier.VerificationAddSubfield0 = "FFFF";
    Preview_AddChoicesField(Content("text (txt)", 0), window.AuthorityCaret());
    EXPECT_EQ(Fields("336"), "[  ]$atext$btxt$2rdacontent\n");
    Preview_AddChoicesField(Content("text (txt)", 0), window.AuthorityCaret());
    EXPECT_EQ(Fields("336"), "[  ]$atext$btxt$2rdacontent\n") << "the same value twice changes the record once";
    // Setting 1: into the matching field, without a second $2 (the finish's settling
    // then gives each content type a field of its own, each with its one $2).
    Preview_AddChoicesField(Content("performed music (prm)", 1), window.AuthorityCaret());
    const std::string one = Fields("336");
    EXPECT_NE(one.find("$aperformed music$bprm"), std::string::npos) << one;
    EXPECT_EQ(std::count(one.begin(), one.end(), '2'), std::count(one.begin(), one.end(), '\n'))
        << "one $2 a field: " << one;
    // A field without $2 does not match a value that brings one.
    Preview_AddChoicesField({"377", "  ", "a", "eng", "", "", "", 1, ""}, window.AuthorityCaret());
    Preview_AddChoicesField({"377", "  ", "a", "fre", "", "iso639-2b", "", 1, ""}, window.AuthorityCaret());
    // (The validator's language step gives the MARC-coded language its URI.)
    const std::string eng = "[  ]$aeng$0http://id.loc.gov/vocabulary/languages/eng\n";
    EXPECT_EQ(Fields("377"), eng + "[  ]$afre$2iso639-2b\n");
    // Setting 3: one only.
    Preview_AddChoicesField({"384", "0 ", "a", KeyWithSigns("Bb major"), "", "", "", 3, ""}, window.AuthorityCaret());
    EXPECT_EQ(Fields("384"), "[0 ]$aB\xE2\x99\xAD major\n");
    messages.clear();
    Preview_AddChoicesField({"384", "0 ", "a", "C major", "", "", "", 3, ""}, window.AuthorityCaret());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Add field to record: You can only have one 384 in an authority record.");
    EXPECT_EQ(Fields("384"), "[0 ]$aB\xE2\x99\xAD major\n");
    // Setting 2: the matching field at the caret, else the first matching one.
    Preview_AddChoicesField({"377", "  ", "a", "ger", "", "", "", 0, ""}, window.AuthorityCaret());
    CaretOn("377", 3);
    session_test::SettlingRecorder settling;
    Preview_AddChoicesField({"377", "  ", "a", "ita", "", "", "", 2, ""}, window.AuthorityCaret());
    const std::string ger = "[  ]$ager$0http://id.loc.gov/vocabulary/languages/ger";
    ASSERT_FALSE(settling.given.empty());
    EXPECT_EQ(ui_test::FieldsOf(settling.given.front(), "377"), eng + "[  ]$afre$2iso639-2b\n" + ger + "$aita\n");
    // The finish then gives each language its field and the validator gives ita its URI;
    // ger's URI stays with ger alone.
    EXPECT_EQ(Fields("377"), eng + "[  ]$afre$2iso639-2b\n" + ger + "\n[  ]$aita$0http://id.loc.gov/vocabulary/languages/ita\n")
        << Fields("377");
}

TEST_F(ChoicesTab, ContentTypeUriOnlyWithTheSwitch) {
    OpenAuthority(NameRecord());
    PellworthState().WebVerifier.VerificationAddSubfield0 = "FFFT";
    Preview_AddChoicesField(Content("text (txt)", 0), window.AuthorityCaret());
    const std::string field = Fields("336");
    EXPECT_NE(field.find("$0"), std::string::npos);
    EXPECT_NE(field.find("/vocabulary/contentTypes/txt"), std::string::npos) << field;
}

// A new field given a URI: the $0 follows the term it identifies (with the term's code
// and count), and the source is the last subfield, as MARC 21 and LC-PCC practice write
// 3XX fields with URIs.
TEST_F(ChoicesTab, ANewFieldsUriFollowsItsTerm) {
    const std::string piano = "http://id.loc.gov/authorities/performanceMediums/mp2013015550";
    const std::string france = "http://id.loc.gov/authorities/names/n79005827";
    struct Row {
        ChoicesFieldRequest request;
        std::string field;
    };
    const std::vector<Row> rows = {
        {{"382", "01", "a", "piano", "1", "lcmpt", piano, 0, ""}, "[01]$apiano$n1$0" + piano + "$s1$2lcmpt\n"},
        {{"370", "  ", "c", "France", "", "naf", france, 0, ""}, "[  ]$cFrance$0" + france + "$2naf\n"},
        {{"336", "  ", "a", "text (txt)", "", "rdacontent", "", 0, ""},
         "[  ]$atext$btxt$0" + WebServiceBase("LcLinkedData") + "/vocabulary/contentTypes/txt$2rdacontent\n"},
    };
    for (const Row& r : rows) {
        OpenAuthority(NameRecord());
        PellworthState().WebVerifier.VerificationAddSubfield0 = "FFFT";
        Preview_AddChoicesField(r.request, window.AuthorityCaret());
        EXPECT_EQ(Fields(r.request.Tag), r.field);
    }
}

TEST_F(ChoicesTab, SubfieldIAndSubfield2AtTheCaret) {
    OpenAuthority(NameRecord());
    // The 500 holds $w r and an $i already: replacing it is asked first.
    CaretOn("500");
    yesAnswer = false;
    Preview_AddSubfieldIToField("Based on (work)", window.AuthorityCaret());
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(Fields("500").find("Based on"), std::string::npos);
    yesAnswer = true;
    CaretOn("500");
    Preview_AddSubfieldIToField("Based on (work)", window.AuthorityCaret());
    const std::string f500 = Fields("500");
    EXPECT_NE(f500.find("$iBased on (work):"), std::string::npos) << f500;
    EXPECT_EQ(f500.find("Derivative"), std::string::npos) << "the $i was replaced, not added";
    EXPECT_NE(f500.find("$wr"), std::string::npos);

    messages.clear();
    CaretOn("670");
    Preview_AddSubfieldIToField("Based on (work)", window.AuthorityCaret());
    CaretOn("100");
    Preview_AddSubfield2ToField("lcsh", window.AuthorityCaret());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("Click on one of the 5XX fields"), std::string::npos);
    EXPECT_NE(messages[1].find("Click on one of the fields for which subfield $2 is defined"), std::string::npos);

    Preview_AddChoicesField({"370", "  ", "c", "England", "", "naf", "", 0, ""}, window.AuthorityCaret());
    CaretOn("370");
    messages.clear();
    Preview_AddSubfield2ToField("lcsh", window.AuthorityCaret());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Subfield $2 is already present in the indicated 370 field."), std::string::npos);
}

// The tab's buttons pass the chosen entries through the command table.
TEST_F(ChoicesTab, ButtonsPassTheChosenEntries) {
    OpenAuthority(NameRecord());
    auto* areas = qobject_cast<QComboBox*>(window.Control("cmbChoices(5)"));
    ASSERT_NE(areas, nullptr);
    ASSERT_GT(areas->count(), 1);
    areas->setCurrentIndex(1);
    const std::string code = CodeAfterDashes(areas->currentText().toStdString());
    window.RunCommand("cmdChoices(5)");
    // The validator adds the area's URI after the code.
    EXPECT_EQ(Fields("043").rfind("[  ]$a" + code + "$0", 0), 0u) << Fields("043");
}

}  // namespace

namespace {

// The option ChoicesTabRetention ("Retain most recent selection"), one switch a list: the
// language last added from the 377 list (list 2, the third switch) is the one the list
// shows at the next start only while its switch is on.
TEST_F(ChoicesTab, TheNextStartShowsTheLastLanguageOnlyWhileItIsRetained) {
    OpenAuthority(NameRecord());
    auto* languages = qobject_cast<QComboBox*>(window.Control("cmbChoices(2)"));
    ASSERT_NE(languages, nullptr);
    const int french = languages->findText("French", Qt::MatchStartsWith);
    ASSERT_GT(french, 0) << "not the list's first line";
    languages->setCurrentIndex(french);
    const std::string chosen = languages->currentText().toStdString();
    window.RunCommand("cmdChoices(2)");
    for (const char* retention : {"TTFTTTTTT", "TTTTTTTTT"}) {
        SCOPED_TRACE(retention);
        PellworthClassCode::SaveSettingValue(kSettingsApplication, "ChoicesTab", "Retention", retention);
        FrmPreviewPlus again;
        again.SetProgramEnder([] {});
        ASSERT_EQ(RunStartupSequence(again), StartupOutcome::WindowShown);
        auto* list = qobject_cast<QComboBox*>(again.Control("cmbChoices(2)"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentText().toStdString() == chosen, retention[2] == 'T') << list->currentText().toStdString();
    }
}

}  // namespace
