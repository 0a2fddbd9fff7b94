#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fields/rda/rda_collection.h"
#include "platform/files.h"
#include "rda_test_support.h"

namespace {

using namespace rda_test;
using Strings = std::vector<std::string>;

class RdaRecast : public ::testing::Test {
protected:
    void SetUp() override { ResetAssistant(); }

    // The record after one pass.
    void Recast(const test_records::Fields& fields) {
        Load(record, fields);
        collection.RDA_Central_00__Entry(record);
    }

    RdaCollection collection;
    Utf8MarcRecordClass record;
};

TEST_F(RdaRecast, DateWordingInPersonalNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ca. 1900", "approximately 1900"},
        {"1900-ca. 1950", "1900-approximately 1950"},
        {"fl. ca. 1850", "active approximately 1850"},
        {"b. 1900", "1900-"},
        {"born 1900,", "1900-"},
        {"d. 1950", "-1950"},
        {"b. ca. 1850", "approximately 1850-"},
        {"12 Jan. 1900", "12 January 1900"},
        {"Sept. 1900", "September 1900"},
        {"xJan. 1900", "xJan. 1900"},
        {"1900-,", "1900-"},
        {"1900- /", "1900-"},
        {"fl. 17th cent.", "active 17th century"},
        {"100-50 B.C.", "100 B.C.-50 B.C."},
        {"5th-4th cent. B. C.", "active 5th century B.C.-4th century B.C."},
        {"[ca. 1900]", "[approximately 1900]"},
        {"1850 or 51-1920", "1850 or 1851-1920"},
        {"1849 or 1850", "1849 or 1850"},
        {"1850 or 1870", "1850 or 1870"},
        {"1850 or51-1920", "1850 or 1851-1920"},
        {"1850 or 51-1920 or 21", "1850 or 1851-1920 or 1921"},
        {"1850 -1900", "1850-1900"},
    };
    for (const auto& [given, expected] : cases) {
        Load(record, {{"100", "1 $aBrindle, Jon,$d" + given}});
        ASSERT_TRUE(record.FldFindFirst("100", ""));
        collection.RDA_Central_ConvertField(record);
        EXPECT_EQ(Texts(record, "100")[0], "$aBrindle, Jon,$d" + expected) << given;
    }
}

TEST_F(RdaRecast, DatesInUniformTitlesAndCorporateQualifiers) {
    Load(record, {{"130", " 0$aChronicle$d17th cent."}});
    record.FldFindFirst("130", "");
    collection.RDA_Central_ConvertField(record);
    EXPECT_EQ(Texts(record, "130")[0], "$aChronicle$d17th century");

    Load(record, {{"110", "2 $aExposition (ca. 1900)"}});
    record.FldFindFirst("110", "");
    collection.RDA_Central_ConvertField(record);
    EXPECT_EQ(Texts(record, "110")[0], "$aExposition (approximately 1900)");

    bool rightToLeft = true;
    std::string comma;
    Load(record, {{"100", "1 $aBrindle, Ca. Jon"}});
    record.FldFindFirst("100", "");
    EXPECT_FALSE(collection.RDA_Central_PersonalDates(record, rightToLeft, comma));
    EXPECT_FALSE(rightToLeft);
}

TEST_F(RdaRecast, AlternativeAndCenturyDateRoutines) {
    const std::vector<std::pair<std::string, std::string>> problems = {
        {"active 1850 or 51", "active 1850 or 1851"},
        {"born 1850 or 51", "born 1850 or 1851"},
        {"born 1850 or 51-1920", "born 1850 or 51-1920"},
        {"ca. 1850 or 1849 B.C.", "ca. 1850 B.C. or 1849 B.C."},
        {"1850/51 or 52", "1850/51 or 52"},
        {"18501 or 2", "18501 or 2"},
    };
    for (const auto& [given, expected] : problems) {
        std::string text = given;
        RdaCollection::RDA_Central_DateSubfieldProblems(text);
        EXPECT_EQ(text, expected) << given;
    }
    const std::vector<std::pair<std::string, std::string>> centuries = {
        {"3rd/2nd century B.C.", "3rd century B.C.-2nd century B.C."},
        {"18th century/19th", "18th century-19th century"},
        {"1850 -1900", "1850-1900"},
        {", 1850-1900", "1850-1900"},
        {"1850- .", "1850-"},
    };
    for (const auto& [given, expected] : centuries) {
        std::string text = given;
        RdaCollection::RDA_Central_CenturyDates(text);
        EXPECT_EQ(text, expected) << given;
    }
}

