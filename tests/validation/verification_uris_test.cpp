/*
 * Checks how the verifier turns identifiers into linked-data addresses and back, and how it reads
 * headings from authority records. Rules and stems come from one configuration file, which either
 * of two lookups may load first; each verifier keeps what it has loaded. Tests with a web part
 * send their requests to a local double and count them in its log, which shows what came from the
 * cache and what was never asked. Several services used here are shared by the whole process, such
 * as the notices, the authority cache, the pacing and the installed routines, so tests compare
 * against a starting count or set them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "platform/files.h"
#include "record/text/ini.h"
#include "settings/conversions.h"
#include "settings/settings_store.h"
#include "validation/verification/web_verification.h"
#include "validation_test_support.h"
#include "web/fetch/web_fetch.h"
#include "web/cache/authority_cache.h"
#include "web/verification/web_verifier.h"
#include "web/web_double_fixture.h"

namespace {

namespace fs = std::filesystem;

using validation_test::Dollars;

// Opened as binary so that the line ends reach the file as written; the loader tests depend on CR
// LF, a lone CR and a lone LF staying different.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// A record of the fields, the field cursor on the first field of `tag`.
void LoadRecord(Utf8MarcRecordClass& record, const validation_test::Fields& fields, const std::string& tag = "") {
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(validation_test::BuildRecord("00000nz  a2200000n  4500", fields));
    if (!tag.empty()) {
        // A failed assertion here ends only this helper, not the test that called it. The caller
        // would go on with the cursor off the wanted field.
        ASSERT_TRUE(record.FldFindFirst(tag, ""));
    }
}

// Pins down the line format with one file that holds both good and odd rows. Keys are compared
// exactly, blanks and case included; the first value of a repeated key wins; the value is
// everything after the first equals sign, so "eq=a=b=c" yields "a=b=c".
TEST(UriConfiguration, LoaderLineRules) {
    validation_test::IsolateUserConfiguration();
    const fs::path folder = validation_test::NewTempFolder("uris");
    WebVerificationClass v;
    v.SetConfigurationFilePath(folder.string());
    // The last argument comes back when nothing was loaded for the key, which lets the cases tell
    // a missing row from a row with an empty value.
    auto get = [&](const std::string& section, const std::string& element) {
        return v.Field024_SupplyConfiguration(nullptr, section, element, "<default>");
    };
    // No file: the default, and the file is looked for again on the next lookup.
    EXPECT_EQ(get("Field024Subfield2ToURI", "musicb_1_1"), "<default>");
    // A failed search must not count as loaded, or the file written next would never be read by
    // this same verifier.
    EXPECT_FALSE(v.Field024DataLoaded());
    // The name is written in other letter case than the shipped file's, so finding it also shows
    // that case does not matter for the file name.
    WriteFile(folder / "urisandmore.CFG",
              "top=before any header\r\n"
              "# comment=not loaded\r\n"
              "[Field024Subfield2ToURI]\r\n"
              "musicb_1_1=True * XXX $1 https://musicbrainz.org/artist/\r\n"
              "musicb_1_1=second value loses\r\n"
              "abc=\r\n"    // four characters: ignored
              "abcd=e\r"    // five characters, line ended by a CR alone
              "=starts\n"
              "no equals sign here\r\n"
              "eq=a=b=c\r\n"
              "key = value\r\n"
              ";semi=colon\r\n"
              "[ExternalNameToSubfield2Code\r\n"  // no closing bracket: section stays
              "VIAF=viaf\r\n"
              "[URIStemToSubfield2Code]\r\n"
              "1=viaf.org/viaf/ viaf\r\n"
              "[Last]\r\n"
              "empty=\r\n"
              "after=x");
    // This lookup triggers the load. The cases below read what it stored.
    EXPECT_EQ(get("Field024Subfield2ToURI", "musicb_1_1"), "True * XXX $1 https://musicbrainz.org/artist/");
    EXPECT_TRUE(v.Field024DataLoaded());
    struct Case {
        std::string section, element, value;
    };
    const std::vector<Case> cases = {
        {"", "top", "before any header"},
        {"", "# comment", "<default>"},
        {"Field024Subfield2ToURI", "Musicb_1_1", "<default>"},
        {"Field024Subfield2ToURI", "abc", "<default>"},
        {"Field024Subfield2ToURI", "abcd", "e"},
        {"Field024Subfield2ToURI", "", "<default>"},
        {"Field024Subfield2ToURI", "eq", "a=b=c"},
        {"Field024Subfield2ToURI", "key ", " value"},
        {"Field024Subfield2ToURI", "key", "<default>"},
        {"Field024Subfield2ToURI", ";semi", "colon"},
        {"Field024Subfield2ToURI", "VIAF", "viaf"},
        {"ExternalNameToSubfield2Code", "VIAF", "<default>"},
        {"URIStemToSubfield2Code", "1", "<default>"},
        {"Last", "empty", "<default>"},  // "empty=" is five characters: loaded, and empty
        {"Last", "after", "x"},
    };
    for (const Case& c : cases) {
        const std::string value = get(c.section, c.element);
        // This row has its own expectation: a loaded empty value is returned as empty and is not
        // replaced by the default. The value in its table row is not used.
        if (c.section == "Last" && c.element == "empty")
            EXPECT_EQ(value, "") << c.element;
        else
            EXPECT_EQ(value, c.value) << c.section << ":" << c.element;
    }
}

// Goes from an address to a source code by the stem list. A stem counts only at the start of the
// address, right after "//", so the VIAF stem inside the query of the example.org address finds
// nothing.
TEST(UriConfiguration, StemsGiveTheSubfield2CodeRightAfterTheSlashes) {
    const fs::path empty = validation_test::NewTempFolder("nostems");
    WebVerificationClass v;
    std::string code = "none";
    // The same verifier is used for both folders, so a first search without a file must not settle
    // the matter for the second.
    EXPECT_FALSE(v.Field024DetermineSubfield2FromPattern("http://viaf.org/viaf/123", empty.string(), code));
    // The shipped file, read after a first call found none.
    const std::string shipped = DARO_CONFIG_DIR;
    EXPECT_TRUE(v.Field024DetermineSubfield2FromPattern("http://viaf.org/viaf/123", shipped, code));
    EXPECT_EQ(code, "viaf");
    EXPECT_TRUE(v.Field024DetermineSubfield2FromPattern("https://www.wikidata.org/entity/Q5", shipped, code));
    EXPECT_EQ(code, "wikidata");
    code = "none";
    EXPECT_FALSE(v.Field024DetermineSubfield2FromPattern("http://example.org/?u=viaf.org/viaf/1", shipped, code));
    // When no stem fits, the caller's code keeps the value it had.
    EXPECT_EQ(code, "none");
}

// A folder in the file's place is named with its path and the reason, once, by each road
// that reads the file, and reading goes on without it.
TEST(UriConfiguration, AFolderInPlaceOfTheFileIsNamed) {
    const fs::path folder = validation_test::NewTempFolder("urifolder");
    // A directory with the file's name exists but cannot be read as a file, which gives a read
    // failure without touching permissions.
    fs::create_directories(folder / "URIsAndMore.cfg");
    const std::string told = "The configuration file " + (folder / "URIsAndMore.cfg").string() +
                             " could not be read: Is a directory. Identifiers are given no URIs and their $2 codes "
                             "are not found from it.";
    // Road 0 asks for a configuration value, road 1 for a code by its stem. Each gets a new
    // verifier, since one that has already told of the problem would stay silent.
    for (int road = 0; road < 2; ++road) {
        SCOPED_TRACE(road);
        WebVerificationClass v;
        v.SetConfigurationFilePath(folder.string());
        // The notices are shared by the whole process and may hold some from earlier tests, so
        // only the growth is compared.
        const size_t before = Certan().Notices().size();
        std::string code = "none";
        if (road == 0) {
            EXPECT_EQ(v.Field024_SupplyConfiguration(nullptr, "VIAF", "URI", "fallback"), "fallback");
            // The second call has the same outcome but must not add a second notice.
            EXPECT_EQ(v.Field024_SupplyConfiguration(nullptr, "VIAF", "URI", "fallback"), "fallback");
        } else {
            EXPECT_FALSE(v.Field024DetermineSubfield2FromPattern("http://viaf.org/viaf/1", folder.string(), code));
            EXPECT_FALSE(v.Field024DetermineSubfield2FromPattern("http://viaf.org/viaf/1", folder.string(), code));
        }
        EXPECT_EQ(v.UriConfigurationProblem(), told);
        // This stops the test if no notice was added; otherwise back() would read an older notice
        // or an empty list.
        ASSERT_EQ(Certan().Notices().size(), before + 1);
        EXPECT_EQ(Certan().Notices().back().Text, told);
    }
}

// The shipped file with a damaged row added after its last stem (23): the row is named with
// the file and its line once, by whichever road reads the file first, and the stems after
// it are read.
TEST(UriConfiguration, ADamagedRowIsNamedWithItsLineByEitherRoad) {
    // A damaged row and a missing number are treated differently. In the first case row 24 has a
    // bad value but still takes its number, so reading goes on and 25 is found. In the third there
    // is no 24 at all, and the list ends at 23.
    struct Case {
        std::string rows;
        long line;  // the damaged row's, counted after the shipped file's last
        std::string why;
        bool found;  // whether the stem of example.net, numbered 24 or 25, is read
    };
    const Case cases[] = {
        {"24=example.org/ex\n25=example.net/id/ exnet\n", 1, "the value is not a URI stem, a blank and its $2 code", true},
        {"24= exm\n25=example.net/id/ exnet\n", 1, "the value is not a URI stem, a blank and its $2 code", true},
        // The stems are read up to the first number missing: 25 is never reached.
        {"25=example.net/id/ exnet\n", 1,
         "the key is not 24, the number of the list's next row (the list is read up to the first number missing)", false},
        {"24=example.net/id/ exnet\nab=\n", 2, "the row is shorter than five characters", true},
        {"24=example.net/id/ exnet\nexample.org/ex exm\n", 2, "the row is not KEY=VALUE", true},
    };
    std::string shipped;
    ASSERT_TRUE(ReadWholeFile(std::string(DARO_CONFIG_DIR) + "/URIsAndMore.cfg", shipped));
    const long shippedLines = static_cast<long>(std::count(shipped.begin(), shipped.end(), '\n'));
    for (const Case& c : cases) {
        for (int road = 0; road < 2; ++road) {
            SCOPED_TRACE(c.rows + " road " + std::to_string(road));
            const fs::path folder = validation_test::NewTempFolder("uridamaged");
            WriteFile(folder / "URIsAndMore.cfg", shipped + c.rows);
            const long line = shippedLines + c.line;
            WebVerificationClass v;
            v.SetConfigurationFilePath(folder.string());
            const size_t before = Certan().Notices().size();
            std::string code;
            // On road 0 the file is loaded here, and the stem search that follows uses the same
            // verifier. The count of one notice below therefore covers both calls.
            if (road == 0) v.Field024_SupplyConfiguration(nullptr, "VIAF", "URI", "fallback");
            EXPECT_EQ(v.Field024DetermineSubfield2FromPattern("http://example.net/id/7", folder.string(), code), c.found);
            ASSERT_EQ(Certan().Notices().size(), before + 1);
            EXPECT_EQ(Certan().Notices().back().Text,
                      "The configuration file " + (folder / "URIsAndMore.cfg").string() +
                          " has a row that cannot be read; it was skipped: line " + std::to_string(line) + ": " + c.why +
                          ".");
        }
    }
}

// The shipped rules give every identifier source the program's lists name an address,
// and the stem list reads that address back to the source's code.
TEST(UriConfiguration, ShippedRulesGiveEveryNamedSourceAnAddressItsStemReadsBack) {
    // Runs each source both ways with the shipped file: the rule adds an address to the 024, then
    // the stem list has to name the source from that address. The two codes may differ, as
    // "musicbrainz" is an accepted source whose address reads back as "musicb".
    validation_test::IsolateUserConfiguration();
    WebVerificationClass v;
    const std::string shipped = DARO_CONFIG_DIR;
    v.SetConfigurationFilePath(shipped);
    struct Case {
        const char *code, *tag1xx, *identifier, *added, *stemCode;
    };
    const Case cases[] = {
        {"wikidata", "100", "Q42", "$1http://www.wikidata.org/entity/Q42", "wikidata"},
        {"isni", "110", "0000000121029695", "$1https://isni.org/isni/0000000121029695", "isni"},
        {"orcid", "100", "0000-0002-1825-0097", "$1https://orcid.org/0000-0002-1825-0097", "orcid"},
        {"viaf", "130", "89599270", "$1http://viaf.org/viaf/89599270", "viaf"},
        {"gettyulan", "100", "500026846", "$0http://vocab.getty.edu/ulan/500026846", "gettyulan"},
        {"worldcat", "151", "E39PBJrcKJBy", "$1https://id.oclc.org/worldcat/entity/E39PBJrcKJBy", "worldcat"},
        {"cerl", "100", "cnp00399016", "$1https://data.cerl.org/thesaurus/cnp00399016", "cerl"},
        {"geonames", "151", "5122432", "$1http://sws.geonames.org/5122432/", "geonames"},
        {"gettytgn", "151", "1028772", "$0http://vocab.getty.edu/tgn/1028772", "gettytgn"},
        {"musicb", "100", "a1b2", "$1https://musicbrainz.org/artist/a1b2", "musicb"},
        {"musicb", "110", "a1b2", "$1https://musicbrainz.org/artist/a1b2", "musicb"},
        {"musicb", "130", "c3d4", "$1https://musicbrainz.org/work/c3d4", "musicb"},
        {"musicbrainz", "100", "a1b2", "$1https://musicbrainz.org/artist/a1b2", "musicb"},
        {"bbcth", "130", "b5e6", "$1https://www.bbc.co.uk/things/b5e6", "bbcth"},
        {"dbpedia", "130", "Pear", "$1http://dbpedia.org/resource/Pear", "dbpedia"},
        {"fast", "130", "1204155", "$0http://id.worldcat.org/fast/1204155", "fast"},
        {"gettyaat", "150", "300265560", "$0http://vocab.getty.edu/aat/300265560", "gettyaat"},
        {"lccn", "100", "n79021164", "$0http://id.loc.gov/authorities/names/n79021164", "lccn"},
        {"mesh", "150", "D000001", "$0https://id.nlm.nih.gov/mesh/D000001", "mesh"},
        {"cgndb", "151", "FAAAA", "$1https://geogratis.gc.ca/services/geoname/en/geonames/FAAAA", "cgndb"},
        {"gnis", "151", "1234", "$1https://edits.nationalmap.gov/apps/gaz-domestic/public/summary/1234", "gnis"},
        {"findagr", "100", "1836", "$1https://www.findagrave.com/memorial/1836", "findagr"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        const std::string before = std::string("7 $a") + c.identifier + "$2" + c.code;
        LoadRecord(record, {{"001", "x"}, {"024", before}}, "024");
        // Works on the 024 under the cursor. The heading tag is passed in because it chooses the
        // rule: for musicb, 100 and 110 give an artist address and 130 a work address.
        v.Field024Inspection(c.tag1xx, record);
        std::string leader;
        // Index 1 is the 024, since the 001 comes first in the record.
        const std::string after = validation_test::FieldsOfIso(record.MarcRecordOut(), leader)[1].second;
        ASSERT_EQ(after, before + c.added) << c.code << " under " << c.tag1xx;
        std::string code;
        // Skips the old text and the two characters of the new subfield's code, leaving the bare
        // address. For "7 $aQ42$2wikidata", 17 characters long, the address starts at offset 19.
        EXPECT_TRUE(v.Field024DetermineSubfield2FromPattern(after.substr(before.size() + 2), shipped, code)) << c.code;
        EXPECT_EQ(code, c.stemCode);
    }
    // A rule holds to its heading: no artist's address for a topical heading, no place's
    // for a person, an LCCN by its prefix only.
    for (const auto& [field, tag1xx] : std::vector<std::pair<std::string, std::string>>{
             {"7 $aa1b2$2musicb", "150"}, {"7 $a5122432$2geonames", "100"}, {"7 $ax1$2lccn", "100"}}) {
        Utf8MarcRecordClass record;
        LoadRecord(record, {{"001", "x"}, {"024", field}}, "024");
        v.Field024Inspection(tag1xx, record);
        std::string leader;
        EXPECT_EQ(validation_test::FieldsOfIso(record.MarcRecordOut(), leader)[1].second, field);
    }
}

// Only the first star is a wildcard; what follows it is the literal end of the text. So "a*b*c"
// needs a text that starts with "a" and ends with "b*c", which "axb*c" does and "a-b-c" does not.
// For the same reason "*mid*" refuses "mid". An exclamation mark negates the part behind it, and a
// pattern without a star accepts any text.
TEST(UriConfiguration, TextPatternTable) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    const Case cases[] = {
        {"*", "", true},           {"abc", "xyz", true},      {"n*", "n79021164", true},
        {"n*", "sh85", false},     {"*4", "n1234", true},     {"*4", "n1235", false},
        {"n*4", "n1234", true},    {"n*4", "n1235", false},   {"!n*", "sh85", true},
        {"!n*", "n123", false},    {"*!4", "n1235", true},    {"*!4", "n1234", false},
        {"!*", "anything", false}, {"a*b*c", "a-b-c", false}, {"a*b*c", "axb*c", true},
        {"*mid*", "mid", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebVerificationClass::CompareTextUnderPattern(c.pattern, c.text), c.match)
            << c.pattern << " / " << c.text;
}

// Addresses are built from the parts alone. The vocabulary code may be in capitals, but an LCCN
// prefix may not: "n82011242" has an address and "N82011242" has none. An empty part or a
// vocabulary without a scheme here gives an empty string.
TEST(UriConfiguration, LinkedDataAddresses) {
    validation_test::IsolateUserConfiguration();
    WebVerificationClass v;
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    EXPECT_EQ(Dollars(v.GenerateSchemeUriFromBits(record, "naf", "n79021164")),
              "$0http://id.loc.gov/authorities/names/n79021164");
    EXPECT_EQ(Dollars(v.GenerateSchemeUriFromBits(record, "LCSH", "sh85")), "$0http://id.loc.gov/authorities/subjects/sh85");
    EXPECT_EQ(v.GenerateSchemeUriFromBits(record, "mesh", "D1"), "");
    EXPECT_EQ(v.GenerateSchemeUriFromBits(record, "naf", ""), "");
    EXPECT_EQ(v.GenerateSchemeUriFromBits(record, "", "n1"), "");
    // Characters with a meaning in an address are escaped, so an identifier cannot start a query
    // of its own.
    EXPECT_EQ(Dollars(v.GenerateSchemeUriFromBits(record, "naf", "n1?x=1")),
              "$0http://id.loc.gov/authorities/names/n1%3Fx%3D1");
    // The two hosts treat the blank in an LCCN differently: "sh 85082617" loses it for
    // lccn.loc.gov, while "sj 96005301" keeps it as %20 for id.loc.gov.
    const std::vector<std::pair<std::string, std::string>> addresses = {
        {"sh 85082617", "https://lccn.loc.gov/sh85082617/marcxml"},
        {"n82011242", "https://lccn.loc.gov/n82011242/marcxml"},
        {"sj 96005301", "https://id.loc.gov/authorities/childrensSubjects/sj%2096005301.marcxml.xml"},
        {"gf2014026111", "https://id.loc.gov/authorities/genreForms/gf2014026111.marcxml.xml"},
        {"mp2013015079", "https://id.loc.gov/authorities/performanceMediums/mp2013015079.marcxml.xml"},
        {"dg2015060003", "https://id.loc.gov/authorities/demographicTerms/dg2015060003.marcxml.xml"},
        {"N82011242", ""},
        {"x1", ""},
    };
    for (const auto& [lccn, address] : addresses) EXPECT_EQ(WebVerificationClass::MarcxmlAddressOfLccn(lccn), address) << lccn;
}

// Sends the verifier's Library of Congress requests to the local double, so a test can tell from
// the log which addresses were asked and how often.
class VerificationOnDouble : public WebDoubleTest {
protected:
    void SetUp() override {
        WebDoubleTest::SetUp();
        validation_test::IsolateUserConfiguration();
        SetHttpClient(nullptr);
        SetRequestPacing([](const std::string&) {});  // pacing off
        WebFetchSettings settings;
        // Short limits keep a request without an answer from holding up the whole run.
        settings.connectTimeoutMs = 1000;
        settings.totalTimeoutMs = 3000;
        SetWebFetchSettings(settings);
        for (const char* service : {"LcLinkedData", "LcPermalink"})
            PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, Url(""));
        // The authority cache outlives a single test. A heading left there by an earlier one would
        // be answered without a request and spoil the counts.
        AuthorityCache().Reset();
    }
    void TearDown() override {
        // The pacing is shared too, so the empty routine set for these tests is taken out before
        // the double goes away.
        SetRequestPacing(nullptr);
        WebDoubleTest::TearDown();
    }
    int Requests(const std::string& path) const {
        const std::string log = Log();
        int count = 0;
        // Counts places in the log's text, not log lines, so a path that is the beginning of a
        // longer one is counted with it. Tests therefore pass paths that are distinct enough.
        for (size_t at = log.find(path); at != std::string::npos; at = log.find(path, at + 1)) ++count;
        return count;
    }
    WebVerificationClass v_;
    Utf8MarcRecordClass record_;
};

TEST_F(VerificationOnDouble, HeadingsOfRealRecordsByLccnFetchedOnce) {
    struct Case {
        std::string lccn, heading;
    };
    const std::vector<Case> cases = {
        {"n82011242", ""},  // filled below from the record itself
        {"sh 85082617", ""},
        {"sj96005301", ""},
        {"gf2014026111", ""},
        {"mp2013015079", ""},
    };
    for (const Case& c : cases) {
        std::string normalized;
        // An empty page tells the verifier to get the record itself. The normalized form is handed
        // back through the second argument.
        const std::string heading = v_.FindRealHeadingFromLCCN(record_, normalized, c.lccn, "");
        EXPECT_FALSE(heading.empty()) << c.lccn;
        EXPECT_FALSE(normalized.empty()) << c.lccn;
        // The same heading again comes from the cache.
        std::string again;
        // The second answer has to agree in both forms, so the cache must hold what is needed for
        // the matching form as well as the heading.
        EXPECT_EQ(v_.FindRealHeadingFromLCCN(record_, again, c.lccn, ""), heading) << c.lccn;
        EXPECT_EQ(again, normalized);
    }
    // Two lookups and one request each. The second address also shows that the blank in "sh
    // 85082617" was dropped before asking.
    EXPECT_EQ(Requests("/n82011242/marcxml"), 1);
    EXPECT_EQ(Requests("/sh85082617/marcxml"), 1);
    EXPECT_EQ(Requests("/authorities/genreForms/gf2014026111.marcxml.xml"), 1);
    // Headings as the records give them: a subdivided one is joined with "--".
    std::string normalized;
    const std::string page = WebDoubleTest::ReadFile(FixturePath("sh85082617.marcxml.xml"));
    // A page that is passed in is read directly. The heading must come out as plain text, with no
    // subfield delimiter left in it.
    const std::string geographic = v_.FindRealHeadingFromLCCN(record_, normalized, "sh85082617", page);
    EXPECT_EQ(geographic.find('\x1F'), std::string::npos);
    // Unknown prefix or an answer that cannot be had: nothing, and nothing cached.
    EXPECT_EQ(v_.FindRealHeadingFromLCCN(record_, normalized, "zz123", ""), "");
    EXPECT_EQ(v_.FindRealHeadingFromLCCN(record_, normalized, "n99999999", ""), "");
    // A failure is not remembered as an answer, so a later lookup of the same number can still
    // succeed.
    EXPECT_FALSE(AuthorityCache().ExistsOnly("n99999999"));
    EXPECT_FALSE(AuthorityCache().ExistsOnly("zz123"));
}

// The page is given in the call, so the result depends on its fields alone. Subfields $x and $y
// are each joined with "--", and the matching form turns dashes and parentheses into blanks:
// "1870-1940" becomes "1870 1940".
TEST_F(VerificationOnDouble, SubdividedHeadingJoinsWithDashes) {
    const std::string page =
        "<marcxml:record xmlns:marcxml=\"http://www.loc.gov/MARC21/slim\"><marcxml:leader>00000nz  a2200000n  4500"
        "</marcxml:leader><marcxml:controlfield tag=\"001\">x</marcxml:controlfield>"
        "<marcxml:datafield tag=\"151\" ind1=\" \" ind2=\" \"><marcxml:subfield code=\"a\">Paris (France)"
        "</marcxml:subfield><marcxml:subfield code=\"x\">History</marcxml:subfield><marcxml:subfield code=\"y\">"
        "1870-1940</marcxml:subfield></marcxml:datafield></marcxml:record>";
    std::string normalized;
    EXPECT_EQ(v_.FindRealHeadingFromLCCN(record_, normalized, "sh1", page), "Paris (France)--History--1870-1940");
    EXPECT_EQ(normalized, "PARIS FRANCE HISTORY 1870 1940");
}

// Both lookups sort out unsuitable input before asking the web. A capital prefix or a subject
// number gives an empty address with no request, and so do relator values that are no three-letter
// code.
TEST_F(VerificationOnDouble, RealWorldObjectAndRelatorAddresses) {
    EXPECT_EQ(v_.FindRwoUriForLccn("n2017065815", record_), "https://id.loc.gov/rwo/agents/n2017065815");
    EXPECT_EQ(v_.FindRwoUriForLccn("N2017065815", record_), "");
    EXPECT_EQ(v_.FindRwoUriForLccn("sh85009792", record_), "");
    EXPECT_EQ(v_.FindRwoUriForLccn("n00000000", record_), "");  // the fetch fails
    // The empty results above could also come from failed requests. The zero counts show that
    // these two numbers were never asked.
    EXPECT_EQ(Requests("/authorities/names/N2017065815"), 0);
    EXPECT_EQ(Requests("/authorities/names/sh85009792"), 0);

    LoadRecord(record_, {{"001", "x"}, {"100", "1 $aSmith, Jane$4aut$4ill$4http://id.loc.gov/x$4ab"}});
    // The cursor is placed on purpose, because the routine walks the fields and has to put it
    // back; this is checked after the first call.
    record_.SetFldPointer(0);
    v_.AddRelatorUris(record_);
    std::string leader;
    EXPECT_EQ(validation_test::FieldsOfIso(record_.MarcRecordOut(), leader)[1].second,
              "1 $aSmith, Jane$4aut$4http://id.loc.gov/vocabulary/relators/aut$4ill$4http://id.loc.gov/x$4ab");
    EXPECT_EQ(record_.FldPointer(), 0);
    // One call adds the address of one code. The first serves "aut", and this one passes over it,
    // since its address now follows, and serves "ill".
    v_.AddRelatorUris(record_);
    EXPECT_EQ(validation_test::FieldsOfIso(record_.MarcRecordOut(), leader)[1].second,
              "1 $aSmith, Jane$4aut$4http://id.loc.gov/vocabulary/relators/aut$4ill"
              "$4http://id.loc.gov/vocabulary/relators/ill$4http://id.loc.gov/x$4ab");
    EXPECT_EQ(Requests("/vocabulary/relators/ab"), 0);
    EXPECT_EQ(Requests("/vocabulary/relators/http"), 0);
}

// Shows how rules are picked from keys of the form source_group_number. Within a group the first
// fitting rule wins, so viaf_1_2 is never used, and each further group may add another address.
// QuitOnFirst ends the search after the first address, so quit_2_1 adds nothing.
TEST_F(VerificationOnDouble, Field024RulesAddUrisAndPageTestsFetch) {
    const fs::path folder = validation_test::NewTempFolder("rules");
    const std::string artist = Url("/artist/");
    WriteFile(folder / "URIsAndMore.cfg",
              "[Field024Subfield2ToURI]\r\n"
              "musicb_1_1=True * XXX $1 " + artist + "\r\n"
              "viaf_1_1=False * XXX $1 http://viaf.org/viaf/*\r\n"
              "viaf_1_2=False * XXX $1 http://second.example/*\r\n"
              "viaf_2_1=False * 1XX $0 http://viaf.org/viaf/*/zero\r\n"
              "two_1_1=False * XXX $1 http://x/*/*\r\n"
              "quit_QuitOnFirst=True\r\n"
              "quit_1_1=False * XXX $1 http://one/*\r\n"
              "quit_2_1=False * XXX $0 http://two/*\r\n");
    v_.SetConfigurationFilePath(folder.string());
    struct Case {
        std::string field, tag1xx, after;
        bool assign;
    };
    const std::vector<Case> cases = {
        {"7 $agood$2musicb", "100", "7 $agood$2musicb$1" + artist + "good", false},
        {"7 $amissing-the-page$2musicb", "100", "7 $amissing-the-page$2musicb", false},
        {"7 $abad$2musicb", "100", "7 $abad$2musicb", false},  // a "Bad Request" page is no page
        {"7 $anowhere$2musicb", "100", "7 $anowhere$2musicb", false},          // failed fetch fails
        {"7 $agood$2musicb", "100", "7 $agood$2musicb", true},                 // assigning fetches nothing
        {"7 $a123$2viaf", "100", "7 $a123$2viaf$1http://viaf.org/viaf/123$0http://viaf.org/viaf/123/zero", false},
        {"7 $a123$2viaf", "000", "7 $a123$2viaf$1http://viaf.org/viaf/123", false},
        {"7 $a123$1http://old$2viaf", "000", "7 $a123$1http://old$2viaf", false},
        {"7 $a1 2$a9$2two", "100", "7 $a1 2$a9$2two$1http://x/1%202/*", false},
        {"7 $aq$2quit", "100", "7 $aq$2quit$1http://one/q", false},
        {"7 $aq$2unknown", "100", "7 $aq$2unknown", false},
        {"7 $2viaf", "100", "7 $2viaf", false},
    };
    for (const Case& c : cases) {
        // Loading anew for each case matters because the call writes into the record; an address
        // added by one case would block the rule in the next.
        LoadRecord(record_, {{"001", "x"}, {"024", c.field}}, "024");
        if (c.assign)
            v_.Field024AssignOne(record_, c.tag1xx);
        else
            v_.Field024Inspection(c.tag1xx, record_);
        // The routine may move about in the record, but the caller has to find the cursor on the
        // 024 again and the progress caption cleared.
        EXPECT_EQ(record_.FldTag(), "024");
        EXPECT_EQ(v_.Caption(), "");
        std::string leader;
        EXPECT_EQ(validation_test::FieldsOfIso(record_.MarcRecordOut(), leader)[1].second, c.after) << c.field;
    }
    // Two cases use the identifier "good", one inspecting and one assigning. One request in the
    // log belongs to the first.
    EXPECT_EQ(Requests("/artist/good"), 1);  // the assigning run did not fetch
}

