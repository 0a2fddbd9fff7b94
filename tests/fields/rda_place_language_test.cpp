// The adders of 370, 372, 373 or 381, 377 and 380, each in change and report mode.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "rda_test_support.h"

namespace {

using namespace rda_test;
using Strings = std::vector<std::string>;

const char* const kNotSeries008 = "000101n| azannaabn          |a aaa      ";
const char* const kContextSeries008 = "000101n| azaaaaabn          |a aaa      ";

class RdaContextAdders : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAssistant();
        folder = std::filesystem::temp_directory_path() / ("rda_context_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Write("gacs.2.cfg", "[GACsByCountry]\nENGLAND=e-uk-en\nFRANCE=e-fr---\n");
        Write("country.cfg", "[Country]\nfr=France\nxxu=United States\n");
        Write("codes.cfg",
              "[LanguagesByName]\nGREEK=grc\nENGLISH=eng\nFRENCH=fre\nSORBIAN=wen\nLATIN=latin\nX=xy\n"
              "[LanguagesByCode]\nwen=Sorbian languages\neng=English\n");
        Write("CorporateQualifierCandidates.2.cfg",
              "[CorporateQualifiers]\nCHICAGO_ILL=Chicago (Ill.)\nFIRM=x:Firm (Commerce)\nBOOKS=Books of Xyz\n");
    }
    void TearDown() override {
        ResetAssistant();
        std::filesystem::remove_all(folder);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    std::string Folder() const { return folder.string() + "/"; }
    // The report-mode run of `add` on the record: the record stays as it was and each
    // addition is one message with its correction.
    template <typename Add>
    Strings Reported(const test_records::Fields& fields, Add add) {
        Load(record, fields);
        const std::string before = record.MarcRecordOut();
        RdaAssistant::Reset();
        MessageCentral().ResetAll();
        add(true);
        EXPECT_EQ(record.MarcRecordOut(), before);
        EXPECT_EQ(MessageCentral().ChangeMessageCount(), 0);
        Strings corrections;
        for (int i = 1; i <= RdaAssistant::MessageCount(); ++i) {
            RdaAssistant::SetMessageIndex(i);
            corrections.push_back(Dollars(RdaAssistant::MessageOperatorCorrection()));
        }
        return corrections;
    }

    std::filesystem::path folder;
    Utf8MarcRecordClass record;
    Utf8MarcRecordClass scratch;
};

TEST_F(RdaContextAdders, PlaceFromTheMeetingsLocationOrTheFinalQualifier) {
    struct Case {
        const char* name;
        test_records::Fields fields;
        bool inAllCases;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"place and country", {{"111", "2 $aConference$n(2nd :$d1990 :$cParis, France)"}}, false, {"$eParis (France)"}},
        {"place alone", {{"111", "2 $aConference$n(2nd :$d1990 :$cBerlin)"}}, false, {"$eBerlin"}},
        {"etc.", {{"111", "2 $aConference$d(1990 :$cLondon, etc.)"}}, false, {"$eLondon"}},
        {"two places", {{"111", "2 $aConference$d(1990 :$cOxford and Cambridge, England)"}}, true, {}},
        {"$c before $t: qualifier path", {{"111", "2 $aConference$cParis$tProceedings"}}, false, {}},
        {"a 373 steers a meeting off its $c", {{"111", "2 $aConference$cParis)"}, {"373", "  $aXyz"}}, false, {}},
        {"place table", {{"110", "2 $aXyz (School of Music, Bloomington)"}}, false, {"$cBloomington (Ind.)"}},
        {"place and known country", {{"110", "2 $aXyz (Firm : London, England)"}}, false, {"$eLondon (England)"}},
        {"country", {{"110", "2 $aXyz (France)"}}, false, {"$cFrance"}},
        {"abbreviation", {{"110", "2 $aXyz (Calif.)"}}, false, {"$cCalifornia"}},
        {"unknown place", {{"110", "2 $aXyz (Firm)"}}, false, {}},
        {"country of publication", {{"110", "2 $aXyz (Firm)"}}, true, {"$cFrance"}},
        {"existing 370", {{"110", "2 $aXyz (France)"}, {"370", "  $cSpain"}}, false, {"$cSpain"}},
        {"personal name", {{"100", "1 $aXyz (France)"}}, true, {}},
    };
    Load(scratch, {{"008", "000101s1990    fr            000 0 fre d"}}, "00000nam a2200000 a 4500");
    for (const Case& c : cases) {
        Load(record, c.fields);
        RdaAddExtraFields::Add370FromQualifiers(record, scratch, Folder(), c.inAllCases, false);
        EXPECT_EQ(Texts(record, "370"), c.expected) << c.name;
    }
    // Without a bibliographic record the fallback has nothing to read.
    Utf8MarcRecordClass empty;
    Load(record, {{"110", "2 $aXyz (Firm)"}});
    RdaAddExtraFields::Add370FromQualifiers(record, empty, Folder(), true, false);
    EXPECT_TRUE(Texts(record, "370").empty());

