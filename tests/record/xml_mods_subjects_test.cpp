// MODS of bibliographic records: subjects, classifications, related items, identifiers,
// locations, access conditions, record information; real records and odd texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::BuildRecord;
using marc_test::Fixture;
using marc_test::kBibliographicLeader;
using marc_test::Records;
using marc_test::RunCommand;
using marc_test::XmlLint;
using marc_test::F;
using Fields = std::vector<std::pair<std::string, std::string>>;

using marc_test::kEnriched;
using marc_test::kMods;

std::string ModsWithNuc(const Fields& fields, int form = kMods, const std::string& nuc = "") {
    Utf8MarcRecordClass record;
    if (!nuc.empty()) record.SetNuc(nuc);
    record.SetMarcRecordIn(BuildRecord(fields, kBibliographicLeader));
    return record.XMLRecordOut(form);
}

using marc_test::Has;

const std::string kLine = "\r\n\t\t";

TEST(XmlRecordOutModsSubjects, SixXxFields) {
    const std::string xml = ModsWithNuc({{"045", F("2 ", "$bd1900$bd1950$bd1999")},
                                  {"600", F("10", "$aPerson, A.$cSaint,$d1900-1950$eeditor$xLetters.")},
                                  {"610", F("20", "$aBody.$bOne.$bTwo.$nNo. 1$vPeriodicals.")},
                                  {"611", F("27", "$aCongress$d(2000)$2local")},
                                  {"630", F("00", "$aBible.$pGenesis.$n1.$4xyz")},
                                  {"650", F(" 0", "$aRivers$xPollution$y20th century.")},
                                  {"650", F(" 7", "$aTopic")},
                                  {"651", F(" 2", "$aFrance$zParis$aSecond")},
                                  {"653", F(" 0", "$aFree one$aFree two")},
                                  {"655", F(" 0", "$aNot here")},
                                  {"656", F(" 7", "$aMiners.$2lcsh")}});
    for (const std::string& part : std::vector<std::string>{
             kLine + "<subject authority=\"lcsh\"><name type=\"personal\"><namePart>Person, A.</namePart>"
                     "<namePart type=\"termsOfAddress\">Saint,</namePart><namePart type=\"date\">1900-1950</namePart>"
                     "<role><roleTerm type=\"text\">editor</roleTerm></role></name><topic>Letters.</topic></subject>",
             kLine + "<subject authority=\"lcsh\"><name type=\"corporate\"><namePart>Body.</namePart>"
                     "<namePart>One.</namePart><namePart>Two.</namePart><namePart>No. 1</namePart></name>"
                     "<genre>Periodicals.</genre></subject>",
             kLine + "<subject authority=\"local\"><name type=\"conference\"><namePart>Congress (2000)</namePart>"
                     "</name></subject>",
             kLine + "<subject authority=\"lcsh\"><titleInfo><title>Bible.</title><partName>Genesis.</partName>"
                     "<partNumber>1.</partNumber></titleInfo></subject>",
             kLine + "<subject authority=\"lcsh\"><topic>Rivers</topic><topic>Pollution</topic>"
                     "<temporal>20th century.</temporal></subject>",
             kLine + "<subject><topic>Topic</topic></subject>",
             kLine + "<subject authority=\"mesh\"><geographic>France</geographic><geographic>Paris</geographic>"
                     "</subject>",
             kLine + "<subject><topic>Free one</topic><topic>Free two</topic></subject>",
             kLine + "<subject><temporal encoding=\"iso8601\" point=\"start\">d1900</temporal></subject>" + kLine +
                 "<subject><temporal encoding=\"iso8601\" point=\"end\">d1950</temporal></subject>",
             kLine + "<subject><occupation>Miners.</occupation></subject>"})
        EXPECT_TRUE(Has(xml, part)) << part << "\n" << xml;
    EXPECT_FALSE(Has(xml, "d1999"));
    EXPECT_FALSE(Has(xml, "Not here</topic>"));
    EXPECT_EQ(XmlLint(xml), "");
    EXPECT_EQ(marc_test::ModsSchemaLint(xml), "");
}

