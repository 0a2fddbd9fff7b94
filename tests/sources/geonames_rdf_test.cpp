#include "sources/gazetteers/geonames_rdf.h"

#include <gtest/gtest.h>

#include "sources/wikimedia/web_chain.h"
#include "sources/wikimedia/wikipedia_digestion.h"
#include "web/web_double_fixture.h"
#include "web/xml/markup_page.h"
#include "wikimedia_test_support.h"

namespace {

using namespace wikimedia_test;

TEST(GeoNamesInput, IdentifiersAreNumbers) {
  struct Case {
    const char* input;
    bool ok;
    const char* identifier;
  };
  const Case cases[] = {
      {"1234567", true, "1234567"},
      {"https://www.geonames.org/1234567/some-place.html", true, "1234567"},
      {"http://sws.geonames.org/1234567/", true, "1234567"},
      {" 25-30 ", true, "25-30"},
      {"Springfield", false, ""},
      {"1234567/../../x", false, ""},
  };
  for (const Case& c : cases) {
    std::string identifier;
    EXPECT_EQ(GeoNamesIdentifier(c.input, identifier), c.ok) << c.input;
    if (c.ok) {
      EXPECT_EQ(identifier, c.identifier) << c.input;
    }
  }
}

TEST(GeoNamesInput, TheReaderTakesItsElements) {
  const MarkupPage page = ReadXmlAnswer(
      "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" xmlns:gn=\"http://www.geonames.org/ontology#\"><gn:Feature><gn:name>Aa</gn:name><gn:officialName xml:lang=\"en\">Aa</gn:officialName>"
      "<gn:officialName xml:lang=\"fr\">Ab</gn:officialName><gn:alternateName>Ac &amp; Ad</gn:alternateName>"
      "<gn:featureCode rdf:resource=\"http://www.geonames.org/ontology#P.PPLC\"/>"
      "<gn:featureCode rdf:resource=\"http://www.geonames.org/ontology#P.PPLX\"/>"
      "<gn:parentFeature rdf:resource=\"http://sws.geonames.org/1/\"/><gn:population>5</gn:population>"
      "</gn:Feature></rdf:RDF>",
      "the test answer");
  ASSERT_TRUE(page.Read) << page.Problem;
  GeoNamesFeature feature;
  for (const MarkupNode& node : page.Root.Children) WfrGnisOrUsgsSearch::ParseGeoNamesRdf(node, feature);
  EXPECT_EQ(feature, (GeoNamesFeature{{"NAME", "Aa"}, {"ALTERNATENAME", "Ab\nAc & Ad"}, {"FEATURECODE", "PPLC"}}));
}

class GeoNamesDigestion : public DigestionOverDouble {
 protected:
  void SetUp() override {
    StartOver({"GeoNames"});
    SetWebDigestionFinish([this](Utf8MarcRecordClass& record, int, const std::string&) {
      finished_ = DataFieldLines(record);
      finishedRecord_ = record.MarcRecordOut();
    });
  }
  std::vector<std::string> Candidates(const std::string& tag) {
    std::vector<std::string> lines;
    for (const std::string& line : viaf_.candidates) {
      if (line.rfind(tag, 0) == 0) lines.push_back(line);
    }
    return lines;
  }
  std::vector<std::string> finished_;
  std::string finishedRecord_;
};

TEST_F(GeoNamesDigestion, AFeatureGivesQualifiedNamesCoordinatesAndItsParents) {
  Open({{"040  ", "$aXx$cXx"}, {"151  ", "$aIthaca (N.Y.)"}, {"451  ", "$aSodom (N.Y.)"},
        {"670  ", "$aWikipedia, May 5, 2023$uhttp://en.wikipedia.org/wiki/Ithaca%2C_New_York"}});
  EXPECT_TRUE(HandleWebResource1::DigestWebResourceByKind(0, "https://www.geonames.org/5122432/ithaca.html"));
  // MARC 21 codes a point longitude, then latitude, then its source.
  EXPECT_EQ(Candidates("034"), (std::vector<std::string>{"034    $d-76.49661$e-76.49661$f42.44063$g42.44063$2geonames"}));
  const auto references = Candidates("451");
  EXPECT_EQ(references.front(), "451    $a\xE3\x82\xA4\xE3\x82\xB5\xE3\x82\xAB (N.Y.)");
  for (const std::string& reference : references) {
    EXPECT_EQ(reference.substr(reference.size() - 7), " (N.Y.)") << reference;
    EXPECT_EQ(reference.find("Sodom"), std::string::npos) << "the record has it";
    EXPECT_EQ(reference.find("$aIthaca"), std::string::npos) << "the heading's own name";
  }
  EXPECT_NE(std::find(references.begin(), references.end(), "451    $aCayuga City (N.Y.)"), references.end());
  EXPECT_EQ(GatheredElements().Value("parent country"), "United States");
  EXPECT_EQ(GatheredElements().Value("ADM1"), "New York");
  EXPECT_FALSE(GatheredElements().Has("ADM2")) << "a parent without a name";
  EXPECT_EQ(GatheredElements().Value("feature code"), "PPLA2");
  EXPECT_EQ(WebChain().PendingWikipediaArticleUrl, "") << "the article is cited already";
  EXPECT_EQ(GatheredElements().Value("Wikipedia article"), "http://en.wikipedia.org/wiki/Ithaca%2C_New_York");
  EXPECT_FALSE(finished_.empty());
  EXPECT_NE(YazReadBack(finishedRecord_).find("451    $a Cayuga City (N.Y.)"), std::string::npos);
  EXPECT_FALSE(WebChain().GazetteerReviewMode);
}

TEST_F(GeoNamesDigestion, RefusalsAndTheCoordinatesLock) {
  Open({{"040  ", "$aXx$cXx"}, {"110 2", "$aXx"}});
  EXPECT_FALSE(HandleWebResource1::DigestWebResourceByKind(0, "5122432"));
  EXPECT_EQ(env_.view.messages.back(),
            "|You can only apply GeoNames data to an authority record if the record contains a 151 field");
  EXPECT_FALSE(HandleWebResource1::DigestWebResourceByKind(0, "Springfield"));
  EXPECT_EQ(env_.view.messages.back(), "Convert GeoNames data|The information you supply must consist entirely of numerals.");
  Open({{"040  ", "$aXx$cXx"}, {"151  ", "$aIthaca"}, {"034  ", "$d-76$2geonames"}});
  EXPECT_TRUE(HandleWebResource1::DigestWebResourceByKind(0, "5122432"));
  EXPECT_TRUE(Candidates("034").empty());
  EXPECT_EQ(GatheredElements().Value("latitude"), "42.44063");
  EXPECT_EQ(Candidates("451").front().find(" ("), std::string::npos) << "no qualifier";
  EXPECT_EQ(WebChain().PendingWikipediaArticleUrl, "http://en.wikipedia.org/wiki/Ithaca%2C_New_York");
}

}  // namespace