    EXPECT_EQ(Reported({{"110", "2 $aXyz (France)"}},
                       [&](bool report) {
                           RdaAddExtraFields::Add370FromQualifiers(record, scratch, Folder(), false, report);
                       }),
              Strings{"+F 370  $cFrance"});
}

TEST_F(RdaContextAdders, FieldOfActivityFromTheSubjectsOfInterest) {
    const test_records::Fields subjects = {
        {"610", "20$aXyz Society$vCongresses."},
        {"650", " 0$aMusic$xHistory and criticism."},
        {"650", " 0$aMusic$xHistory and criticism."},
        {"650", " 2$aNeoplasms"},
        {"650", " 7$aChemistry$2fast"},
        {"650", " 7$aPhysics$2FAST"},
        {"650", " 4$aLocal topic"},
    };
    Load(scratch, subjects, "00000nam a2200000 a 4500");
    struct Case {
        const char* name;
        const char* heading;
        bool main, sessions;
        const char* interest;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"lcsh, each heading once", "111", true, false, "0",
         {"$aXyz Society$aMusic--History and criticism$2lcsh"}},
        {"mesh and fast", "111", true, false, "2 7 fast", {"$aNeoplasms$2mesh", "$aChemistry$2fast"}},
        {"fast needs the 7", "111", true, false, "fast", {}},
        {"110 needs the session switch", "110", true, false, "0", {}},
        {"not a corporate body", "100", true, true, "0", {}},
    };
    for (const Case& c : cases) {
        Load(record, {{c.heading, "2 $aXyz$bAbc"}});
        RdaAddExtraFields::Add372(record, scratch, c.main, c.sessions, c.interest, false, false);
        EXPECT_EQ(Texts(record, "372"), c.expected) << c.name;
    }
    // A session of a 110 with its subordinate unit, under both switches.
    Load(record, {{"110", "2 $aXyz$bAbc$n(2nd :$d1990)"}});
    RdaAddExtraFields::Add372(record, scratch, true, true, "4", false, false);
    EXPECT_EQ(Texts(record, "372"), Strings{"$aLocal topic$2local"});

    // Proposed only: one entry per heading, the record unchanged.
    Load(record, {{"111", "2 $aXyz"}});
    RdaAddExtraFields::Add372(record, scratch, true, false, "0", true, false);
    EXPECT_TRUE(Texts(record, "372").empty());
    ASSERT_EQ(RdaAssistant::ReturnedFieldCount(), 2);
    RdaAssistant::SetReturnedFieldIndex(2);
    EXPECT_EQ(Dollars(RdaAssistant::ReturnedFieldText()), "$aMusic--History and criticism$2lcsh");

    EXPECT_EQ(Reported({{"111", "2 $aXyz"}},
                       [&](bool report) { RdaAddExtraFields::Add372(record, scratch, true, false, "2", false, report); }),
              Strings{"+F 372  $aNeoplasms$2mesh"});
}

