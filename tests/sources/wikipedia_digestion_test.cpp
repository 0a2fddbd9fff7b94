#include "sources/wikimedia/wikipedia_digestion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/http.h"
#include "session/session_state.h"
#include "session/web_failures.h"
#include "settings/settings_store.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/web_source_utilities.h"
#include "sources/wikimedia/web_chain.h"
#include "web/web_double_fixture.h"
#include "wikimedia_test_support.h"

namespace {

using namespace wikimedia_test;
using namespace HandleWebResource1;

TEST(InfoboxText, DatesCoordinatesValuesAndTags) {
  struct Case {
    std::string (*function)(const std::string&);
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {InfoboxDateTemplateToIso, "birth date and age|1952|3|11|df=yes", "1952-03-11"},
      {InfoboxDateTemplateToIso, "death date|2001|5", "2001-05"},
      {InfoboxDateTemplateToIso, "start date|1990", "1990"},
      {InfoboxDateTemplateToIso, "birth date|1952|mf=y|11", ""},
      {InfoboxDateTemplateToIso, "birth date, 1952, 3, 11", "1952-03-11"},
      {InfoboxDateTemplateToIso, "death date|2001|5|11 in Paris", "2001-05-11"},
      {InfoboxDateTemplateToIso, "coord|40|26", ""},
      {InfoboxCoordinatesToDms, "40|latm=26|lats=6|latNS=N", "0402606N"},
      {InfoboxCoordinatesToDms, "|latm=26", ""},
      {InfoboxCoordinatesToDms, "5", "005"},
      {InfoboxCoordinatesToDms, "40|latm=26|lats=|latNS=N", "04026"},
      {InfoboxDateTemplateToText, "death date and age|2001|5|11|1952|3|11", "2001 May 11"},
      {InfoboxDateTemplateToText, "birth date|1952|13|1", "195213 1"},
      {InfoboxDateTemplateToText, "birth date|1952|df=y|3|11", "1952 March 11"},
      {InfoboxDateTemplateToText, "birth date and age|1952|3|11", "1952 March 11"},
      {InfoboxDateTemplateToText, "birth year and age|1952", "1952"},
      {InfoboxDateTemplateToText, "birth date", ""},
      {InfoboxDateTemplateToText, "flagicon|France", "flagicon|France"},
      {CleanInfoboxValue, "a|b<br />c", "a, b; c"},
      {CleanInfoboxValue, "''Title''", "Title"},
      {CleanInfoboxValue, "x <ref name=y>z</ref> w", "x z w"},
      {CleanInfoboxValue, "1 < 2", "1 < 2"},
      {StripAngleTags, "<b>Name</b> is", "Name is"},
      {StripAngleTags, "a < b", "a < b"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.function(c.in), c.out) << c.in;
}

TEST(InfoboxText, ExtractsLoseNotesAndPronunciations) {
  Utf8MarcRecordClass record;
  EXPECT_EQ(CleanWikipediaExtract(record, "text[1][note 2][a][citation needed]"), "text[citation needed]");
  EXPECT_EQ(CleanWikipediaExtract(record, "Name (/\xCB\x88ne\xC9\xAAm/; born 1950)"), "Name (born 1950)");
  EXPECT_EQ(CleanWikipediaExtract(record, "Caf&#xE9; [unclosed"), "Cafe\xCC\x81 [unclosed");
}

class InfoboxDigestion : public WikimediaTest {
 protected:
  void Digest(const std::string& text) {
    DigestInfoboxText(text, working_, gathered_, "", "https://en.wikipedia.org/wiki/X", names_, "&lt;br&gt;");
  }
  std::string names_;
};

TEST_F(InfoboxDigestion, APersonsParametersBecomeElementsAndFields) {
  OpenSessionRecord({{"1001 ", "$aMarrow, Edith"}}, 4);
  Digest("Infobox person\n"
         "| name        = Edith Marrow\n"
         "| image       = Marrow.jpg\n"
         "| image_size  = 200px\n"
         "| birth_date  = {{birth date and age|1950|3|12}}\n"
         "| birth_place = [[Leeds]], England\n"
         "| death_date  = {{death date and age|2001|5|11|1950|3|12}}\n"
         "| death_place = [[York|City of York]]\n"
         "| country     = United Kingdom\n"
         "| occupation  = painter{{cite web|url=x}}\n"
         "* teacher\n"
         "| website     = [https://marrow.example]\n"
         "| years_active = 1970\xE2\x80\x93" "2000\n"
         "| spouse      = ''John'' &amp; co&lt;br /&gt;later\n"
         "| awards      = -\n"
         "| dist1 = 5 km\n| photo2 = x.jpg\n| location1 = Leeds\n| distance = 5 km\n| caption = A painter\n"
         "}}\n| after = not read\n");
  const std::pair<const char*, const char*> elements[] = {
      {"name", "Edith Marrow"},
      {"birth date", "1950-03-12"},
      {"death date", "2001-05-11"},
      {"birth place", "Leeds, England"},
      {"death place", "York, City of York"},
      {"country", "United Kingdom"},
      {"occupation", "painter teacher"},
      {"website", "https://marrow.example"},
      {"years active", "1970-2000"},
      {"spouse", "John & co; later"},
      {"distance", "5 km"},
  };
  for (const auto& [label, value] : elements) EXPECT_EQ(GatheredElements().Value(label), value) << label;
  // Pictures, map names, a "-" value and what follows the infobox are not gathered.
  EXPECT_EQ(GatheredElements().Items().size(), std::size(elements));
  EXPECT_EQ(LinesOf(gathered_, "046"), (std::vector<std::string>{"046    $f1950-03-12$g2001-05-11"}));
  // The country joins the first 370, whichever that is.
  EXPECT_EQ(LinesOf(gathered_, "370"),
            (std::vector<std::string>{"370    $aLeeds, England$cUnited Kingdom", "370    $bYork, City of York"}));
  EXPECT_EQ(LinesOf(gathered_, "371"), (std::vector<std::string>{"371    $mhttps://marrow.example"}));
  EXPECT_EQ(LinesOf(gathered_, "374"), (std::vector<std::string>{"374    $apainter teacher"}));
  EXPECT_EQ(LinesOf(gathered_, "100"), (std::vector<std::string>{"100 1  $aMarrow, Edith"}));
}

TEST_F(InfoboxDigestion, ABodysParametersAndItsAbbreviations) {
  OpenSessionRecord({{"1102 ", "$aInternational Business Machines Corporation"}, {"4102 ", "$aIBM"}}, 5);
  Digest("Infobox company\n"
         "| name = International Business Machines\n"
         "| abbreviation = IBM\n"
         "| abbreviation = CTR\n"
         "| abbreviation = Comp. Tab.\n"
         "| type = [[Public company|Public]]\n"
         "| industry = Computing\n"
         "| founded = {{start date and age|1911|6|16}}\n"
         "| hq_location_city = [[Armonk, New York|Armonk]]\n"
         "| settlement_type = Town\n"
         "| latitude = 41.1\n"
         "| longitude = -73.7\n"
         "}}");
  // IBM is already one of the record's names; its initialism and CTR with its own are not.
  EXPECT_EQ(LinesOf(gathered_, "410"), (std::vector<std::string>{"410 2  $aI.B.M.", "410 2  $aCTR", "410 2  $aC.T.R.",
                                                                 "410 2  $aComp. Tab."}));
  EXPECT_EQ(GatheredElements().Value("abbreviation"), "IBM, CTR, Comp. Tab.");
  EXPECT_EQ(LinesOf(gathered_, "368"), (std::vector<std::string>{"368    $aPublic company, Public", "368    $bTown"}));
  EXPECT_EQ(LinesOf(gathered_, "372"), (std::vector<std::string>{"372    $aComputing"}));
  EXPECT_EQ(LinesOf(gathered_, "370"), (std::vector<std::string>{"370    $eArmonk, New York, Armonk"}));
  EXPECT_EQ(GatheredElements().Value("HQ location city"), "Armonk, New York, Armonk");
  EXPECT_EQ(LinesOf(gathered_, "046"), (std::vector<std::string>{"046    $s1911-06-16"}));
  EXPECT_EQ(GatheredElements().Value("founded"), "1911-06-16");
  // The longitude ($d $e) before the latitude ($f $g), as MARC 21 orders them, though the
  // infobox gives the latitude first.
  EXPECT_EQ(LinesOf(gathered_, "034"), (std::vector<std::string>{"034    $d-73.7$e-73.7$f41.1$g41.1"}));
}

TEST_F(InfoboxDigestion, WhereTheInfoboxEndsAndWhichValuesCount) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, std::string>> gathered;
  };
  const Case cases[] = {
      // Three braces close two pairs: the infobox ends inside the value.
      {"Infobox x\n| name = A {{nowrap|B}}}\n| other = C\n}}", {{"name", "A {{nowrap, B}"}}},
      {"Infobox x\n| name = A\n| other = C\n", {}},
      {"Infobox x\n| children = {{plainlist|\n* Ann\n* Bob}}\n}}", {{"children", "Ann Bob}}"}}},
      {"Infobox x\n| alias = &lt;br /&gt;\n| motto = {{cite web|url=x}}\n| seat = Leeds\n}}", {{"seat", "Leeds"}}},
      {"Infobox x\n| website = www.example.org]\n| url = [x]\n}}", {{"website", "www.example.org"}, {"url", "[x]"}}},
      {"Infobox x\n| map_caption = Leeds\n| pushpin_map = UK\n| population_total = 5\n| leader_name = Y\n}}", {}},
  };
  for (const Case& c : cases) {
    Digest(c.text);
    EXPECT_EQ(GatheredElements().Items(), c.gathered) << c.text;
  }
}

