#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fixup_step_support.h"
#include "validation/validation_steps.h"
#include "validation/fixups/fixups_046.h"
#include "validation/record_fields.h"
#include "validation/rules/rule_engine.h"
#include "validation/validation_test_support.h"

namespace {

using namespace fixup_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Fixups046 : public ::testing::Test {
protected:
    void SetUp() override {
        validation_test::IsolateUserConfiguration();
        v_ = std::make_unique<CertanClassUtf8>();
        MessageCentral().ResetAll();
    }
    std::vector<std::string> Check(const Fields& fields, const std::string& leader = kAuthorityLeader) {
        Load(record_, fields, leader);
        MessageCentral().ResetAll();
        RdaValidation_10_Authority046(*v_, record_);
        return ErrorTexts();
    }
    std::unique_ptr<CertanClassUtf8> v_;
    Utf8MarcRecordClass record_;
};

TEST_F(Fixups046, SubfieldsThatDoNotSuitTheHeading) {
    EXPECT_THAT(Check({{"100", "1 $aPlum, Ada"}, {"046", "  $f1950$q1960"}}),
                ElementsAre("046 subfield $q not appropriate for 100"));
    EXPECT_THAT(Check({{"100", "1 $aPlum, Ada.$tWorks"}, {"046", "  $f1950"}}),
                ElementsAre("046 subfield $f not appropriate for 100 with $t"));
    EXPECT_THAT(Check({{"130", " 0$aExample title"}, {"046", "  $s1950"}}),
                ElementsAre("046 subfield $s not appropriate for 130"));
    EXPECT_THAT(Check({{"111", "2 $aMeeting on Ice"}, {"046", "  $f1950"}}),
                ElementsAre("046 subfield $f not appropriate for 111"));
    EXPECT_THAT(Check({{"150", " 0$aIce"}, {"046", "  $f1950$q1960$k1900"}}), IsEmpty());
    EXPECT_THAT(Check({{"046", "  $f1950$q1960$k1900"}}), IsEmpty()) << "no 1XX: every code";
    EXPECT_THAT(Check({{"100", "1 $aPlum, Ada"}, {"046", "  $q1960"}}, kBibliographicLeader), IsEmpty());
}

TEST_F(Fixups046, RedundantBirthAndDeathDates) {
    const Fields heading = {{"100", "1 $aPlum, Ada"}};
    auto with = [&](std::vector<std::pair<std::string, std::string>> more) {
        Fields f = heading;
        f.insert(f.end(), more.begin(), more.end());
        Check(f);
        return Errors();
    };
    std::vector<ErrorLine> e = with({{"046", "  $f1950$f1950-03-15"}});
    const int field = PointerOf(record_, "046");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text, "046 subfield $f 1950 is redundant");
    EXPECT_EQ(e[0].Correction, "-S " + std::to_string(field) + " 0") << "the first $f goes";
    EXPECT_EQ(e[0].Field, field);

    e = with({{"046", "  $f1950-03-15$f1950"}});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text, "046 subfield $f 1950 is redundant");
    EXPECT_EQ(e[0].Correction, "-S " + std::to_string(field) + " 1") << "the second $f goes";

    e = with({{"046", "  $f1950-03$f1950-03-15"}});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text, "046 subfield $f 1950-03 is redundant") << "the date as the record writes it";

    e = with({{"046", "  $f1950-03-15$f1950-03"}});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text, "046 subfield $f 1950-03 is redundant");

    e = with({{"046", "  $g2001"}, {"046", "  $g2001"}});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text, "046 subfield $g 2001 is redundant");
    const int second = PointerOf(record_, "046", 1);
    EXPECT_EQ(e[0].Correction, "-S " + std::to_string(second) + " 0");
    EXPECT_EQ(e[0].Field, second);

    EXPECT_THAT(with({{"046", "  $f1950$f1960"}}), IsEmpty());
    EXPECT_THAT(with({{"046", "  $f1950$g1950"}}), IsEmpty()) << "different codes";
}

