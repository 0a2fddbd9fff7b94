#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::BuildRecord;
using marc_test::Fixture;
using marc_test::RunCommand;
using marc_test::XmlLint;
using marc_test::kAuthorityLeader;
using marc_test::kBibliographicLeader;
using marc_test::Records;
using marc_test::F;

const int kMads = 1, kDublinCore = 2, kOaiDublinCore = 4;
// 008/11 "a" (a subject heading system) and "z".
const std::string k008Lcsh = "860211n| azannaabn          |a aaa      ";
const std::string k008Other = "860211n| azznnaabn          |a aaa      ";

// The record elements of a MARCXML text ("record" with or without the "marcxml:" prefix).
std::vector<std::string> XmlRecords(const std::string& text) {
    std::vector<std::string> records;
    for (const std::string prefix : {"", "marcxml:"}) {
        const std::string open = "<" + prefix + "record", close = "</" + prefix + "record>";
        for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
            const char after = at + open.size() < text.size() ? text[at + open.size()] : '\0';
            if (after != ' ' && after != '>') continue;
            const size_t end = text.find(close, at);
            if (end == std::string::npos) break;
            records.push_back(text.substr(at, end + close.size() - at));
        }
    }
    return records;
}

using marc_test::Has;

TEST(XmlRecordOutMads, PersonalNameRecord) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord(
        {{"001", "n 00000001"}, {"003", "DLC"}, {"005", "20200101120000.0"}, {"008", k008Lcsh},
         {"010", F("  ", "$an  00000001")}, {"035", F("  ", "$a(DNLM)123")},
         {"040", F("  ", "$aDLC$beng$erda$cDLC")}, {"100", F("1 ", "$aSmith, Jane,$d1900-1980")},
         {"400", F("1 ", "$aSmith, J. & Co.")}, {"410", F("2 ", "$wd$aJSC")},
         {"500", F("1 ", "$wa$aBrown, Jane,$d1900-1980")}, {"670", F("  ", "$aSource")}},
        kAuthorityLeader));
    ASSERT_TRUE(record.FldFindFirst("670", ""));
    const int field = record.FldPointer(), subfield = record.SfdPointer();
    const std::string xml = record.XMLRecordOut(kMads);
    EXPECT_EQ(XmlLint(xml), "");
    EXPECT_EQ(record.FldPointer(), field);
    EXPECT_EQ(record.SfdPointer(), subfield);
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \r\n"
        "<madsCollection xmlns:xlink=\"http://www.w3.org/1999/xlink\"\r\n"
        "     xmlns=\"http://www.loc.gov/mads/v2\"\r\n"
        "     xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\r\n"
        "     xsi:schemaLocation=\"http://www.loc.gov/mads/v2 http://www.loc.gov/standards/mads/mads.xsd\">\r\n"
        "\t<mads>\r\n"
        "\t\t<authority>\r\n"
        "<name type=\"personal\" authority=\"naf\"><namePart>Smith, Jane,</namePart>"
        "<namePart type=\"date\">1900-1980</namePart></name>\r\n"
        "\t\t</authority>\r\n"
        "\t\t<related type=\"earlier\">\r\n"
        "<name type=\"personal\"><namePart>Brown, Jane,</namePart><namePart type=\"date\">1900-1980</namePart>"
        "</name>\r\n"
        "\t\t</related>\r\n"
        "\t\t<variant type=\"other\">\r\n"
        "<name type=\"personal\"><namePart>Smith, J. &amp; Co.</namePart></name>\r\n"
        "\t\t</variant>\r\n"
        "\t\t<variant type=\"acronym\">\r\n"
        "<name type=\"corporate\"><namePart>JSC</namePart></name>\r\n"
        "\t\t</variant>\r\n"
        "\t\t\t<identifier type=\"lccn\">n  00000001</identifier>\r\n"
        "\t\t<recordInfo>\r\n"
        "\t\t\t<recordContentSource authority=\"marcorg\">DLC</recordContentSource>\r\n"
        "\t\t\t<recordCreationDate encoding=\"marc\">860211</recordCreationDate>\r\n"
        "\t\t\t<recordChangeDate encoding=\"iso8601\">20200101120000.0</recordChangeDate>\r\n"
        "\t\t\t<recordIdentifier source=\"DLC\">n 00000001</recordIdentifier>\r\n"
        "\t\t\t<languageOfCataloging><languageTerm authority=\"iso639-2b\">eng</languageTerm>"
        "</languageOfCataloging>\r\n"
        "\t\t</recordInfo>\r\n"
        "\t</mads>\r\n"
        "</madsCollection>";
    EXPECT_EQ(xml, expected);
    EXPECT_EQ(record.XMLRecordOut(3), xml);
    EXPECT_EQ(record.XMLRecordOut(5), xml);
}

