#include <gtest/gtest.h>

#include "rda_test_support.h"

namespace {

using namespace rda_test;
using Strings = std::vector<std::string>;

class RdaMusic : public ::testing::Test {
protected:
    void SetUp() override { ResetAssistant(); }
    void TearDown() override { ResetAssistant(); }
    Utf8MarcRecordClass record;
};

TEST_F(RdaMusic, NumericDesignations) {
    struct Case {
        const char* heading;
        int result;
        Strings expected;
        const char* pending;
    };
    const std::vector<Case> cases = {
        {"1 $aBrahe, Lio.$tSonatas,$mpiano,$nno. 14,$nop. 27, no. 2$rF# minor", 1, {"$ano. 14$bop. 27, no. 2"},
         "op. 27, no. 2"},
        {"1 $aBrahe, Lio.$tSonatas,$nop. 10", 1, {"$bop. 10"}, "op. 10"},
        {"1 $aBrahe, Lio.$tSonatas,$nOp. 10", 1, {"$bOp. 10"}, "Op. 10"},
        {"1 $aBrahe, Lio.$tSonatas,$nno. 2, Op. 10", 1, {"$ano. 2$bOp. 10"}, "no. 2, Op. 10"},
        {"1 $aBrahe, Lio.$tSuites,$mcello,$nBWV 1007", 1, {"$cBWV 1007"}, "BWV 1007"},
        {"1 $aBrahe, Lio.$tSuites,$nBWV 1007", -1, {}, "BWV 1007"},
        {"1 $aBrahe, Lio.$tSuites,$mcello,$n3", 1, {"$a3"}, "3"},
        {"1 $aBrahe, Lio.$tSuites,$nbook 2", 1, {"$abook 2"}, "book 2"},
        {"1 $aBrahe, Lio.$tSuites,$nBook 2", -1, {}, "Book 2"},
        {"1 $aBrahe, Lio.$tSuites,$nno. 1$pAdagio$nno. 2", -1, {}, ""},
        {"1 $aBrahe, Lio.$tSuites,$nno. 1$nno. 2$nno. 3", -1, {}, ""},
        {"1 $aBrahe, Lio.$tSuites,$n(1st version)", -1, {}, ""},
        {"1 $aBrahe, Lio.$tSuites", 0, {}, ""},
    };
    for (const Case& c : cases) {
        Load(record, {{"100", c.heading}});
        std::string candidate;
        EXPECT_EQ(RdaAddExtraFields::Add383NumericDesignation(record, candidate), c.result) << c.heading;
        EXPECT_EQ(Texts(record, "383"), c.expected) << c.heading;
        EXPECT_EQ(candidate, c.pending) << c.heading;
    }
    Load(record, {{"100", "1 $aBrahe, Lio.$tSonatas,$nop. 10"}, {"383", "  $bop. 9"}});
    std::string candidate;
    EXPECT_EQ(RdaAddExtraFields::Add383NumericDesignation(record, candidate), 0);
}

TEST_F(RdaMusic, KeysAndWholeWorks) {
    const std::string sharp = record.MarcSharp();
    const std::string flat = record.MarcFlat();
    const std::vector<std::pair<std::string, Strings>> cases = {
        {"F# minor", {"$aF" + sharp + " minor"}},
        {"E flat major.", {"$aE" + flat + " major"}},
        {"c minor (2nd version)", {"$aC minor"}},
        {"Dmajor", {"$aD major"}},
        {"C MAJOR", {"$aC major"}},
        {"C major (1st version", {}},
    };
    for (const auto& [key, expected] : cases) {
        Load(record, {{"100", "1 $aBrahe, Lio.$tSonatas,$r" + key}});
        RdaAddExtraFields::Add384Key(record);
        EXPECT_EQ(Texts(record, "384"), expected) << key;
    }
    Load(record, {{"100", "1 $aBrahe, Lio.$tSonatas,$nop. 10"}});
    EXPECT_TRUE(RdaAddExtraFields::IsWholeWorkHeading(record));
    for (const char* heading : {"1 $aBrahe, Lio.$tSonatas.$pAdagio", "1 $aBrahe, Lio.$tSonatas.$kSelections",
                                "1 $aBrahe, Lio.$tSonatas;$oarranged"}) {
        Load(record, {{"100", heading}});
        EXPECT_FALSE(RdaAddExtraFields::IsWholeWorkHeading(record)) << heading;
    }
    Load(record, {{"130", " 0$aSonatas"}});
    EXPECT_FALSE(RdaAddExtraFields::IsWholeWorkHeading(record));
}

TEST_F(RdaMusic, SoloistsGoToTheEndOfThe382) {
    Load(record, {{"100", "1 $aBrahe, Lio."},
                  {"382", "01$aviolin$n1$bpiano$n1$aorchestra"},
                  {"382", "01$aviolin$n2"}});
    record.FldFindFirst("100", "");
    const int cursor = record.FldPointer();
    RdaAddExtraFields::Normalize382Fields(record);
    EXPECT_EQ(Texts(record, "382"), (Strings{"$aviolin$n1$aorchestra$bpiano$n1", "$aviolin$n2"}));
    EXPECT_EQ(record.FldPointer(), cursor);
}

// MARC 21 and LC's 382s close with $2 (then any $0 and $1): the soloists moved to the end
// go before them ("Concertos, organ, orchestra" as the window's vocabulary step codes it).
TEST_F(RdaMusic, SoloistsGoBeforeTheSourceOfThe382) {
    const struct {
        const char* before;
        const char* after;
    } rows[] = {
        {"01$borgan$n1$aorchestra$2lcmpt", "$aorchestra$borgan$n1$2lcmpt"},
        {"01$bviolin$n1$aorchestra$e1$2lcmpt$0http://id.loc.gov/x", "$aorchestra$e1$bviolin$n1$2lcmpt$0http://id.loc.gov/x"},
        {"01$bpiano$aorchestra", "$aorchestra$bpiano"},
        // A $0 just before the $2 identifies the orchestra and stays after it.
        {"01$borgan$n1$aorchestra$0http://id.loc.gov/o$2lcmpt", "$aorchestra$0http://id.loc.gov/o$borgan$n1$2lcmpt"},
        {"01$arecorder$n1$acontinuo$s2$2lcmpt", "$arecorder$n1$acontinuo$s2$2lcmpt"},
    };
    for (const auto& row : rows) {
        Load(record, {{"100", "1 $aBrahe, Lio."}, {"382", row.before}});
        RdaAddExtraFields::Normalize382Fields(record);
        EXPECT_EQ(Texts(record, "382"), Strings{row.after}) << row.before;
    }
}

TEST_F(RdaMusic, ThePipelineAddsThemForMusicSourcesOnly) {
    RdaAssistantPushes().AuthorityAdd383 = true;
    RdaAssistantPushes().AuthorityAdd384 = true;
    Utf8MarcRecordClass caller;
    const std::string authority = test_records::BuildRecord(
        kLeader, {{"040", "  $aXx$beng$erda$cXx"}, {"100", "1 $aBrahe, Lio.$tSonatas,$mpiano,$nop. 10,$rC major"}});
    for (const auto& [leader, added] : std::vector<std::pair<std::string, bool>>{
             {"00000ncm a2200000 a 4500", true}, {"00000nam a2200000 a 4500", false}}) {
        std::string text = authority;
        const std::string source = test_records::BuildRecord(leader, {{"245", "10$aSonatas"}});
        ASSERT_TRUE(RdaAssistant::AuthorityAddFields(text, source, true, caller, false));
        Utf8MarcRecordClass out;
        out.SetMarcRecordIn(text);
        EXPECT_EQ(Texts(out, "383").size(), added ? 1u : 0u) << leader;
        EXPECT_EQ(Texts(out, "384").size(), added ? 1u : 0u) << leader;
        EXPECT_EQ(RdaAssistant::Field383Added(), added) << leader;
    }
}

}  // namespace

