// Look-ups of the music converter against the loopback web double: hits, misses, the
// kept answers, a failing service and what an answer may not smuggle into a URL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/music/music650_to_382.h"
#include "record/model/utf8_marc_record.h"
#include "settings/settings_test_support.h"
#include "web/fetch/web_fetch.h"
#include "web/web_double_fixture.h"

namespace {

using Music650To382::Music650To382Class;

class MusicLookups : public WebDoubleTest {
protected:
    void SetUp() override {
        WebDoubleTest::SetUp();
        FetchFromDouble();
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "LcLinkedData", Url(""));
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "LcPermalink", Url(""));
    }
    int Requests() const {
        const std::string log = Log();
        return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
    }
    TempConfigHome home_;
    Music650To382Class m_;
    Utf8MarcRecordClass scratch_;
};

TEST_F(MusicLookups, LabelHitsAndMisses) {
    std::string heading = "unset";
    EXPECT_TRUE(m_.LookUpLabel("naf", "Twain, Mark, 1835-1910", heading, scratch_));
    EXPECT_EQ(heading, "Twain, Mark, 1835-1910");
    EXPECT_NE(Log().find("/search/?q=aLabel:%22Twain%2C%20Mark%2C%201835%2D1910%22&q=scheme:"
                         "http://id.loc.gov/authorities/names"),
              std::string::npos);
    EXPECT_NE(Log().find("/n79021164/marcxml\t" + std::string(kDefaultWebUserAgent)), std::string::npos);
    // The program's own User-Agent, not a browser's.
    EXPECT_EQ(Log().find("Mozilla"), std::string::npos);
    // No hit in the names; the subjects have it.
    EXPECT_FALSE(m_.LookUpLabel("naf", "Legalism (Chinese philosophy)", heading, scratch_));
    EXPECT_EQ(heading, "");
    EXPECT_TRUE(m_.LookUpLabel("lcsh", "Legalism (Chinese philosophy)", heading, scratch_));
    EXPECT_EQ(heading, "Legalism (Chinese philosophy)");
    // A vocabulary the service does not have: no request.
    const int before = Requests();
    EXPECT_FALSE(m_.LookUpLabel("xyz", "Twain, Mark", heading, scratch_));
    EXPECT_EQ(Requests(), before);
    EXPECT_FALSE(m_.LookupsFailed());
}

TEST_F(MusicLookups, EscapingOfLabels) {
    EXPECT_EQ(Music650To382Class::EscapeLabel("English  speakers"), "English%20speakers");
    EXPECT_EQ(Music650To382Class::EscapeLabel("Music -- History"), "Music%2D%2DHistory");
    EXPECT_EQ(Music650To382Class::EscapeLabel("C++"), "C++");
    EXPECT_EQ(Music650To382Class::EscapeLabel("a&b=c#d\"e"), "a%26b%3Dc%23d%22e");
    EXPECT_EQ(Music650To382Class::EscapeLabel("Dvo\xC5\x99\xC3\xA1k"), "Dvo%C5%99%C3%A1k");
    // Control characters from a record's text would break the request line.
    EXPECT_EQ(Music650To382Class::EscapeLabel(std::string("Poet\r\nHost: x\0\x15", 15)), "Poet%0D%0AHost%3A%20x%00%15");
    EXPECT_EQ(Music650To382Class::EscapeLabel("a\x1f" "xb"), "a|xb");
}

TEST_F(MusicLookups, NamesAndSubjectsAreKept) {
    std::string found;
    EXPECT_TRUE(m_.LookUpNameOrSubject("Legalism (Chinese philosophy)", found, scratch_));
    EXPECT_EQ(found, "Legalism (Chinese philosophy)" + Sf('2') + "lcsh");
    const int before = Requests();
    found.clear();
    EXPECT_TRUE(m_.LookUpNameOrSubject("Legalism (Chinese philosophy)", found, scratch_));
    EXPECT_EQ(found, "Legalism (Chinese philosophy)" + Sf('2') + "lcsh");
    EXPECT_EQ(Requests(), before);
}

TEST_F(MusicLookups, DemographicTerms) {
    Utf8MarcRecordClass record;
    std::string label = "unset";
    // The plural is found with the first request.
    EXPECT_TRUE(m_.LookUpDemographicTerm(record, scratch_, "German", label));
    EXPECT_EQ(label, "Germans");
    EXPECT_NE(Log().find("/authorities/demographicTerms/dg2015060359.marcxml.xml"), std::string::npos);
    int before = Requests();
    label.clear();
    EXPECT_TRUE(m_.LookUpDemographicTerm(record, scratch_, "GERMAN", label));
    EXPECT_EQ(label, "Germans");
    EXPECT_EQ(Requests(), before);
    // Neither form: kept as a miss, answered without a request the next time.
    EXPECT_FALSE(m_.LookUpDemographicTerm(record, scratch_, "Zorg", label));
    before = Requests();
    label = "unset";
    EXPECT_FALSE(m_.LookUpDemographicTerm(record, scratch_, "zorg", label));
    EXPECT_EQ(label, "");
    EXPECT_EQ(Requests(), before);
    // A term outside the nationality and ethnic groups: false and not kept.
    EXPECT_FALSE(m_.LookUpDemographicTerm(record, scratch_, "Poet", label));
    EXPECT_EQ(m_.DemographicTermCache.count("poet"), 0u);
}

