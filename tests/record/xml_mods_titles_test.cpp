// MODS of bibliographic records: head, titles, names, type of resource, genres, origin
// information, languages, physical description and notes.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::BuildRecord;
using marc_test::kBibliographicLeader;
using marc_test::XmlLint;
using marc_test::F;
using Fields = std::vector<std::pair<std::string, std::string>>;

using marc_test::kEnriched;
using marc_test::kMods;
const int kModsToo = 3;

// A 40-character 008 of blanks with the given positions set.
std::string Make008(const std::map<int, std::string>& at) {
    std::string data(40, ' ');
    for (const auto& [position, text] : at) data.replace(static_cast<size_t>(position), text.size(), text);
    return data;
}

std::string ModsWithLeader(const Fields& fields, int form = kMods, const std::string& leader = kBibliographicLeader) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord(fields, leader));
    return record.XMLRecordOut(form);
}

using marc_test::Has;

using marc_test::Occurrences;

TEST(XmlRecordOutMods, HeadLayoutAndForms) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "b1"}, {"245", F("00", "$aTitle.")}}, kBibliographicLeader));
    const std::string xml = record.XMLRecordOut(kMods);
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \r\n"
                        "<modsCollection xmlns:xlink=\"http://www.w3.org/1999/xlink\"\r\n"
                        "     xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\r\n"
                        "     xmlns=\"http://www.loc.gov/mods/v3\"\r\n"
                        "     xsi:schemaLocation=\"http://www.loc.gov/mods/v3 "
                        "http://www.loc.gov/standards/mods/v3/mods-3-2.xsd\">\r\n\t<mods>\r\n\t\t<titleInfo>",
                        0),
              0u)
        << xml;
    EXPECT_EQ(xml.substr(xml.size() - 29), "\r\n\t</mods>\r\n</modsCollection>");
    EXPECT_EQ(XmlLint(xml), "");
    EXPECT_EQ(record.XMLRecordOut(kModsToo), xml);
    // The cursors are where the caller left them.
    ASSERT_TRUE(record.FldFindFirst("245", "") && record.SfdFindFirst("a", ""));
    const int field = record.FldPointer(), subfield = record.SfdPointer();
    EXPECT_NE(record.XMLRecordOut(kEnriched), xml);
    EXPECT_EQ(record.FldPointer(), field);
    EXPECT_EQ(record.SfdPointer(), subfield);
    // The settings reach the head.
    record.SetModsSchemaLocation("http://schemas.example/mods.xsd");
    EXPECT_TRUE(Has(record.XMLRecordOut(kMods), "http://www.loc.gov/mods/v3 http://schemas.example/mods.xsd\">"));
    // Holdings records get no MODS.
    Utf8MarcRecordClass holdings;
    holdings.SetMarcRecordIn(BuildRecord({{"001", "x"}}, "00000nx   2200000n  4500"));
    EXPECT_EQ(holdings.XMLRecordOut(kMods), "");
}

