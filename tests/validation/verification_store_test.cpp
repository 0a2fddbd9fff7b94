/*
 * Checks the verifier's own bookkeeping: the store of lookup results, the report headings drawn
 * from it, the texts that explain them, and the small text rules used before a lookup. Results are
 * entered by hand with chosen flags, grouped under a master by matching form, and read back
 * through the report index. The marks in front of a heading therefore follow from details added
 * earlier in the same test. Reset starts a new run on the same object, while the options set on it
 * stay.
 */
#include <gtest/gtest.h>

#include "record/model/utf8_marc_record.h"
#include "settings/conversions.h"
#include "settings/settings_store.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "validation_test_support.h"

namespace {

using namespace WebVerificationAssistant1;

// Gives each test a new verifier and record, so numbering of masters and details starts again and
// expectations may name master 1 or report index 0 outright.
class VerificationStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        validation_test::IsolateUserConfiguration();
        record_.SetCharacterSetOut("U");
        v_.Reset(record_);
        WebVerifPropsReset();
    }
    // A detail with the given flags under the heading, made while a field of `tag` is
    // verified.
    int Add(const std::string& raw, int flags, const std::string& vocabulary = "NAF", const std::string& tag = "370") {
        // The tag has to be set before the result is added, because the detail takes it from here;
        // the texts later show it as "(from 370)".
        v_.CurrentFieldTag = tag;
        // Zero leaves it to the verifier to find the master by matching form or to make one. A
        // number other than zero would be taken as it stands and skip that search.
        int master = 0;
        const int n = v_.AddVerificationResult(master, raw, TrimBlanks(record_.NormString(raw, true, "V")), vocabulary);
        // The flags go in through the returned detail number, after the result is stored. Headings
        // read from then on reflect them.
        v_.Detail(n).Flags = flags;
        return n;
    }
    // Selects and reads in one step, and leaves the index where it was put, so a test can look at
    // VerificationReportIndex afterwards.
    std::string Heading(int index) {
        v_.SetVerificationReportIndex(index);
        return v_.VerificationReportHeading();
    }
    Utf8MarcRecordClass record_;
    WebVerificationClass v_;
};

// Each detail of a heading may add its own mark, and a "*" goes in front of the "!" already there:
// flags 0 then 8 give "*!PARIS (FRANCE)", and two zeros give "!!". The written form is kept for
// flags 1 and 4; the other rows turn the heading to capitals but leave its punctuation.
TEST_F(VerificationStoreTest, ReportMarksAccumulateOverTheDetailsOfAHeading) {
    struct Case {
        std::vector<int> flags;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{1}, "Paris (France)"},
        {{0, 0}, "!!PARIS (FRANCE)"},
        {{8}, "*PARIS (FRANCE)"},
        {{0, 8}, "*!PARIS (FRANCE)"},
        {{2}, "PARIS (FRANCE)"},
        {{4}, "Paris (France)"},
        {{16}, "!PARIS (FRANCE)"},  // reported alone is still not found
        {{9}, "*PARIS (FRANCE)"},
    };
    for (const Case& c : cases) {
        // Without the reset the details of the previous row would still stand under the same
        // matching form and add their marks to this one.
        v_.Reset(record_);
        for (int f : c.flags) Add("Paris (France)", f);
        v_.AddReportHeading(record_, "Paris (France)");
        EXPECT_EQ(Heading(0), c.expected) << c.expected;
    }
}

// With one heading in the list, index 0 is the only valid one, and 1 is already just past the end.
// A bad index reads as an empty heading and is stored as -1, so an earlier selection does not
// linger.
TEST_F(VerificationStoreTest, ReportIndexOutsideTheListSelectsNothing) {
    Add("Chicago (Ill.)", 1);
    v_.AddReportHeading(record_, "Chicago (Ill.)");
    EXPECT_EQ(Heading(0), "Chicago (Ill.)");
    for (int bad : {1, -1, -5, 99}) {
        EXPECT_EQ(Heading(bad), "") << bad;
        EXPECT_EQ(v_.VerificationReportIndex(), -1);
    }
    // An unknown heading is reported as it stands.
    v_.AddReportHeading(record_, "Nowhere at all");
    // No result was stored for this heading, so it gets neither a mark nor capitals, unlike one
    // that was looked up and not found.
    EXPECT_EQ(Heading(1), "Nowhere at all");
}