TEST_F(RdaContextAdders, AssociatedGroupsAndCharacteristicsFromTheQualifier) {
    struct Case {
        const char* name;
        test_records::Fields fields;
        bool corporate, title, nonCommercial;
        const char* tag;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"each piece",
         {{"008", kNotSeries008}, {"110", "2 $aXyz (Chicago, Ill. : Firm)"}},
         true, false, false, "373",
         {"$aChicago (Ill.)$2naf", "$aFirm (Commerce)$2naf"}},
        {"a related body is no group",
         {{"008", kNotSeries008}, {"110", "2 $aXyz (Chicago, Ill. : Firm)"}, {"510", "2 $wr$iParent:$aChicago, Ill."}},
         true, false, false, "373",
         {"$aFirm (Commerce)$2naf"}},
        {"switch off", {{"008", kNotSeries008}, {"110", "2 $aXyz (Firm)"}}, false, true, false, "373", {}},
        {"ends in $n", {{"008", kNotSeries008}, {"110", "2 $aXyz (Firm)$n2"}}, true, false, false, "373", {}},
        {"qualifier opens the text", {{"008", kNotSeries008}, {"110", "2 $a(Firm)"}}, true, false, false, "373", {}},
        {"existing 373",
         {{"008", kNotSeries008}, {"110", "2 $aXyz (Firm)"}, {"373", "  $aAbc"}},
         true, false, false, "373",
         {"$aAbc"}},
        {"title", {{"008", kNotSeries008}, {"130", " 0$aXyz (Books)"}}, false, true, false, "381",
         {"$aBooks of Xyz$2naf"}},
        {"non-commercial series", {{"008", kContextSeries008}, {"130", " 0$aXyz (Books)"}}, false, true, true, "381", {}},
    };
    for (const Case& c : cases) {
        Load(record, c.fields);
        const int added = RdaAddExtraFields::Add373Or381FromQualifier(record, c.corporate, c.title, c.nonCommercial,
                                                                      Folder(), false);
        EXPECT_EQ(Texts(record, c.tag), c.expected) << c.name;
        EXPECT_EQ(added, c.expected.empty() || c.expected[0] == "$aAbc" ? 0 : 1) << c.name;
    }
    EXPECT_EQ(Reported({{"008", kNotSeries008}, {"110", "2 $aXyz (Firm)"}},
                       [&](bool report) {
                           RdaAddExtraFields::Add373Or381FromQualifier(record, true, false, false, Folder(), report);
                       }),
              Strings{"+F 373  $aFirm (Commerce)$2naf"});
}

TEST_F(RdaContextAdders, LanguageFromTheHeadingOrTheSource) {
    struct Case {
        const char* name;
        test_records::Fields fields;
        bool evenIfNoL;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"Bible in Greek", {{"130", " 0$aBible.$lGreek."}}, false, {"$agrc"}},
        {"Greek outside the Bible", {{"130", " 0$aIliad.$lGreek."}}, false, {}},
        {"two languages", {{"130", " 0$aXyz.$lEnglish & French."}}, false, {}},
        {"and", {{"130", " 0$aXyz.$lEnglish and French."}}, false, {}},
        {"polyglot", {{"130", " 0$aXyz.$lPolyglot."}}, false, {}},
        {"built-in table", {{"130", " 0$aXyz.$lAnglo-Norman."}}, false, {"$aroa"}},
        {"collective code keeps the name", {{"130", " 0$aXyz.$lSorbian."}}, false, {"$awen$lSorbian"}},
        {"longer value", {{"130", " 0$aXyz.$lLatin."}}, false, {"$alat"}},
        {"too short a value", {{"130", " 0$aXyz.$lX."}}, false, {}},
        {"existing 377", {{"130", " 0$aXyz.$lEnglish."}, {"377", "  $afre"}}, false, {"$afre"}},
        {"no $l, switch off", {{"130", " 0$aXyz"}}, false, {}},
    };
    Utf8MarcRecordClass source;
    for (const Case& c : cases) {
        Load(record, c.fields);
        std::string language, added;
        RdaAddExtraFields::Add377(record, source, c.evenIfNoL, language, Folder(), added, false);
        EXPECT_EQ(Texts(record, "377"), c.expected) << c.name;
    }
    const std::string bib = "00000nam a2200000 a 4500";
    const std::vector<std::pair<test_records::Fields, Strings>> sources = {
        {{{"008", "000101s1990    fr            000 0 ger d"}, {"041", "0 $aeng$afre"}}, {"$aeng$afre"}},
        {{{"008", "000101s1990    fr            000 0 ger d"}}, {"$ager"}},
        {{{"008", "000101s1990    fr            000 0     d"}}, {}},
    };
    for (const auto& [fields, expected] : sources) {
        Load(source, fields, bib);
        Load(record, {{"130", " 0$aXyz"}});
        std::string language, added;
        RdaAddExtraFields::Add377(record, source, true, language, Folder(), added, false);
        EXPECT_EQ(Texts(record, "377"), expected);
    }
}