TEST(XmlRecordOutMods, TitleInfos) {
    const Fields fields = {{"001", "b1"},
                           {"245", F("14", "$aThe cat /$cby A. Writer.")},
                           {"246", F("31", "$aLe chat")},
                           {"246", F("33", "$aCat tales")},
                           {"740", F("02", "$aAnalytic.")},
                           {"740", F("0 ", "$aThe dog")},
                           {"130", F("0 ", "$aUniform.$i Known as:")}};
    const std::string plain = ModsWithLeader(fields);
    EXPECT_EQ(marc_test::ModsSchemaLint(plain), "");
    EXPECT_TRUE(Has(plain, "\r\n\t\t<titleInfo><nonSort>The </nonSort><title>cat /</title></titleInfo>")) << plain;
    EXPECT_TRUE(Has(plain, "<titleInfo type=\"translated\"><title>Le chat</title></titleInfo>"));
    EXPECT_TRUE(Has(plain, "<titleInfo type=\"alternative\"><title>Cat tales</title></titleInfo>"));
    EXPECT_TRUE(Has(plain, "<titleInfo type=\"alternative\"><title>The dog</title></titleInfo>"));
    EXPECT_TRUE(Has(plain, "<titleInfo type=\"uniform\" displayLabel=\"Known as:\"><title>Uniform.</title>"));
    EXPECT_FALSE(Has(plain, "<titleInfo type=\"alternative\"><title>Analytic."));
    EXPECT_TRUE(Has(plain, "<relatedItem type=\"constituent\"><titleInfo><title>Analytic.</title></titleInfo>"));
    const std::string enriched = ModsWithLeader(fields, kEnriched);
    EXPECT_TRUE(Has(enriched, "<nonSort>The </nonSort><title>cat</title>")) << enriched;

    // Parts in field order; a $k after the first $n belongs to that part.
    const std::string parts = ModsWithLeader({{"245", F("00", "$aWorks.$nPart 1,$kselections.$pPoems.$nPart 2.$bsub :")}});
    EXPECT_TRUE(Has(parts, "<titleInfo><title>Works.</title><subTitle>sub :</subTitle>"
                           "<partNumber>Part 1, selections.</partNumber><partName>Poems.</partName>"
                           "<partNumber>Part 2.</partNumber></titleInfo>"))
        << parts;
}

TEST(XmlRecordOutMods, TitleLabelLeavesTheRecordAlone) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"245", F("00", "$aAnnual report\tCover title$cby Us\tSigned")}},
                                       kBibliographicLeader));
    const std::string xml = record.XMLRecordOut(kMods);
    EXPECT_TRUE(Has(xml, "<titleInfo displayLabel=\"Cover title\"><title>Annual report</title></titleInfo>")) << xml;
    EXPECT_TRUE(Has(xml, "<note type=\"statement of responsibility\" displayLabel=\"Signed\">by Us</note>"));
    // Writing a document edits no field: the labels are there the second time too.
    EXPECT_EQ(record.XMLRecordOut(kMods), xml);
    ASSERT_TRUE(record.FldFindFirst("245", "") && record.SfdFindFirst("a", ""));
    EXPECT_EQ(record.SfdText(), "Annual report\tCover title");
}

TEST(XmlRecordOutMods, Names) {
    const Fields fields = {{"100", F("1 ", "$aWriter, A.,$cSir,$d1950-$eauthor.")},
                           {"110", F("2 ", "$bNo main part.")},
                           {"700", F("1 ", "$aHelper, B.")},
                           {"700", F("1 ", "$aAuthor, C.$tWork.")},
                           {"710", F("2 ", "$aBoard.$bOne.$bTwo.$eissuer.")},
                           {"711", F("2 ", "$aMeeting$d(1999)")},
                           {"720", F("1 ", "$aSomeone")},
                           {"720", F("  ", "$aSomething$8Sponsor")}};
    const std::string plain = ModsWithLeader(fields);
    EXPECT_EQ(marc_test::ModsSchemaLint(plain), "");
    EXPECT_TRUE(Has(plain, "\r\n\t\t<name type=\"personal\"><role><roleTerm type=\"text\">Creator</roleTerm></role>"
                           "<namePart>Writer, A.,</namePart><namePart type=\"date\">1950-</namePart>"
                           "<namePart type=\"termsOfAddress\">Sir,</namePart></name>"))
        << plain;
    EXPECT_TRUE(Has(plain, "<name type=\"personal\"><namePart>Helper, B.</namePart></name>"));
    EXPECT_FALSE(Has(plain, "<namePart>Author, C.</namePart></name>\r\n"));
    EXPECT_TRUE(Has(plain, "<name type=\"corporate\"><namePart>Board.</namePart><namePart>One.</namePart>"
                           "<namePart>Two.</namePart><namePart>issuer.</namePart></name>"));
    EXPECT_TRUE(Has(plain, "<name type=\"conference\"><namePart>Meeting (1999)</namePart></name>"));
    EXPECT_TRUE(Has(plain, "<name type=\"personal\"><namePart>Someone</namePart></name>"));
    EXPECT_TRUE(Has(plain, "<name><role><roleTerm type=\"text\">Sponsor</roleTerm></role>"
                           "<namePart>Something</namePart></name>"));
    EXPECT_FALSE(Has(plain, "No main part."));
    const std::string enriched = ModsWithLeader(fields, kEnriched);
    EXPECT_TRUE(Has(enriched, "<name type=\"personal\" authority=\"naf\"><role><roleTerm type=\"text\">Contributor"
                              "</roleTerm></role><namePart>Helper, B.</namePart></name>"));
    EXPECT_TRUE(Has(enriched, "<name type=\"personal\" authority=\"naf\"><role><roleTerm type=\"text\">Creator"));
}

