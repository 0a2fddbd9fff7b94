#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixup_step_support.h"
#include "session/certan_session_validator.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "validation/validation_test_support.h"

namespace {

using namespace fixup_test;
using namespace PellworthClassCode;

TEST(FixupSwitches, TheOptionSetsValuesReachTheValidatorBeforeEachRun) {
    validation_test::fs::path folder;
    auto v = validation_test::NewAuthorityValidator(folder, false);
    for (const char* name : {"AllowEdtfInSAndT", "ConvertDecimalCoordinates", "DuplicateIso375AsLcdgt",
                             "ForceRdaGenderToLcdgt", "GenerateSubfield0String", "UseDoubleWidthDiacritics",
                             "AddSubfield0", "AddSubfield4", "AdjustAuthority370Punctuation"})
        EXPECT_TRUE(CertanHasOption(name)) << name;

    AllowEdtfInSAndT_Let(true);
    ConvertDecimalCoordinates_Let(true);
    ForceRdaGenderToLcdgt_Let(true);
    DuplicateIso375AsLcdgt_Let(true);
    UseDoubleWidthDiacritics_Let(true);
    VerificationGenerateSubfield4_Let("FFFTFFFFFF");
    CertanSessionValidator session(*v);
    Utf8MarcRecordClass record;
    Load(record, {{"008", "850101n| azannaabn          |a aaa      "}, {"151", " 0$aExampleville"},
                  {"034", "  $aa$d-75.25"}, {"375", "  $a2$2iso5218"}});
    MessageCentral().ResetAll();
    session.ValidateMarcRecordUsingMarcObject(record);
    EXPECT_TRUE(v->AllowEdtfInSAndT());
    EXPECT_TRUE(v->ConvertDecimalCoordinates());
    EXPECT_TRUE(v->ForceRdaGenderToLcdgt());
    EXPECT_TRUE(v->DuplicateIso375AsLcdgt());
    EXPECT_TRUE(v->UseDoubleWidthDiacritics());
    EXPECT_EQ(v->AddSubfield4(), "FFFTFFFFFF");
    // ... and act in that run.
    EXPECT_EQ(FieldsOf(record, "034"), std::vector<std::string>{"  $aa$dW0751500"});
    EXPECT_EQ(FieldsOf(record, "375"), std::vector<std::string>{"  $aFemales$2lcdgt"});

    AllowEdtfInSAndT_Let(false);
    ConvertDecimalCoordinates_Let(false);
    ForceRdaGenderToLcdgt_Let(false);
    DuplicateIso375AsLcdgt_Let(false);
    UseDoubleWidthDiacritics_Let(false);
    VerificationGenerateSubfield4_Let("FFFFFFFFFF");
    session.ValidateMarcRecordUsingMarcObject(record);
    EXPECT_FALSE(v->ConvertDecimalCoordinates() || v->ForceRdaGenderToLcdgt() || v->DuplicateIso375AsLcdgt() ||
                 v->AllowEdtfInSAndT() || v->UseDoubleWidthDiacritics());
}

// The options dialog's "Make changes to authority records" reaches the window's run through
// its setter: ticked off, the 034 in degrees stays as it is (the change is only offered).
TEST(FixupSwitches, TheReportOnlyOptionReachesTheWindowsRun) {
    validation_test::fs::path folder;
    auto v = validation_test::NewAuthorityValidator(folder, false);
    ConvertDecimalCoordinates_Let(true);
    CertanSessionValidator session(*v);
    const Fields fields = {{"008", "850101n| azannaabn          |a aaa      "}, {"151", " 0$aExampleville"},
                           {"034", "  $aa$d-75.25"}};
    for (const bool makeNoChange : {true, false}) {
        MakeNoChange_Let(makeNoChange);
        Utf8MarcRecordClass record;
        Load(record, fields);
        MessageCentral().ResetAll();
        session.ValidateMarcRecordUsingMarcObject(record);
        EXPECT_EQ(v->MakeNoChange(), makeNoChange);
        EXPECT_EQ(FieldsOf(record, "034"),
                  std::vector<std::string>{makeNoChange ? "  $aa$d-75.25" : "  $aa$dW0751500"});
    }
    ConvertDecimalCoordinates_Let(false);
}

TEST(FixupSwitches, PlainStoresOfTheValidator) {
    validation_test::IsolateUserConfiguration();
    CertanClassUtf8 v;
    EXPECT_EQ(v.AddSubfield0(), "TFFTFTFFFF");
    EXPECT_EQ(v.GenerateSubfield0String(), "TFFTFTFFFF");
    EXPECT_EQ(v.AddSubfield4(), "FFFFFFFFFF");
    v.SetAddSubfield4("xyz");
    EXPECT_EQ(v.AddSubfield4(), "xyz") << "stored as given";
    EXPECT_FALSE(v.UseDoubleWidthDiacritics());
    v.SetUseDoubleWidthDiacritics(true);
    EXPECT_TRUE(v.UseDoubleWidthDiacritics());
    EXPECT_TRUE(v.WorkingRecord2().UseDoubleWidthDiacritics());
    EXPECT_FALSE(v.AdjustAuthority370Punctuation());
    v.SetAdjustAuthority370Punctuation(true);
    EXPECT_TRUE(v.AdjustAuthority370Punctuation());
}

}  // namespace
