/*
 * Checks how repeated fields of an authority record are found, and whether they are deleted,
 * reported with a proposed deletion, or reported without one. Most tests go through Run, which
 * loads a record, clears the messages, sets the mode and calls the duplication step directly; they
 * then compare the remaining fields and the messages. Record, validator and message store are
 * reused from one Run to the next, so results must be read before the following Run. The last test
 * uses the whole validator, because the switch for the step is honoured there.
 */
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

// Position 32 of an authority 008 tells whether a personal name is differentiated, and b means
// that several persons share the heading. The lambda alters a copy, so k008 remains the ordinary
// case.
const std::string k008Undifferentiated = [] {
    std::string d = k008;
    d[32] = 'b';
    return d;
}();

class FixupsDuplicates : public ::testing::Test {
protected:
    void SetUp() override {
        validation_test::IsolateUserConfiguration();
        v_ = std::make_unique<CertanClassUtf8>();
    }
    void Run(const Fields& fields, bool reportOnly) {
        Load(record_, fields);
        MessageCentral().ResetAll();
        v_->SetMakeNoChange(reportOnly);
        // The validator outlives a Run. Without this reset, a change mode run would leave the flag
        // set and a report mode run after it would seem to have modified the record.
        v_->SetMarcRecordModified(false);
        MyValidateMarcRecordCheckAuthorityForDuplication(*v_, record_);
    }
    std::unique_ptr<CertanClassUtf8> v_;
    Utf8MarcRecordClass record_;
};

// The two citations differ in capitals and in an accent (Ada, Adá), so equality is judged on a
// normalized text and not on the bytes.
TEST_F(FixupsDuplicates, Repeated670DeletedInChangeModeProposedInReportMode) {
    const Fields fields = {{"008", k008}, {"100", "1 $aPlum, Ada"}, {"670", "  $aExample book, 1990:$bt.p. (Ada Plum)"},
                           {"670", "  $aEXAMPLE BOOK, 1990:$bt.p. (Adá Plum)"}};
    Run(fields, false);
    EXPECT_EQ(FieldsOf(record_, "670").size(), 1u);
    EXPECT_THAT(Changes(), ElementsAre("670 duplicate deleted"));
    EXPECT_TRUE(v_->MarcRecordModified());

    Run(fields, true);
    EXPECT_EQ(FieldsOf(record_, "670").size(), 2u);
    const std::vector<ErrorLine> e = Errors();
    ASSERT_EQ(e.size(), 1u);
    // A prefix test: rfind starting at 0 can match at the start only. The normalized text in the
    // parentheses is left open.
    EXPECT_EQ(e[0].Text.rfind("670 field duplicates 670 (", 0), 0u) << e[0].Text;
    // Occurrences count from 0, so 1 is the second 670: the later field is the one proposed for
    // deletion.
    const int second = PointerOf(record_, "670", 1);
    EXPECT_EQ(e[0].Correction, "-F " + std::to_string(second));
    EXPECT_EQ(e[0].Field, second);
    EXPECT_FALSE(v_->MarcRecordModified());
}

// For 377 the $2 is part of the comparison: five fields shrink to three, and the two deletions
// leave a single message. For 667 a final full stop does not count, and the first field, with its
// stop, survives.
TEST_F(FixupsDuplicates, WhatIsDeletedAndWhatIsOnlyReported) {
    Run({{"100", "1 $aPlum, Ada"}, {"377", "  $aeng"}, {"377", "  $aeng"}, {"377", "  $aeng$2iso639-3"},
         {"377", "  $aeng$2iso639-3"}, {"377", "  $aeng$2other"}, {"667", "  $aA note."}, {"667", "  $aA note"}},
        false);
    EXPECT_THAT(FieldsOf(record_, "377"), ElementsAre("  $aeng", "  $aeng$2iso639-3", "  $aeng$2other"));
    EXPECT_THAT(FieldsOf(record_, "667"), ElementsAre("  $aA note."));
    EXPECT_THAT(Changes(), ElementsAre("377 duplicate deleted", "667 duplicate deleted"));

    // Change mode is on, yet 373, 375 and 4XX repeats stay in the record and become errors. The
    // 375 error carries no correction; the others propose deleting the later field.
    Run({{"100", "1 $aPlum, Ada"}, {"373", "  $aExample Society"}, {"373", "  $aExample society"},
         {"375", "  $aFemales$2lcdgt"}, {"375", "  $aFemales$2lcdgt"}, {"400", "1 $aPlum, A."},
         {"400", "1 $aPlum, A."}, {"400", "1 $aPlum, Ada"}},
        false);
    EXPECT_EQ(FieldsOf(record_, "373").size(), 2u) << "never deleted";
    EXPECT_EQ(FieldsOf(record_, "400").size(), 3u);
    EXPECT_THAT(Changes(), IsEmpty());
    const std::vector<ErrorLine> e = Errors();
    // The 400 equal to the 100 is left to the redundant-reference pre-step.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].Text, "373 field duplicates 373 (EXAMPLE SOCIETY)");
    EXPECT_EQ(e[0].Correction, "-F " + std::to_string(PointerOf(record_, "373", 1)));
    EXPECT_EQ(e[1].Text, "375 field duplicates 375 (FEMALES)");
    EXPECT_EQ(e[1].Correction, "");
    EXPECT_EQ(e[2].Text, "4XX field duplicates 4XX (PLUM A)");
    EXPECT_EQ(e[2].Correction, "-F " + std::to_string(PointerOf(record_, "400", 1)));
}