TEST(XmlRecordOutMods, NameAssemblersOnTheCurrentField) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"100", F("1 ", "$qQ.$aName$4aut$uUniv. <X>$9Shown")}}, kBibliographicLeader));
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    std::string out = "start";
    record.XmlModsAssembleNamePersonal(out, "", "personal", "|", "authority=\"local\"");
    EXPECT_EQ(out, "start|<name type=\"personal\" authority=\"local\"><namePart>Name Q.</namePart>"
                   "<role><roleTerm type=\"code\" authority=\"marcrelator\">aut</roleTerm></role>"
                   "<affiliation>Univ. &lt;X&gt;</affiliation>"
                   "<displayForm>Shown</displayForm></name>");
    std::string none;
    record.XmlModsAssembleNameGeneric(none, "", "personal", "Role", "|", "");
    EXPECT_EQ(none, "");
    record.XmlModsAssembleNameGeneric(none, "<namePart>x</namePart>", "", "A & B", "|", "");
    EXPECT_EQ(none, "|<name><role><roleTerm type=\"text\">A &amp; B</roleTerm></role><namePart>x</namePart></name>");
}

TEST(XmlRecordOutMods, TypeOfResource) {
    const Fields fields = {{"245", F("00", "$aT")}};
    EXPECT_TRUE(Has(ModsWithLeader(fields), "\r\n\t\t<typeOfResource>text</typeOfResource>"));
    EXPECT_TRUE(Has(ModsWithLeader(fields, kMods, "00000ntc a2200000 a 4500"),
                    "<typeOfResource collection=\"yes\" manuscript=\"yes\">text</typeOfResource>"));
    EXPECT_TRUE(Has(ModsWithLeader(fields, kMods, "00000njm a2200000 a 4500"),
                    "<typeOfResource>sound recording - musical</typeOfResource>"));
    EXPECT_FALSE(Has(ModsWithLeader(fields, kMods, "00000nom a2200000 a 4500"), "typeOfResource"));
}