// An article address leads to an item only if the option is on and the record does not already
// cite Wikidata. A 670 naming it counts in capitals too, but the $2 code of an 024 has to be
// "wikidata" exactly, so "Wikidata" does not stop the lookup.
TEST(Field024Work, WikipediaCitationGivesTheItemOnlyWithoutWikidata) {
    WebVerificationClass v;
    std::vector<std::string> asked;
    SetWikipediaToWikidataLookup([&](const std::string& url) {
        asked.push_back(url);
        return std::string("http://www.wikidata.org/entity/Q42");
    });
    struct Case {
        validation_test::Fields fields;
        bool option;
        std::string expected;
    };
    const std::string article = "https://en.wikipedia.org/wiki/Douglas_Adams";
    const std::vector<Case> cases = {
        {{{"670", "  $aWikipedia$u" + article}}, true, "http://www.wikidata.org/entity/Q42"},
        {{{"670", "  $aWikipedia$u" + article}}, false, ""},
        {{{"670", "  $aWIKIDATA, viewed$uhttp://x"}, {"670", "  $aWikipedia$u" + article}}, true, ""},
        {{{"024", "7 $aQ42$2wikidata"}, {"670", "  $aWikipedia$u" + article}}, true, ""},
        {{{"024", "7 $aQ42$2Wikidata"}, {"670", "  $aWikipedia$u" + article}}, true,
         "http://www.wikidata.org/entity/Q42"},
        {{{"670", "  $aSite$uhttp://example.org$u" + article}}, true, ""},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        validation_test::Fields fields = {{"001", "x"}};
        fields.insert(fields.end(), c.fields.begin(), c.fields.end());
        LoadRecord(record, fields);
        v.SetGenerate024FromWikimedia(c.option);
        // Starts with an old value to show that the routine empties the output when it finds
        // nothing.
        std::string url = "stale";
        v.Field024Work(record, url);
        EXPECT_EQ(url, c.expected);
    }
    // Just the two cases that expect an address reach the lookup. The other four are decided from
    // the option and the record alone.
    EXPECT_EQ(asked.size(), 2u);
    // Takes out the routine that refers to this test's list; a later call through it would reach a
    // variable that no longer exists.
    SetWikipediaToWikidataLookup(nullptr);
}

}  // namespace