TEST(XmlRecordOutMads, SubjectRecordsAndRelatedFields) {
    struct Case {
        const char* name;
        std::string f008, f040;
        std::vector<std::pair<std::string, std::string>> more;
        std::vector<std::string> present, absent;
    } cases[] = {
        {"topic with 008/11 a, subdivisions grouped by code",
         k008Lcsh, "$aDLC$beng", {{"150", F(" 0", "$aRivers$zFrance$xPollution")}},
         {"<topic authority=\"lcsh\">Rivers</topic><topic>Pollution</topic><geographic>France</geographic>"}, {}},
        {"topic with another system takes 040 $f", k008Other, "$aDLC$fmyth", {{"150", F(" 0", "$aRivers")}},
         {"<topic authority=\"myth\">Rivers</topic>"}, {}},
        {"topic with neither", k008Other, "$aDLC", {{"150", F(" 0", "$aRivers")}}, {"<topic>Rivers</topic>"},
         {"authority=\"\""}},
        {"5XX relation types", k008Lcsh, "$aDLC",
         {{"150", F(" 0", "$aA")}, {"550", F(" 0", "$aB")}, {"550", F(" 0", "$wg$aC")}, {"580", F(" 0", "$xD")}},
         {"<related type=\"other\">\r\n<topic>B</topic>", "<related type=\"broader\">\r\n<topic>C</topic>"},
         {">D<"}},
        {"7XX by second indicator", k008Lcsh, "$aDLC",
         {{"151", F(" 0", "$aParis")}, {"751", F(" 7", "$aParis$2naf")}, {"751", F(" 4", "$aLutetia")},
          {"781", F(" 0", "$zParis")}},
         {"<related >\r\n<geographic authority=\"naf\">Paris</geographic>"}, {"Lutetia", "<geographic>Paris"}},
        {"title with parts", k008Lcsh, "$aDLC",
         {{"130", F(" 0", "$aSymphonies,$nno. 5$pAllegro")}},
         {"<title authority=\"naf\">Symphonies,</title><partNumber>no. 5</partNumber><partName>Allegro</partName>"},
         {}},
        {"name with title", k008Other, "$aDLC",
         {{"100", F("1 ", "$aBach, J. S.$tWorks.$kSelections")}},
         {"<name type=\"personal\" authority=\"naf\"><namePart>Bach, J. S.</namePart></name>"
          "<title>Works. Selections</title>"},
         {}},
        {"856 links and the dnlm identifier", k008Other, "$aDNLM",
         {{"100", F("1 ", "$aA")}, {"035", F("  ", "$a(OCoLC)1")}, {"035", F("  ", "$a(DNLM)D123")},
          {"856", F("4 ", "$uhttp://example.org/a?x=1&y=2$zLink")}},
         {"<url displayLabel=\"Link\">http://example.org/a?x=1&amp;y=2</url>",
          "<identifier type=\"dnlm\">(DNLM)D123</identifier>"},
         {"(OCoLC)1"}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, std::string>> fields = {{"001", "x1"}, {"008", c.f008},
                                                                   {"040", F("  ", c.f040)}};
        fields.insert(fields.end(), c.more.begin(), c.more.end());
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(BuildRecord(fields, kAuthorityLeader));
        const std::string xml = record.XMLRecordOut(kMads);
        EXPECT_EQ(XmlLint(xml), "") << c.name;
        for (const auto& part : c.present) EXPECT_TRUE(Has(xml, part)) << c.name << "\n" << part << "\n" << xml;
        for (const auto& part : c.absent) EXPECT_FALSE(Has(xml, part)) << c.name << "\n" << part;
    }
}

// The heading elements hold every subfield of the heading, each once, in the heading's
// order: a family's $g (LC's "Adams (Family : $g Adams, John, 1735-1826)"), a meeting's and a
// body's own $n, $d and $c in their namePart and in no partNumber (a work's $n after $t
// makes one), a uniform title's $s.
TEST(XmlRecordOutMads, HeadingsKeepEverySubfield) {
    const struct {
        const char* name;
        std::string tag, field, element;
        const char* absent;
    } rows[] = {
        {"family with $g", "100", F("3 ", "$aAdams (Family :$gAdams, John, 1735-1826)"),
         "<authority>\r\n<name type=\"personal\" authority=\"naf\"><namePart type=\"family\">Adams (Family : Adams, "
         "John, 1735-1826)</namePart></name>\r\n\t\t</authority>",
         "<partNumber>"},
        // (the record holds its letters decomposed: é is e and the combining acute)
        {"meeting", "111", F("2 ", "$aOlympic Games$n(21st :$d1976 :$cMontr\xC3\xA9" "al, Qu\xC3\xA9" "bec)"),
         "<authority>\r\n<name type=\"conference\" authority=\"naf\"><namePart>Olympic Games (21st : 1976 : "
         "Montre\xCC\x81" "al, Que\xCC\x81" "bec)</namePart></name>\r\n\t\t</authority>",
         "<partNumber>"},
        {"body's meeting number", "110", F("1 ", "$aUnited States.$bCongress$n(97th, 1st session :$d1981)"),
         "<authority>\r\n<name type=\"corporate\" authority=\"naf\"><namePart>United States.</namePart><namePart>"
         "Congress</namePart><namePart>(97th, 1st session : 1981)</namePart></name>\r\n\t\t</authority>",
         "<partNumber>"},
        {"a work's part after its title", "100",
         F("1 ", "$aBeethoven, Ludwig van,$d1770-1827.$tSymphonies,$nno. 5, op. 67,$rC minor"),
         "<name type=\"personal\" authority=\"naf\"><namePart>Beethoven, Ludwig van,</namePart><namePart "
         "type=\"date\">1770-1827.</namePart></name><title>Symphonies,</title><partNumber>no. 5, op. 67, C minor"
         "</partNumber>",
         "<partNumber>no. 5, op. 67, C minor</partNumber><partNumber>"},
        {"a meeting's work", "111",
         F("2 ", "$aVatican Council$n(2nd :$d1962-1965).$tConstitutio pastoralis de ecclesia in mundo huius temporis"),
         "<name type=\"conference\" authority=\"naf\"><namePart>Vatican Council (2nd : 1962-1965).</namePart></name>"
         "<title>Constitutio pastoralis de ecclesia in mundo huius temporis</title>\r\n",
         "<partNumber>"},
        {"uniform title with its version", "130", F(" 0", "$aBible.$lLatin.$sVulgate."),
         "<title authority=\"naf\">Bible. Latin. Vulgate.</title>", "</title><title>"},
    };
    for (const auto& r : rows) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(BuildRecord({{"001", "x1"}, {"008", k008Other}, {"040", F("  ", "$aDLC")}, {r.tag, r.field}},
                                           kAuthorityLeader));
        const std::string xml = record.XMLRecordOut(kMads);
        EXPECT_EQ(XmlLint(xml), "") << r.name;
        EXPECT_TRUE(Has(xml, r.element)) << r.name << "\n" << xml;
        EXPECT_FALSE(Has(xml, r.absent)) << r.name << "\n" << xml;
    }
}