TEST(XmlRecordOutMods, Genres) {
    const std::string book =
        ModsWithLeader({{"008", Make008({{24, "ib"}, {29, "1"}, {33, "1"}, {34, "d"}})},
              {"655", F(" 7", "$aDiaries.$2gsafd")},
              {"655", F(" 4", "$aLocal.")},
              {"655", F(" 0", "$aMaps$zFrance$y1900.")},
              {"655", F(" 7", "$2gsafd")}});
    EXPECT_TRUE(Has(book, "\r\n\t\t<genre authority=\"marcgt\">bibliography</genre>\r\n\t\t"
                          "<genre authority=\"marcgt\">index</genre>\r\n\t\t"
                          "<genre authority=\"marcgt\">conference publication</genre>\r\n\t\t"
                          "<genre authority=\"marcgt\">fiction</genre>\r\n\t\t"
                          "<genre authority=\"marcgt\">biography</genre>\r\n\t\t"
                          "<genre authority=\"gsafd\">Diaries.</genre>\r\n\t\t<genre>Local.</genre>\r\n\t\t"
                          "<genre authority=\"lcsh\">Maps - France - 1900.</genre>\r\n"))
        << book;
    // Other kinds read their own positions.
    EXPECT_TRUE(Has(ModsWithLeader({{"008", Make008({{21, "n"}, {24, "s"}})}}, kMods, "00000nas a2200000 a 4500"),
                    "<genre authority=\"marcgt\">newspaper</genre>\r\n\t\t<genre authority=\"marcgt\">statistics"));
    EXPECT_TRUE(Has(ModsWithLeader({{"008", Make008({{30, "dp"}})}}, kMods, "00000njm a2200000 a 4500"),
                    "<genre authority=\"marcgt\">drama</genre>\r\n\t\t<genre authority=\"marcgt\">poetry"));
    EXPECT_TRUE(Has(ModsWithLeader({{"007", "aj canzn"}, {"008", Make008({})}}, kMods, "00000nem a2200000 a 4500"),
                    "<genre authority=\"marcgt\">map</genre>"));
    EXPECT_TRUE(Has(ModsWithLeader({{"008", Make008({{33, "v"}})}}, kMods, "00000ngm a2200000 a 4500"),
                    "<genre authority=\"marcgt\">videorecording</genre>"));
    EXPECT_TRUE(Has(ModsWithLeader({{"008", Make008({{26, "g"}})}}, kMods, "00000nmm a2200000 a 4500"),
                    "<genre authority=\"marcgt\">game</genre>"));
}

// An RDA record gives its publication in 264 fields, not a 260: MODS reads the 264 of the
// publication (second indicator 1) as it reads a 260 and the copyright notice date (264 _4)
// as copyrightDate, as LC's mapping of 264 to MODS does; the other 264s (production,
// distribution, manufacture) are not the publication. A record with a 260 keeps its 260.
TEST(XmlRecordOutMods, OriginInfoOfAnRdaRecord) {
    const Fields rda = {{"008", Make008({{6, "t"}, {7, "2014"}, {11, "2013"}, {15, "nyu"}})},
                        {"245", F("00", "$aT.")},
                        {"264", F(" 1", "$aNew York :$bLakeport Press,$c[2014]")},
                        {"264", F(" 2", "$aChicago :$bRiverton Distributors")},
                        {"264", F(" 4", "$c\xC2\xA9" "2013")}};
    const std::string plain = ModsWithLeader(rda);
    EXPECT_EQ(marc_test::ModsSchemaLint(plain), "");
    EXPECT_TRUE(Has(plain, "\t\t\t<place><placeTerm type=\"text\" authority=\"marccountry\">New York :</placeTerm></place>\r\n"
                           "\t\t\t<publisher>Lakeport Press,</publisher>\r\n\t\t\t<dateIssued>[2014]</dateIssued>\r\n"
                           "\t\t\t<copyrightDate>\xC2\xA9" "2013</copyrightDate>\r\n"))
        << plain;
    EXPECT_FALSE(Has(plain, "Riverton Distributors"));
    EXPECT_FALSE(Has(plain, "Chicago"));

    const Fields both = {{"245", F("00", "$aT.")},
                         {"260", F("  ", "$aBoston :$bOld Press,$c1990.")},
                         {"264", F(" 1", "$aNew York :$bLakeport Press,$c[2014]")},
                         {"264", F(" 4", "$c\xC2\xA9" "2013")}};
    const std::string old = ModsWithLeader(both);
    EXPECT_EQ(marc_test::ModsSchemaLint(old), "");
    EXPECT_TRUE(Has(old, "<publisher>Old Press,</publisher>"));
    EXPECT_FALSE(Has(old, "Lakeport Press"));
    EXPECT_FALSE(Has(old, "<copyrightDate>"));
}