namespace {

using namespace rda_test;
using Strings = std::vector<std::string>;

std::string Series008Of(char type, char numbered) {
    std::string d(40, ' ');
    d[12] = type;
    d[13] = numbered;
    return d;
}

TEST(RdaWorkFields, OtherDistinguishingCharacteristics) {
    ResetAssistant();
    struct Case {
        const char* name;
        test_records::Fields fields;
        bool forAll;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"unnumbered", {{"008", Series008Of('a', 'a')}, {"130", " 0$aXyz series (Unnumbered)"}}, false, {"$aUnnumbered"}},
        {"unnumbered by 008", {{"008", Series008Of('a', 'b')}, {"130", " 0$aXyz series"}}, true, {"$aUnnumbered"}},
        {"not for z", {{"008", Series008Of('z', 'b')}, {"130", " 0$aXyz series"}}, true, {}},
        {"selections", {{"100", "1 $aBrahe, Lio.$tSuites.$kSelections.$lEnglish"}}, false, {"$aSelections"}},
        {"arranged", {{"130", " 0$aSuites;$oarr."}}, false, {"$aarranged"}},
        {"version", {{"130", " 0$aSuites.$s(Smith)$lEnglish"}}, false, {"$aSmith"}},
        {"version before a part", {{"130", " 0$aSuites.$sVersion.$nNo. 2"}}, false, {}},
        {"already", {{"130", " 0$aSuites;$oarr."}, {"381", "  $aX"}}, false, {"$aX"}},
    };
    Utf8MarcRecordClass record;
    for (const Case& c : cases) {
        Load(record, c.fields);
        std::string out;
        std::string added;
        RdaAddExtraFields::Add381(record, out, added, c.forAll, false);
        EXPECT_EQ(Texts(record, "381"), c.expected) << c.name;
    }
}