TEST(XmlRecordOutMads, FormsByRecordKind) {
    Utf8MarcRecordClass authority;
    authority.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"100", F("1 ", "$aA")}}, kAuthorityLeader));
    EXPECT_FALSE(authority.XMLRecordOut(kMads).empty());
    EXPECT_TRUE(authority.XMLRecordOut(kDublinCore).empty());
    EXPECT_TRUE(authority.XMLRecordOut(kOaiDublinCore).empty());
    Utf8MarcRecordClass holdings;
    holdings.SetMarcRecordIn(BuildRecord({{"001", "x"}}, "00000nx   2200000n  4500"));
    EXPECT_TRUE(holdings.XMLRecordOut(kMads).empty());
    EXPECT_TRUE(holdings.XMLRecordOut(kDublinCore).empty());
}

// Every real authority record: a well-formed MADS document that carries the $a of the
// record's 1XX, 4XX and 5XX headings (of the kinds MADS writes).
TEST(XmlRecordOutMads, RealAuthorityRecords) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("daro_mads_real_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> texts = Records(Fixture("auth-subset100.mrc"));
    const std::vector<std::string> more = Records(Fixture("auth-1066.mrc"));
    texts.insert(texts.end(), more.begin(), more.end());
    for (const char* name : {"n2015013824.marcxml.xml", "no2021084916.marcxml.xml", "sh2001011656.marcxml.xml",
                             "evergreen-auth_lc.xml", "evergreen-auth_mesh.xml"})
        for (const std::string& one : XmlRecords(Fixture(name))) texts.push_back(one);
    long checked = 0, headings = 0;
    for (const std::string& text : texts) {
        Utf8MarcRecordClass record;
        if (text.compare(0, 1, "<") == 0)
            record.SetXmlRecordIn(text);
        else
            record.SetMarcRecordIn(text);
        if (record.MarcRecordFormat() != "A" || record.FldCount() == 0) continue;
        const std::string xml = record.XMLRecordOut(kMads);
        ASSERT_FALSE(xml.empty());
        bool firstHeading = true;
        for (const FieldView field : record.FindFields("1XX 4XX 5XX")) {
            const std::string kind(field.Tag().substr(1, 2));
            if (std::string(" 00 10 11 30 48 50 51 55 ").find(" " + kind + " ") == std::string::npos) continue;
            if (field.Tag()[0] == '1' && !firstHeading) continue;
            if (field.Tag()[0] == '1') firstHeading = false;
            for (const SubfieldView sub : field.Subfields()) {
                if (sub.Code != "a") continue;
                const std::string escaped = Utf8MarcRecordClass::XmlConditionText(std::string(sub.Text));
                EXPECT_TRUE(Has(xml, ">" + escaped)) << field.Tag() << " " << sub.Text << "\n" << xml;
                ++headings;
                break;
            }
        }
        ++checked;
        std::ofstream(dir / ("m" + std::to_string(checked) + ".xml"), std::ios::binary) << xml;
    }
    // One run of xmllint over every document; it names each file it finds fault with.
    EXPECT_EQ(RunCommand("xmllint --noout --nonet '" + dir.string() + "'/m*.xml 2>&1; echo $?"), "0\n");
    std::filesystem::remove_all(dir);
    EXPECT_GT(checked, 1000);
    EXPECT_GT(headings, 150);
}