TEST(XmlRecordOutModsSubjects, CodedSubjectsAndClassifications) {
    const std::string xml = ModsWithNuc({{"034", F("1 ", "$aa$dW0010000$eE0020000$fN0300000$gN0200000")},
                                  {"043", F("  ", "$ae-fr---$bx$cFR")},
                                  {"045", F("1 ", "$bd1900$bd1950")},
                                  {"050", F(" 0", "$aQA76$b.5")},
                                  {"060", F("  ", "$aW 1")},
                                  {"080", F("  ", "$a5$x(01)")},
                                  {"082", F("04", "$a510$222")},
                                  {"084", F("  ", "$aNo scheme")},
                                  {"084", F("  ", "$aLocal 1$2rvk")},
                                  {"086", F("0 ", "$aY 1.1")},
                                  {"086", F("  ", "$aNo scheme")},
                                  {"255", F("  ", "$aScale 1:1000$bProj.$cCoords")},
                                  {"752", F("  ", "$aFrance$dParis")}});
    for (const std::string& part : std::vector<std::string>{
             "<subject><temporal encoding=\"iso8601\">d1900</temporal></subject>" + kLine +
                 "<subject><temporal encoding=\"iso8601\">d1950</temporal></subject>",
             kLine + "<subject><geographicCode authority=\"marcgac\">e-fr---</geographicCode></subject>" + kLine +
                 "<subject><geographicCode authority=\"iso3166\">FR</geographicCode></subject>",
             kLine + "<subject><hierarchicalGeographic><country>France</country><city>Paris</city>"
                     "</hierarchicalGeographic></subject>",
             kLine + "<subject><cartographics><coordinates>W0010000 E0020000 N0300000 N0200000</coordinates>"
                     "</cartographics></subject>",
             kLine + "<subject><cartographics><scale>Scale 1:1000</scale><coordinates></coordinates>"
                     "</cartographics></subject>" +
                 kLine + "<subject><cartographics><projection>Proj.</projection></cartographics></subject>" + kLine +
                 "<subject><cartographics><coordinates>Coords</coordinates></cartographics></subject>",
             kLine + "<classification authority=\"lcc\">QA76 .5</classification>" + kLine +
                 "<classification authority=\"nlm\">W 1</classification>" + kLine +
                 "<classification authority=\"udc\">5 (01)</classification>" + kLine +
                 "<classification authority=\"ddc\" edition=\"22\">510</classification>" + kLine +
                 "<classification authority=\"rvk\">Local 1</classification>" + kLine +
                 "<classification authority=\"sudocs\">Y 1.1</classification>"})
        EXPECT_TRUE(Has(xml, part)) << part << "\n" << xml;
    EXPECT_FALSE(Has(xml, "No scheme"));
    EXPECT_FALSE(Has(xml, ">x<"));
}