TEST_F(RdaRecast, AnEarlierFormKeepsItsDatesAndIsNoLongerDisplayed) {
    Load(record, {{"100", "1 $aBrindle, Jon,$d1900-1980"}, {"400", "1 $wnnaa$aBrindle, J.,$db. 1900"},
                  {"400", "1 $wnnan$aBrindle, Jonny,$db. 1900"}});
    collection.RDA_Central_00__Entry(record);
    EXPECT_EQ(Texts(record, "400"), (Strings{"$wnnaa$aBrindle, J.,$db. 1900", "$wnnaa$aBrindle, Jonny,$db. 1900"}));
}

TEST_F(RdaRecast, TheOldHeadingStaysAsAnEarlierFormReference) {
    Recast({{"008", std::string(40, ' ')}, {"100", "1 $aBrindle, Jon,$db. 1900"}});
    EXPECT_EQ(Texts(record, "100")[0], "$aBrindle, Jon,$d1900-");
    EXPECT_EQ(Texts(record, "400"), Strings{"$wnnea$aBrindle, Jon,$db. 1900"});

    Recast({{"008", std::string(40, ' ')}, {"100", "1 $aBrindle, Jon,$d1900-"}});
    EXPECT_TRUE(Texts(record, "400").empty());
    EXPECT_EQ(record.Get008Value(29, 1), "n");

    // An equal reference without $5 or restricted display already there: none is added.
    Recast({{"100", "1 $aBrindle, Jon,$db. 1900"}, {"400", "1 $aBrindle, Jon,$db. 1900"}});
    EXPECT_EQ(Texts(record, "400").size(), 1u);
}

TEST_F(RdaRecast, RedundantReferences) {
    Recast({{"100", "1 $aBrindle, Jon"}, {"400", "1 $aBrindle, Jon"}, {"400", "1 $aBrindle, J."},
            {"400", "1 $aBrindle, J."}, {"400", "1 $aBrindle, J."}, {"500", "1 $aOrb, Ann"}});
    EXPECT_EQ(Texts(record, "400"), Strings{"$aBrindle, J."});

    Recast({{"100", "1 $aBrindle, Jon"}, {"400", "1 $aBrindle, J.$5Xx"}, {"400", "1 $aBrindle, J."}});
    EXPECT_EQ(Texts(record, "400"), Strings{"$aBrindle, J."});
}