// Two headings are the same entry when their matching forms agree, and both spellings here come to
// "PARIS FRANCE". The entry keeps its place and count; just its text changes, and only from the
// normalized form to a written one.
TEST_F(VerificationStoreTest, ReportHeadingReplacedOnlyByAWrittenForm) {
    v_.AddReportHeading(record_, "PARIS FRANCE");
    v_.AddReportHeading(record_, "Paris (France)");  // same matching form, written form wins
    ASSERT_EQ(v_.VerificationReportCount(), 1);
    EXPECT_EQ(v_.VerificationReportList()[0], "Paris (France)");
    v_.AddReportHeading(record_, "PARIS FRANCE");  // already normalized: no change
    EXPECT_EQ(v_.VerificationReportList()[0], "Paris (France)");
    v_.AddReportHeading(record_, "Lyon (France)");
    EXPECT_EQ(v_.VerificationReportCount(), 2);
}

// There are two levels of grouping. All three results share one master, and below it the exact
// spelling decides: d1 and d3 fall under "Paris (France)" although vocabulary and tag differ, and
// d2 gets a raw form of its own.
TEST_F(VerificationStoreTest, ResultsGroupByMatchingFormThenExactRawForm) {
    const int d1 = Add("Paris (France)", 1);
    const int d2 = Add("PARIS (FRANCE)", 0, "LCSH");
    const int d3 = Add("Paris (France)", 0, "LCSH", "551");
    EXPECT_EQ(v_.VerificationResultMasterCount(), 1);
    EXPECT_EQ(v_.VerificationResultDetailCount(), 3);
    // Masters are numbered from 1, which leaves 0 free to mean that there is none.
    const VerificationMaster& m = v_.Master(1);
    ASSERT_EQ(m.RawForms.size(), 2u);
    ASSERT_EQ(m.RawForms[0].DetailRefs.size(), 2u);
    EXPECT_EQ(m.RawForms[0].DetailRefs[0].DetailNumber, d1);
    EXPECT_EQ(m.RawForms[0].DetailRefs[1].DetailNumber, d3);
    EXPECT_EQ(m.RawForms[0].DetailRefs[1].DetailTags, "551");
    EXPECT_EQ(m.RawForms[1].DetailRefs[0].DetailNumber, d2);
    EXPECT_EQ(v_.Detail(d2).MasterIndex, 1);
    // A master number handed in is used as it is.
    int master = 1;
    // The heading "OTHER" does not match the master's form, yet it is filed under master 1 because
    // the caller said so. No second master appears.
    v_.AddVerificationResult(master, "Other", "OTHER", "NAF");
    EXPECT_EQ(master, 1);
    EXPECT_EQ(v_.VerificationResultMasterCount(), 1);
}

// Fills every kind of run data first, so that the empty values after Reset prove something, and
// sets three options that have to survive it.
TEST_F(VerificationStoreTest, ResetEmptiesTheRunButKeepsOptions) {
    v_.SetVerificationAddSubfield0("TFFTFTFFFF");
    v_.SetConfigurationFilePath("/cfg");  // kept without a separator added
    v_.SetDoNotVerifyIf0Or1Present(true);
    Add("Paris (France)", 1);
    v_.AddReportHeading(record_, "Paris (France)");
    v_.SetVerificationReportIndex(0);
    v_.FieldTextByNumber[3] = "x";
    v_.Reset(record_);
    EXPECT_EQ(v_.VerificationReportCount(), 0);
    EXPECT_EQ(v_.VerificationReportIndex(), -1);
    EXPECT_EQ(v_.VerificationResultDetailCount(), 0);
    EXPECT_EQ(v_.MasterNumberOf("PARIS FRANCE"), 0);
    EXPECT_TRUE(v_.FieldTextByNumber.empty());
    EXPECT_FALSE(v_.TagTablePrepared());
    EXPECT_EQ(v_.VerificationAddSubfield0(), "TFFTFTFFFF");
    EXPECT_EQ(v_.ConfigurationFilePath(), "/cfg");
    EXPECT_TRUE(v_.DoNotVerifyIf0Or1Present());
}

