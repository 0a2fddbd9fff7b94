#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixup_step_support.h"
#include "settings/pellworth_state.h"
#include "validation/fixups/fixups_hooks.h"
#include "validation/validation_steps.h"
#include "validation/validation_test_support.h"
#include "web/gathered/gathered_elements.h"

namespace {

using namespace fixup_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Fixups034 : public ::testing::Test {
protected:
    void SetUp() override {
        validation_test::IsolateUserConfiguration();
        v_ = std::make_unique<CertanClassUtf8>();
        v_->SetConvertDecimalCoordinates(true);
    }
    void Run(const Fields& fields, bool reportOnly, const std::string& leader = kAuthorityLeader) {
        Load(record_, fields, leader);
        MessageCentral().ResetAll();
        v_->SetMakeNoChange(reportOnly);
        v_->SetMarcRecordModified(false);
        Convert034Coordinates(*v_, record_);
    }
    std::unique_ptr<CertanClassUtf8> v_;
    Utf8MarcRecordClass record_;
};

TEST_F(Fixups034, ChangeModeRewritesDecimalCoordinatesAndSaysFromWhatToWhat) {
    Run({{"151", " 0$aExampleville"}, {"034", "  $aa$d-75.25$e-75.1$f40.5$g40.25"}}, false);
    EXPECT_THAT(FieldsOf(record_, "034"), ElementsAre("  $aa$dW0751500$eW0750600$fN0403000$gN0401500"));
    EXPECT_THAT(Changes(), ElementsAre("034 $d changed from -75.25 to W0751500", "034 $e changed from -75.1 to W0750600",
                                       "034 $f changed from 40.5 to N0403000", "034 $g changed from 40.25 to N0401500"));
    EXPECT_TRUE(v_->MarcRecordModified());
    EXPECT_THAT(ErrorTexts(), IsEmpty());
}

TEST_F(Fixups034, ReportModeProposesEachConversionAndLeavesTheRecord) {
    Run({{"151", " 0$aExampleville"}, {"034", "  $aa$d-75.25$dW0751500$f45"}}, true);
    EXPECT_THAT(FieldsOf(record_, "034"), ElementsAre("  $aa$d-75.25$dW0751500$f45"));
    const std::vector<ErrorLine> e = Errors();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text, "034: convert coordinates -75.25 to decimal: W0751500");
    EXPECT_EQ(e[0].Correction, "%S1 dW0751500");
    EXPECT_EQ(e[0].Field, PointerOf(record_, "034"));
    EXPECT_FALSE(v_->MarcRecordModified()) << "nothing was changed";
    EXPECT_THAT(Changes(), IsEmpty());
}

TEST_F(Fixups034, OptionOffOrNothingToConvert) {
    v_->SetConvertDecimalCoordinates(false);
    Run({{"034", "  $d-75.25"}}, false);
    EXPECT_THAT(FieldsOf(record_, "034"), ElementsAre("  $d-75.25"));
    EXPECT_THAT(Changes(), IsEmpty());
    v_->SetConvertDecimalCoordinates(true);
    Run({{"034", "  $a-75.25$b40.5$g.5$d1234567.5"}}, false);
    EXPECT_THAT(FieldsOf(record_, "034"), ElementsAre("  $a-75.25$b40.5$g.5$d1234567.5"));
    EXPECT_FALSE(v_->MarcRecordModified());
}

TEST_F(Fixups034, ABibliographicRecordsCoordinatesAreConvertedToo) {
    Run({{"245", "00$aMap"}, {"034", "1 $aa$d75.25$f-40.5"}}, false, kBibliographicLeader);
    EXPECT_THAT(FieldsOf(record_, "034"), ElementsAre("1 $aa$dE0751500$fS0403000"));
}

// The composition root puts the validator's conversion behind the web digests' 034 texts.
TEST_F(Fixups034, TheWebDigestsReachTheConversionOnceInstalled) {
    InstallCoordinateConversion();
    PellworthState().Validator.ConvertDecimalCoordinates = true;
    EXPECT_EQ(HandleWebResource1::CoordinateFor034("-122.4194", "d"), "W1222509.84");
    EXPECT_EQ(HandleWebResource1::CoordinateFor034("40.5", "f"), "N0403000");
    PellworthState().Validator.ConvertDecimalCoordinates = false;
    EXPECT_EQ(HandleWebResource1::CoordinateFor034("40.5", "f"), "40.5");
}

}  // namespace