TEST(XmlRecordOutModsSubjects, IdentifiersLocationsAndAccess) {
    Utf8MarcRecordClass record;
    record.SetModsHandlePrefix("http://hdl.example/1234/");
    record.SetMarcRecordIn(BuildRecord(
        {{"001", "b1&2"},
         {"003", "X<Y"},
         {"005", "20200101120000.0"},
         {"008", "200101s2020    xx            000 0 eng d"},
         {"010", F("  ", "$a  2001012345 ")},
         {"020", F("  ", "$z0000000000")},
         {"022", F("  ", "$a1234-5678$z8765-4321")},
         {"024", F("1 ", "$a012345678905$z999")},
         {"024", F("0 ", "$aUS1234567890")},
         {"024", F("8 ", "$aUnknown")},
         {"028", F("20", "$aM 1$bPublisher")},
         {"037", F("  ", "$bSource only")},
         {"040", F("  ", "$aXYZ$cXYZ")},
         {"506", F("  ", "$aClosed$5DLC")},
         {"540", F("  ", "$aTerms$3Part")},
         {"852", F("  ", "$aLibrary$bStacks$3Copy 1")},
         {"852", F("  ", "$aSecond library")},
         {"856", F("40", "$uhttp://x.example/one$9obj")},
         {"856", F("40", "$udoi:10.1000/1$yThe article$3Full text")},
         {"856", F("40", "$9object&1")}},
        kBibliographicLeader));
    const std::string xml = record.XMLRecordOut(kMods);
    const std::string expected =
        kLine + "<identifier type=\"doi\">:10.1000/1</identifier>" + kLine +
        "<identifier displayLabel=\"Object ID\" type=\"local\">object&amp;1</identifier>" + kLine +
        "<identifier displayLabel=\"Handle\" type=\"hdl\">http://hdl.example/1234/object&amp;1</identifier>" + kLine +
        "<identifier type=\"lccn\">  2001012345 </identifier>" + kLine +
        "<identifier type=\"isbn\" invalid=\"yes\">0000000000</identifier>" + kLine +
        "<identifier type=\"issn\">1234-5678</identifier>" + kLine +
        "<identifier type=\"issn\" invalid=\"yes\">8765-4321</identifier>" + kLine +
        "<identifier type=\"upd\">012345678905</identifier>" + kLine +
        "<identifier type=\"upd\" invalid=\"yes\">999</identifier>" + kLine +
        "<identifier type=\"isrc\">US1234567890</identifier>" + kLine +
        "<identifier type=\"music publisher\">M 1 Publisher</identifier>" + kLine +
        "<identifier type=\"stock number\">Source only</identifier>" + kLine +
        "<location><physicalLocation displayLabel=\"Copy 1\">Library Stacks</physicalLocation></location>" + kLine +
        "<location><url>http://x.example/one</url></location>" + kLine +
        "<location><url displayLabel=\"The article Full text\">doi:10.1000/1</url></location>" + kLine +
        "<accessCondition type=\"restrictionOnAccess\">Closed DLC</accessCondition>" + kLine +
        "<accessCondition type=\"useAndReproduction\">Part Terms</accessCondition>" + kLine + "<recordInfo>\r\n" +
        "\t\t\t<recordContentSource authority=\"marcorg\">XYZ</recordContentSource>\r\n" +
        "\t\t\t<recordCreationDate encoding=\"marc\">200101</recordCreationDate>\r\n" +
        "\t\t\t<recordChangeDate encoding=\"iso8601\">20200101120000.0</recordChangeDate>\r\n" +
        "\t\t\t<recordIdentifier source=\"X&lt;Y\">b1&amp;2</recordIdentifier>" + kLine + "</recordInfo>\r\n\t</mods>";
    EXPECT_TRUE(Has(xml, expected)) << xml;
    EXPECT_FALSE(Has(xml, "Second library"));
    EXPECT_FALSE(Has(xml, "Unknown"));
    EXPECT_EQ(XmlLint(xml), "");

    const std::string enriched = record.XMLRecordOut(kEnriched);
    EXPECT_TRUE(Has(enriched, "<location><url usage=\"primary display\">http://x.example/one</url></location>"));
    EXPECT_EQ(enriched.find("usage="), enriched.rfind("usage="));
    EXPECT_TRUE(Has(enriched, "<languageOfCataloging><languageTerm authority=\"iso639-2b\">eng</languageTerm>"));

    // The primary display belongs to the record's first 856 only, $u or not.
    const std::string noUrlFirst = ModsWithNuc({{"856", F("4 ", "$zNo address")}, {"856", F("40", "$uhttp://x.example")}},
                                        kEnriched);
    EXPECT_FALSE(Has(noUrlFirst, "usage=")) << noUrlFirst;
    // Without 040 the block starts with the creation date.
    EXPECT_TRUE(Has(ModsWithNuc({{"245", F("00", "$aT")}}), "<recordInfo>\r\n\t\t\t<recordCreationDate"));
    EXPECT_FALSE(Has(ModsWithNuc({{"245", F("00", "$aT")}}), "languageOfCataloging"));
}

TEST(XmlRecordOutModsRelated, SeriesFields) {
    const std::string xml = ModsWithNuc({{"440", F(" 0", "$6880-01$aSeries$vno. 1")},
                                  {"490", F("1 ", "$aTraced series")},
                                  {"490", F("0 ", "$aOne ;$vv. 1")},
                                  {"490", F("0 ", "$aFirst.$aSecond")},
                                  {"800", F("1 ", "$aAuthor, A.$tSeries title ;$vv. 2.")},
                                  {"830", F(" 0", "$aUniform series ;$vno. 3$x1234-5678")}});
    for (const std::string& part : std::vector<std::string>{
             kLine + "<relatedItem type=\"series\"><titleInfo><partNumber>no. 1</partNumber></titleInfo></relatedItem>",
             kLine + "<relatedItem><titleInfo><title>One ;</title><partNumber>v. 1</partNumber></titleInfo>"
                     "</relatedItem>",
             kLine + "<relatedItem><title>First.</title></relatedItem>" + kLine +
                 "<relatedItem type=\"series\"><titleInfo><title>Second</title></titleInfo></relatedItem>",
             kLine + "<relatedItem type=\"series\">" + kLine +
                 "<name type=\"personal\" authority=\"naf\"><role><roleTerm type=\"text\">contributor</roleTerm>"
                 "</role><namePart>Author, A.</namePart></name><titleInfo><title>Series title ;</title>"
                 "<partNumber>v. 2.</partNumber></titleInfo></relatedItem>",
             kLine + "<relatedItem type=\"series\"><titleInfo><title>Uniform series ;</title><partNumber>no. 3"
                     "</partNumber><identifier type=\"issn\">1234-5678</identifier></titleInfo></relatedItem>"})
        EXPECT_TRUE(Has(xml, part)) << part << "\n" << xml;
    EXPECT_FALSE(Has(xml, "Traced series"));
    EXPECT_EQ(XmlLint(xml), "");
}

