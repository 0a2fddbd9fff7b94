/*
 * Feeds the shared web verifier one finding for a 372 heading, lets a scripted window list it and
 * press OK, then checks the record's $2. The 372 starts with $2 naf while the finding comes from
 * LCSH, so the window must offer $2 lcsh and OK must write it. The finding has to be in place
 * before FixSubfield2AndShowChanges, because the script reads the list during that call.
 */
#include "ui_test_support.h"

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "session/session_services.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/frm_subfield_popups.h"
#include "ui/widgets/list_box.h"
#include "validation/verification/web_verification.h"

namespace {

class ChangeSubfield2 : public ui_test::WindowTest {};

TEST_F(ChangeSubfield2, TheWindowsVerifierOffersHeadingsFoundInAnotherVocabulary) {
    WebVerificationClass& verifier = WebVerifier();
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.NewRecord("z", " ");
    // The literals are split after \x1F because a hex escape would take the a or the 2 that
    // follows as further digits.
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
    SetDialogScript<FrmChangeSubfield2>([&shown](FrmChangeSubfield2& d) {
        for (int i = 0; i < d.List()->ListCount(); ++i) shown.push_back(d.List()->List(i));
        d.PressOk();
    });
    EXPECT_TRUE(SessionVerifier().FixSubfield2AndShowChanges(record));
    // The old script holds a reference to the local shown, so it is replaced before that vector
    // goes.
    SetDialogScript<FrmChangeSubfield2>({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("$2 lcsh"), std::string::npos) << shown[0];
    bool lcsh = false;
    for (const FieldView field : record.FindFields("372"))
        for (const SubfieldView sub : field.Subfields()) lcsh = lcsh || (sub.Code == "2" && sub.Text == "lcsh");
    EXPECT_TRUE(lcsh);
    verifier.Reset(record);
}

}  // namespace