TEST_F(VerificationStoreTest, OptionDefaultsAndPacingMaximum) {
    WebVerificationClass fresh;
    EXPECT_EQ(fresh.VerificationAddSubfield0(), "FFFFFFFFFF");
    EXPECT_EQ(fresh.VerificationAddSubfield4(), "FFFFFFFFFF");
    EXPECT_FALSE(fresh.DoNotVerifyIf0Or1Present());
    EXPECT_FALSE(fresh.LcWaitTillReadyIncludeSearch());
    EXPECT_TRUE(fresh.LcWaitTillReadyIncludeRetrieval());
    EXPECT_FALSE(fresh.LcWaitTillReadyIncludeRwoRequest());
    EXPECT_EQ(fresh.LcWaitTillReadyMaximum(), 10);
    // Each pair is the value set and the value read back. Anything below 5 is raised to 5, zero
    // and negative values included, while 5 and 10 are kept.
    for (auto [set, read] : std::vector<std::pair<int, int>>{{3, 5}, {5, 5}, {0, 5}, {-2, 5}, {4, 5}, {10, 10}}) {
        fresh.SetLcWaitTillReadyMaximum(set);
        EXPECT_EQ(fresh.LcWaitTillReadyMaximum(), read) << set;
    }
    fresh.SetVerificationNotFoundContinue(true);
    EXPECT_TRUE(fresh.VerificationNotFoundContinue());
    fresh.SetVerificationNotFoundContinue(false);
    EXPECT_EQ(fresh.RwoUriQuoted(), "\"http://id.loc.gov/rwo/");
    EXPECT_EQ(fresh.Marc008Marker(), "marcxml:controlfield tag=\"008\"");
}

// A region word goes only when it ends the place name and something is left before it; a qualifier
// in parentheses is put back, as in "Ruhr (Germany)". "Metropolitan Area" counts as one phrase
// after "Tokyo", but standing alone it loses just "Area".
TEST_F(VerificationStoreTest, StripRegionWordTable) {
    struct Case {
        std::string place, reduced;
        bool stripped;
    };
    const std::vector<Case> cases = {
        {"Ruhr Valley (Germany)", "Ruhr (Germany)", true},
        {"Tokyo Metropolitan Area", "Tokyo", true},
        {"Virginia, Southern", "Virginia", true},
        {"Alpine Region", "Alpine", true},
        {"Alpine Subregion", "Alpine", true},
        {"Metropolitan Area", "Metropolitan", true},
        {"Central", "", false},
        {"Delta (B.C.)", "", false},
        {"Lake District", "", false},
        {"Central Park", "", false},  // the word must be the last one
    };
    for (const Case& c : cases) {
        // The output starts with other text to show that a place without a region word empties it
        // and does not leave it untouched.
        std::string reduced = "junk";
        const int at = v_.StripRegionWord(c.place, reduced);
        EXPECT_EQ(at != 0, c.stripped) << c.place;
        EXPECT_EQ(reduced, c.reduced) << c.place;
    }
    // Repeated reduction always ends.
    std::string place = "Hudson River Valley Region", reduced;
    int rounds = 0;
    // Two rounds are expected: "Hudson River Valley Region" becomes "Hudson River Valley", then
    // "Hudson River", where "River" is no region word. The limit of ten turns an endless reduction
    // into a failed test.
    while (v_.StripRegionWord(place, reduced) != 0 && rounds < 10) {
        place = reduced;
        ++rounds;
    }
    EXPECT_LT(rounds, 10);
    EXPECT_EQ(place, "Hudson River");
}

// The code comes from the prefix of the stored identifier, with case observed: "sh" gives lcsh,
// "N123" gives nothing. The list keeps a blank on both sides of each code, and a code already
// there is not added again.
TEST_F(VerificationStoreTest, Subfield2CodeOfResultFromIdentifier) {
    const int sh = Add("Cooking", 1);
    v_.Detail(sh).StandardIdentifier = "sh85032413";
    const int capital = Add("Other", 1);
    v_.Detail(capital).StandardIdentifier = "N123";
    std::string codes = " naf ";
    v_.AddSubfield2CodeOfResult(sh, codes);
    EXPECT_EQ(codes, " naf lcsh ");
    v_.AddSubfield2CodeOfResult(sh, codes);
    EXPECT_EQ(codes, " naf lcsh ");
    v_.AddSubfield2CodeOfResult(capital, codes);
    v_.AddSubfield2CodeOfResult(99, codes);  // no such detail
    EXPECT_EQ(codes, " naf lcsh ");
}