TEST(XmlRecordOutMods, OriginInfo) {
    const Fields fields = {{"008", Make008({{6, "q"}, {7, "1999"}, {11, "2001"}, {15, "nyu"}})},
                           {"044", F("  ", "$afr$ait")},
                           {"245", F("00", "$aT.$f1890-1900.")},
                           {"250", F("  ", "$a2nd ed.")},
                           {"260", F("  ", "$aNew York :$bPub,$c1999.$aLondon")},
                           {"033", F("2 ", "$a19990101$a19991231")},
                           {"046", F("  ", "$k1890$l1900")},
                           {"310", F("  ", "$aAnnual,$b1999-")},
                           {"321", F("  ", "$aMonthly")}};
    const std::string plain = ModsWithLeader(fields);
    EXPECT_EQ(marc_test::ModsSchemaLint(plain), "");
    EXPECT_TRUE(Has(plain,
                    "\r\n\t\t<originInfo>\r\n"
                    "\t\t\t<place><placeTerm type=\"code\" authority=\"marccountry\">nyu</placeTerm></place>\r\n"
                    "\t\t\t<place><placeTerm type=\"text\" authority=\"marccountry\">fr</placeTerm></place>\r\n"
                    "\t\t\t<dateIssued>1890-1900.</dateIssued>\r\n"
                    "\t\t\t<place><placeTerm type=\"text\" authority=\"marccountry\">New York :</placeTerm></place>\r\n"
                    "\t\t\t<publisher>Pub,</publisher>\r\n\t\t\t<dateIssued>1999.</dateIssued>\r\n"
                    "\t\t\t<dateIssued qualifier=\"questionable\" encoding=\"marc\" point=\"start\">1999</dateIssued>\r\n"
                    "\t\t\t<dateIssued qualifier=\"questionable\" encoding=\"marc\" point=\"end\">2001</dateIssued>\r\n"
                    "\t\t\t<dateCaptured encoding=\"iso8601\" point=\"start\">19990101</dateCaptured>\r\n"
                    "\t\t\t<dateCaptured encoding=\"iso8601\" point=\"end\">19991231</dateCaptured>\r\n"
                    "\t\t\t<dateCreated point=\"start\">1890</dateCreated>\r\n"
                    "\t\t\t<dateCreated point=\"end\">1900</dateCreated>\r\n"
                    "\t\t\t<edition>2nd ed.</edition>\r\n"
                    "\t\t\t<issuance>monographic</issuance>\r\n"
                    "\t\t\t<frequency>Annual, 1999-</frequency>\r\n\t\t\t<frequency>Monthly</frequency>\r\n"
                    "\t\t</originInfo>"))
        << plain;
    const std::string enriched = ModsWithLeader(fields, kEnriched);
    EXPECT_EQ(Occurrences(enriched, "keyDate=\"yes\""), 1);
    EXPECT_TRUE(Has(enriched, "<dateIssued keyDate=\"yes\" qualifier=\"questionable\" encoding=\"marc\" point=\"start\">"));

    // One row per case: the 008 and leader, what must and must not stand in the document.
    struct Case {
        std::map<int, std::string> at;
        std::string leader, must, mustNot;
        int form;
    };
    const std::vector<Case> cases = {
        {{{6, "s"}, {7, "1999"}, {11, "2001"}}, kBibliographicLeader, "<dateIssued encoding=\"marc\">1999</dateIssued>",
         ">2001<", kMods},
        {{{6, "t"}, {7, "1999"}, {11, "1998"}}, kBibliographicLeader,
         "<dateIssued encoding=\"marc\">1999</dateIssued>\r\n\t\t\t<copyrightDate>1998</copyrightDate>", "keyDate", kMods},
        {{{6, "t"}, {11, "1998"}}, kBibliographicLeader, "<copyrightDate keyDate=\"yes\">1998</copyrightDate>", "",
         kEnriched},
        {{{6, "n"}, {7, "1999"}}, kBibliographicLeader, "<issuance>", ">1999<", kMods},
        {{{15, "xx "}}, kBibliographicLeader, "authority=\"marccountry\">xx </placeTerm>", "", kMods},
        {{{15, "|||"}}, kBibliographicLeader, "<issuance>", "marccountry", kMods},
        {{}, "00000nas a2200000 a 4500", "<issuance>continuing</issuance>", "", kMods},
    };
    for (const Case& c : cases) {
        const std::string xml = ModsWithLeader({{"008", Make008(c.at)}}, c.form, c.leader);
        EXPECT_TRUE(Has(xml, c.must)) << c.must << "\n" << xml;
        if (!c.mustNot.empty()) {
            EXPECT_FALSE(Has(xml, c.mustNot)) << c.mustNot << "\n" << xml;
        }
    }
    // A 260 before the first 245, and one in a record without 245, gives nothing.
    EXPECT_FALSE(Has(ModsWithLeader({{"260", F("  ", "$bPub")}}), "publisher"));
}