TEST(XmlRecordOutDublinCore, RowsOfBothForms) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord(
        {{"001", "b1"}, {"008", "900101s1990    xxu           000 0 eng d"},
         {"020", F("  ", "$a0306406152 (pbk.)")}, {"041", F("0 ", "$aengfreg$afr")},
         {"050", F(" 0", "$aQA76$b.5")}, {"100", F("1 ", "$aSmith, Jane.")},
         {"245", F("10", "$aTitle \"one\" :$bsub.")},
         {"260", F("  ", "$aBoston :$bPub One ;$bPub Two,$c1990.")}, {"500", F("  ", "$aA note.")},
         {"540", F("  ", "$aRights.")}, {"630", F("00", "$aBible$zRome")},
         {"650", F(" 0", "$aRivers$xPollution$zFrance$vMaps")}, {"700", F("1 ", "$aDoe, J.")}},
        kBibliographicLeader));
    const std::string rdf = record.XMLRecordOut(kDublinCore);
    const std::string oai = record.XMLRecordOut(kOaiDublinCore);
    EXPECT_EQ(XmlLint(rdf), "");
    EXPECT_EQ(XmlLint(oai), "");
    for (const std::string* xml : {&rdf, &oai}) {
        EXPECT_TRUE(Has(*xml, "\r\n<dc:title>Title &quot;one&quot; : sub.</dc:title>"));
        EXPECT_TRUE(Has(*xml, "\r\n<dc:creator>Smith, Jane.</dc:creator>"));
        EXPECT_TRUE(Has(*xml, "\r\n<dc:contributor>Doe, J.</dc:contributor>"));
        EXPECT_TRUE(Has(*xml, "\r\n<dc:publisher>Boston :</dc:publisher>\r\n<dc:publisher>Pub One ; Pub Two,"
                              "</dc:publisher>\r\n<dc:date>1990.</dc:date>"));
        EXPECT_TRUE(Has(*xml, "\r\n<dc:type>Text data</dc:type>"));
        EXPECT_TRUE(Has(*xml, "<dc:language>eng</dc:language>\r\n<dc:language>fre</dc:language>\r\n"
                              "<dc:language>fr</dc:language>\r\n<dc:language>eng</dc:language>"))
            << *xml;
        EXPECT_FALSE(Has(*xml, "<dc:language>g</dc:language>"));
    }
    EXPECT_TRUE(Has(rdf, "<dc:subject><rdf:Description><dcq:subjectQualifier>topical</dcq:subjectQualifier>"
                         "<rdf:value>Rivers -- Pollution -- France -- Maps</rdf:value></rdf:Description>"
                         "</dc:subject>"));
    EXPECT_TRUE(Has(rdf, "<rdf:value>Bible-- Rome</rdf:value>"));
    EXPECT_TRUE(Has(rdf, "<dcq:subjectQualifier>class</dcq:subjectQualifier><rdf:value>QA76 .5</rdf:value>"));
    EXPECT_TRUE(Has(oai, "\r\n<dc:subject>Rivers -- Pollution -- France -- Maps</dc:subject>"));
    EXPECT_TRUE(Has(oai, "\r\n<dc:identifier>URN:ISBN:0306406152</dc:identifier>"));
    EXPECT_TRUE(Has(oai, "\r\n<dc:identifier>b1</dc:identifier>"));
    EXPECT_FALSE(Has(rdf, "URN:ISBN"));
    // A 540 is a right and a description in the OAI form only.
    EXPECT_TRUE(Has(oai, "<dc:rights>Rights.</dc:rights>"));
    EXPECT_TRUE(Has(oai, "<dc:description>Rights.</dc:description>"));
    EXPECT_FALSE(Has(rdf, "Rights."));
    // The 008 date: always in RDF, in OAI only without a 260 $c.
    EXPECT_TRUE(Has(rdf, "<dc:date>1990</dc:date>"));
    EXPECT_FALSE(Has(oai, "<dc:date>1990</dc:date>"));
    EXPECT_TRUE(Has(rdf, "\r\n</rdf:RDF>"));
    EXPECT_TRUE(Has(oai, "\r\n</oai_dc:dc>"));
}