// The two 500s with Plum, A. each match the 400, the later one also matches the earlier, and Plum,
// Ada matches the 100, which makes four messages.
TEST_F(FixupsDuplicates, SeeAlsoReferences) {
    Run({{"100", "1 $aPlum, Ada"}, {"400", "1 $aPlum, A."}, {"500", "1 $aPlum, A."}, {"500", "1 $aPlum, Ada"},
         {"500", "1 $aPlum, A."}},
        true);
    EXPECT_THAT(ErrorTexts(), ::testing::UnorderedElementsAre("5XX field matches 1XX ", "5XX field matches 4XX (PLUM A)",
                                          "5XX field matches 4XX (PLUM A)", "5XX field matches 5XX (PLUM A)"));
    // Every message begins with "5XX field", so "5XX (" occurs just where two 5XX fields match.
    // That is the one case with a deletion, aimed at the third 500 (index 2).
    for (const ErrorLine& e : Errors())
        if (e.Text.find("5XX (") != std::string::npos)
            EXPECT_EQ(e.Correction, "-F " + std::to_string(PointerOf(record_, "500", 2)));
        else
            EXPECT_EQ(e.Correction, "");
}

// In an undifferentiated record a bracketed 670 opens the group of one person, and citations are
// compared within a group. Of seven 670s five remain: the second Author marker goes, and so does
// one of the two citations after it, while the same citation under another marker stays.
TEST_F(FixupsDuplicates, IdentitiesOfAnUndifferentiatedName) {
    const Fields fields = {{"008", k008Undifferentiated}, {"100", "1 $aPlum, A."},
                           {"670", "  $a[Author of Example book]"}, {"670", "  $aExample book, 1990"},
                           {"670", "  $a[Editor of Other book]"},  {"670", "  $aExample book, 1990"},
                           {"670", "  $a[Author of Example book]"}, {"670", "  $aExample book, 1990"},
                           {"670", "  $aExample book, 1990"}};
    Run(fields, false);
    EXPECT_THAT(FieldsOf(record_, "670"),
                ElementsAre("  $a[Author of Example book]", "  $aExample book, 1990", "  $a[Editor of Other book]",
                            "  $aExample book, 1990", "  $aExample book, 1990"));
    EXPECT_EQ(Changes().size(), 1u) << "the repeated marker and the repeat within its group: one message";
    // The same record as an ordinary one: every repeated citation is one.
    Fields ordinary = fields;
    // Relies on the 008 being the first entry of fields.
    ordinary[0].second = k008;
    Run(ordinary, false);
    EXPECT_THAT(FieldsOf(record_, "670"),
                ElementsAre("  $a[Author of Example book]", "  $aExample book, 1990", "  $a[Editor of Other book]"));
}

TEST_F(FixupsDuplicates, OnlyFieldsAfterTheHeadingOfAnAuthorityRecord) {
    Run({{"670", "  $aA"}, {"670", "  $aA"}}, false);
    EXPECT_EQ(FieldsOf(record_, "670").size(), 2u) << "no 1XX";
    // Loaded by hand because Run has no leader parameter. Change mode is still on from the Run
    // above, so a deletion would show.
    Load(record_, {{"100", "1 $aPlum, Ada"}, {"670", "  $aA"}, {"670", "  $aA"}}, kBibliographicLeader);
    MessageCentral().ResetAll();
    MyValidateMarcRecordCheckAuthorityForDuplication(*v_, record_);
    EXPECT_EQ(FieldsOf(record_, "670").size(), 2u);
}

TEST_F(FixupsDuplicates, TheRunLeavesTheStepOutWhenItsSwitchIsOff) {
    validation_test::fs::path folder;
    auto v = validation_test::NewAuthorityValidator(folder, false);
    Utf8MarcRecordClass record;
    Load(record, {{"008", k008}, {"100", "1 $aPlum, Ada"}, {"670", "  $aA book"}, {"670", "  $aA book"}});
    v->SetCheckAuthorityForDuplication(false);
    validation_test::Validate(*v, record);
    EXPECT_EQ(FieldsOf(record, "670").size(), 2u);
    v->SetCheckAuthorityForDuplication(true);
    // The same record is validated again without a reload, which works because the first pass had
    // to leave both 670s in place.
    validation_test::Validate(*v, record);
    EXPECT_EQ(FieldsOf(record, "670").size(), 1u);
}

}  // namespace
