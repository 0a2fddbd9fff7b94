/*
 * Checks the functions that derive extra authority fields from data a record already has: 046
 * dates, the 378 fuller name, 376 family details and the 368 attributes. Most tests load a small
 * record, call one adder and compare the texts of the resulting fields. Existing fields usually
 * stop an addition, though a 376 may be completed instead. The adders also have a report mode,
 * which leaves a message and does not touch the record. The 368 adder can draw on tables read from
 * a configuration file, and these stay loaded until they are cleared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "rda_test_support.h"

namespace {

using namespace rda_test;
using Strings = std::vector<std::string>;

class RdaAdders : public ::testing::Test {
protected:
    void SetUp() override { ResetAssistant(); }
    void TearDown() override { ResetAssistant(); }

    // The second record stands for the bibliographic source of publication dates and is loaded
    // only when fields are given. Otherwise the scratch record keeps what an earlier call in the
    // same test put there.
    Strings With046(const test_records::Fields& fields, const test_records::Fields& source = {}) {
        Load(record, fields);
        if (!source.empty()) Load(scratch, source, "00000nam a2200000 a 4500");
        std::string tail;
        // Takes the last two digits of the first 1XX tag, so "100" gives "00". Without a heading
        // the tail stays empty, and the 400 in the last case of the dates test is then not read.
        for (const FieldView f : record.FindFields("1XX")) {
            tail = std::string(f.Tag()).substr(1);
            break;
        }
        RdaAddExtraFields::Add046Dates(record, scratch, "174", tail, "abcdgqw0123456789", false);
        return Texts(record, "046");
    }

    Utf8MarcRecordClass record;
    Utf8MarcRecordClass scratch;
};

const std::string kSeries008 = "000101n| azannaabn          |a aaa      ";

std::string Series008() {
    // Position 12 of an authority 008 gives the type of series, and "a" marks a monographic
    // series. The constant has "n" there, which lets a test compare the two.
    std::string d = kSeries008;
    d[12] = 'a';
    return d;
}

TEST_F(RdaAdders, DatesFromTheHeadingTheLinksAndTheReferences) {
    struct Case {
        const char* name;
        test_records::Fields fields;
        Strings expected;
    };
    // The heading comes first, then linked 700 fields, then 400 references. A 100 with $t after
    // its dates is passed over, and so is the 700 with second indicator 0, leaving 1902-1982 from
    // the one with indicator 4. Spirits and "ca." dates give nothing. A corporate range fills $s
    // and $t, while a single year fills $s and names edtf as its source.
    const std::vector<Case> cases = {
        {"person $d", {{"100", "1 $aBrindle, Jon,$d1900-1980"}}, {"$f1900$g1980"}},
        {"existing 046", {{"046", "  $f1850"}, {"100", "1 $aBrindle, Jon,$d1900-1980"}}, {"$f1850"}},
        {"spirit", {{"100", "0 $aSeth$c(Spirit)$d1900-1980"}}, {}},
        {"spirit of", {{"100", "0 $aSeth$c(Spirit of the lake)$d1900-1980"}}, {}},
        {"$t after $d, then 700",
         {{"100", "1 $aBrindle, Jon,$d1900-1980.$tWorks"}, {"700", "10$aBrindle, Jon,$d1901-1981"},
          {"700", "14$aBrindle, Jon,$d1902-1982"}},
         {"$f1902$g1982"}},
        {"400 former heading skipped",
         {{"100", "1 $aBrindle, Jon"}, {"400", "1 $wnnaa$aBrindle, J.,$d1903-1983"},
          {"400", "1 $wnnnb$aBrindle, John,$d1904-1984"}},
         {"$f1904$g1984"}},
        {"corporate range", {{"110", "2 $aSociety for Xyz (1990-1995)"}}, {"$s1990$t1995"}},
        {"corporate year", {{"110", "2 $aSociety (1990)"}}, {"$s1990$2edtf"}},
        {"corporate place and year", {{"110", "2 $aSociety (Paris, France : 1990)"}}, {"$s1990$2edtf"}},
        {"corporate circa", {{"110", "2 $aSociety (ca. 1990)"}}, {}},
        {"corporate qualifier before $0", {{"110", "2 $aXyz (2001-)$01234"}}, {"$k2001"}},
        {"work date", {{"130", " 0$aTreaties, etc.$f1950"}}, {"$k1950"}},
        {"no heading: references are not read", {{"400", "1 $aBrindle, Jon,$d1900-1980"}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(With046(c.fields), c.expected) << c.name;
}

TEST_F(RdaAdders, SeriesDatesFromNumberingOrPublicationDates) {
    // The year 1985 stands in positions 7 to 10 of this bibliographic 008.
    const test_records::Fields bib = {{"008", "000101s1985    xx            000 0 eng d"}};
    // Numbering "v. 1" suggests that the source is the first volume, so its year becomes the start
    // of the series. With "v. 10" the year says nothing about the beginning and no 046 is made.
    EXPECT_EQ(With046({{"008", Series008()}, {"130", " 0$aXyz series"}, {"642", "  $av. 1"}}, bib),
              Strings{"$k1985"});
    EXPECT_TRUE(With046({{"008", Series008()}, {"130", " 0$aXyz series"}, {"642", "  $av. 10"}}, bib).empty());
    EXPECT_TRUE(With046({{"008", Series008()}, {"130", " 0$aXyz series"}, {"642", "  $av. 1"}},
                        {{"008", "000101s1450    xx            000 0 eng d"}})
                    .empty());
    // Same data as the first case but without the series code in the 008, which is enough to
    // prevent the date.
    EXPECT_TRUE(With046({{"008", kSeries008}, {"130", " 0$aXyz series"}, {"642", "  $av. 1"}}, bib).empty());
    // A 640 states the beginning itself, so its date is used, here with the month as 1990-01.
    EXPECT_EQ(With046({{"008", Series008()}, {"130", " 0$aXyz series"}, {"640", "  $aBegan with v. 1 (Jan. 1990)"}}),
              Strings{"$k1990-01"});
}

TEST_F(RdaAdders, PublicationDateTexts) {
    // Wording or position tells a start ($k) from an end ($l). "Fall 1995?" becomes 1995-23?,
    // where 23 is the EDTF code for autumn, and so needs $2 edtf. Two beginnings, a bracketed year
    // or an open "May 1990-" are refused rather than guessed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Began with v. 1 (Jan. 1990)", "$k1990-01"},
        {"Began with 1990; ceased with 1995", "$k1990$l1995"},
        {"Ceased with fall 1995?", "$l1995-23?$2edtf"},
        {"v. 1 (1990)-v. 6 (1995)", "$k1990$l1995"},
        {"(May 1990)-(June 1995)", "$k1990-05$l1995-06"},
        {"Published Jan. 1990- Dec. 1995", "$k1990-01$l1995-12"},
        {"Began 1990; began 1991", ""},
        {"Began with v. 1 [1990]", ""},
        {"May 1990-", ""},
    };
    Load(record, {});
    for (const auto& [text, expected] : cases) {
        std::string out;
        const bool ok = RdaAddExtraFields::Parse640DatesTo046(record, text, out);
        // Success and output must agree: a refusal returns false and leaves the text empty.
        EXPECT_EQ(ok, !expected.empty()) << text;
        EXPECT_EQ(Dollars(out), expected) << text;
    }
}

TEST_F(RdaAdders, FinalQualifiers) {
    Load(record, {});
    // The qualifier must end the text, apart from one closing stop. In the nested case the inner "
    // : " turns into " - " and the outer one is kept, so a later split at the colon does not cut
    // "Acts 1 : 2" in two. Unbalanced parentheses and the one-letter "(O)" give nothing.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Xyz (Opera)", "Opera"},
        {"Xyz (Opera).", "Opera"},
        {"Xyz (Opera) 1990", ""},
        {"Xyz (O)", ""},
        {"Xyz (Opera (Acts 1 : 2) : 1990)", "Opera (Acts 1 - 2) : 1990"},
        {"Xyz Opera))", ""},
    };
    for (const auto& [text, expected] : texts)
        EXPECT_EQ(RdaAddExtraFields::FinalQualifierText(record, text, true), expected) << text;
    // The position counts from 1: "Example Society" and its space fill 16 places, so the
    // parenthesis is at 17. A result of 0 means there is no final qualifier, as when a comma
    // follows it.
    EXPECT_EQ(RdaAddExtraFields::FindFinalQualifierStart("Example Society (Chicago, Ill.)"), 17);
    EXPECT_EQ(RdaAddExtraFields::FindFinalQualifierStart("Example Society (Chicago, Ill.)."), 17);
    EXPECT_EQ(RdaAddExtraFields::FindFinalQualifierStart("Example Society (Chicago, Ill.),"), 0);
    EXPECT_EQ(RdaAddExtraFields::FindFinalQualifierStart("Xyz)"), 0);
}

TEST_F(RdaAdders, FullerFormOfName) {
    struct Case {
        test_records::Fields fields;
        Strings expected;
    };
    // $q is copied without its parentheses, and both must be there with no others inside. A
    // following comma is allowed. A $c before the $q prevents the copy but one after it does not,
    // and a $t or $0 after it also prevents it. An existing 378 is left as it is.
    const std::vector<Case> cases = {
        {{{"100", "1 $aBrindle, J. H.$q(Jonah Harlan)"}}, {"$qJonah Harlan"}},
        {{{"100", "1 $aBrindle, J. H.$q(Jonah Harlan),$d1900-"}}, {"$qJonah Harlan"}},
        {{{"100", "1 $aBrindle, J. H.$qJonah Harlan"}}, {}},
        {{{"100", "1 $aBrindle, J. H.$q(Jonah (Jo) Harlan)"}}, {}},
        {{{"100", "1 $aBrindle, J. H.$q("}}, {}},
        {{{"100", "1 $aBrindle,$cMrs.$q(Mara Ann)"}}, {}},
        {{{"100", "1 $aBrindle, Mara A.$q(Mara Ann),$cMrs."}}, {"$qMara Ann"}},
        {{{"100", "1 $aBrindle, J. H.$q(Jonah Harlan).$tWorks"}}, {}},
        {{{"100", "1 $aBrindle, J. H.$q(Jonah Harlan)$01234"}}, {}},
        {{{"100", "1 $aBrindle, J. H.$q(Jonah Harlan)"}, {"378", "  $qJ. Harlan"}}, {"$qJ. Harlan"}},
    };
    for (const Case& c : cases) {
        Load(record, c.fields);
        std::string out;
        RdaAddExtraFields::Add378FullerForm(record, out, false);
        EXPECT_EQ(Texts(record, "378"), c.expected) << Dollars(Texts(record, "100")[0]);
    }
}

TEST_F(RdaAdders, FamilyInformation) {
    struct Case {
        const char* name;
        test_records::Fields fields;
        Strings expected;
    };
    // The word before the colon becomes $a, and the $g becomes $b without its closing parenthesis.
    // If a 376 already exists, the member joins it unless it has a $2, because that source would
    // then seem to cover the new $b; in that case a second 376 is made. A $b in any 376 means the
    // member is already recorded. First indicator 3 is required, so the person is skipped.
    const std::vector<Case> cases = {
        {"type and member",
         {{"100", "3 $aQuellbrook (Family :$gQuellbrook, Anna, 1801-1870)"}},
         {"$aFamily$bQuellbrook, Anna, 1801-1870"}},
        {"type only", {{"100", "3 $aQuellbrook (Family :$d1800- )"}}, {"$aFamily"}},
        {"member into the 376 without source",
         {{"100", "3 $aQuellbrook (Family :$gQuellbrook, Anna)"}, {"376", "  $aDynasty"}},
         {"$aDynasty$bQuellbrook, Anna"}},
        {"member into a new 376",
         {{"100", "3 $aQuellbrook (Family :$gQuellbrook, Anna)"}, {"376", "  $aDynasty$2xyz"}},
         {"$aDynasty$2xyz", "$bQuellbrook, Anna"}},
        {"complete already",
         {{"100", "3 $aQuellbrook (Family :$gQuellbrook, Anna)"}, {"376", "  $aDynasty"}, {"376", "  $bX"}},
         {"$aDynasty", "$bX"}},
        {"person", {{"100", "1 $aQuellbrook (Family :$gQuellbrook, Anna)"}}, {}},
    };
    for (const Case& c : cases) {
        Load(record, c.fields);
        std::string out;
        RdaAddExtraFields::Add376FamilyInfo(record, out, false);
        EXPECT_EQ(Texts(record, "376"), c.expected) << c.name;
    }
}

TEST_F(RdaAdders, ReportModeChangesNothing) {
    // The same record as the case above where the member joins an existing 376, so the only
    // difference is the report flag.
    Load(record, {{"100", "3 $aQuellbrook (Family :$gQuellbrook, Anna)"}, {"376", "  $aDynasty"}});
    std::string out;
    RdaAddExtraFields::Add376FamilyInfo(record, out, true);
    EXPECT_EQ(Texts(record, "376"), Strings{"$aDynasty"});
    ASSERT_EQ(RdaAssistant::MessageCount(), 1);
    RdaAssistant::SetMessageIndex(1);
    // The proposal is for a subfield, not a whole field, because $b would go into the 376 already
    // present. No change message is counted.
    EXPECT_EQ(RdaAssistant::MessageOperatorCorrection(), "+S bQuellbrook, Anna");
    EXPECT_EQ(MessageCentral().ChangeMessageCount(), 0);
}

}  // namespace

namespace {

TEST(RdaCorporateBodyTypes, TheVocabulary) {
    // 1,283 listed terms less four place names (three English counties and Bellechasse)
    // and the strays ODER, SZEGED, CEMETERY BELGRADE SERBIA, B and CO; the withheld
    // surname form is not included.
    EXPECT_EQ(RdaAddExtraFields::CorporateBodyTypes().size(), 1274u);
    // Terms are held in capitals without punctuation. Unusual spellings such as "MUSCIAL GROUP"
    // are entries of their own, so respelling one changes what is recognised.
    for (const char* term : {"MUSICAL GROUP", "MUSCIAL GROUP", "ARTILLERY BRIGATE", "B 17 BOMBER",
                             "DEMOCRATIC REPUBLIC 1975 1976", "COMMUNE", "FEDERATION", "ZONE", "A CAPELLA GROUP"})
        EXPECT_TRUE(RdaAddExtraFields::IsCorporateBodyType(term)) << term;
    // Lookup is exact: a plural or a lower case form is not found, so callers must normalize the
    // text first.
    for (const char* term : {"MUSICAL GROUPS", "musical group", "ODER", "SZEGED", "CEMETERY BELGRADE SERBIA", "B",
                             "CO", "LANCASHIRE", "GLOUCESTERSHIRE", "HERTFORDSHIRE", "BELLECHASSE"})
        EXPECT_FALSE(RdaAddExtraFields::IsCorporateBodyType(term)) << term;
}

}  // namespace

namespace {

using namespace rda_test;
using Strings = std::vector<std::string>;

TEST(RdaOtherAttributes, From368Headings) {
    ResetAssistant();
    EXPECT_EQ(RdaAddExtraFields::RoyalTitleCount(), 47);
    struct Case {
        const char* name;
        test_records::Fields fields;
        bool titles;
        Strings expected;
    };
    // A qualifier is split at its colon and each piece is looked up, so "(Firm : Bookseller)."
    // gives two fields. Meetings and spirits give fixed terms with lcsh as the source instead of
    // the record's own words. Royal titles need the switch, lose their closing comma, and must
    // begin with the title: "Viking king of Xyz" does not count. An existing 368 stops the
    // addition.
    const std::vector<Case> cases = {
        {"musical group", {{"110", "2 $aXyz (Musical group)"}}, false, {"$aMusical group"}},
        {"each known piece", {{"110", "2 $aXyz (Firm : Bookseller)."}}, false, {"$aFirm", "$aBookseller"}},
        {"meeting", {{"111", "2 $aXyz Symposium$d(1990 :$cParis)"}}, false, {"$aCongresses and conventions$2lcsh"}},
        {"110 meeting without $b", {{"110", "2 $aXyz$n(2nd :$d1990)"}}, false, {}},
        {"151 with more", {{"151", " 0$aXyz$xHistory"}}, false, {}},
        {"spirit", {{"100", "0 $aSeth$c(Spirit)"}}, false, {"$cSpirits$2lcsh"}},
        {"spirit saint", {{"100", "0 $aSeth$cSpirit saint"}}, false, {"$cSpirits$2lcsh", "$cSaints$2lcsh"}},
        {"king", {{"100", "0 $aAbc,$cKing of Xyz,"}}, true, {"$dKing of Xyz"}},
        {"king without the switch", {{"100", "0 $aAbc,$cKing of Xyz,"}}, false, {}},
        {"viking king", {{"100", "0 $aAbc,$cViking king of Xyz"}}, true, {}},
        {"existing", {{"110", "2 $aXyz (Musical group)"}, {"368", "  $aBand"}}, false, {"$aBand"}},
    };
    Utf8MarcRecordClass record;
    for (const Case& c : cases) {
        Load(record, c.fields);
        std::string out;
        RdaAddExtraFields::Add368(record, out, c.titles, false);
        EXPECT_EQ(Texts(record, "368"), c.expected) << c.name;
    }
}

}  // namespace

namespace {

using namespace rda_test;
using Strings = std::vector<std::string>;

TEST(RdaOtherAttributes, TheConfigurationTablesComeFirst) {
    ResetAssistant();
    // The process number in the folder name keeps test runs that go on at the same time from
    // sharing a file.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rda_other_attributes_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // written out and closed before it is read below.
    std::ofstream(folder / "RdaOtherAttributes.cfg")
        << "# comment\n[TypeOfJurisdiction]\nCOUNTY\n[Other]\nFIRM=Ignored/x\n[TypeOfCorporateBody]\n"
           "MUSICAL GROUP=/lcsh\nFIRM=*\nBookseller/Booksellers/lcsh\n";
    Utf8MarcRecordClass record;
    // The tables outlive a test, so earlier entries are cleared first; otherwise the counts below
    // could include them.
    RdaAddExtraFields::ClearOtherAttributes();
    // The folder is passed with a closing slash.
    RdaAddExtraFields::ReadOtherAttributesConfig(folder.string() + "/", record);
    ASSERT_EQ(RdaAddExtraFields::JurisdictionTypes().size(), 1u);
    // Three entries, because the FIRM line under [Other] is not counted with the corporate body
    // types.
    ASSERT_EQ(RdaAddExtraFields::CorporateBodyTypeEntries().size(), 3u);
    EXPECT_EQ(RdaAddExtraFields::CorporateBodyTypeEntries()[2].Value, "Booksellers");

    // An entry can add a source, as "/lcsh" does while the record's own wording stays, or replace
    // the wording, as "Booksellers" does. With these tables "Firm : Bookseller" gives only the
    // first piece, unlike the built-in vocabulary in the test before. A jurisdiction type goes
    // into $b and is found in the name itself, ahead of "(Ohio)".
    const std::vector<std::pair<test_records::Fields, Strings>> cases = {
        {{{"110", "2 $aXyz (Musical group)"}}, {"$aMusical group$2lcsh"}},
        {{{"110", "2 $aXyz (Firm : Bookseller)"}}, {"$aFirm"}},
        {{{"110", "2 $aXyz (Bookseller)"}}, {"$aBooksellers$2lcsh"}},
        {{{"151", " 0$aAshtabula County (Ohio)"}}, {"$bCounty"}},
    };
    for (const auto& [fields, expected] : cases) {
        Load(record, fields);
        std::string out;
        RdaAddExtraFields::Add368(record, out, false, false);
        EXPECT_EQ(Texts(record, "368"), expected) << Texts(record, "1XX")[0];
    }
    // Cleared again so that later tests fall back on the built-in vocabulary.
    RdaAddExtraFields::ClearOtherAttributes();
    std::filesystem::remove_all(folder);
}

}  // namespace