// An RDA record's publisher and date are in its 264 of the publication (second indicator
// 1), its copyright date in 264 _4; a 260, where the record has one, is the imprint.
TEST(XmlRecordOutDublinCore, PublisherAndDateOfAnRdaRecord) {
    const struct {
        std::vector<std::pair<std::string, std::string>> imprint;
        const char* must;
        const char* mustNot;
    } rows[] = {
        {{{"264", F(" 1", "$aNew York :$bLakeport Press,$c[2014]")}, {"264", F(" 4", "$c\xC2\xA9" "2013")}},
         "\r\n<dc:publisher>New York :</dc:publisher>\r\n<dc:publisher>Lakeport Press,</dc:publisher>\r\n"
         "<dc:date>[2014]</dc:date>",
         "\xC2\xA9" "2013"},
        {{{"264", F(" 1", "$aNew York :$bLakeport Press")}, {"264", F(" 4", "$c\xC2\xA9" "2013")}},
         "\r\n<dc:publisher>Lakeport Press</dc:publisher>\r\n<dc:date>\xC2\xA9" "2013</dc:date>", "<dc:date>2014</dc:date>"},
        {{{"264", F(" 4", "$c\xC2\xA9" "2013")}}, "\r\n<dc:date>\xC2\xA9" "2013</dc:date>", "<dc:publisher>"},
        {{{"264", F(" 2", "$aChicago :$bRiverton Distributors")}}, "<dc:date>2014</dc:date>", "Riverton"},
        {{{"260", F("  ", "$aBoston :$bOld Press,$c1990.")}, {"264", F(" 1", "$aNew York :$bLakeport Press,$c[2014]")}},
         "\r\n<dc:publisher>Old Press,</dc:publisher>\r\n<dc:date>1990.</dc:date>", "Lakeport"},
    };
    for (const auto& row : rows) {
        std::vector<std::pair<std::string, std::string>> fields = {{"008", "140101t20142013xxu           000 0 eng d"},
                                                                   {"245", F("10", "$aTitle.")}};
        fields.insert(fields.end(), row.imprint.begin(), row.imprint.end());
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(BuildRecord(fields, kBibliographicLeader));
        const std::string oai = record.XMLRecordOut(kOaiDublinCore);
        EXPECT_EQ(XmlLint(oai), "");
        EXPECT_TRUE(Has(oai, row.must)) << oai;
        EXPECT_FALSE(Has(oai, row.mustNot)) << oai;
    }
}