TEST(RdaWorkFields, SeriesFormsOfWork) {
    ResetAssistant();
    Utf8MarcRecordClass record;
    const std::string series = "$aSeries (Publications)$2lcsh";
    struct Case {
        char type;
        const char* tag;
        const char* heading;
        bool forAll;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {'a', "130", " 0$aXyz series", true, {"$aSeries (Publications)$aMonographic series$2lcsh"}},
        {'a', "100", "1 $aBrahe, Lio.$tWorks", true, {series, "$aMultipart monograph"}},
        {'a', "100", "1 $aBrahe, Lio.", true, {}},
        {'c', "130", " 0$aXyz", true, {"$aSeries-like phrase"}},
        {'q', "130", " 0$aXyz", false, {series}},
    };
    for (const Case& c : cases) {
        Load(record, {{"008", Series008Of(c.type, 'a')}, {c.tag, c.heading}});
        RdaAddExtraFields::Add380ForSeries(record, c.forAll, std::string(c.heading).find("$t") != std::string::npos,
                                           c.tag, false);
        EXPECT_EQ(Texts(record, "380"), c.expected) << c.heading;
    }
}

TEST(RdaWorkFields, ContentTypeFromTheSourceRecord) {
    ResetAssistant();
    Utf8MarcRecordClass record;
    Utf8MarcRecordClass source;
    Load(record, {{"130", " 0$aXyz"}});
    Load(source, {{"245", "10$aXyz"}, {"336", "  $atext$btxt$2rdacontent"}, {"336", "  $astill image$2rdacontent"}},
         "00000nam a2200000 a 4500");
    EXPECT_EQ(RdaAddExtraFields::Add336FromRelatedRecord(record, source, false, false), 1);
    EXPECT_EQ(Texts(record, "336"), Strings{"$atext$btxt$2rdacontent"});
    EXPECT_EQ(RdaAddExtraFields::Add336FromRelatedRecord(record, source, false, false), 0);
    EXPECT_EQ(Texts(record, "336").size(), 1u);
}

}  // namespace