TEST_F(VerificationStoreTest, DetailTextsDescribeEveryLookup) {
    const int found = Add("Paris (France)", 1, "NAF", "370");
    v_.Detail(found).StandardIdentifier = "n79021615";
    v_.Detail(found).HeadingType = "Geographic";
    const int missing = Add("PARIS (FRANCE)", 0, "LCSH", "451");
    (void)missing;
    // The report's leading "*" is passed along with the heading and does not hinder the search for
    // its results. The lines follow the order in which the details were added, with no line end
    // after the last.
    const std::string text = v_.ExposeVerificationDetail("*Paris (France)", record_);
    EXPECT_EQ(text,
              "'Paris (France)' (from 370) found in NAF record n79021615 as Geographic\n"
              "'PARIS (FRANCE)' (from 451) searched in LCSH but not found; since this is a 4XX, that's perfectly fine");
    // Both values belong to the last detail described. That one was not found, so its identifier
    // is empty and the earlier n79021615 is not carried over.
    EXPECT_EQ(v_.LastExposedVocabulary(), "LCSH");
    EXPECT_EQ(v_.LastExposedIdentifier(), "");
    EXPECT_EQ(v_.ExposeVerificationDetail("Unknown heading", record_), "");

    v_.Reset(record_);
    const int bad = Add("Cats", 2, "LCSH", "550");
    v_.Detail(bad).StandardIdentifier = "sh1";
    Add("Cats", 0, "NAF", "550");
    Add("Cats", 9, "NAF", "550");
    // An empty tag drops the whole "(from ...)" part of the text.
    const int plain = Add("Dogs", 1, "LCSH", "");
    v_.Detail(plain).StandardIdentifier = "sh2";
    EXPECT_EQ(v_.ExposeVerificationDetail("Cats", record_),
              "'Cats' (from 550) found in LCSH record sh1  BUT not a valid heading\n"
              "'Cats' (from 550) searched in NAF but not found\n"
              " *FOUND IN WRONG FILE*");
    EXPECT_EQ(v_.ExposeVerificationDetail("Dogs", record_), "'Dogs' found in LCSH record sh2");
}

// A line is made for a detail with flag 8, unless 16 is set as well, which drops "Blues"; "Rock"
// lacks 8. Tags are trimmed and joined with a slash, the vocabulary is written in small letters,
// and the text is the display heading, so "Soul" appears as "Soul music".
TEST_F(VerificationStoreTest, HeadingChangeLinesLeaveOutReportedOnes) {
    v_.Detail(Add("Jazz", 8, "LCSH", "400 410")).DisplayHeading = "Jazz";
    v_.Detail(Add("Blues", 8 | 16, "LCSH", "370")).DisplayHeading = "Blues";
    v_.Detail(Add("Rock", 1, "NAF", "370")).DisplayHeading = "Rock";
    v_.Detail(Add("Soul", 8, "NAF", " 370 ")).DisplayHeading = "Soul music";
    EXPECT_EQ(v_.ExposeAllHeadingChangeDetail(record_), "400/410 Jazz $2 lcsh\n370 Soul music $2 naf");
}

TEST_F(VerificationStoreTest, TestedTermsCompareByMatchingForm) {
    // The caller owns the list. A first question about a term enters it there, so the same
    // question asked again answers true.
    std::string list;
    EXPECT_FALSE(v_.HaveWeTestedThisAlready("Paris (France)", list, record_));
    EXPECT_TRUE(v_.HaveWeTestedThisAlready("Paris (France)", list, record_));
    EXPECT_TRUE(v_.HaveWeTestedThisAlready("PARIS, FRANCE", list, record_));
    // A shorter term inside a longer one tested before is a term of its own.
    EXPECT_FALSE(v_.HaveWeTestedThisAlready("Paris", list, record_));
    EXPECT_FALSE(v_.HaveWeTestedThisAlready("France", list, record_));
    EXPECT_TRUE(v_.HaveWeTestedThisAlready("France", list, record_));
}