TEST_F(RdaContextAdders, LanguagesAreLookedUpOncePerRun) {
    Utf8MarcRecordClass source;
    std::string language, added;
    Load(record, {{"130", " 0$aXyz.$lKlingon."}});
    RdaAddExtraFields::Add377(record, source, false, language, Folder(), added, false);
    EXPECT_TRUE(Texts(record, "377").empty());
    // The file learns the name, but the run remembers it had none; the collective test is
    // remembered with the code.
    Write("codes.cfg", "[LanguagesByName]\nKLINGON=tlh\nSORBIAN=xxx\n");
    Load(record, {{"130", " 0$aXyz.$lKlingon."}});
    RdaAddExtraFields::Add377(record, source, false, language, Folder(), added, false);
    EXPECT_TRUE(Texts(record, "377").empty());

    RdaAddExtraFields::ClearLanguageCodeCache();
    Write("codes.cfg", "[LanguagesByName]\nSORBIAN=wen\n[LanguagesByCode]\nwen=Sorbian languages\n");
    for (int run = 0; run < 2; ++run) {
        Load(record, {{"130", " 0$aXyz.$lSorbian."}});
        RdaAddExtraFields::Add377(record, source, false, language, Folder(), added, false);
        EXPECT_EQ(Texts(record, "377"), Strings{"$awen$lSorbian"}) << run;
        Write("codes.cfg", "");
    }
    EXPECT_EQ(language, "Sorbian");

    Write("codes.cfg", "[LanguagesByName]\nGREEK=grc\n");

    EXPECT_EQ(Reported({{"130", " 0$aBible.$lGreek."}},
                       [&](bool report) {
                           RdaAddExtraFields::Add377(record, source, false, language, Folder(), added, report);
                       }),
              Strings{"+F 377  $agrc"});
}

TEST_F(RdaContextAdders, FormOfWorkFromTheQualifier) {
    EXPECT_EQ(RdaAddExtraFields::FormOfWorkTermCount(), 16);
    struct Case {
        const char* name;
        test_records::Fields fields;
        bool controlled;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"controlled", {{"130", " 0$aXyz (Motion picture)"}}, true, {"$aMotion pictures$2lcgft"}},
        {"uncontrolled", {{"130", " 0$aXyz (Motion picture)"}}, false, {"$aMotion picture"}},
        {"two terms controlled", {{"130", " 0$aXyz (Opera : Motion picture)"}}, true,
         {"$aOperas$2lcgft", "$aMotion pictures$2lcgft"}},
        {"two terms uncontrolled", {{"130", " 0$aXyz (Opera : Motion picture)"}}, false,
         {"$aOpera$aMotion picture"}},
        {"term without text", {{"130", " 0$aXyz (Choral work : Opera)"}}, true,
         {"$aChoral work", "$aOperas$2lcgft"}},
        {"a date is no term", {{"130", " 0$aXyz (Motion picture : 1990)"}}, true, {"$aMotion pictures$2lcgft"}},
        {"last subfield not $a", {{"130", " 0$aXyz (Opera)$lEnglish"}}, true, {}},
        {"existing 380", {{"130", " 0$aXyz (Opera)"}, {"380", "  $aPlay"}}, true, {"$aPlay"}},
        {"libretto controlled",
         {{"008", kNotSeries008}, {"100", "1 $aXyz$tAbc"}, {"400", "1 $aXyz$tDef$sLibretto"},
          {"400", "1 $aXyz$tGhi$sLibretto"}},
         true, {"$aLibrettos$2lcgft"}},
        {"libretto uncontrolled",
         {{"008", kNotSeries008}, {"100", "1 $aXyz$tAbc"}, {"400", "1 $aXyz$tDef$sLibretto"}},
         false, {"$aLibretto"}},
        {"series without qualifier", {{"008", kContextSeries008}, {"130", " 0$aXyz series"}}, true,
         {"$aSeries (Publications)$2lcsh"}},
        {"series ending in $n", {{"008", kContextSeries008}, {"130", " 0$aXyz series$n1"}}, true,
         {"$aSeries (Publications)$2lcsh"}},
    };
    for (const Case& c : cases) {
        Load(record, c.fields);
        std::string out, first;
        const int result = RdaAddExtraFields::Add380(record, out, first, false, c.controlled, false);
        EXPECT_EQ(Texts(record, "380"), c.expected) << c.name;
        EXPECT_EQ(result, c.expected.empty() || c.name == std::string("existing 380") ? 0 : 1) << c.name;
    }
    EXPECT_EQ(Reported({{"130", " 0$aXyz (Opera : Motion picture)"}},
                       [&](bool report) {
                           std::string out, first;
                           RdaAddExtraFields::Add380(record, out, first, false, false, report);
                       }),
              Strings{"+F 380  $aOpera$aMotion picture"});
}

}  // namespace
