#include "ui_test_support.h"

#include <QListWidget>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "session/session_services.h"
#include "ui/dialogs/frm_change_subfield2.h"
#include "ui/widgets/message_boxes.h"
#include "validation/verification/web_verification.h"

namespace {

class ChangeSubfield2 : public ui_test::WindowTest {};

TEST_F(ChangeSubfield2, DialogKeepsTheLinesLeftSelected) {
    FrmChangeSubfield2 dialog(&window);
    dialog.Fill({"372 Atlantis $2 lcsh", "374 Poets $2 lcsh"});
    EXPECT_EQ(dialog.SelectedLines().size(), 2u);  // all selected at first
    dialog.List1()->item(0)->setSelected(false);
    EXPECT_EQ(dialog.SelectedLines(), (std::vector<std::string>{"374 Poets $2 lcsh"}));
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Change subfield $2 code");
}

TEST_F(ChangeSubfield2, TheWindowsVerifierOffersHeadingsFoundInAnotherVocabulary) {
    WebVerificationClass& verifier = WebVerifier();
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.NewRecord("z", " ");
    record.FldAdd("372", "  ", "\x1F" "aLegalism (Chinese philosophy)\x1F" "2naf");
    verifier.Reset(record);
    verifier.CurrentFieldTag = "372";
    int master = 0;
    const int detail = verifier.AddVerificationResult(master, "Legalism (Chinese philosophy)",
                                                      "LEGALISM CHINESE PHILOSOPHY", "LCSH");
    verifier.Detail(detail).Flags = kVerifiedFound | kVerifiedWrongFile;
    verifier.Detail(detail).DisplayHeading = "Legalism (Chinese philosophy)";
    verifier.Detail(detail).StandardIdentifier = "sh85075772";
    std::vector<std::string> shown;
    DialogAnswerer answerer;
    answerer.subfield2Changes = [&shown](const std::vector<std::string>& lines) {
        shown = lines;
        return lines;
    };
    SetDialogAnswerer(answerer);
    EXPECT_TRUE(SessionVerifier().FixSubfield2AndShowChanges(record));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("$2 lcsh"), std::string::npos) << shown[0];
    bool lcsh = false;
    for (const FieldView field : record.FindFields("372"))
        for (const SubfieldView sub : field.Subfields()) lcsh = lcsh || (sub.Code == "2" && sub.Text == "lcsh");
    EXPECT_TRUE(lcsh);
    verifier.Reset(record);
}

}  // namespace