TEST_F(VerificationStoreTest, PrepareForRecordEmptiesTheMasterIndexOrRebuilds) {
    Add("Paris (France)", 0);
    v_.AddReportHeading(record_, "Paris (France)");
    EXPECT_EQ(Heading(0), "!PARIS (FRANCE)");
    // Asking for identifying subfields leaves the results of the last run as they are.
    EXPECT_EQ(v_.IdentifyingSubfields("370", record_), "stuv0268");
    EXPECT_EQ(v_.IdentifyingSubfields("245", record_), "");
    EXPECT_EQ(Heading(0), "!PARIS (FRANCE)");
    // Preparing a record empties the master index: the marks are gone after it.
    v_.PrepareForRecord(record_, false);
    EXPECT_EQ(Heading(0), "Paris (France)");

    // The tag table is shared and outlives this verifier, so a change made here stays until it is
    // rebuilt. The last call, with true, brings the row back.
    VerifiableTags().Rows.front().IdentifyingSubfields = "changed";
    v_.PrepareForRecord(record_, false);
    EXPECT_EQ(VerifiableTags().Rows.front().IdentifyingSubfields, "changed");
    v_.PrepareForRecord(record_, true);
    EXPECT_EQ(VerifiableTags().Rows.front().IdentifyingSubfields, "abcdefghijklmnopqrstuvwxyz0123456789");
}

// Tells which fields are worth a lookup and what the check changes on the way. Only the 382 rows
// set the media count, which counts $a, $b, $d and $p but not $n: "$apiano$n1" gives 1. A 375 with
// the bare code 2 gets "$2iso5218" added to the field itself.
TEST_F(VerificationStoreTest, FieldPreconditionsTable) {
    struct Case {
        std::string field;  // tag, indicators and text, "$" for the delimiter
        bool wanted;
        bool languageCodes;
        long media;
        std::string after;  // the field text afterwards, when it matters
    };
    const std::vector<Case> cases = {
        {"377 7$aeng$2iso639-3", false, false, -1, ""},
        {"377  $aeng", true, true, -1, ""},
        {"382  $apiano$aviolin", true, false, 2, ""},
        {"382  $apiano$n1", true, false, 1, ""},
        {"382  $bflute$dpiccolo$pguitar", true, false, 3, ""},
        {"380  $aNovels", true, false, -1, ""},
        {"375  $afemale", true, false, -1, "$afemale"},
        {"375  $a2", true, false, -1, "$a2$2iso5218"},
        {"375  $aWomen", false, false, -1, ""},
        {"375  $a1$2iso5218", false, false, -1, ""},
        {"375  $aMen$2lcdgt", true, false, -1, ""},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass r;
        r.SetCharacterSetOut("U");
        // The first five characters are the tag and two indicators, so the text with its subfields
        // starts at the sixth.
        std::string text = c.field.substr(5);
        for (char& ch : text)
            if (ch == '$') ch = '\x1F';
        r.SetMarcRecordIn(validation_test::BuildRecord("00000nz  a2200000n  4500", {{"001", "x"}}));
        r.FldAdd(c.field.substr(0, 3), c.field.substr(3, 2), text);
        // The check works on the field under the cursor, so the new field has to be found before
        // the call.
        ASSERT_TRUE(r.FldFindFirst(c.field.substr(0, 3), ""));
        bool stop = false, codes = false;
        long media = -1;
        EXPECT_EQ(v_.CheckFieldPreconditions(r, stop, c.field.substr(0, 3), codes, media), c.wanted) << c.field;
        EXPECT_EQ(codes, c.languageCodes) << c.field;
        EXPECT_EQ(media, c.media) << c.field;
        if (!c.after.empty()) {
            std::string after = r.FldText();
            for (char& ch : after)
                if (ch == '\x1F') ch = '$';
            EXPECT_EQ(after, c.after) << c.field;
        }
    }
}

}  // namespace