TEST(XmlRecordOutDublinCore, RealBibliographicRecordsAreWellFormed) {
    long checked = 0;
    for (const char* name : {"camel.usmarc", "chabon.mrc", "hebrew.marc", "lul_fre_100.mrc"}) {
        for (const std::string& text : Records(Fixture(name))) {
            Utf8MarcRecordClass record;
            record.SetMarcRecordIn(text);
            if (record.MarcRecordIn().empty() || record.MarcRecordFormat() == "A") continue;
            for (int form : {kDublinCore, kOaiDublinCore}) {
                const std::string xml = record.XMLRecordOut(form);
                ASSERT_FALSE(xml.empty()) << name;
                if (record.FldFindFirst("245", "") && record.SfdFindFirst("a", "")) {
                    EXPECT_TRUE(Has(xml, "<dc:title>")) << name;
                }
                const std::string said = XmlLint(xml);
                EXPECT_EQ(said, "") << name << "\n" << xml;
                if (!said.empty()) return;
            }
            if (++checked >= 40) break;
        }
    }
    EXPECT_GT(checked, 20);
}

TEST(XmlRecordOutMads, OddTextStaysWellFormed) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord(
        {{"001", "<&>\x07"}, {"040", F("  ", "$a\"DLC\"$f'x'")}, {"100", F("1 ", "$aA <b> & \"c\"\tlabel \x01")},
         {"400", F("1 ", "$a\xC3\x28 bad utf-8")}, {"856", F("  ", "$ux\"y$3<z>")}},
        kAuthorityLeader));
    const std::string xml = record.XMLRecordOut(kMads);
    EXPECT_EQ(XmlLint(xml), "");
    EXPECT_TRUE(Has(xml, "displayLabel=\"label \xE2\x90\x81\""));
    EXPECT_GT(record.XmlCharactersReplaced(), 0);
}

}  // namespace

namespace {

TEST(XmlRecordOutMads, Marc8RecordGivesUtf8Document) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetIn("M");
    record.SetCharacterSetOut("M");
    // MARC-8: the acute (E2) stands before its e.
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"100", F("1 ", "$aCaf\xE2" "e")}},
                                       "00000nz   2200000n  4500"));
    ASSERT_EQ(record.CharacterSetOut(), "M");
    const std::string xml = record.XMLRecordOut(kMads);
    EXPECT_TRUE(Has(xml, "<namePart>Cafe\xCC\x81</namePart>")) << xml;
    EXPECT_EQ(record.CharacterSetOut(), "M");
    EXPECT_EQ(XmlLint(xml), "");
}

}  // namespace
