#include <gtest/gtest.h>

#include <algorithm>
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

struct GenderCase {
    const char* Name;
    bool Force;
    bool Duplicate;
    bool ReportOnly;
    std::vector<std::string> In;   // 375 fields
    std::vector<std::string> Out;  // 375 fields after both steps
    std::vector<std::string> Said; // change messages
};

// Both steps as the run calls them: the RDA sequence's deletion first, then the
// supplying step of the main run.
TEST(Fixups375, GenderTermsInChangeAndReportMode) {
    validation_test::IsolateUserConfiguration();
    CertanClassUtf8 v;
    EXPECT_FALSE(v.ForceRdaGenderToLcdgt()) << "never on unless asked for";
    EXPECT_FALSE(v.DuplicateIso375AsLcdgt());
    const GenderCase cases[] = {
        {"force: an ISO code goes, the term in the demographic form stays", true, false, false,
         {"  $aFemales$2lcdgt", "  $a2$2iso5218"}, {"  $aFemales$2lcdgt"}, {"375 field deleted"}},
        {"force: an ISO code alone leaves its term", true, false, false,
         {"  $a1$2iso5218"}, {"  $aMales$2lcdgt"}, {"375 field deleted", "375 added"}},
        {"force: other forms go", true, false, false,
         {"  $amale", "  $a9"}, {}, {"375 field deleted"}},
        {"force, report only: nothing at all", true, true, true,
         {"  $aFemales$2lcdgt", "  $a2$2iso5218"}, {"  $aFemales$2lcdgt", "  $a2$2iso5218"}, {}},
        {"a bare code gains its source and, asked for, the term", false, true, false,
         {"  $a1"}, {"  $a1$2iso5218", "  $aMales$2lcdgt"}, {"375 $2 iso5218 added", "375 added"}},
        {"a bare code without the duplicate", false, false, false,
         {"  $a2"}, {"  $a2$2iso5218"}, {"375 $2 iso5218 added"}},
        {"code 9 has no term", false, true, false,
         {"  $a9"}, {"  $a9$2iso5218"}, {"375 $2 iso5218 added"}},
        {"a term exists already", false, true, false,
         {"  $a2$2ISO5218", "  $aFemales$2lcdgt"}, {"  $a2$2ISO5218", "  $aFemales$2lcdgt"}, {}},
        {"the last ISO code gives the term", false, true, false,
         {"  $a1$2iso5218", "  $a2$2iso5218"}, {"  $a1$2iso5218", "  $a2$2iso5218", "  $aFemales$2lcdgt"},
         {"375 added"}},
        {"not a code", false, true, false, {"  $amale"}, {"  $amale"}, {}},
        {"report only: the supplying step does nothing", false, true, true, {"  $a1"}, {"  $a1"}, {}},
    };
    for (const GenderCase& c : cases) {
        Fields fields = {{"100", "1 $aPlum, Ada"}};
        for (const std::string& f : c.In) fields.push_back({"375", f});
        Utf8MarcRecordClass record;
        Load(record, fields);
        v.SetForceRdaGenderToLcdgt(c.Force);
        v.SetDuplicateIso375AsLcdgt(c.Duplicate);
        v.SetMakeNoChange(c.ReportOnly);
        v.SetMarcRecordModified(false);
        MessageCentral().ResetAll();
        Delete375Fields(v, record);
        Process375Gender(v, record);
        EXPECT_EQ(FieldsOf(record, "375"), c.Out) << c.Name;
        std::vector<std::string> said = Changes(), wanted = c.Said;
        std::sort(said.begin(), said.end());
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(said, wanted) << c.Name;
        EXPECT_EQ(v.MarcRecordModified(), !c.Said.empty()) << c.Name;
        EXPECT_THAT(ErrorTexts(), IsEmpty()) << c.Name;
    }
}

TEST(Fixups375, ABibliographicRecordIsLeftAlone) {
    validation_test::IsolateUserConfiguration();
    CertanClassUtf8 v;
    v.SetForceRdaGenderToLcdgt(true);
    v.SetDuplicateIso375AsLcdgt(true);
    Utf8MarcRecordClass record;
    Load(record, {{"245", "00$aTitle"}, {"375", "  $a1"}}, kBibliographicLeader);
    MessageCentral().ResetAll();
    Delete375Fields(v, record);
    Process375Gender(v, record);
    EXPECT_THAT(FieldsOf(record, "375"), ElementsAre("  $a1"));
    EXPECT_THAT(Changes(), IsEmpty());
}

}  // namespace