class WikipediaAddresses : public WikimediaTest {};

TEST_F(WikipediaAddresses, StayOnTheService) {
  EXPECT_EQ(WikipediaFetchUrl("https://fr.wikipedia.org/wiki/Poire"), "https://fr.wikipedia.org/wiki/Poire");
  EXPECT_EQ(WikipediaFetchUrl("http://en.m.wikipedia.org/wiki/Pear"), "https://en.wikipedia.org/wiki/Pear");
  EXPECT_EQ(WikipediaFetchUrl("https://wikipedia.org.example.com/wiki/Pear"), "");
  EXPECT_EQ(WikipediaFetchUrl("https://evil.example/?https://en.wikipedia.org/wiki/Pear"), "");
  EXPECT_EQ(WikipediaFetchUrl("https://user@en.wikipedia.org/wiki/Pear"), "");
}

TEST(InfoboxText, WebPageCitations) {
  EXPECT_EQ(WebPageCitationText("<title>Aa | Bb &amp; Cc</title>", "http://x.org", "May 5, 2023"),
            D("$aAa, Bb & Cc web site, May 5, 2023$b()$uhttp://x.org"));
  EXPECT_EQ(WebPageCitationText("", "http://x.org", "May 5, 2023"),
            D("$aWeb site web site, May 5, 2023$b()$uhttp://x.org"));
  EXPECT_EQ(WebPageCitationText("<title>A&#31;b</title>", "http://x.org", "May 5, 2023").find("A\x1F"),
            std::string::npos)
      << "a reference in the title never makes a subfield";
}


