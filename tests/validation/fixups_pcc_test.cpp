/*
 * Checks the conventions step, which sets 008 codes and adds 667 notes for non-Latin references,
 * collective conference headings and family names, and compares the 042 of bibliographic records
 * with their leader and 008. Run loads a record, clears messages and flag, sets the mode and calls
 * the step. Report mode yields errors with correction strings, while change mode yields an edited
 * record and change messages; the call for a missing 042 is an error even in change mode. The last
 * test calls the subfield order report directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixup_step_support.h"
#include "validation/validation_steps.h"
#include "validation/fixups/fixups_pcc.h"
#include "validation/validation_test_support.h"

namespace {

using namespace fixup_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// $erda is what makes a record RDA here: the family checks stay silent for an 040 without it.
const std::string kRda040 = "  $aXx$beng$erda$cXx";
// Begins with the indicators and ends inside $a, so a test can append text to the name or add a
// further subfield such as $w.
const std::string kNonLatin = "1 $a\xD0\x9F\xD0\xBB\xD1\x83\xD0\xBC, \xD0\x90\xD0\xB4\xD0\xB0";  // Cyrillic

class FixupsPcc : public ::testing::Test {
protected:
    void SetUp() override {
        // The helper fills in folder_, where the validator's word list lies; one test below
        // deletes that file.
        v_ = validation_test::NewAuthorityValidator(folder_, true);
    }
    void Run(const Fields& fields, bool reportOnly, const std::string& leader = kAuthorityLeader) {
        Load(record_, fields, leader);
        MessageCentral().ResetAll();
        v_->SetMakeNoChange(reportOnly);
        v_->SetMarcRecordModified(false);
        TestPccAndRecordConventions(*v_, record_);
    }
    validation_test::fs::path folder_;
    std::unique_ptr<CertanClassUtf8> v_;
    Utf8MarcRecordClass record_;
};

// One non-Latin 400 calls for two separate repairs, code b in 008/29 and a 667 note. Either may
// already be present, and then just the other one is asked for.
TEST_F(FixupsPcc, NonLatinReferences) {
    const Fields one = {{"008", k008}, {"100", "1 $aPlum, Ada"}, {"400", kNonLatin}};
    Run(one, true);
    std::vector<ErrorLine> e = Errors();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Tag, "008");
    EXPECT_EQ(e[0].Text, "Change reference evaluation (008) to 'b'");
    // Position, length and new value, the same numbers that Get008Value(29, 1) takes below.
    EXPECT_EQ(e[0].Correction, "%8 29 1 b");
    EXPECT_EQ(e[0].Field, -1);
    EXPECT_EQ(e[1].Text, "Add 667: Non-Latin script reference not evaluated.");
    EXPECT_EQ(e[1].Correction, "+F 667  $aNon-Latin script reference not evaluated.");
    EXPECT_FALSE(v_->MarcRecordModified());

    Run(one, false);
    EXPECT_EQ(record_.Get008Value(29, 1), "b");
    EXPECT_THAT(FieldsOf(record_, "667"), ElementsAre("  $aNon-Latin script reference not evaluated."));
    EXPECT_THAT(Changes(), UnorderedElementsAre("008/29 (reference evaluation) changed to 'b'",
                                                "667 added for nonroman fields"));
    EXPECT_TRUE(v_->MarcRecordModified());

    // With two such references the note uses the plural, "references".
    Run({{"008", k008}, {"100", "1 $aPlum, Ada"}, {"400", kNonLatin}, {"400", kNonLatin + " 2"}}, false);
    EXPECT_THAT(FieldsOf(record_, "667"), ElementsAre("  $aNon-Latin script references not evaluated."));

    // The note in another spelling is found; 008/29 is still set.
    Run({{"008", k008}, {"100", "1 $aPlum, Ada"}, {"400", kNonLatin}, {"667", "  $aNON-LATIN script references NOT evaluated"}},
        true);
    EXPECT_THAT(ErrorTexts(), ElementsAre("Change reference evaluation (008) to 'b'"));

    // Suppressed references do not count.
    Run({{"008", k008}, {"100", "1 $aPlum, Ada"}, {"400", kNonLatin + "$wnnnb"}}, true);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
    // Code and note are both in place, the state a change run leaves behind, so nothing more may
    // be reported.
    std::string evaluated = k008;
    evaluated[29] = 'b';
    Run({{"008", evaluated}, {"100", "1 $aPlum, Ada"}, {"400", kNonLatin}, {"667", "  $aNon-Latin script reference not evaluated."}},
        true);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
}

// A 111 gets the note unless $n, $d, $c or $e ties it to a single meeting; a $g does not count as
// such. A 110 needs a $b with a conference word: Meeting qualifies and Library does not, and a $d
// again rules the note out.
TEST_F(FixupsPcc, CollectiveConferenceHeadings) {
    const std::string note =
        "See also related access points for individual instances of this conference, which include specific "
        "information about the number, date, or place of individual conferences.";
    Run({{"008", k008}, {"111", "2 $aSymposium on Ice"}}, false);
    EXPECT_THAT(FieldsOf(record_, "667"), ElementsAre("  $a" + note));
    EXPECT_THAT(Changes(), ElementsAre("667 added for conference"));
    Run({{"008", k008}, {"111", "2 $aSymposium on Ice$gExample"}}, true);
    EXPECT_THAT(ErrorTexts(), ElementsAre("Add 667: " + note));
    for (const char* code : {"n", "d", "c", "e"}) {
        Run({{"008", k008}, {"111", std::string("2 $aSymposium on Ice$") + code + "x"}}, true);
        EXPECT_THAT(ErrorTexts(), IsEmpty()) << code;
    }
    Run({{"008", k008}, {"110", "2 $aExample Society.$bMeeting"}}, true);
    EXPECT_THAT(ErrorTexts(), ElementsAre("Add 667: " + note));
    Run({{"008", k008}, {"110", "2 $aExample Society.$bMeeting$d1990"}}, true);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
    Run({{"008", k008}, {"110", "2 $aExample Society.$bLibrary"}}, true);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
    Run({{"008", k008}, {"110", "2 $aExample Society"}}, true);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
    Run({{"008", k008}, {"110", "2 $aExample Society.$bMeeting"}, {"667", "  $a" + note}}, true);
    EXPECT_THAT(ErrorTexts(), IsEmpty()) << "the note is there";
    // With a body and a family heading (not a valid record) the family check is not made.
    Run({{"008", k008}, {"040", kRda040}, {"100", "3 $aPlum (Family)"}, {"110", "2 $aExample"}}, true);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
}

TEST_F(FixupsPcc, AWordListThatCannotBeReadGivesNoBodyTheNote) {
    // Removed after the validator was made but before the step runs, so the test passes only if no
    // list loaded earlier is still in use.
    std::filesystem::remove(folder_ / "ConferenceWords.txt");
    Run({{"008", k008}, {"110", "2 $aExample Society.$bMeeting"}}, true);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
    // The 111 is a meeting by its tag and does not depend on the word list.
    Run({{"008", k008}, {"111", "2 $aSymposium on Ice"}}, true);
    EXPECT_EQ(ErrorTexts().size(), 1u) << "a meeting heading still does";
}

// A family heading with nothing beyond the name, such as Plum (Family), must have 008/14 b and
// 008/15 a. One made distinct by $c, $d or $g must have b in 008/15 and the subject usage note. A
// $t takes the heading out of the check.
TEST_F(FixupsPcc, FamilyNamesInRdaRecords) {
    const std::string note =
        "SUBJECT USAGE: This heading is not valid for use as a subject; use a family name heading from LCSH.";
    Run({{"008", k008}, {"040", kRda040}, {"100", "3 $aPlum (Family)"}}, false);
    // Reads positions 14 and 15 together: 14 was changed to b, and 15 already held a.
    EXPECT_EQ(record_.Get008Value(14, 2), "ba");
    EXPECT_THAT(Changes(), ElementsAre("008/14 (use as main/added) changed to 'b'"));
    EXPECT_THAT(FieldsOf(record_, "667"), IsEmpty());

    // Both positions are b, which is right for a distinct family but wrong in 008/15 for a bare
    // name. The $0 in the next record does not make the name distinct.
    std::string main = k008;
    main[14] = 'b';
    main[15] = 'b';
    Run({{"008", main}, {"040", kRda040}, {"100", "3 $aPlum$0http://example.org/1"}}, true);
    EXPECT_THAT(ErrorTexts(), ElementsAre("Change 008/15 (use as subject) to 'a'"));
    EXPECT_EQ(Errors()[0].Correction, "%8 15 1 a");

    Run({{"008", k008}, {"040", kRda040}, {"100", "3 $aPlum$cExample family$d1800-1900"}}, false);
    EXPECT_EQ(record_.Get008Value(15, 1), "b");
    EXPECT_THAT(FieldsOf(record_, "667"), ElementsAre("  $a" + note));
    EXPECT_THAT(Changes(), UnorderedElementsAre("008/15 (use as subject) changed to 'b'", "667 added for family"));

    Run({{"008", main}, {"040", kRda040}, {"100", "3 $aPlum$gExample"}, {"667", "  $a" + note}}, true);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
    Run({{"008", k008}, {"040", kRda040}, {"100", "3 $aPlum$dExample$tWorks"}}, true);
    EXPECT_THAT(ErrorTexts(), IsEmpty()) << "name and title";
    Run({{"008", k008}, {"040", "  $aXx$beng$cXx"}, {"100", "3 $aPlum$cFamily"}}, true);
    EXPECT_THAT(ErrorTexts(), IsEmpty()) << "not an RDA record";
    Run({{"008", k008}, {"040", kRda040}, {"100", "1 $aPlum, Ada"}}, true);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
}

TEST_F(FixupsPcc, PccCodingOfBibliographicRecords) {
    const std::string bib008 = "850101s1990    xx            000 0 eng d";
    // Leader position 17 (encoding level) is 7 and 008/39 (cataloging source) is d. Neither agrees
    // with pcc in the 042, so two errors arise, both pointing at that field.
    Run({{"008", bib008}, {"042", "  $apcc"}, {"245", "00$aTitle"}}, true, "00000nam  22000007  4500");
    std::vector<ErrorLine> e = Errors();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Text, "PCC error: Cataloging source and 042 field disagree");
    EXPECT_EQ(e[1].Text, "PCC error: Encoding level and 042 field disagree");
    EXPECT_EQ(e[0].Field, PointerOf(record_, "042"));
    EXPECT_EQ(e[1].Field, PointerOf(record_, "042"));

    std::string source = bib008;
    // Code c stands for a cooperative cataloging program. Together with encoding level 4 it calls
    // for an 042 with pcc.
    source[39] = 'c';
    Run({{"008", source}, {"245", "00$aTitle"}}, false, "00000nam  22000004  4500");
    e = Errors();
    ASSERT_EQ(e.size(), 1u) << "reported in change mode too";
    // Three blanks, since there is no 042 to point to. The correction offers the field, but even
    // change mode does not add it.
    EXPECT_EQ(e[0].Tag, "   ");
    EXPECT_EQ(e[0].Text, "PCC error: Encoding level and source call for 042/pcc");
    EXPECT_EQ(e[0].Correction, "+F 042  $apcc");
    EXPECT_THAT(FieldsOf(record_, "042"), IsEmpty());

    Run({{"008", source}, {"042", "  $apcc"}, {"245", "00$aTitle"}}, true, "00000nam  22000004  4500");
    EXPECT_THAT(ErrorTexts(), IsEmpty());
    // Level 7 and source d are the values that gave two errors above; leader position 6 is now x,
    // and the check is skipped.
    Run({{"008", bib008}, {"042", "  $apcc"}}, true, "00000nx   22000007  4500");
    EXPECT_THAT(ErrorTexts(), IsEmpty()) << "holdings";
}

TEST_F(FixupsPcc, SubfieldsOutOfOrderAreReportedOnlyInReportMode) {
    Load(record_, {{"100", "1 $d1950-$aPlum, Ada"}});
    // Makes sure that the record really lists 100 as out of order, or the empty results below
    // would prove nothing. The added blanks let a tag match as a whole word, also at either end of
    // the list.
    ASSERT_NE((" " + record_.FldsWithSfdsOutOfOrder() + " ").find(" 100 "), std::string::npos)
        << record_.FldsWithSfdsOutOfOrder();
    MessageCentral().ResetAll();
    ReportSubfieldsOutOfOrder(record_, "100", false);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
    // A tag that is not in the list gives no message, even in report mode.
    ReportSubfieldsOutOfOrder(record_, "400", true);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
    ReportSubfieldsOutOfOrder(record_, "100", true);
    // The repeated call must not add a second message for the same tag.
    ReportSubfieldsOutOfOrder(record_, "100", true);
    EXPECT_THAT(ErrorTexts(), ElementsAre("Subfields out of order in 100"));
}

}  // namespace