TEST(XmlRecordOutMods, Languages) {
    const std::string lang = "\r\n\t\t<language><languageTerm type=\"code\" authority=\"iso639-2b\">";
    const std::string pieces = ModsWithLeader({{"008", Make008({{35, "ger"}})}, {"041", F("0 ", "$aengfre$den$eengfr")}});
    EXPECT_TRUE(Has(pieces, lang + "eng</languageTerm></language>" + lang + "fre</languageTerm></language>" + lang +
                                "en</languageTerm></language>" + lang + "eng</languageTerm></language>\r\n"))
        << pieces;
    EXPECT_FALSE(Has(pieces, ">fr<"));
    EXPECT_FALSE(Has(pieces, "ger"));
    EXPECT_FALSE(Has(ModsWithLeader({{"008", Make008({{35, "ger"}})}, {"041", F("07", "$aeng$2iso639-3")}}), "<language>"));
    EXPECT_TRUE(Has(ModsWithLeader({{"041", F("07", "$aen-US$2rfc3066")}}),
                    "<language><languageTerm type=\"code\" authority=\"rfc3066\">en-</languageTerm></language>"));
    EXPECT_TRUE(Has(ModsWithLeader({{"008", Make008({{35, "ger"}})}}), lang + "ger</languageTerm></language>"));
}

TEST(XmlRecordOutMods, PhysicalDescription) {
    const std::string book = ModsWithLeader({{"007", "cr unu---uuuap"},
                                   {"008", Make008({})},
                                   {"245", F("00", "$aT$h[electronic resource]")},
                                   {"256", F("  ", "$aComputer data.")},
                                   {"300", F("  ", "$a1 v. ;$c24 cm.$nBinding//Quarter leather$dSilent")},
                                   {"856", F("40", "$uhttp://x.example/$qimage/png")}});
    EXPECT_TRUE(Has(book, "\r\n\t\t<physicalDescription>\r\n"
                          "\t\t\t<form authority=\"marcform\">print</form>\r\n"
                          "\t\t\t<form authority=\"gmd\">[electronic resource]</form>\r\n"
                          "\t\t\t<form>Computer data.</form>\r\n"
                          "\t\t\t<extent>1 v. ; 24 cm.</extent>\r\n"
                          "\t\t\t<internetMediaType>image/png</internetMediaType>\r\n"
                          "\t\t\t<reformattingQuality>preservation</reformattingQuality>\r\n"
                          "\t\t\t<note type=\"Binding\">Quarter leather</note>\r\n"
                          "\t\t\t<note displayLabel=\"Physical facets\">Silent</note>\r\n"
                          "\t\t</physicalDescription>"))
        << book;
    struct Case {
        std::string leader;
        std::map<int, std::string> at;
        std::string form;  // "" for none
    };
    const std::vector<Case> cases = {
        {kBibliographicLeader, {{23, "o"}}, ""},
        {kBibliographicLeader, {{23, "s"}}, "electronic"},
        {"00000nmm a2200000 a 4500", {{23, "o"}}, "electronic"},
        {"00000ncm a2200000 a 4500", {}, "print"},
        {"00000njm a2200000 a 4500", {}, ""},
        {"00000nas a2200000 a 4500", {{23, "a"}}, ""},
        {"00000nem a2200000 a 4500", {{29, "b"}}, "microfiche"},
    };
    for (const Case& c : cases) {
        const std::string xml = ModsWithLeader({{"008", Make008(c.at)}}, kMods, c.leader);
        if (c.form.empty())
            EXPECT_FALSE(Has(xml, "marcform")) << c.leader;
        else
            EXPECT_TRUE(Has(xml, "<form authority=\"marcform\">" + c.form + "</form>")) << c.leader << xml;
    }
    EXPECT_FALSE(Has(ModsWithLeader({{"300", F("  ", "$nNo split")}}), "<note type="));
    // A serial without any source has none in form 1; enriched MODS adds two children.
    const std::string serial = "00000nas a2200000 a 4500";
    EXPECT_FALSE(Has(ModsWithLeader({{"008", Make008({})}}, kMods, serial), "physicalDescription"));
    EXPECT_TRUE(Has(ModsWithLeader({{"008", Make008({})}}, kEnriched, serial),
                    "<physicalDescription>\r\n\t\t\t<internetMediaType>image</internetMediaType>\r\n"
                    "\t\t\t<digitalOrigin>reformatted digital</digitalOrigin>\r\n\t\t</physicalDescription>"));
}