TEST_F(RdaRecast, CelloWordingAndSelections) {
    const std::vector<std::pair<std::string, std::string>> cello = {
        {" 0$aSonatas,$mvioloncello, piano", "$aSonatas,$mcello, piano"},
        {" 0$aSonatas,$mVioloncello", "$aSonatas,$mCello"},
        {" 0$aSonatas,$mVIOLONCELLO", "$aSonatas,$mCello"},
        {" 0$aSonatas,$mvioloncellos", "$aSonatas,$mcellos"},
        {" 0$aSonatas,$mViolonce$mViolincello", "$aSonatas,$mViolonce$mViolincello"},
    };
    for (const auto& [given, expected] : cello) {
        Load(record, {{"148", given}});
        record.FldFindFirst("148", "");
        collection.RDA_Central_Violoncello(record);
        EXPECT_EQ(Texts(record, "148")[0], expected) << given;
    }
    Load(record, {{"150", " 0$aMusic$mvioloncello"}});
    record.FldFindFirst("150", "");
    collection.RDA_Central_Violoncello(record);
    EXPECT_EQ(Texts(record, "150")[0], "$aMusic$mvioloncello");

    const std::vector<std::pair<std::string, std::string>> selections = {
        {"130", " 0$aSuites.$pAdagio.$lEnglish.$kSelections"},
        {"100", "1 $aBrindle, Jon,$d1900-1980.$kSelections"},
        {"130", " 0$aSuites.$oArr.$kSelections"},
    };
    const Strings expected = {"$aSuites.$pAdagio.$kSelections.$lEnglish", "$aBrindle, Jon,$d1900-1980.$tSelections",
                              "$aSuites.$oArr.$kSelections"};
    for (size_t i = 0; i < selections.size(); ++i) {
        Load(record, {selections[i]});
        record.FldFindFirst(selections[i].first, "");
        collection.RDA_Central_MoveSelections(record);
        EXPECT_EQ(Texts(record, selections[i].first)[0], expected[i]) << selections[i].second;
    }
}

TEST_F(RdaRecast, QuranWording) {
    const std::string q = "Qur" + record.MarcAlif() + "an";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Koranic teaching", q + "ic teaching"},
        {"Teaching, Koranic", "Teaching, " + q + "ic"},
        {"Prophets in the Koran", "Prophets in the " + q},
        {"Jesus Christ (Koranic figure)", "Jesus Christ (" + q + "ic figure)"},
        {"koran", "koran"},
        {"theKoran stories", "theKoran stories"},
    };
    for (const auto& [given, expected] : cases) {
        Load(record, {{"150", " 0$a" + given}});
        record.FldFindFirst("150", "");
        collection.RDA_Central_IsBibleOrKoran(record);
        EXPECT_EQ(Texts(record, "150")[0], "$a" + expected) << given;
    }
}

TEST_F(RdaRecast, ApocryphaReferences) {
    Recast({{"130", " 0$aTobit"}, {"430", " 0$wnnaa$aBible.$pO.T.$pApocryphal books.$pTobit."}});
    EXPECT_EQ(Texts(record, "430").size(), 2u);
    EXPECT_EQ(Texts(record, "430")[1], "$aBible.$pApocryphal books.$pTobit.");

    Recast({{"130", " 0$aTobit"}, {"430", " 0$aBible.$pO.T.$pApocryphal books.$pTobit."}});
    EXPECT_EQ(Texts(record, "430").size(), 1u);
    Recast({{"130", " 0$aTobit"}, {"430", " 0$wnnaa$aBible.$pO.T.$pApocryphal books.$pTobit.$pPart"}});
    EXPECT_EQ(Texts(record, "430").size(), 1u);
}

TEST_F(RdaRecast, PunctuationIntoTheNextSubfield) {
    struct Case {
        const char* tag;
        const char* field;
        const char* rewritten;
        const char* old;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"100", "1 $aXyz, Abc$d1900", "Xyz, Abc", "Xyz, Abc.", "$aXyz, Abc,$d1900"},
        {"100", "1 $aXyz, Abc$c(Spirit)", "Xyz, Abc", "Xyz, Abc.", "$aXyz, Abc$c(Spirit)"},
        {"100", "1 $aXyz, Abc$cJr.", "Xyz, Abc", "Xyz, Abc.", "$aXyz, Abc,$cJr."},
        {"110", "2 $aXyz$bAbc", "Xyz", "Xyz,", "$aXyz.$bAbc"},
        {"130", " 0$aXyz$tAbc", "Xyz", "Xyz,", "$aXyz.$tAbc"},
        {"130", " 0$aXyz$oAbc", "Xyz", "Xyz,", "$aXyz;$oAbc"},
        {"130", " 0$aXyz.$tAbc", "Xyz.", "Xyz.", "$aXyz.$tAbc"},
        {"130", " 0$aXyz", "Xyz", "Xyz.", "$aXyz"},
    };
    for (const Case& c : cases) {
        Load(record, {{c.tag, c.field}});
        record.FldFindFirst(c.tag, "");
        record.SfdFindFirst("a", "");
        record.SetSfdText(c.rewritten);
        collection.PunctuateSubfields(record, c.old);
        EXPECT_EQ(Texts(record, c.tag)[0], c.expected) << c.field;
    }
}

