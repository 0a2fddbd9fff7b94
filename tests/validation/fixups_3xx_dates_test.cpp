#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixup_step_support.h"
#include "validation/validation_steps.h"
#include "validation/validation_test_support.h"

namespace {

using namespace fixup_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class Fixups3xx : public ::testing::Test {
protected:
    void SetUp() override {
        validation_test::IsolateUserConfiguration();
        v_ = std::make_unique<CertanClassUtf8>();
    }
    std::vector<std::string> Run(const Fields& more, bool reportOnly = true, bool edtf = false,
                                 const std::string& leader = kAuthorityLeader) {
        Fields fields = {{"100", "1 $aPlum, Ada"}};
        fields.insert(fields.end(), more.begin(), more.end());
        Load(record_, fields, leader);
        MessageCentral().ResetAll();
        v_->SetMakeNoChange(reportOnly);
        v_->SetAllowEdtfInSAndT(edtf);
        v_->SetMarcRecordModified(false);
        RdaValidation_08_3XX_Subfields(*v_, record_);
        return ErrorTexts();
    }
    std::unique_ptr<CertanClassUtf8> v_;
    Utf8MarcRecordClass record_;
};

TEST_F(Fixups3xx, UnexpectedSourceAndUrlTexts) {
    EXPECT_THAT(Run({{"370", "  $aExampleville$vSource of info needed"}}), IsEmpty()) << "case-sensitive";
    EXPECT_THAT(Run({{"370", "  $aExampleville$vsee source of info below"}}),
                ElementsAre("Unexpected text 'source of info' in 370 $v"));
    EXPECT_THAT(Run({{"370", "  $aExampleville$uurl."}, {"372", "  $aIce$uURL"}}),
                ElementsAre("Unexpected text 'URL' in 370 $u", "Unexpected text 'URL' in 372 $u"));
    EXPECT_THAT(Run({{"370", "  $aExampleville$usee URL"}}), IsEmpty());
    EXPECT_THAT(Run({{"377", "  $aeng$vsee source of info below$s19"}, {"380", "  $aIce$uURL"}}), IsEmpty())
        << "not examined";
    EXPECT_THAT(Run({{"370", "  $vsee source of info below$sabt. 1900"}}, true, false, kBibliographicLeader), IsEmpty());
}

struct DateCase {
    const char* Field;
    bool Edtf;
    std::vector<std::string> Reported;
};

TEST_F(Fixups3xx, DatesInReportMode) {
    const DateCase cases[] = {
        {"  $aIce$s1950$t1960", false, {}},
        {"  $aIce$s1950-03$t1960-03-15", false, {}},
        {"  $aIce$s19500512", false, {"371 change 19500512 to 1950-05-12"}},
        {"  $aIce$sabt. 1900", false, {"Bad date in 371 $s (abt. 1900)?"}},
        {"  $aIce$sabt. 1900", true, {"Bad date in 371 $s (abt. 1900)?"}},
        {"  $aIce$s195X", false, {"Bad date in 371 $s (195X)?"}},
        {"  $aIce$s195u", true, {}},
        {"  $aIce$s195006", true, {"371 change 195006 to 1950-06"}},
        {"  $aIce$s1950-13", false, {"Bad date in 371 $s (1950-13)?"}},
        {"  $aIce$sabt. 1900$tabt. 1950", false, {"Bad date in 371 $s (abt. 1900)?", "Bad date in 371 $t (abt. 1950)?"}},
    };
    for (const DateCase& c : cases) {
        std::vector<std::string> said = Run({{"371", c.Field}}, true, c.Edtf);
        EXPECT_EQ(said, c.Reported) << c.Field << (c.Edtf ? " (EDTF allowed)" : "");
        EXPECT_THAT(FieldsOf(record_, "371"), ElementsAre(c.Field)) << "report mode changes nothing";
        EXPECT_FALSE(v_->MarcRecordModified());
    }
    Run({{"371", "  $aIce$s19500512"}}, true);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].Correction, "%S 1 s1950-05-12");
    EXPECT_EQ(Errors()[0].Field, PointerOf(record_, "371"));
}

TEST_F(Fixups3xx, DatesInChangeMode) {
    EXPECT_THAT(Run({{"374", "  $aIce$s19500512$t195006$vA source"}}, false, true), IsEmpty());
    EXPECT_THAT(FieldsOf(record_, "374"), ElementsAre("  $aIce$s1950-05-12$t1950-06$vA source"));
    EXPECT_THAT(Changes(), UnorderedElementsAre("374 $s changed from 19500512", "374 $t changed from 195006"));
    EXPECT_TRUE(v_->MarcRecordModified());
    // A date the validator refuses is reported, never changed.
    EXPECT_THAT(Run({{"368", "  $aIce$sabt. 1900"}}, false), ElementsAre("Bad date in 368 $s (abt. 1900)?"));
    EXPECT_THAT(FieldsOf(record_, "368"), ElementsAre("  $aIce$sabt. 1900"));
    EXPECT_FALSE(v_->MarcRecordModified());
}

}  // namespace