TEST(XmlRecordOutModsRelated, AddedEntriesAndLinks) {
    const Fields fields = {{"510", F("0 ", "$aIndex")},
                           {"534", F("  ", "$pOriginal:$aWriter.$tOld title.$cPub, 1900.$b2nd ed.$z0000000000")},
                           {"700", F("1 ", "$aNo title")},
                           {"700", F("12", "$aComposer, C.$tSonatas,$npart 1,$pAllegro.")},
                           {"711", F("22", "$aMeeting$tProceedings.")},
                           {"730", F("  ", "$aNot related")},
                           {"730", F("02", "$aWork.$n2.$h[sound]$x1111-2222")},
                           {"740", F("02", "$aAnalytic.")},
                           {"773", F("0 ", "$iIn:$tHost$gVol. 1$q1:2:3")},
                           {"773", F("0 ", "$tJournal\tlabel$q1:2:3:4:5")},
                           {"776", F("08", "$iOnline:$x1234-5678$w(OCoLC)1")},
                           {"777", F("0 ", "$tIssued with")},
                           {"779", F("0 ", "$tUnknown link")},
                           {"780", F("00", "$tOlder$w(XYZ)123")},
                           {"856", F("42", "$uhttp://x.example$qimage/jpeg")}};
    const std::string xml = ModsWithNuc(fields, kMods, "XYZ");
    for (const std::string& part : std::vector<std::string>{
             kLine + "<relatedItem type=\"original\"><title>Old title.</title><name>Writer.</name><originInfo>"
                     "<publisher>Pub, 1900.</publisher><edition>2nd ed.</edition></originInfo>"
                     "<identifier type=\"isbn\">0000000000</identifier></relatedItem>",
             kLine + "<relatedItem type=\"constituent\">" + kLine +
                 "<name type=\"personal\" authority=\"naf\"><role><roleTerm type=\"text\">contributor</roleTerm>"
                 "</role><namePart>Composer, C.</namePart></name><titleInfo><title>Sonatas,</title>"
                 "<partNumber>part 1,</partNumber><partNumber>Allegro.</partNumber></titleInfo></relatedItem>",
             kLine + "<relatedItem type=\"constituent\">" + kLine +
                 "<name type=\"conference\" authority=\"naf\"><namePart>Meeting</namePart></name>"
                 "<titleInfo><title>Proceedings.</title></titleInfo></relatedItem>",
             kLine + "<relatedItem type=\"constituent\"><title>Work.</title><partNumber>2.</partNumber>"
                     "<physicalDescription><form>[sound]</form></physicalDescription>"
                     "<identifier type=\"issn\">1111-2222</identifier></relatedItem>",
             kLine + "<relatedItem type=\"constituent\"><titleInfo><title>Analytic.</title></titleInfo></relatedItem>",
             kLine + "<relatedItem type=\"host\" displayLabel=\"In:\"><titleInfo><title>Host</title>"
                     "<partNumber>Vol. 1</partNumber></titleInfo><part><text>Vol. 1</text></part><part>"
                     "<detail level=\"1\"><number>1</number></detail><detail level=\"2\"><number>2</number></detail>"
                     "<detail level=\"3\"><number>3</number></detail></part></relatedItem>",
             kLine + "<relatedItem type=\"host\"><titleInfo><title>Journal</title></titleInfo><part>"
                     "<detail level=\"1\"><number>1</number></detail><detail level=\"2\"><number>2</number></detail>"
                     "<detail level=\"3\"><number>3</number></detail><extent><start>4:5</start></extent></part>"
                     "</relatedItem>",
             kLine + "<relatedItem type=\"otherFormat\" displayLabel=\"Online:\"><titleInfo></titleInfo>"
                     "<identifier type=\"issn\">1234-5678</identifier></relatedItem>",
             kLine + "<relatedItem><titleInfo><title>Issued with</title></titleInfo></relatedItem>",
             kLine + "<relatedItem type=\"preceding\"><titleInfo><title>Older</title></titleInfo>"
                     "<identifier type=\"local\">(XYZ)123</identifier></relatedItem>",
             kLine + "<relatedItem><internetMediaType>image/jpeg</internetMediaType></relatedItem>"})
        EXPECT_TRUE(Has(xml, part)) << part << "\n" << xml;
    for (const char* absent : {"Index", "No title</namePart></name><titleInfo", "Not related</title></relatedItem>",
                               "Unknown link", "label"})
        EXPECT_FALSE(Has(xml, absent)) << absent;
    EXPECT_EQ(XmlLint(xml), "");
    // Without the institution's symbol no local identifier.
    EXPECT_FALSE(Has(ModsWithNuc(fields), "type=\"local\""));
}