TEST_F(MusicLookups, IdentifiersAreLettersAndDigits) {
    Utf8MarcRecordClass record;
    std::string label;
    EXPECT_FALSE(m_.LookUpDemographicTerm(record, scratch_, "Odds", label));
    EXPECT_EQ(Log().find("etc"), std::string::npos);
    EXPECT_EQ(Log().find("dg20150"), std::string::npos);
    EXPECT_FALSE(m_.FetchMarcXmlField("../x", "authorities/demographicTerms", scratch_));
}

TEST_F(MusicLookups, GenreFormTerms) {
    std::string term = "unset";
    // The walk passes a hit whose identifier is not letters and digits and a withdrawn
    // heading without 1XX, takes the next hit and fetches nothing after it.
    EXPECT_TRUE(m_.LookUpGenreFormTerm(scratch_, "Graphic  Novels", term));
    EXPECT_EQ(term, "Graphic novels");
    const std::string log = Log();
    EXPECT_NE(log.find("q=aLabel:%22graphic%20novels%22&q=scheme:http://id.loc.gov/authorities/genreForms\t"),
              std::string::npos);
    const size_t withdrawn = log.find("/authorities/genreForms/gf2014099001.marcxml.xml");
    const size_t real = log.find("/authorities/genreForms/gf2014026362.marcxml.xml");
    ASSERT_NE(withdrawn, std::string::npos);
    ASSERT_NE(real, std::string::npos);
    EXPECT_LT(withdrawn, real);
    EXPECT_EQ(log.find("gf2014026266"), std::string::npos);
    EXPECT_EQ(log.find("etc"), std::string::npos);
    EXPECT_EQ(Requests(), 3);
    // No hit: nothing found, the look-ups go on.
    term = "unset";
    EXPECT_FALSE(m_.LookUpGenreFormTerm(scratch_, "Zither music", term));
    EXPECT_EQ(term, "");
    EXPECT_FALSE(m_.LookupsFailed());
    EXPECT_EQ(m_.GetMessageListCount(), 0);
    // A service that answers with its error page has failed, which is no "not found":
    // one message naming it, and no request for the rest of the record.
    term = "unset";
    EXPECT_FALSE(m_.LookUpGenreFormTerm(scratch_, "Overloaded", term));
    EXPECT_EQ(term, "");
    EXPECT_TRUE(m_.LookupsFailed());
    ASSERT_EQ(m_.GetMessageListCount(), 1);
    m_.SetMessageListIndex(1);
    EXPECT_NE(m_.GetMessageListItem().find("gave no usable answer (HTTP status 500); no more look-ups for this record"),
              std::string::npos)
        << m_.GetMessageListItem();
    const int afterFailure = Requests();
    EXPECT_FALSE(m_.LookUpGenreFormTerm(scratch_, "Graphic novels", term));
    EXPECT_EQ(Requests(), afterFailure);
    // Unreachable, in the next record: one message more, and no request for the rest of it.
    m_.BeginRecordLookups();
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "LcLinkedData",
                                         "http://127.0.0.1:9");
    EXPECT_FALSE(m_.LookUpGenreFormTerm(scratch_, "Graphic novels", term));
    EXPECT_TRUE(m_.LookupsFailed());
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "LcLinkedData", Url(""));
    const int before = Requests();
    EXPECT_FALSE(m_.LookUpGenreFormTerm(scratch_, "Graphic novels", term));
    EXPECT_EQ(Requests(), before);
    EXPECT_EQ(m_.GetMessageListCount(), 2);
}