TEST_F(RdaRecast, TheDepartmentTable) {
    ASSERT_EQ(collection.DepartmentRows().size(), 12u);
    EXPECT_EQ(collection.DepartmentRows()[0].Abbreviation, "Dept.");
    EXPECT_EQ(collection.DepartmentRows()[6].QualifierForm, "Department");
}

}  // namespace

namespace {

using namespace rda_test;

TEST(RdaRecastModes, ReportModeListsTheRewritesAndChangesNothing) {
    ResetAssistant();
    RdaCollection collection;
    Utf8MarcRecordClass record;
    Load(record, {{"100", "1 $aBrindle, Jon,$db. 1900"}});
    const std::string given = record.MarcRecordOut();
    collection.SetMakeNoChange(true);
    collection.RDA_Central_00__Entry(record);
    EXPECT_EQ(record.MarcRecordOut(), given);
    ASSERT_EQ(RdaAssistant::MessageCount(), 2);
    RdaAssistant::SetMessageIndex(1);
    EXPECT_EQ(Dollars(RdaAssistant::MessageOperatorCorrection()), "+F 1001 $aBrindle, Jon,$d1900-");
    EXPECT_EQ(MessageCentral().ChangeMessageCount(), 0);

    collection.SetMakeNoChange(false);
    collection.RDA_Central_00__Entry(record);
    EXPECT_EQ(Texts(record, "100")[0], "$aBrindle, Jon,$d1900-");
    EXPECT_EQ(MessageCentral().ChangeMessageCount(), 2);  // the new 100 and the 400 that keeps the old one
    ResetAssistant();
}

}  // namespace

namespace {

using namespace rda_test;
using Strings = std::vector<std::string>;

TEST(RdaRecastDepartment, DeptSpelledOut) {
    ResetAssistant();
    RdaCollection collection;
    Utf8MarcRecordClass record;
    auto convert = [&](const std::string& tag, const std::string& field) {
        Load(record, {{tag, field}});
        record.FldFindFirst(tag, "");
        return collection.RDA_Central_Department(record);
    };
    EXPECT_TRUE(convert("151", " 0$aSeine-Maritime (France : Dept.)"));
    EXPECT_EQ(Texts(record, "151")[0], "$aSeine-Maritime (France : Department)");

    EXPECT_TRUE(convert("110", "1 $aIowa.$bDept. of Transportation"));
    EXPECT_EQ(Texts(record, "110")[0], "$aIowa.$bDepartment of Transportation");
    EXPECT_TRUE(Texts(record, "410").empty());

    const std::string acute = record.MarcAcute();
    EXPECT_TRUE(convert("110", "1 $aXyz.$bFrance. Dept. du Nord"));
    EXPECT_EQ(Texts(record, "110")[0], "$aXyz.$bFrance. De" + acute + "partement du Nord");

    EXPECT_FALSE(convert("110", "2 $aDept. of Agriculture"));
    EXPECT_EQ(Texts(record, "110")[0], "$aDept. of Agriculture");
    EXPECT_EQ(Texts(record, "410"), Strings{"$aDepartment of Agriculture"});

    EXPECT_FALSE(convert("110", "2 $aDepartures Society"));
    EXPECT_FALSE(convert("110", "2 $aXyz.$bDEPT. of Arts"));
    EXPECT_EQ(Texts(record, "110")[0], "$aXyz.$bDEPT. of Arts");
}

}  // namespace