// Every bibliographic record of the real fixture files: forms 1 and 5 are well formed,
// form 3 equals form 1, and the 245 $a shows as a title.
TEST(XmlRecordOutModsReal, FixtureRecordsAreWellFormed) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("daro_mods_real_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    long checked = 0, titles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DARO_FIXTURES_DIR) / "records")) {
        const std::string name = entry.path().filename().string();
        const std::string extension = entry.path().extension().string();
        std::vector<std::string> texts;
        if (extension == ".mrc" || extension == ".usmarc" || extension == ".marc") texts = Records(Fixture(name));
        if (extension == ".xml") texts.push_back(Fixture(name));
        for (const std::string& text : texts) {
            Utf8MarcRecordClass record;
            if (extension == ".xml")
                record.SetXmlRecordIn(text);
            else
                record.SetMarcRecordIn(text);
            if (record.FldCount() == 0 || std::string("BDFMPSU").find(record.MarcRecordFormat()) == std::string::npos ||
                record.MarcRecordFormat().empty())
                continue;
            const std::string plain = record.XMLRecordOut(1);
            ASSERT_FALSE(plain.empty()) << name;
            EXPECT_EQ(record.XMLRecordOut(3), plain) << name;
            const std::string enriched = record.XMLRecordOut(5);
            if (record.FldFindFirst("245", "") && record.SfdFindFirst("a", "") && !record.SfdText().empty()) {
                EXPECT_TRUE(Has(plain, "<title>")) << name;
                ++titles;
            }
            ++checked;
            std::ofstream(dir / ("p" + std::to_string(checked) + ".xml"), std::ios::binary) << plain;
            std::ofstream(dir / ("e" + std::to_string(checked) + ".xml"), std::ios::binary) << enriched;
        }
    }
    // One run of xmllint over every document; it names each file it finds fault with.
    EXPECT_EQ(RunCommand("cd '" + dir.string() + "' && xmllint --noout --nonet *.xml 2>&1; echo $?"), "0\n");
    std::filesystem::remove_all(dir);
    EXPECT_GT(checked, 150);
    EXPECT_GT(titles, 150);
}

TEST(XmlRecordOutModsReal, OddTextStaysWellFormed) {
    const std::string xml = ModsWithNuc({{"001", "<&>\x07"},
                                  {"245", F("10", "$aA <b> & \"c\"\tlabel \x01$bsub\x02$n1\tx")},
                                  {"500", F("  ", "$aNote \x1b\tLabel \"q\"")},
                                  {"520", F("  ", "$aSum$u\"quoted\"&<")},
                                  {"650", F(" 7", "$aTopic$2a\"b")},
                                  {"773", F("0 ", "$i<In>$q1:<2>:3")},
                                  {"856", F("40", "$u<x>$y\"y\"$9\x03")}},
                                 kEnriched);
    EXPECT_EQ(XmlLint(xml), "") << xml;
}

TEST(XmlRecordOutModsReal, Marc8RecordGivesUtf8Document) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetIn("M");
    record.SetCharacterSetOut("M");
    record.SetMarcRecordIn(BuildRecord({{"245", F("00", "$aCaf\xE2" "e")}}, "00000nam  2200000 a 4500"));
    ASSERT_EQ(record.CharacterSetOut(), "M");
    const std::string xml = record.XMLRecordOut(kMods);
    EXPECT_TRUE(Has(xml, "<title>Cafe\xCC\x81</title>")) << xml;
    EXPECT_EQ(record.CharacterSetOut(), "M");
    EXPECT_EQ(XmlLint(xml), "");
}

}  // namespace