TEST(XmlRecordOutMods, AbstractsAudiencesAndNotes) {
    const Fields fields = {{"008", Make008({{22, "j"}})},
                           {"245", F("00", "$aT.$cby A.")},
                           {"500", F("  ", "$aTitle from cover\tSource$aSecond.")},
                           {"504", F("  ", "$aIncludes index.")},
                           {"505", F("0 ", "$aOne --$tTwo.")},
                           {"506", F("  ", "$aOpen.")},
                           {"511", F("0 ", "$aCast.")},
                           {"518", F("  ", "$aRecorded live.")},
                           {"520", F("  ", "$aSummary.$uhttp://x.example/a?b&c")},
                           {"521", F("  ", "$aAges 5-8.")},
                           {"530", F("  ", "$aAlso available as microfilm.$uhttp://x.example/m")},
                           {"590", F("  ", "$6880-01$aLocal$8 1\\c")}};
    const std::string plain = ModsWithLeader(fields);
    EXPECT_EQ(marc_test::ModsSchemaLint(plain), "");
    EXPECT_TRUE(Has(plain, "\r\n\t\t<abstract xlink:href=\"http://x.example/a?b&amp;c\">Summary.</abstract>"
                           "\r\n\t\t<tableOfContents>One -- Two.</tableOfContents>"
                           "\r\n\t\t<targetAudience>Ages 5-8.</targetAudience>"
                           "\r\n\t\t<targetAudience authority=\"marctarget\">juvenile</targetAudience>"
                           "\r\n\t\t<note displayLabel=\"Source\">Title from cover Second.</note>"
                           "\r\n\t\t<note>Includes index.</note>"
                           "\r\n\t\t<note type=\"performers\">Cast.</note>"
                           "\r\n\t\t<note type=\"venue\">Recorded live.</note>"
                           "\r\n\t\t<note xlink:href=\"http://x.example/m\">Also available as microfilm.</note>"
                           "\r\n\t\t<note altRepGroup=\"01\">Local</note>"  // its $6 names the link 880-01
                           "\r\n\t\t<note type=\"statement of responsibility\">by A.</note>\r\n"))
        << plain;
    EXPECT_FALSE(Has(plain, "<note>Open."));
    EXPECT_FALSE(Has(ModsWithLeader(fields, kEnriched), "Also available as"));
    // Serials have no audience from the 008.
    EXPECT_FALSE(Has(ModsWithLeader(fields, kMods, "00000nas a2200000 a 4500"), "marctarget"));
}

}  // namespace