namespace {

// The record operations reach the verifier through routines that are installed at run time. Until
// then a call does nothing and answers false; afterwards both sides work on the one shared
// verifier, so a path set through one is read back through the other.
TEST(VerifierRoutines, RecordOperationsReachTheVerifierOnceInstalled) {
    validation_test::IsolateUserConfiguration();
    Utf8MarcRecordClass record;
    LoadRecord(record, {{"001", "x"}, {"100", "1 $aSmith"}, {"024", "7 $a123$2viaf"}, {"024", "7 $a9$1http://k$2viaf"}});
    EXPECT_FALSE(WebVerification::Field024AssignOne(record));  // nothing installed
    InstallWebVerifier();
    WebVerification::SetConfigurationFilePath(DARO_CONFIG_DIR);
    EXPECT_EQ(WebVerifier().ConfigurationFilePath(), DARO_CONFIG_DIR);
    // The web layer reads the shipped file through the verifier now.
    EXPECT_EQ(WebVerificationAssistant1::SupplyField024Configuration(nullptr, "ExternalNameToSubfield2Code", "VIAF", ""),
              "viaf");
    // True means that a field was changed. The call goes through the 024 fields itself: the first
    // gets its address, and the second already has a $1 and is left alone.
    EXPECT_TRUE(WebVerification::Field024AssignOne(record));
    std::string leader;
    const validation_test::Fields fields = validation_test::FieldsOfIso(record.MarcRecordOut(), leader);
    EXPECT_EQ(fields[2].second, "7 $a123$2viaf$1http://viaf.org/viaf/123");
    EXPECT_EQ(fields[3].second, "7 $a9$1http://k$2viaf");
    EXPECT_FALSE(WebVerification::Field024AssignOne(record));  // a second pass changes nothing
    // The heading is entered directly on the shared verifier and removed through the installed
    // routine, which shows that Reset reaches the same object.
    WebVerifier().AddReportHeading(record, "Something");
    WebVerification::Reset(record);
    EXPECT_EQ(WebVerifier().VerificationReportCount(), 0);
    // Puts the process back to having no routines and no configuration reader. Otherwise the
    // expectation at the start of this test would fail on a repeated run, and other tests would
    // read through this verifier.
    WebVerification::InstallVerifierRoutines({});
    SetField024ConfigurationReader(nullptr);
}

}  // namespace