// Hostile titles one way each: the title is the title element's text as a browser reads it
// (references read, white space one blank), markup inside it read as its text; a page that
// is no HTML cites the web site alone.
TEST(InfoboxText, HostileTitlesGiveTheirText) {
  const struct {
    const char* page;
    const char* title;
  } cases[] = {
      {"<html><head><title data-x=\"a>b\">Aa Bb</title></head></html>", "Aa Bb"},
      {"<html><head><title>Aa <b>Bb</b></title></head></html>", "Aa Bb"},
      {"<html><head><title>Aa Bb", "Aa Bb"},
      {"<title>&Dstrok;uro &amp;amp; &#x110;uro</title>", "\xC4\x90uro & \xC4\x90uro"},
      {"<title>Aa\tBb&#9;Cc</title>", "Aa Bb Cc"},
      {"<title>Aa \xE2\x80\xA1z Bb</title>", "Aa \xE2\x80\xA1z Bb"},
      {"{\"title\": \"<title>Aa</title>\"}", "Web site"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WebPageCitationText(c.page, "http://x.org", "May 5, 2023"),
              Sf('a') + c.title + " web site, May 5, 2023" + Sf('b') + "()" + Sf('u') + "http://x.org")
        << c.page;
}

TEST(ArticleItem, TheSettingsAreReadAsJsonAndALinkStandsInForThem) {
  const std::string open = "<html><head><script>document.documentElement.className=\"client-js\";RLCONF=";
  const std::string close = ";RLSTATE={\"a\":\"ready\"};</script></head><body>";
  const std::string end = "</body></html>";
  const struct {
    std::string page;
    const char* item;
  } cases[] = {
      {open + "{\"wgDBname\":\"enwiki\",\"wikipedia\":1,\"wgWikibaseItemId\":\"Q885030\"}" + close + end, "Q885030"},
      // JSON as the grammar allows it: blanks after ":" and ",", the member first.
      {open + "{ \"wgWikibaseItemId\" : \"Q42\" , \"wgTitle\": \"Aa\" }" + close + end, "Q42"},
      // "};" and the member's name inside another member's string.
      {open + "{\"wgTitle\":\"a};b \\\"wgWikibaseItemId\\\":\\\"Q1\\\"\",\"wgWikibaseItemId\":\"Q7\"}" + close + end, "Q7"},
      // The member written in a string only: no item.
      {open + "{\"wgTitle\":\"\\\"wgWikibaseItemId\\\":\\\"Q1\\\"\"}" + close + end, ""},
      // A property or a text where the item goes: no item.
      {open + "{\"wgWikibaseItemId\":\"P31\"}" + close + end, ""},
      {open + "{\"wgWikibaseItemId\":\"Q12 x\"}" + close + end, ""},
      // No settings: the page's link to Wikidata.
      {"<html><body><a href=\"https://www.wikidata.org/wiki/Q885030#sitelinks\">Item</a>" + end, "Q885030"},
      {"<html><body><a href=\"https://www.wikidata.org/wiki/Special:EntityPage/Q5\">Item</a>" + end, ""},
      // The settings cut off: the link still names the item.
      {open + "{\"wgWikibaseItemId\":\"Q9\"" + "</script><a href=\"//www.wikidata.org/wiki/Q3\">x</a>" + end, "Q3"},
      // The key written in the page's text, not its settings.
      {"<html><body><p>\"wgWikibaseItemId\":\"Q1\"</p>" + end, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ArticleWikidataItem(c.page), c.item) << c.page;
}

class WikipediaDigestion : public DigestionOverDouble {
 protected:
  void SetUp() override {
    StartOver({"Wikipedia"});
    SetWebDigestionFinish([this](Utf8MarcRecordClass& record, int, const std::string&) {
      finished_ = DataFieldLines(record);
      finishedRecord_ = record.MarcRecordOut();
    });
    Open({{"040  ", "$aXx$cXx"}, {"130 0", "$aBlue train (Sound recording)"}}, 6);
  }
  // The article addresses as the cataloguer gives them; the double stands for the host.
  static std::string Article(const std::string& title) { return "https://en.wikipedia.org/wiki/" + title; }
  std::vector<std::string> finished_;
  std::string finishedRecord_;
};

TEST_F(WikipediaDigestion, AnArticleNamesItsItemAndItsFirstParagraph) {
  std::string entity;
  EXPECT_TRUE(WikipediaPageToWikidataUri(Article("Blue_Train_(album)"), entity));
  EXPECT_EQ(entity, "http://www.wikidata.org/entity/Q885030");
  EXPECT_EQ(WebChain().PendingWikipediaParagraph, "Blue Train is a studio album by Aa Bb. It was recorded in 1957.[citation needed]");
  EXPECT_FALSE(WikipediaPageToWikidataUri(Article("Pear"), entity));
  const std::string before = Log();
  EXPECT_FALSE(WikipediaPageToWikidataUri("https://example.org/x", entity));
  EXPECT_EQ(Log(), before) << "no fetch without a Wikipedia address";
}

TEST_F(WikipediaDigestion, AnInfoboxBecomesGatheredData) {
  EXPECT_TRUE(DigestWebResourceByKind(2, Article("Blue_Train_(album)")));
  EXPECT_EQ(WebChain().PendingWikidataEntityUrl, "https://www.wikidata.org/wiki/Q885030");
  EXPECT_EQ(GatheredElements().Value("released"), "1958");
  EXPECT_EQ(GatheredElements().Value("recorded"), "September 15, 1957");
  // Link brackets go, bars become commas, a line break a semicolon; other templates stay.
  EXPECT_EQ(GatheredElements().Value("label"), "Blue Note Records, Blue Note; {{small, BLP 1577}}");
  EXPECT_EQ(GatheredElements().Value("artist"), "John Coltrane");
  EXPECT_EQ(GatheredElements().Value("prev title"), "Coltrane (1957 album), Coltrane");
  EXPECT_FALSE(GatheredElements().Has("rev1")) << "the album ratings template is not the infobox";
  EXPECT_NE(Log().find("title=Special:Export&pages=Blue_Train_%28album%29"), std::string::npos);
  // The heading copied into the gathered record is already the record's own, so the
  // review offers it no more.
  for (const std::string& c : viaf_.candidates) EXPECT_NE(c.rfind("130", 0), 0u) << c;
  EXPECT_NE(std::find(finished_.begin(), finished_.end(), "368    $astudio"), finished_.end());
  EXPECT_NE(YazReadBack(finishedRecord_).find("368    $a studio"), std::string::npos);
  EXPECT_FALSE(WebChain().WebDigestionRunning);
}

TEST_F(WikipediaDigestion, AnArticleWithoutAnInfobox) {
  EXPECT_FALSE(DigestWebResourceByKind(2, Article("Pear")));
  EXPECT_EQ(env_.view.messages, (std::vector<std::string>{"|This Wikipedia page doesn't contain an infobox; sorry."}));
  PellworthState().WikipediaCreateEmpty670Field = true;
  EXPECT_TRUE(DigestWebResourceByKind(2, Article("Pear")));
  EXPECT_FALSE(DigestWebResourceByKind(2, ""));
  EXPECT_FALSE(DigestWebResourceByKind(3, Article("Pear")));
  WebChain().SilentWebDigestion = true;
  env_.view.messages.clear();
  EXPECT_FALSE(DigestWebResourceByKind(2, "https://example.org/Pear"));
  EXPECT_TRUE(env_.view.messages.empty());
}

TEST_F(WikipediaDigestion, PlainCitations) {
  AddWikipedia670(Article("Pear"));
  EXPECT_TRUE(finished_.empty()) << "the option is off";
  PellworthState().WikipediaCreateEmpty670Field = true;
  AddWikipedia670("https://example.org/Pear");
  EXPECT_TRUE(finished_.empty());
  AddWikipedia670(Article("Pear"));
  ASSERT_FALSE(finished_.empty());
  EXPECT_EQ(finished_.back().rfind("670    $aWikipedia, ", 0), 0u) << finished_.back();
  EXPECT_NE(finished_.back().find("$b(...)$u" + Article("Pear")), std::string::npos);
  finished_.clear();
}

// A web page of any site is read in the set it declares, as every page is: Windows-1252
// and Latin-1 converted (0xE9 is "é" in both), a set no reader reads named in the message
// list with nothing proposed.
TEST_F(WikipediaDigestion, AnyWebPageIsReadInItsDeclaredSet) {
  Generate670ForWebPage(Url("/page/titled").substr(7));
  Generate670ForWebPage(Url("/pages/windows1252.html"));
  ASSERT_EQ(env_.dialogs.proposed.size(), 2u) << ::testing::PrintToString(env_.view.messages);
  EXPECT_EQ(env_.dialogs.proposed[0].rfind("670 \x1F" "aAa, Bb & Cc web site, ", 0), 0u) << env_.dialogs.proposed[0];
  EXPECT_EQ(env_.dialogs.proposed[1].rfind("670 \x1F" "aCafe\xCC\x81 web site, ", 0), 0u) << env_.dialogs.proposed[1];
  EXPECT_NE(env_.dialogs.proposed[1].find("\x1F" "b()\x1F" "u" + Url("/pages/windows1252.html")), std::string::npos);
  env_.dialogs.proposed.clear();
  Session().MessageLines.clear();
  Generate670ForWebPage(Url("/pages/koi8r.html"));
  EXPECT_TRUE(env_.dialogs.proposed.empty());
  EXPECT_TRUE(env_.view.messages.empty()) << "no box: " << ::testing::PrintToString(env_.view.messages);
  EXPECT_EQ(Session().MessageLines,
            (std::vector<std::string>{kWebServicesHeader, Url("").substr(7) + " gave no usable answer (a page in the character set "
                                                              "koi8-r, which is not read); nothing was taken from it."}));
  EXPECT_TRUE(finished_.empty());
}

}  // namespace