TEST_F(Fixups046, ABodysStartAndEndPeriodsMayBeEstablishmentAndTermination) {
    Check({{"110", "2 $aExample Society"}, {"046", "  $s1901$t1950"}});
    const std::vector<ErrorLine> e = Errors();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text, "046: change $s to $q, and change $t to $r?");
    EXPECT_EQ(e[0].Correction, "%B " + std::to_string(PointerOf(record_, "046")) + " sq tr");

    Check({{"110", "2 $aExample Society"}, {"046", "  $t1950$s1901$t1951"}});
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].Correction, "%B " + std::to_string(PointerOf(record_, "046")) + " tr sq")
        << "pairs in the order met";

    EXPECT_THAT(Check({{"110", "2 $aExample Society"}, {"046", "  $s1901"}}), ElementsAre("046: change $s to $q?"));
    EXPECT_THAT(Check({{"110", "2 $aExample Society"}, {"046", "  $t1950"}}), ElementsAre("046: change $t to $r?"));
    EXPECT_THAT(Check({{"110", "2 $aExample Society.$bMeeting$d1990"}, {"046", "  $s1901$t1950"}}), IsEmpty());
    EXPECT_THAT(Check({{"111", "2 $aMeeting on Ice"}, {"046", "  $s1901$t1950"}}), IsEmpty());
}

// The clean-up inside one 046, as the force pass runs it.
struct CleanupCase {
    const char* Field;
    bool ReportOnly;
    std::vector<std::string> Left;
    std::vector<std::string> Messages;  // change messages, or error messages in report mode
};

TEST_F(Fixups046, RepeatedDatesInsideOneField) {
    const CleanupCase cases[] = {
        {"  $s1950$s1950-03$s1950-03-15", false, {"  $s1950-03-15"},
         {"046 $s 1950 deleted", "046 $s 1950-03 deleted"}},
        {"  $s1950-03-15$s1950$s1950", false, {"  $s1950-03-15"}, {"046 $s 1950 deleted"}},
        {"  $f1950$g1950", false, {"  $f1950$g1950"}, {}},
        {"  $f1950~$f1950", false, {"  $f1950~$f1950"}, {}},
        {"  $f195X$f1950-03-15T10$f1950", false, {"  $f195X$f1950-03-15T10$f1950"}, {}},
        {"  $k1900$k1900-05$u1900", false, {"  $k1900-05$u1900"}, {"046 $k 1900 deleted"}},
        {"  $s1950$s1950-03", true, {"  $s1950$s1950-03"}, {"Delete redundant 046 subfield $s 1950"}},
    };
    for (const CleanupCase& c : cases) {
        Load(record_, {{"100", "1 $aPlum, Ada"}, {"046", c.Field}});
        MessageCentral().ResetAll();
        v_->SetMakeNoChange(c.ReportOnly);
        v_->SetMarcRecordModified(false);
        const int field = PointerOf(record_, "046");
        record_.SetFldPointer(field);
        DeleteRedundant046Subfields(*v_, record_);
        EXPECT_EQ(record_.FldPointer(), field) << c.Field;
        EXPECT_EQ(FieldsOf(record_, "046"), c.Left) << c.Field;
        std::vector<std::string> said = c.ReportOnly ? ErrorTexts() : Changes();
        std::sort(said.begin(), said.end());
        EXPECT_EQ(said, c.Messages) << c.Field;
        EXPECT_EQ(v_->MarcRecordModified(), !c.ReportOnly && !c.Messages.empty()) << c.Field;
        if (c.ReportOnly) {
            EXPECT_EQ(Errors()[0].Correction, "-S " + std::to_string(field) + " 0");
        }
    }
}

TEST_F(Fixups046, NothingButA046IsCleanedUp) {
    Load(record_, {{"100", "1 $aPlum, Ada"}, {"370", "  $s1950$s1950-03"}});
    record_.SetFldPointer(PointerOf(record_, "370"));
    DeleteRedundant046Subfields(*v_, record_);
    EXPECT_THAT(FieldsOf(record_, "370"), ElementsAre("  $s1950$s1950-03"));
}

TEST_F(Fixups046, TheForcePassOfAValidationRunCleansEvery046) {
    validation_test::fs::path folder;
    auto v = validation_test::NewAuthorityValidator(folder, false);
    Utf8MarcRecordClass record;
    Load(record, {{"008", "850101n| azannaabn          |a aaa      "},
                  {"100", "1 $aPlum, Ada"},
                  {"046", "  $f1950$f1950-03-15"},
                  {"046", "  $g2001-05$g2001"}});
    MessageCentral().ResetAll();
    v->ValidateMarcRecordUsingMarcObject(record);
    // (The shipped rules add the $2 of the dates' scheme.)
    EXPECT_THAT(FieldsOf(record, "046"), ElementsAre("  $f1950-03-15$2edtf", "  $g2001-05$2edtf"));
    EXPECT_TRUE(v->MarcRecordModified());
}

}  // namespace
