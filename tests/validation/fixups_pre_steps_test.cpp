// The authority pre-steps: 046 dates, 370 countries, 410 for initials, redundant 4XX,
// 008/13 and 008/29 with the non-Latin 667, and 510 for hierarchical superiors.

#include "fixups_support.h"

#include "fields/rda/rda_assistant.h"
#include "settings/superiors_to_examine.h"
#include "validation/validation_steps.h"

using namespace fixups_test;

namespace {

int FieldPointerOf(const Utf8MarcRecordClass& record, const std::string& tag, int nth = 0) {
    for (const ValidatorField& f : ReadRecordFields(record))
        if (f.Tag == tag && nth-- == 0) return f.Pointer;
    return -1;
}

auto Edtf = [](CertanClassUtf8& v, Utf8MarcRecordClass& r) { Test046Edtf(v, r, v.MakeNoChange()); };

class PreSteps : public FixupTest {};

TEST_F(PreSteps, CompactDateGetsItsHyphenAndTheFieldItsSource) {
    auto record = Record({{"046", "  $f198001"}});
    const Outcome changed = Run(*record, false, Edtf);
    EXPECT_EQ(FieldLines(*record, "046"), "046   $f1980-01$2edtf\n");
    EXPECT_TRUE(Has(changed.Changes, "046 $f changed from 198001 to 1980-01")) << Listed(changed.Changes);
    EXPECT_TRUE(Has(changed.Changes, "046 $2 edtf added"));
    EXPECT_TRUE(changed.Modified);
    // A second run finds the rewritten date valid and the source present.
    const Outcome again = Run(*record, false, Edtf);
    EXPECT_TRUE(again.Changes.empty()) << Listed(again.Changes);
    EXPECT_FALSE(again.Modified);

    auto reported = Record({{"046", "  $f198001"}});
    const Outcome report = Run(*reported, true, Edtf);
    // Report mode offers what change mode does: the date in EDTF and, beside it, the $2
    // edtf that the field then takes (Fix with star takes both and leaves no offer behind).
    ASSERT_EQ(report.Errors.size(), 2u) << Listed(report.Errors);
    EXPECT_EQ(report.Errors[0], "046 046 $f 198001 change to 1980-01");
    EXPECT_EQ(report.Corrections[0], "%S 0 f1980-01");
    EXPECT_EQ(report.Errors[1], "046 Add $2 edtf to compliant 046 field");
    EXPECT_EQ(FieldLines(*reported, "046"), "046   $f198001\n");
    EXPECT_FALSE(report.Modified);
}

TEST_F(PreSteps, SourcesDecideWhetherAFieldIsTestedAndGivenASource) {
    struct Case {
        const char* field;
        const char* after;  // the field after change mode
        const char* report; // the error of report mode, "" for none
    };
    const Case cases[] = {
        {"  $f198001$2lcdgt", "046   $f198001$2lcdgt\n", ""},
        {"  $f198001$2edtf", "046   $f1980-01$2edtf\n", "046 046 $f 198001 change to 1980-01"},
        {"  $f1980-01-02", "046   $f1980-01-02$2edtf\n", "046 Add $2 edtf to compliant 046 field"},
        {"  $u http://x.org", "046   $uhttp://x.org$2edtf\n", "046 Add $2 edtf to compliant 046 field"},
        {"  $f198013", "046   $f198013\n", "046 046 $f 198013 is invalid"},
    };
    for (const Case& c : cases) {
        auto record = Record({{"046", c.field}});
        Run(*record, false, Edtf);
        EXPECT_EQ(FieldLines(*record, "046"), c.after) << c.field;
        auto reported = Record({{"046", c.field}});
        const Outcome report = Run(*reported, true, Edtf);
        if (std::string(c.report).empty()) {
            EXPECT_TRUE(report.Errors.empty()) << c.field << "\n" << Listed(report.Errors);
        } else {
            ASSERT_EQ(report.Errors.size(), 1u) << c.field << "\n" << Listed(report.Errors);
            EXPECT_EQ(report.Errors[0], c.report) << c.field;
        }
    }
}

TEST_F(PreSteps, AProblemInOne046LeavesTheProposalForAnother) {
    auto record = Record({{"046", "  $f198013"}, {"046", "  $g1990-05-06"}});
    const Outcome report = Run(*record, true, Edtf);
    const int second = FieldPointerOf(*record, "046", 1);
    EXPECT_TRUE(Has(report.Errors, "046 046 $f 198013 is invalid")) << Listed(report.Errors);
    EXPECT_TRUE(Has(report.Errors, "046 Add $2 edtf to compliant 046 field"));
    EXPECT_TRUE(Has(report.Corrections, "+S " + std::to_string(second) + " 2edtf")) << Listed(report.Corrections);
}

// --- Redundant 4XX, 008/13, 008/29 and the 667 ----------------------------------------

auto Redundant = [](CertanClassUtf8& v, Utf8MarcRecordClass& r) { RemoveRedundant4xx(v, r); };
auto Codes008 = [](CertanClassUtf8& v, Utf8MarcRecordClass& r) { Test008SeriesAndReferenceCodes(v, r); };

TEST_F(PreSteps, ReferencesEqualToTheHeadingAreRemovedWithAMessage) {
    auto record = Record({{"100", "1 $aOrtega, Jorge,$d1900-1980"}, {"400", "1 $wnnaa$aOrtega, Jorge,$d1900-1980"},
                          {"400", "1 $aOrtega, J."}});
    const int redundant = FieldPointerOf(*record, "400");
    const Outcome report = Run(*record, true, Redundant);
    ASSERT_EQ(report.Errors.size(), 1u) << Listed(report.Errors);
    EXPECT_EQ(report.Errors[0], "4XX Remove redundant 4XX field");
    EXPECT_EQ(report.Corrections[0], "-F " + std::to_string(redundant));
    EXPECT_FALSE(report.Modified);

    // On the whole validation the redundant 400 draws this one message, and nothing else
    // names it (the duplication check leaves it to this step).
    v_->SetCheckAuthorityForDuplication(true);
    const Outcome whole =
        Run(*record, true, [](CertanClassUtf8& v, Utf8MarcRecordClass& r) { v.ValidateMarcRecordUsingMarcObject(r); });
    int naming = 0;
    for (const std::string& e : whole.Errors) naming += e.rfind("4", 0) == 0;
    EXPECT_EQ(naming, 1) << Listed(whole.Errors);
    EXPECT_TRUE(Has(whole.Errors, "4XX Remove redundant 4XX field")) << Listed(whole.Errors);

    const Outcome changed = Run(*record, false, Redundant);
    EXPECT_EQ(FieldLines(*record, "4"), "400 1 $aOrtega, J.\n");
    EXPECT_EQ(changed.Changes.size(), 1u) << Listed(changed.Changes);
    EXPECT_TRUE(changed.Modified);
}

TEST_F(PreSteps, ThreeRedundantReferencesAreCountedWithoutACorrection) {
    auto record = Record({{"100", "1 $aOrtega, Jorge"}, {"400", "1 $aOrtega, Jorge"}, {"400", "1 $aOrtega, Jorge."},
                          {"400", "1 $wnnea$aOrtega, Jorge"}});
    const Outcome report = Run(*record, true, Redundant);
    ASSERT_EQ(report.Errors.size(), 1u) << Listed(report.Errors);
    EXPECT_EQ(report.Errors[0], "4XX There are 3 4XX fields redundant with the 1XX");
    EXPECT_EQ(report.Corrections[0], "");
}

TEST_F(PreSteps, SeriesNumberingFollowsThe642) {
    struct Case {
        char series;
        bool with642;
        const char* report;      // "" for none
        const char* correction;
        char after;
        char type = 'a';         // 008/12: a monographic series; n no series
    };
    const Case cases[] = {
        {'b', true, "008 642 field means series numbering (008/13) should be 'a' or 'c'", "%8 13 1 a", 'a'},
        {'c', true, "", "", 'c'},
        {'z', false, "008 No 642 field, so series numbering (008/13) should be 'b'", "%8 13 1 b", 'b'},
        {'n', false, "", "", 'n'},
        {'b', false, "", "", 'b'},
        {'|', false, "008 No 642 field, so series numbering (008/13) should be 'n'", "%8 13 1 n", 'n'},
        // MARC 21: 008/13 n when the heading is no series (008/12 n), not b.
        {'a', false, "008 008/12 says the heading is no series, so series numbering (008/13) should be 'n'", "%8 13 1 n",
         'n', 'n'},
        {'z', false, "008 008/12 says the heading is no series, so series numbering (008/13) should be 'n'", "%8 13 1 n",
         'n', 'n'},
        {'n', false, "", "", 'n', 'n'},
    };
    for (const Case& c : cases) {
        Fields fields = {{"130", " 0$aSpringfield series"}, {"430", " 0$aSeries of Springfield"}};
        if (c.with642) fields.push_back({"642", "  $av. 1$5DPCC"});
        std::string coded = Auth008('c', c.series, 'a');
        coded[12] = c.type;
        auto record = Record(fields, coded);
        const Outcome report = Run(*record, true, Codes008);
        std::string found, correction;
        for (size_t i = 0; i < report.Errors.size(); ++i)
            if (report.Errors[i].find("008/13") != std::string::npos) {
                found = report.Errors[i];
                correction = report.Corrections[i];
            }
        EXPECT_EQ(found, c.report) << c.series;
        EXPECT_EQ(correction, c.correction) << c.series;
        Run(*record, false, Codes008);
        EXPECT_EQ(record->Get008Value(13, 1), std::string(1, c.after)) << c.series;
    }
}

TEST_F(PreSteps, ReferenceEvaluationAndTheNonLatinNote) {
    // No references at all: 008/29 wants "n".
    auto bare = Record({{"100", "1 $aOrtega, Jorge"}});
    Outcome report = Run(*bare, true, Codes008);
    EXPECT_TRUE(Has(report.Errors, "008 Reference evaluation (008/29) should be 'n'")) << Listed(report.Errors);
    EXPECT_TRUE(Has(report.Corrections, "%8 29 1 n"));

    // One Cyrillic reference: a 667 in the singular and 008/29 "b".
    auto one = Record({{"100", "1 $aOrtega, Jorge"}, {"400", "1 $aОртега, Хорхе"}, {"400", "1 $aOrtega, J."}});
    Outcome changed = Run(*one, false, Codes008);
    EXPECT_EQ(FieldLines(*one, "667"), "667   $aNon-Latin script reference not evaluated.\n");
    EXPECT_EQ(one->Get008Value(29, 1), "b");
    EXPECT_TRUE(Has(changed.Changes, "667 added")) << Listed(changed.Changes);
    EXPECT_TRUE(Has(changed.Changes, "008/29 (reference evaluation) changed to 'b'"));
    // The note is there now: nothing more.
    EXPECT_TRUE(Run(*one, false, Codes008).Changes.empty());

    auto two = Record({{"100", "1 $aOrtega, Jorge"}, {"400", "1 $aОртега, Хорхе"}, {"400", "1 $aОртега, Х."}});
    // Without the record-convention step (no PCC model) this step proposes the note.
    v_->SetPccModelIn("");
    report = Run(*two, true, Codes008);
    EXPECT_TRUE(Has(report.Errors, "667 Vernacular 4XX field requires corresponding 667")) << Listed(report.Errors);
    EXPECT_TRUE(Has(report.Corrections, "+F 667  $aNon-Latin script references not evaluated."));
    EXPECT_TRUE(Has(report.Corrections, "%8 29 1 b"));
    EXPECT_TRUE(FieldLines(*two, "667").empty());
    // With it (the host always names a model) the proposal is that step's alone: one
    // finding, one message, on the whole validation as on this step.
    v_->SetPccModelIn("P");
    EXPECT_TRUE(Run(*two, true, Codes008).Errors.empty());
    report = Run(*two, true, [](CertanClassUtf8& v, Utf8MarcRecordClass& r) { v.ValidateMarcRecordUsingMarcObject(r); });
    int notes = 0, evaluations = 0;
    for (size_t i = 0; i < report.Errors.size(); ++i) {
        notes += report.Errors[i].rfind("667 ", 0) == 0;
        evaluations += report.Corrections[i] == "%8 29 1 b";
    }
    EXPECT_EQ(notes, 1) << Listed(report.Errors);
    EXPECT_EQ(evaluations, 1) << Listed(report.Errors);
    EXPECT_TRUE(Has(report.Corrections, "+F 667  $aNon-Latin script references not evaluated.")) << Listed(report.Corrections);

    // A note without non-Latin references goes; 008/29 stays as it is in that run.
    auto latin = Record({{"100", "1 $aOrtega, Jorge"}, {"400", "1 $aOrtega, J."},
                         {"667", "  $aNon-Latin script references not evaluated."}},
                        Auth008('c', 'n', 'b'));
    changed = Run(*latin, false, Codes008);
    EXPECT_TRUE(FieldLines(*latin, "667").empty());
    EXPECT_TRUE(Has(changed.Changes, "667 deleted (no vernacular 4XX fields)")) << Listed(changed.Changes);
    EXPECT_EQ(latin->Get008Value(29, 1), "b");

    // Latin references coded "b" (not evaluated) keep their "b": the rule's wish for "a"
    // is the cataloguer's call, unless the option brings it back ("c" is still mended).
    for (const char code : {'b', 'c'}) {
        for (const bool force : {false, true}) {
            v_->SetForceReferenceEvaluationA(force);
            auto coded = Record({{"100", "1 $aOrtega, Jorge"}, {"400", "1 $aOrtega, J."}}, Auth008('c', 'n', code));
            report = Run(*coded, true, Codes008);
            const bool wanted = code == 'c' || force;
            EXPECT_EQ(Has(report.Errors, "008 Reference evaluation (008/29) should be 'a'"), wanted)
                << code << force << "\n" << Listed(report.Errors);
            Run(*coded, false, Codes008);
            EXPECT_EQ(coded->Get008Value(29, 1), wanted ? "a" : "b") << code << force;
        }
    }
    v_->SetForceReferenceEvaluationA(false);

    // Without references the note goes and 008/29 becomes "n".
    auto none = Record({{"100", "1 $aOrtega, Jorge"}, {"667", "  $aNon-Latin script references not evaluated."}});
    Run(*none, false, Codes008);
    EXPECT_TRUE(FieldLines(*none, "667").empty());
    EXPECT_EQ(none->Get008Value(29, 1), "n");
}

// A record without 008 gets no 008 proposal and no change said to be made.
TEST_F(PreSteps, WithoutAn008NoCodeIsProposedOrChanged) {
    auto record = std::make_unique<Utf8MarcRecordClass>();
    record->SetCharacterSetOut("U");
    record->SetMarcRecordIn(BuildRecord("00000nz  a2200000n  4500", {{"001", "n  00000001"}, {"100", "1 $aOrtega, Jorge"}}));
    const Outcome report = Run(*record, true, Codes008);
    EXPECT_TRUE(report.Errors.empty()) << Listed(report.Errors);
    const Outcome changed = Run(*record, false, Codes008);
    EXPECT_TRUE(changed.Changes.empty()) << Listed(changed.Changes);
    EXPECT_FALSE(changed.Modified);
}

// --- 370 countries ----------------------------------------------------------------------

auto Countries = [](CertanClassUtf8& v, Utf8MarcRecordClass& r) { Generate370Countries(v, r); };

TEST_F(PreSteps, CountriesOfPlaceQualifiersAreAddedTo370) {
    auto off = Record({{"100", "1 $aOrtega, Jorge"}, {"370", "  $aSpringfield (Ill.)"}});
    EXPECT_TRUE(Run(*off, false, Countries).Changes.empty());
    EXPECT_EQ(FieldLines(*off, "370"), "370   $aSpringfield (Ill.)\n");

    v_->SetPropagate370Country(true);
    auto record = Record({{"100", "1 $aOrtega, Jorge"}, {"370", "  $aSpringfield (Ill.)"}});
    const int pointer = FieldPointerOf(*record, "370");
    const Outcome report = Run(*record, true, Countries);
    ASSERT_EQ(report.Errors.size(), 1u) << Listed(report.Errors);
    EXPECT_EQ(report.Errors[0], "370 370: add country $cUnited States");
    EXPECT_EQ(report.Corrections[0], "%F " + std::to_string(pointer) + " 370  $aSpringfield (Ill.)$cUnited States");
    EXPECT_FALSE(report.Modified);

    const Outcome changed = Run(*record, false, Countries);
    EXPECT_EQ(FieldLines(*record, "370"), "370   $aSpringfield (Ill.)$cUnited States\n");
    EXPECT_TRUE(Has(changed.Changes, "370 added $cUnited States")) << Listed(changed.Changes);
    EXPECT_TRUE(Run(*record, false, Countries).Changes.empty());

    // Two countries in one field, one message; a place without " (" is no qualifier.
    auto two = Record({{"100", "1 $aOrtega, Jorge"}, {"370", "  $aSpringfield (Ill.)$bToronto (Ont.)$eParis"}});
    const Outcome both = Run(*two, true, Countries);
    ASSERT_EQ(both.Errors.size(), 1u) << Listed(both.Errors);
    EXPECT_EQ(both.Errors[0], "370 370: add countries $cUnited States$cCanada");

    // A country named already, or deleted by the cataloguer, is not added.
    auto named = Record({{"100", "1 $aOrtega, Jorge"}, {"370", "  $aSpringfield (Ill.)$cUnited States."}});
    EXPECT_TRUE(Run(*named, true, Countries).Errors.empty());
    v_->SetDeletedCountries("\nUNITED STATES\n");
    auto deleted = Record({{"100", "1 $aOrtega, Jorge"}, {"370", "  $aSpringfield (Ill.)"}});
    EXPECT_TRUE(Run(*deleted, true, Countries).Errors.empty());
    v_->ResetForNewRecord();
    EXPECT_EQ(v_->DeletedCountries(), "\n");
}

// --- 410 for initialisms -------------------------------------------------------------------

auto Initials = [](CertanClassUtf8& v, Utf8MarcRecordClass& r) { Add410ForInitials(v, r); };

TEST_F(PreSteps, InitialismsGetTheirDottedCompanion) {
    auto off = Record({{"110", "2 $aIndustrial Business Machines"}, {"410", "2 $aIBM"}});
    EXPECT_TRUE(Run(*off, false, Initials).Changes.empty());

    v_->SetReplicate410Initials(true);
    struct Case {
        Fields refs;
        const char* added;  // the 410s after change mode
    };
    const Case cases[] = {
        {{{"410", "2 $aIBM"}}, "410 2 $aIBM\n410 2 $aI.B.M.\n"},
        {{{"410", "2 $aUNESCO (Paris)"}}, "410 2 $aUNESCO (Paris)\n410 2 $aU.N.E.S.C.O. (Paris)\n"},
        {{{"410", "2 $aIbm"}}, "410 2 $aIbm\n"},
        {{{"410", "2 $aI.B.M."}, {"410", "2 $aIBM"}}, "410 2 $aI.B.M.\n410 2 $aIBM\n"},
        {{{"410", "2 $aIBM$bResearch"}}, "410 2 $aIBM$bResearch\n"},
        {{{"410", "2 $aIBM$wnnaa"}}, "410 2 $wnnaa$aIBM\n410 2 $aI.B.M.\n"},
    };
    for (const Case& c : cases) {
        Fields fields = {{"110", "2 $aIndustrial Business Machines"}};
        fields.insert(fields.end(), c.refs.begin(), c.refs.end());
        auto record = Record(fields);
        const Outcome changed = Run(*record, false, Initials);
        EXPECT_EQ(FieldLines(*record, "410"), c.added) << c.refs.front().second;
        EXPECT_EQ(changed.Modified, !changed.Changes.empty());
    }

    auto record = Record({{"110", "2 $aIndustrial Business Machines"}, {"410", "2 $aIBM"}});
    const Outcome report = Run(*record, true, Initials);
    ASSERT_EQ(report.Errors.size(), 1u) << Listed(report.Errors);
    EXPECT_EQ(report.Errors[0].rfind("410 Add 410 for initials: ", 0), 0u) << report.Errors[0];
    EXPECT_EQ(report.Corrections[0], "+F 4102 $aI.B.M.");
    const Outcome changed = Run(*record, false, Initials);
    EXPECT_TRUE(Has(changed.Changes, "410 added $aI.B.M.")) << Listed(changed.Changes);
    EXPECT_TRUE(Run(*record, false, Initials).Changes.empty());

    // A dotted form the cataloguer deleted stays deleted while the record is open.
    v_->SetDeletedInitialisms("\nI B M\n");
    auto again = Record({{"110", "2 $aIndustrial Business Machines"}, {"410", "2 $aIBM"}});
    EXPECT_TRUE(Run(*again, true, Initials).Errors.empty());
}

// --- 510 for hierarchical superiors ------------------------------------------------------

// The record files $i after $a by its subfield order rules.
const std::string k510 = "510 2 $wr$iHierarchical superior:$aSpringfield Society\n";

auto Superiors = [](CertanClassUtf8& v, Utf8MarcRecordClass& r) { Preview_DealWithHierarchicalSuperior(v, r, true); };

std::unique_ptr<Utf8MarcRecordClass> Subordinate(const std::string& number, const std::string& heading) {
    Fields fields = {{"001", number}, {"008", Auth008('c', 'n', 'n')}, {"040", "  $aXxX$beng$cXxX"}, {"110", heading}};
    auto record = std::make_unique<Utf8MarcRecordClass>();
    record->SetCharacterSetOut("U");
    record->SetMarcRecordIn(BuildRecord("00000nz  a2200000n  4500", fields));
    return record;
}

TEST_F(PreSteps, ASuperiorTheCataloguerDeletedDoesNotComeBack) {
    v_->SetHeadingType(5);
    auto record = Subordinate("n  00000010", "2 $aSpringfield Society.$bMusic Section");
    const Outcome report = Run(*record, true, Superiors);
    ASSERT_EQ(report.Errors.size(), 1u) << Listed(report.Errors);
    EXPECT_EQ(report.Errors[0], "X10 Add 510 $wr$iHierarchical superior:$aSpringfield Society");
    EXPECT_TRUE(FieldLines(*record, "510").empty());

    const Outcome added = Run(*record, false, Superiors);
    EXPECT_EQ(FieldLines(*record, "510"), k510);
    EXPECT_TRUE(Has(added.Changes, "510 added $wr$iHierarchical superior:$aSpringfield Society"))
        << Listed(added.Changes);
    EXPECT_TRUE(Run(*record, false, Superiors).Changes.empty());

    record->SetFldPointer(FieldPointerOf(*record, "510"));
    record->FldDelete();
    const Outcome removed = Run(*record, false, Superiors);
    EXPECT_TRUE(FieldLines(*record, "510").empty());
    EXPECT_TRUE(Has(removed.Changes, "510 field deleted")) << Listed(removed.Changes);

    // Off, or another kind of heading: nothing.
    auto other = Subordinate("n  00000011", "2 $aSpringfield Society.$bArt Section");
    v_->SetHeadingType(4);
    EXPECT_TRUE(Run(*other, false, Superiors).Changes.empty());
    v_->SetHeadingType(5);
    Run(*other, false, [](CertanClassUtf8& v, Utf8MarcRecordClass& r) {
        Preview_DealWithHierarchicalSuperior(v, r, false);
    });
    EXPECT_TRUE(FieldLines(*other, "510").empty());
}

// LC's record for New Line Cinema (n  50060472) names its superior in a 510 and has no
// 410 in subordinate form: report mode offers it, change mode adds it and tells it in
// the form of the 510's line, as it tells every field it adds.
TEST_F(PreSteps, EveryFieldTheSuperiorStepAddsIsTold) {
    v_->SetHeadingType(5);
    const Fields fields = {{"001", "n  50060472"},
                           {"008", Auth008('c', 'n', 'n')},
                           {"040", "  $aDLC$beng$cDLC$erda"},
                           {"110", "2 $aNew Line Cinema Corporation"},
                           {"510", "2 $wr$iHierarchical superior:$aWarner Bros. Entertainment"}};
    auto record = std::make_unique<Utf8MarcRecordClass>();
    record->SetCharacterSetOut("U");
    record->SetMarcRecordIn(BuildRecord("00000nz  a2200000n  4500", fields));
    const Outcome report = Run(*record, true, Superiors);
    EXPECT_EQ(Listed(report.Errors), "X10 Add 410 $aWarner Bros. Entertainment.$bNew Line Cinema Corporation\n");
    EXPECT_TRUE(FieldLines(*record, "410").empty());

    const Outcome changed = Run(*record, false, Superiors);
    EXPECT_EQ(FieldLines(*record, "410"), "410 2 $aWarner Bros. Entertainment.$bNew Line Cinema Corporation\n");
    EXPECT_EQ(Listed(changed.Changes), "410 added $aWarner Bros. Entertainment.$bNew Line Cinema Corporation\n");
}

// The memory of superiors belongs to one record: the next record's 510 for the same
// superior stays, whether or not the host says that another record was opened.
TEST_F(PreSteps, TwoRecordsValidatedOneAfterTheOtherKeepTheir510s) {
    v_->SetHeadingType(5);
    for (bool hostResets : {false, true}) {
        v_->ResetForNewRecord();
        auto first = Subordinate("n  00000020", "2 $aSpringfield Society.$bMusic Section");
        Run(*first, false, Superiors);
        Run(*first, false, Superiors);
        EXPECT_EQ(FieldLines(*first, "510"), k510);
        if (hostResets) v_->ResetForNewRecord();
        auto second = Subordinate("n  00000021", "2 $aSpringfield Society.$bArt Section");
        const Outcome next = Run(*second, false, Superiors);
        EXPECT_EQ(FieldLines(*second, "510"), k510)
            << hostResets;
        EXPECT_FALSE(Has(next.Changes, "510 field deleted")) << Listed(next.Changes);
    }
}

// A 510 the record operations added is remembered for the record they gave: taken out by
// the cataloguer, the validator does not put it back.
TEST_F(PreSteps, ASuperiorAddedByTheOperationsIsRememberedForTheirRecord) {
    v_->SetHeadingType(5);
    v_->ResetForNewRecord();
    auto record = Subordinate("n  00000030", "2 $aSpringfield Society.$bMusic Section");
    std::string report;
    ASSERT_EQ(RdaAddExtraFields::RdaAdd510Field(*record, false, report, false), 1);
    RememberSuperiors("n  00000030", RdaAddExtraFields::Added510Forms());
    EXPECT_EQ(v_->RememberedSuperiors().size(), 1u);
    EXPECT_TRUE(Run(*record, false, Superiors).Changes.empty());

    record->SetFldPointer(FieldPointerOf(*record, "510"));
    record->FldDelete();
    const Outcome removed = Run(*record, false, Superiors);
    EXPECT_TRUE(FieldLines(*record, "510").empty());
    EXPECT_TRUE(Has(removed.Changes, "510 field deleted")) << Listed(removed.Changes);

    // Another record's additions start the memory afresh.
    RememberSuperiors("n  00000031", {});
    EXPECT_TRUE(v_->RememberedSuperiors().empty());
}

// The whole run: the intake passes an authority record through every pre-step.
TEST_F(PreSteps, TheIntakeRunsThePreStepsOnAuthorityRecords) {
    v_->SetMakeNoChange(false);
    auto record = Record({{"100", "1 $aOrtega, Jorge"}, {"046", "  $f198001"}, {"400", "1 $aOrtega, Jorge"}});
    MessageCentral().ResetAll();
    v_->ValidateMarcRecordUsingMarcObject(*record);
    EXPECT_EQ(FieldLines(*record, "046"), "046   $f1980-01$2edtf\n");
    EXPECT_TRUE(FieldLines(*record, "4").empty());
}

}  // namespace