namespace {

// Guards the shipped place table against a change in normalization: if the matching form of a
// heading came out differently, its row would no longer be found.
TEST(PlaceTable, ShippedPlacesAreKeyedByTheMatchingFormOfTheirHeading) {
    const std::string file = std::string(DARO_CONFIG_DIR) + "/gacs.2.cfg";
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    struct Case {
        std::string heading, vocabulary, lccn;
    };
    const std::vector<Case> cases = {
        {"Denali, Mount (Alaska)", "LCSH", "sh85082617"},
        {"Buena Vista Mining District (Nev.)", "NAF", "no2021084916"},
    };
    for (const Case& c : cases) {
        // Builds the key as the table has it. "Denali, Mount (Alaska)" is normalized to DENALI
        // MOUNT ALASKA, its blanks become underscores, and with the vocabulary the key is
        // DENALI_MOUNT_ALASKA_LCSH. Trimming comes first, or blanks at the ends would turn into
        // underscores as well.
        std::string key = TrimBlanks(record.NormString(c.heading, true, "V"));
        for (char& ch : key)
            if (ch == ' ') ch = '_';
        // The value holds the written heading, the tag 151 and the LCCN, separated by double
        // slashes, so a match confirms all three at once.
        EXPECT_EQ(Ini::ReadIniValueOrEmpty(file, "PlacesAndLCCNs", key + "_" + c.vocabulary, 200),
                  c.heading + "//151//" + c.lccn)
            << key;
    }
}

}  // namespace