namespace {

using namespace rda_test;
using Strings = std::vector<std::string>;

class RdaSubfieldC : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAssistant();
        folder = std::filesystem::temp_directory_path() / ("rda_subfield_c_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Write("RdaSubfieldCConfig.ParensAllTypes.txt", "Musician\nVioloncellist\nJr.\nPrin#*\n");
        Write("RdaSubfieldC.Parens.Part2.txt", "Poet\n");
        Write("RdaSubfieldCConfig.NoParensAllTypes.txt", "Saint\nPrince of*\n");
        Write("RdaSubfieldC.Comma.Part2.txt", "");
        Write("RdaSubfieldC.AsIsAllTypes.txt", "Jr.\nSr.\n");
        Write("RdaSubfieldCConfig.NoParensForename.txt", "King of*\n");
        collection.SetConfigurationFileFolder(folder.string());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    std::string Recast(const std::string& field) {
        Load(record, {{"100", field}});
        record.FldFindFirst("100", "");
        collection.RDA_Central_SubfieldC(record);
        return Texts(record, "100")[0];
    }

    std::filesystem::path folder;
    RdaCollection collection;
    Utf8MarcRecordClass record;
};

TEST_F(RdaSubfieldC, TermsByTheirLists) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1 $aXyz, Abc,$q(Abc Def),$cJr.", "$aXyz, Abc,$cJr.$q(Abc Def)"},
        {"1 $aXyz, Abc,$q(Abc Def),$cIII.", "$aXyz, Abc,$cIII$q(Abc Def)"},
        {"1 $aXyz, Abc,$q(Abc Def),$ciii", "$aXyz, Abc,$q(Abc Def),$ciii"},
        {"1 $aXyz, Abc,$cmusician", "$aXyz, Abc$c(Musician)"},
        {"1 $aXyz, Abc,$c(Saint)", "$aXyz, Abc,$cSaint"},
        {"1 $aXyz, Abc,$cSaint", "$aXyz, Abc,$cSaint"},
        {"1 $aXyz, Abc,$cVioloncellist", "$aXyz, Abc$c(Cellist)"},
        {"1 $aXyz, Abc,$c(violoncellist),", "$aXyz, Abc$c(Cellist),"},
        {"1 $aXyz, Abc,$c(Prince of Wales)", "$aXyz, Abc$c(Prince of Wales)"},
        {"1 $aXyz, Abc,$cPrincess", "$aXyz, Abc$c(Princess)"},
        {"0 $aAbc,$c(King of Xyz)", "$aAbc,$cKing of Xyz"},
        {"1 $aAbc,$c(King of Xyz)", "$aAbc,$c(King of Xyz)"},
        {"1 $aXyz, Abc,$cJr.", "$aXyz, Abc,$cJr."},
    };
    for (const auto& [given, expected] : cases) EXPECT_EQ(Recast(given), expected) << given;
}

TEST_F(RdaSubfieldC, WorksheetTermsMissingFromTheListsAreWrittenOut) {
    Write("SubfieldC.with 667 (rev Nov 2014 Unicode).txt",
          "a\tb\tc\tterm\te\tparens\tcomma\n1\t2\t3\tBard\t5\tY\t\n1\t2\t3\tMusician\t5\tY\t\n");
    EXPECT_EQ(Recast("1 $aXyz, Abc,$cbard"), "$aXyz, Abc$c(Bard)");
    std::string written;
    ASSERT_TRUE(ReadWholeFile(folder / "NewTerms.Parentheses.txt", written));
    EXPECT_EQ(written, "bard\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "NewTerms.Comma.txt"));
}

TEST_F(RdaSubfieldC, TheShippedListsLoad) {
    collection.SetConfigurationFileFolder(DARO_CONFIG_DIR);
    EXPECT_EQ(Recast("1 $aXyz, Abc,$cmusician"), "$aXyz, Abc$c(Musician)");
}

}  // namespace
