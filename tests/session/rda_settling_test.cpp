#include "editing_test_support.h"
#include "settings/option_set.h"

namespace editing_test {
namespace {

using Strings = std::vector<std::string>;
const std::string kGer = "$0http://id.loc.gov/vocabulary/languages/ger";

// The session with the program's own RDA assistant settling the fields.
class RdaSettling : public EditingTest {
protected:
    Strings ErrorTexts() {
        Strings out;
        auto& centre = MessageCentral();
        for (int i = 1; i <= centre.ErrorMessageCount(); ++i) {
            centre.SetErrorMessageIndex(i);
            out.push_back(centre.ErrorMessageTag() + " " + centre.ErrorMessageText() + " | " +
                          centre.ErrorMessageOperatorCorrection());
        }
        return out;
    }
};

TEST_F(RdaSettling, AChangeLeavesTheFieldsInTheChosenStyle) {
    struct Case {
        const char* name;
        bool combine;
        Strings f377;
        Strings f372;
    };
    const std::vector<Case> cases = {
        {"separate", false, {"377   $ager" + kGer, "377   $aita"}, {"372   $aMusic$2lcsh", "372   $aChemistry$2lcsh"}},
        {"combine", true, {"377   $ager" + kGer + "$aita"}, {"372   $aMusic$aChemistry$2lcsh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RdaAssistantPushes().CombineCombinableFields = c.combine;
        OpenFields({{"100", "1 $aHarrow, Ada"}, {"372", "  $aMusic$2lcsh"}});
        Change([](Utf8MarcRecordClass& r) {
            r.FldAdd("377", "  ", Marc("$ager" + kGer + "$aita"));
            r.FldAdd("372", "  ", Marc("$aChemistry$2lcsh"));
        });
        EXPECT_EQ(SlotFields("377"), c.f377);
        EXPECT_EQ(SlotFields("372"), c.f372);
        // What the undo step and the pane hold is the settled record.
        EXPECT_EQ(Session().UndoStack.back().Text(), Session().SessionSlots[0].RecordText());
    }
}

TEST_F(RdaSettling, AReportOnlyValidationLeavesTheRecordAndListsTheMessages) {
    PellworthClassCode::MakeNoChange_Let(true);
    RdaAssistantPushes().Combine046Fields = true;
    Utf8MarcRecordClass record;
    Load(record, {{"100", "1 $aHarrow, Ada"},
                  {"046", "  $f1950$2edtf"},
                  {"046", "  $f1950-05-12$2edtf"},
                  {"377", "  $ager" + kGer + "$aita"},
                  {"370", "  $aParis$eLyon"}});
    const std::string before = record.MarcRecordOut();
    const int first046 = PointerOf(record, "046", 0);
    Preview_ValidateTheRecord(record, true, true);
    EXPECT_EQ(record.MarcRecordOut(), before);
    // "*": the message carries a correction the cataloguer may apply. The copy offered for
    // deletion is the one that says less (1950 beside 1950-05-12), as combining the two
    // keeps the fuller date.
    EXPECT_EQ(ErrorTexts(), Strings{"046 *046 redundant subfield: $f 1950 | -S " + std::to_string(first046) + " 0"});
    MessageCentral().SetErrorMessageIndex(1);
    EXPECT_EQ(MessageCentral().ErrorMessageFldPointer(), first046);

    // In change mode the validation settles nothing itself: that is the finish's work.
    PellworthClassCode::MakeNoChange_Let(false);
    Preview_ValidateTheRecord(record, true, true);
    EXPECT_EQ(record.MarcRecordOut(), before);
    EXPECT_EQ(MessageCentral().ErrorMessageCount(), 0);
}

TEST_F(RdaSettling, WebVerificationGetsOneValueAField) {
    RdaAssistantPushes().CombineCombinableFields = true;
    OpenFields({{"100", "1 $aHarrow, Ada"}, {"377", "  $ager" + kGer + "$aita"}, {"370", "  $aParis$eLyon$2naf"}});
    Strings seen377, seen370;
    verifier.onVerify = [&](Utf8MarcRecordClass& r) {
        seen377 = FieldsOf(r, "377");
        seen370 = FieldsOf(r, "370");
        return false;
    };
    Preview_VerifyCommand();
    EXPECT_EQ(verifier.runs, 1);
    EXPECT_EQ(seen377, (Strings{"377   $ager" + kGer, "377   $aita"}));
    EXPECT_EQ(seen370, (Strings{"370   $aParis$2naf", "370   $eLyon$2naf"}));
}

TEST_F(RdaSettling, ConflictingDatesOf046AreReportedAfterTheChange) {
    const std::string calculated = "046 Calculated 046 differs from information in 670 | ";
    struct Case {
        const char* second046;
        bool reported;
        Strings f046;
    };
    const std::vector<Case> cases = {
        {"$f1951", true, {"046   $f1950", "046   $f1951"}},
        {"$f1950-05", false, {"046   $f1950-05"}},
    };
    RdaAssistantPushes().Combine046Fields = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second046);
        OpenFields({{"100", "1 $aHarrow, Ada"}, {"046", "  $f1950"}});
        Change([&](Utf8MarcRecordClass& r) { r.FldAdd("046", "  ", Marc(c.second046)); });
        EXPECT_EQ(SessionRda().Complex046Fields(), c.reported);
        EXPECT_EQ(SlotFields("046"), c.f046);
        const Strings errors = ErrorTexts();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), calculated), c.reported ? 1 : 0);
    }
}

TEST_F(RdaSettling, The382FieldsAreNormalizedByTheAssistant) {
    Utf8MarcRecordClass record;
    Load(record, {{"100", "1 $aHarrow, Ada"}, {"382", "0 $bflute$n1$aviolin$n2"}});
    SessionRda().Normalize382Fields(record);
    EXPECT_EQ(FieldsOf(record, "382"), Strings{"382 0 $aviolin$n2$bflute$n1"});
}

}  // namespace
}  // namespace editing_test