TEST(MusicSearchAnswers, HitIdentifiers) {
    using Ids = std::vector<std::string>;
    struct Case {
        const char* answer;
        const char* vocabulary;
        size_t limit;
        Ids ids;
    };
    const Case cases[] = {
        {"<p>no hits</p>", "lcgft", 500, {}},
        {R"(<a href="/authorities/genreForms/gf2014026362">x</a><a href="/authorities/genreForms/gf2014026266">)",
         "lcgft", 500, {"gf2014026362", "gf2014026266"}},
        // Blanks are dropped; a hit runs to the end of its link.
        {R"(<a href="/authorities/names/n 79021164">a</a> <a href='http://id.loc.gov/authorities/names/n82011242'>b</a>)",
         "naf", 50, {"n79021164", "n82011242"}},
        // The limit counts the prefix.
        {R"(<a href="/authorities/names/n790211640">)", "naf", 4, {"n790"}},
        // Anything but letters and digits keeps its place as "".
        {R"(<a href="/authorities/demographicTerms/dg20150?x=1"></a><a href="/authorities/demographicTerms/dg2015060359">)",
         "lcdgt", 500, {"", "dg2015060359"}},
        {R"(<a href="/authorities/genreForms/g">)", "lcgft", 500, {"g"}},
        {R"(<a href="/authorities/genreForms/">)", "lcgft", 500, {}},
        {R"(<a href="/vocabulary/ethnographicTerms/afset001234">)", "afset", 50, {"afset001234"}},
        // A hit of another vocabulary is no hit.
        {R"(<a href="/authorities/subjects/sh85075772">)", "naf", 50, {}},
        {R"(<a href="/authorities/names/n79021164">)", "xyz", 50, {}},
        // Only the page's links are hits: an address in its text, a comment or a script is
        // none, and a link's address ends at its attribute's end, quotes and all.
        {R"(<p>/authorities/names/n79021164</p><!-- <a href="/authorities/names/n1"> -->)", "naf", 50, {}},
        {R"(<script>var u = "/authorities/names/n2";</script><a href="/authorities/names/n3">)", "naf", 50, {"n3"}},
        {R"(<a title='"/authorities/names/n4"' href="/authorities/names/n5">)", "naf", 50, {"", "n5"}},
        {R"(<a href="/authorities/names/n6&#x22;x">)", "naf", 50, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Music650To382Class::HitIdentifiers(c.answer, c.vocabulary, c.limit), c.ids) << c.answer;
    // A page the HTML reader refuses gives no hit and says why.
    std::string problem;
    const std::string withNul = std::string("<a href=\"/authorities/names/n7\">") + '\0' + "<p>x</p>";
    EXPECT_TRUE(Music650To382Class::HitIdentifiers(withNul, "naf", 50, &problem).empty());
    EXPECT_NE(problem.find("search page"), std::string::npos) << problem;
}

TEST_F(MusicLookups, AFailureStopsTheLookUpsOfThatRecordOnly) {
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "LcLinkedData",
                                         "http://127.0.0.1:9");
    std::string heading;
    EXPECT_FALSE(m_.LookUpLabel("naf", "Twain, Mark, 1835-1910", heading, scratch_));
    EXPECT_TRUE(m_.LookupsFailed());
    EXPECT_EQ(m_.GetMessageListCount(), 1);
    // The service is back, but this record asks no more.
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "LcLinkedData", Url(""));
    const int before = Requests();
    EXPECT_FALSE(m_.LookUpLabel("naf", "Twain, Mark, 1835-1910", heading, scratch_));
    Utf8MarcRecordClass record;
    std::string label;
    EXPECT_FALSE(m_.LookUpDemographicTerm(record, scratch_, "German", label));
    EXPECT_EQ(Requests(), before);
    EXPECT_EQ(m_.GetMessageListCount(), 1);
    // The next record asks again.
    m_.BeginRecordLookups();
    EXPECT_TRUE(m_.LookUpLabel("naf", "Twain, Mark, 1835-1910", heading, scratch_));
    EXPECT_EQ(heading, "Twain, Mark, 1835-1910");
}

TEST_F(MusicLookups, PlacesFromSubdivisions) {
    std::string a = "Massachusetts", b = "Boston", place, source;
    EXPECT_TRUE(m_.ResolvePlaceFromSubfieldsZ(a, b, place, source, scratch_));
    EXPECT_EQ(place, "Boston (Mass.)");
    EXPECT_EQ(source, "naf");
    // The same pair again comes from the kept answers.
    int before = Requests();
    place = source = "";
    EXPECT_TRUE(m_.ResolvePlaceFromSubfieldsZ(a, b, place, source, scratch_));
    EXPECT_EQ(place, "Boston (Mass.)");
    EXPECT_EQ(source, "naf");
    EXPECT_EQ(Requests(), before);
    // A region: found through its place, written as the region, verified by nobody.
    std::string region = "Boston Metropolitan Area.";
    EXPECT_TRUE(m_.ResolvePlaceFromSubfieldsZ(a, region, place, source, scratch_));
    EXPECT_EQ(place, "Boston Metropolitan Area (Mass.)");
    EXPECT_EQ(source, "none");
    // One $z keeps its apostrophe in the query.
    std::string ivory = "Cote d'Ivoire", none;
    EXPECT_FALSE(m_.ResolvePlaceFromSubfieldsZ(ivory, none, place, source, scratch_));
    EXPECT_EQ(place, "");
    EXPECT_EQ(source, "");
    EXPECT_NE(Log().find("aLabel:%22cote%20d%27ivoire%22"), std::string::npos);
    // No first $z: no request.
    before = Requests();
    std::string empty;
    EXPECT_FALSE(m_.ResolvePlaceFromSubfieldsZ(empty, b, place, source, scratch_));
    EXPECT_EQ(Requests(), before);
    EXPECT_FALSE(m_.LookupsFailed());
}

}  // namespace
