/*
 * Checks how an authority record for a corporate body gains a 510 field for its hierarchical
 * superior, or a 410 field for its name under that superior. The superior comes from the 110
 * heading with its last $b removed, or from a 410 that names the same body. One taken from a 410
 * must also pass a heading check, which the tests supply as a callback. The same calls can either
 * change the record or only report, and the last test follows both through the assistant's
 * pipeline. Messages, settings and the callback outlive a single call, so the fixture resets them
 * around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "rda_test_support.h"

namespace {

using namespace rda_test;
using Strings = std::vector<std::string>;

// An authority 008 with 008/10 (rules) and 008/29 (reference evaluation) given.
std::string Auth008(char rules, char evaluation) {
    // Begins with 40 blanks, the full length of an authority 008, so that the two positions can be
    // set by index.
    std::string d(40, ' ');
    d.replace(0, 6, "000101");
    d[10] = rules;
    d[29] = evaluation;
    return d;
}

class Rda510 : public ::testing::Test {
protected:
    void SetUp() override { ResetAssistant(); }
    // The heading check is held outside the fixture, so it is removed here; otherwise the next
    // test would judge superiors by this one's headings.
    void TearDown() override {
        ResetAssistant();
        RdaAddExtraFields::SetAuthorizedHeadingCheck(nullptr);
    }

    // The 110 headings of records in hand, as the driver gathers those of its file.
    void HeadingsInHand(const std::vector<std::string>& headings) {
        // Shared ownership keeps the list alive after this function returns, because the callback
        // stored below goes on using it.
        auto forms = std::make_shared<std::vector<std::string>>();
        for (const std::string& heading : headings) {
            Utf8MarcRecordClass held;
            Load(held, {{"008", Auth008('z', 'n')}, {"110", heading}});
            for (const FieldView field : held.FindFields("110")) {
                // FldNormNaco works on the current field, so the pointer must be moved to the 110
                // first. The list holds normalized forms, and the callback compares them for exact
                // equality.
                held.SetFldPointer(field.Index());
                forms->push_back(held.FldNormNaco());
            }
        }
        RdaAddExtraFields::SetAuthorizedHeadingCheck([forms](const std::string& naco) {
            return std::find(forms->begin(), forms->end(), naco) != forms->end();
        });
    }

    // Puts an 008 and an RDA 040 before the given fields, loads them afresh and returns the count
    // from RdaAdd510Field. Reloading means that fields added by an earlier run do not carry over.
    // In report mode the count is 0 even when an addition is proposed.
    int Run(const test_records::Fields& fields, bool makeNoChange = false, bool validatorMode = false,
            char evaluation = 'n') {
        test_records::Fields all = {{"008", Auth008('z', evaluation)}, {"040", "  $aXx$beng$erda$cXx"}};
        all.insert(all.end(), fields.begin(), fields.end());
        Load(record, all);
        // Cleared so that the report checks see the text of the latest run only.
        report.clear();
        return RdaAddExtraFields::RdaAdd510Field(record, makeNoChange, report, validatorMode);
    }

    Utf8MarcRecordClass record;
    std::string report;
};

const std::string kSuperior = "$wr$iHierarchical superior:";
// The record files $i after $w and before the name by its subfield order rules.
std::string Filed510(const std::string& superior) { return kSuperior + superior; }

TEST_F(Rda510, TheImmediateSuperiorOfASubordinateBody) {
    // Dropping the last $b leaves "Example Society.", and the stop that only separated the two
    // parts is dropped as well.
    EXPECT_EQ(Run({{"110", "2 $aExample Society.$bArchive Committee"}}), 1);
    EXPECT_EQ(Texts(record, "510"), Strings{Filed510("$aExample Society")});
    // Adding the reference also moves 008/29 from the "n" that Run supplied to "a".
    EXPECT_EQ(record.Get008Value(29, 1), "a");
    ASSERT_EQ(RdaAddExtraFields::Added510Forms().size(), 1u);

    struct Case {
        const char* name;
        test_records::Fields fields;
    };
    // The heading must have first indicator 2 and end in a $b; each row breaks one of these
    // conditions.
    const std::vector<Case> none = {
        {"jurisdiction", {{"110", "1 $aUnited States.$bArmy"}}},
        {"first indicator 0", {{"110", "0 $aExample Society.$bArchive Committee"}}},
        {"ends in $c", {{"110", "2 $aExample Society.$bArchive Committee$cXx"}}},
        {"no $b", {{"110", "2 $aExample Society"}}},
    };
    for (const Case& c : none) {
        EXPECT_EQ(Run(c.fields), 0) << c.name;
        EXPECT_TRUE(Texts(record, "510").empty()) << c.name;
    }
}

TEST_F(Rda510, AnUnevaluatedReferenceRecordMustBeRda) {
    // Loaded directly because Run would add an RDA 040. Here 008/29 is "b" and the 040 lacks $e
    // rda, and together they prevent the addition.
    Load(record, {{"008", Auth008('z', 'b')}, {"040", "  $aXx$beng$cXx"}, {"110", "2 $aExample Society.$bArchive Committee"}});
    EXPECT_EQ(RdaAddExtraFields::RdaAdd510Field(record, false, report, false), 0);
    EXPECT_TRUE(Texts(record, "510").empty());
}

TEST_F(Rda510, AnExistingSuperiorGivesTheBodyItsNameAsAUnit) {
    const test_records::Fields fields = {{"110", "2 $aArchive Committee"},
                                         {"510", "2 " + kSuperior + "$aExample Society"}};
    // The 510 supplies "Example Society" and the 110 supplies "Archive Committee", which are
    // joined into a 410. No second 510 is added.
    EXPECT_EQ(Run(fields), 1);
    EXPECT_EQ(Texts(record, "410"), Strings{"$aExample Society.$bArchive Committee"});
    EXPECT_EQ(Texts(record, "510").size(), 1u);

    // With that 410 already present there is nothing left to add, so the count is 0.
    test_records::Fields known = fields;
    known.push_back({"410", "2 $aExample Society.$bArchive Committee"});
    EXPECT_EQ(Run(known), 0);
    EXPECT_EQ(Texts(record, "410").size(), 1u);

    // Report mode leaves the record without the 410 and puts the proposed field in the report
    // instead.
    EXPECT_EQ(Run(fields, true), 0);
    EXPECT_TRUE(Texts(record, "410").empty());
    EXPECT_EQ(Dollars(report), "Add 410 $aExample Society.$bArchive Committee");
}

TEST_F(Rda510, ASuperiorAlreadyThereStopsEveryAddition) {
    // The 410 would suggest "Example Society" as a further superior, but the 510 for the Music
    // Section is already there and nothing is added.
    const test_records::Fields fields = {{"110", "2 $aExample Society.$bMusic Section.$bBrass Band"},
                                         {"410", "2 $aExample Society.$bBrass Band"},
                                         {"510", "2 " + kSuperior + "$aExample Society.$bMusic Section"}};
    EXPECT_EQ(Run(fields, false, true), 0);
    EXPECT_EQ(Texts(record, "510").size(), 1u);
    Run(fields, true, true);
    // A result of 0 from rfind with start 0 means that the report begins with this text.
    EXPECT_EQ(report.rfind("Complex situation may require attention", 0), 0u) << report;
}

TEST_F(Rda510, TheHigherOfTwoSuperiorsIsTakenOutAgain) {
    // Puts the higher body in hand as a heading, so that the superior named by the 410 is not set
    // aside as unverified and the test reaches the choice between two superiors.
    HeadingsInHand({"2 $aExample Society"});
    const test_records::Fields fields = {{"110", "2 $aExample Society.$bMusic Section.$bBrass Band"},
                                         {"410", "2 $aExample Society.$bBrass Band"}};
    // The heading gives "Example Society. Music Section" and the 410 gives "Example Society". The
    // second is the start of the first, so only the nearer body remains and the count is 1.
    EXPECT_EQ(Run(fields, false, true), 1);
    EXPECT_EQ(Texts(record, "510"), Strings{Filed510("$aExample Society.$bMusic Section")});

    EXPECT_EQ(Run(fields, true, true), 0);
    // The report still lists both candidates, one to a line, although the record receives neither.
    EXPECT_TRUE(Texts(record, "510").empty());
    EXPECT_EQ(Dollars(report), "Add 510 " + kSuperior + "$aExample Society.$bMusic Section\nAdd 510 " + kSuperior +
                                   "$aExample Society");
}

// The heading's closing stop is not the superior's, but an abbreviation keeps its own
// (the 410 of LC's record n 2004008760, Warner Bros. Entertainment).
TEST_F(Rda510, TheSuperiorFromA410KeepsTheStopOfAnAbbreviation) {
    struct Case {
        const char* reference;
        const char* superior;
    };
    // "Inc.", "Bros." and the initial "J." keep their stops, while "Time Warner." loses a stop
    // that only closed the heading part.
    const Case cases[] = {
        {"2 $aTime Warner, Inc.$bWarner Bros. Entertainment", "$aTime Warner, Inc."},
        {"2 $aLakeport Bros.$bWarner Bros. Entertainment", "$aLakeport Bros."},
        {"2 $aSmith, J.$bWarner Bros. Entertainment", "$aSmith, J."},
        {"2 $aTime Warner.$bWarner Bros. Entertainment", "$aTime Warner"},
    };
    for (const Case& c : cases) {
        // The expected superior is placed in hand as a 110 first, since a superior from a 410 is
        // written only after it passes the check.
        HeadingsInHand({"2 " + std::string(c.superior)});
        EXPECT_EQ(Run({{"110", "2 $aWarner Bros. Entertainment"}, {"410", c.reference}}, false, true), 1) << c.reference;
        EXPECT_EQ(Texts(record, "510"), Strings{Filed510(c.superior)}) << c.reference;
    }
}

// A 510 traces an authorized heading: the superior a variant 410 names (LC's n 82086463,
// with its AACR1 variant) is written only when a record in hand has it as its 110, and is
// otherwise offered as unverified, in either mode; the superior the heading names stays.
TEST_F(Rda510, ASuperiorFromA410IsAddedOnlyWhenItIsAHeadingInHand) {
    const test_records::Fields fields = {{"110", "2 $aUniverzita Komenske\xCC\x81ho v Bratislave.$bPra\xCC\x81vnicka\xCC\x81 fakulta"},
                                         {"410", "1 $aBratislava (Slovakia).$bUniverzita.$bPra\xCC\x81vnicka\xCC\x81 fakulta"}};
    const std::string fromHeading = Filed510("$aUniverzita Komenske\xCC\x81ho v Bratislave");
    const std::string fromVariant = Filed510("$aBratislava (Slovakia).$bUniverzita");
    // The variant superior is kept in the separate unverified list in both modes and stays out of
    // the report, while the 510 from the heading is written only when changes are allowed.
    for (const bool makeNoChange : {false, true}) {
        Run(fields, makeNoChange, true);
        EXPECT_EQ(Texts(record, "510"), makeNoChange ? Strings{} : Strings{fromHeading}) << makeNoChange;
        ASSERT_EQ(RdaAddExtraFields::UnverifiedSuperior510Fields().size(), 1u) << makeNoChange;
        EXPECT_EQ(Dollars(RdaAddExtraFields::UnverifiedSuperior510Fields()[0].Text), fromVariant);
        EXPECT_EQ(report.find("Bratislava (Slovakia)"), std::string::npos) << report;
    }
    // The university named by the 110 is not among these headings, yet its 510 is still written:
    // the check applies to the superior from the 410. Neither superior is the start of the other,
    // so both remain.
    HeadingsInHand({"2 $aLakeport Society", "1 $aBratislava (Slovakia).$bUniverzita"});
    Run(fields, false, true);
    EXPECT_EQ(Texts(record, "510"), (Strings{fromHeading, fromVariant}));
    EXPECT_TRUE(RdaAddExtraFields::UnverifiedSuperior510Fields().empty());
}

TEST_F(Rda510, ThePipelineStepReportsOrChanges) {
    // SetUp has just reset the assistant, so the step is switched on here before the pipeline
    // runs.
    RdaAssistantPushes().AuthorityAdd510 = true;
    Utf8MarcRecordClass caller;
    std::string text = test_records::BuildRecord(
        kLeader, {{"008", Auth008('z', 'n')}, {"040", "  $aXx$beng$erda$cXx"}, {"110", "2 $aExample Society.$bArchive Committee"}});
    const std::string given = text;
    // With the last argument true the record text must come back unchanged and the proposal is
    // left as a message.
    ASSERT_TRUE(RdaAssistant::AuthorityAddFields(text, "", true, caller, true));
    EXPECT_EQ(text, given);
    ASSERT_EQ(RdaAssistant::MessageCount(), 1);
    // Messages are numbered from 1, and one must be selected before its correction can be read. In
    // that correction the tag 510 is followed directly by its indicators, 2 and blank.
    RdaAssistant::SetMessageIndex(1);
    EXPECT_EQ(Dollars(RdaAssistant::MessageOperatorCorrection()), "+F 5102 " + kSuperior + "$aExample Society");

    // With the last argument false the text itself is rewritten, so it is loaded into a fresh
    // record to look for the new field.
    ASSERT_TRUE(RdaAssistant::AuthorityAddFields(text, "", true, caller, false));
    Utf8MarcRecordClass out;
    out.SetMarcRecordIn(text);
    EXPECT_EQ(Texts(out, "510").size(), 1u);
    EXPECT_EQ(RdaAssistant::HierarchicalSuperiors().size(), 1u);
    EXPECT_EQ(MessageCentral().ChangeMessageCount(), 1);
}

}  // namespace
