#include "web/json/json_digesters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "settings/settings_test_support.h"
#include "web/fetch/web_fetch.h"
#include "web/gathered/gathered_elements.h"
#include "web/json/json_assistant.h"
#include "web/json/json_reading.h"
#include "record_lines.h"
#include "web_double_fixture.h"
#include "web_fixture_files.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kG = "http://vocab.getty.edu/";

// Sorted, so the order in which the digester met the bindings does not matter.
std::vector<std::string> DataLines(Utf8MarcRecordClass& record) {
  std::vector<std::string> lines = DataFieldLines(record);
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string Line670(Utf8MarcRecordClass& record) {
  for (const std::string& line : DataLines(record))
    if (line.rfind("670", 0) == 0) return line;
  return "";
}

class JsonSources : public WebDoubleTest {
 protected:
  void SetUp() override {
    WebDoubleTest::SetUp();
    FetchFromDouble();
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "GettyAnswers", Url(""));
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "CanadianNamesAnswers", Url(""));
    // Degrees with a hemisphere letter, enough to see which text went where.
    SetDecimalCoordinateConverter([](const std::string& text, const std::string& code, std::string& out) {
      if (text.empty() || text.find_first_not_of("-.0123456789") != std::string::npos) return false;
      const bool negative = text[0] == '-';
      out = std::string(1, code == "d" ? (negative ? 'W' : 'E') : (negative ? 'S' : 'N')) +
            (negative ? text.substr(1) : text);
      return true;
    });
    record_.NewRecord("z", "n");
    JsonAssistant::ResetGettyRecord(record_);
  }
  void TearDown() override {
    SetDecimalCoordinateConverter(nullptr);
    SetHttpClient(nullptr);
    WebDoubleTest::TearDown();
  }
  std::string Resolve(const std::string& uri, std::string tail = "00", std::string ind = "1 ") {
    tail_ = tail;
    ind_ = ind;
    source_.clear();
    return JsonAssistant::ResolveGettyUri(record_, uri, tail_, ind_, source_);
  }

  TempConfigHome home_;
  Utf8MarcRecordClass record_;
  std::string tail_, ind_, source_;
};

TEST_F(JsonSources, ResolutionFollowsTheLabelChainAndCaches) {
  // Concept to term to literal label: two fetches, both URIs cached, quotes straightened.
  EXPECT_EQ(Resolve(std::string(kG) + "aat/300099001"), "\"fine\" painters");
  EXPECT_EQ(tail_, "50");
  EXPECT_EQ(ind_, "  ");
  EXPECT_EQ(source_, "\x1F" "2aat");
  auto& cache = JsonAssistant::GettyUriCache();
  EXPECT_EQ(cache[std::string(kG) + "aat/300099001"], "50\t  \t\"fine\" painters\t\x1F" "2aat");
  EXPECT_EQ(cache[std::string(kG) + "aat/term/1000099001-en"], cache[std::string(kG) + "aat/300099001"]);
  const std::string before = Log();
  EXPECT_EQ(Resolve(std::string(kG) + "aat/300099001"), "\"fine\" painters");
  EXPECT_EQ(Log(), before) << "a cached URI is not fetched again";

  // The seeded facet needs no fetch.
  EXPECT_EQ(Resolve(std::string(kG) + "ulan/500000002"), "Persons, Artists");
  EXPECT_EQ(tail_ + "|" + ind_ + "|" + source_, "50|  |\x1F" "2ulan");
  EXPECT_EQ(Log(), before);
}

TEST_F(JsonSources, ResolutionEdgeCases) {
  struct Case {
    std::string uri;
    std::string label;
    std::string source;
  };
  const Case cases[] = {
      // A place's description without a label: the place itself is asked.
      {std::string(kG) + "tgn/7099001-place", "Ravensholm", "\x1F" "2tgn"},
      // Neither has a label: the URI asked for comes back.
      {std::string(kG) + "tgn/7099002-place", std::string(kG) + "tgn/7099002-place", "\x1F" "2tgn"},
      // Two concepts naming each other: the chain ends, unresolved.
      {std::string(kG) + "aat/300099009", std::string(kG) + "aat/300099009", "\x1F" "2aat"},
      // Not on the service: nothing is fetched.
      {"http://vocab.getty.edu.elsewhere.example/aat/300099001",
       "http://vocab.getty.edu.elsewhere.example/aat/300099001", "\x1F" "2aat"},
      {"file:///vocab.getty.edu/aat/300099001", "file:///vocab.getty.edu/aat/300099001", "\x1F" "2aat"},
      {std::string(kG) + "ulan/rev/5000099001", "", ""},
      {std::string(kG) + "ulan/bio/4000099001", "", ""},
      // A URI naming two vocabularies takes the first of aat, ulan, tgn.
      {std::string(kG) + "ulan/aat/1", std::string(kG) + "ulan/aat/1", "\x1F" "2aat"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Resolve(c.uri), c.label) << c.uri;
    EXPECT_EQ(source_, c.source) << c.uri;
  }
  auto& cache = JsonAssistant::GettyUriCache();
  EXPECT_TRUE(cache.count(std::string(kG) + "tgn/7099001"));
  EXPECT_FALSE(cache.count(std::string(kG) + "tgn/7099001-place"));
  EXPECT_THAT(Log(), Not(HasSubstr("elsewhere")));
  EXPECT_THAT(Log(), Not(HasSubstr("/rev/")));
}

TEST_F(JsonSources, UlanPersonDigestion) {
  const std::string url = std::string(kG) + "ulan/500099001";
  ASSERT_EQ(JsonAssistant::DigestGettyJson("500099001", "ulan", ReadWebFixture("getty/ulan_500099001.json"), record_,
                                           url),
            1);
  std::vector<std::string> lines = DataLines(record_);
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("670", 0) == 0; }),
              lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "046    $s1902",
                       "046    $t1977",
                       "100 1  $aMarrow, Edith Jane",
                       "370    $aRavensholm$2tgn",
                       "374    $a\"fine\" painters$2aat",
                       "400 1  $aMarrow, E.",
                       "400 1  $aMarrow, Edith",
                       // The record files $i after $w and before the name.
                       "500 1  $wr$i$aQuill, Amos",
                       "500 1  $wr$iteacher of$aQuill, Amos",
                       "550    $wg$aPersons, Artists",
                   }));
  const std::string citation = Line670(record_);
  EXPECT_THAT(citation, ::testing::StartsWith("670    $aGetty ULAN, 20"));
  EXPECT_THAT(citation, HasSubstr("$u" + url));
  EXPECT_THAT(citation, HasSubstr("preferred name: Marrow, Edith Jane"));
  EXPECT_THAT(citation, HasSubstr("start date: 1902"));
  EXPECT_THAT(citation, Not(HasSubstr("Skipped")));
  EXPECT_THAT(citation, Not(HasSubstr("1901"))) << "a biography binding before its agent binding is skipped";
  EXPECT_THAT(Log(), Not(HasSubstr("elsewhere")));
}

TEST_F(JsonSources, TgnPlaceDigestion) {
  // A real answer: heading, place type phrases and the 670.
  const std::string url = std::string(kG) + "tgn/1028772";
  ASSERT_EQ(JsonAssistant::DigestGettyJson("1028772", "tgn", ReadWebFixture("1028772.json"), record_, url), 1);
  const std::vector<std::string> lines = DataLines(record_);
  EXPECT_THAT(lines, ::testing::Contains("151    $aCawood"));
  EXPECT_THAT(Line670(record_), ::testing::StartsWith("670    $aGetty TGN, 20"));
  EXPECT_THAT(Line670(record_), HasSubstr("preferred name: Cawood"));
}

TEST_F(JsonSources, GettyAnswerShapes) {
  const std::string binding =
      R"({ "Subject" : { "type" : "uri", "value" : "http://vocab.getty.edu/tgn/7099003" }, )"
      R"("Predicate" : { "type" : "uri", "value" : "%P" }, "Object" : { "type" : "literal", "value" : "%V" } })";
  auto make = [&](const std::string& predicate, const std::string& value) {
    std::string b = binding;
    b.replace(b.find("%P"), 2, predicate);
    b.replace(b.find("%V"), 2, value);
    return b;
  };
  const std::string label = make("http://www.w3.org/2000/01/rdf-schema#label", "Quarrytown");
  struct Case {
    std::string answer;
    int code;
    std::vector<std::string> fields;  // besides the 670
  };
  const Case cases[] = {
      {"{ }", -1, {}},
      {R"({ "bindings" : {} })", -2, {}},
      // An answer that is not JSON gives nothing, not the bindings before the fault.
      {R"({ "bindings" : ])", -3, {}},
      {R"({ "bindings" : [ )" + label + ", { \"Subject\" : {", -3, {}},
      {R"({ "bindings" : [ )" + make(std::string(kG) + "ontology#estStart", "1850") + " ] }", 0, {"046    $s1850"}},
      {R"({ "bindings" : [ )" + label + ", " + make(std::string(kG) + "ontology#estEnd", "1920") + ", " +
           make("http://www.w3.org/2003/01/geo/wgs84_pos#lat", "54.25") + ", " +
           make("http://schema.org/latitude", "54.25") + ", " +
           make("http://schema.org/longitude", "-1.5") + ", " +
           make(std::string(kG) + "ontology#placeTypePreferred", "inhabited places") + " ] }",
       1,
       {"034    $dW1.5$eW1.5", "034    $fN54.25$gN54.25", "046    $t1920", "151    $aQuarrytown"}},
  };
  for (const Case& c : cases) {
    Utf8MarcRecordClass record;
    record.NewRecord("z", "n");
    EXPECT_EQ(JsonAssistant::DigestGettyJson("7099003", "tgn", c.answer, record, ""), c.code) << c.answer;
    std::vector<std::string> lines = DataLines(record);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.rfind("670", 0) == 0 || l.rfind("040", 0) == 0; }),
                lines.end());
    EXPECT_EQ(lines, c.fields) << c.answer;
    if (c.code == 1) {
        EXPECT_THAT(Line670(record), HasSubstr("place type preferred: inhabited places"));
    }
  }
}

TEST_F(JsonSources, ObjectTypeAndValue) {
  struct Case {
    const char* binding;
    const char* typeAndValue;
  };
  const Case cases[] = {
      {R"({"Object" : { "type" : "literal", "value" : "a \"b\"" }})", "literal|a \"b\""},
      {R"({"Object" : { "type" : "uri" }})", "|"},
      {R"({"Object" : { "type" : "uri", "value" : 12 }})", "|"},
      {R"({"Subject" : { "type" : "uri", "value" : "x" }})", "|"},
  };
  for (const Case& c : cases) {
    JsonAssistant::JsonValue binding;
    ASSERT_EQ(JsonAssistant::ParseJsonAnswer(c.binding, binding), "") << c.binding;
    std::string type, value;
    JsonAssistant::ReadObjectTypeAndValue(binding, type, value);
    EXPECT_EQ(type + "|" + value, c.typeAndValue) << c.binding;
  }
}

TEST_F(JsonSources, MeshLabels) {
  struct Case {
    const char* answer;
    int code;
    const char* heading;
  };
  const Case cases[] = {
      {R"({"@graph": [{"@id": "mesh:D099001", "label": {"@language": "en", "@value": "Quill Fever"}}]})", 1,
       "150    $aQuill Fever"},
      {R"({"@graph":[{"label" : {"@value":"Tight Form"}}]})", 1, "150    $aTight Form"},
      {R"({"@context": {}})", -1, ""},
      {R"({"@graph": [ ]})", -2, ""},
      {R"({"@graph": [ ])", -3, ""},
      {R"({"@graph": [{"@id": "mesh:D1"}]})", -2, ""},
      {R"({"@graph": [{"label": {"@language": "en"}}]})", -2, ""},
      {R"({"@graph": [{"label": {"@value": "x")", -3, ""},
      {R"({"@graph": [{"label": {"@value": "  "}}]})", -2, ""},
  };
  for (const Case& c : cases) {
    Utf8MarcRecordClass record;
    record.NewRecord("z", "n");
    EXPECT_EQ(JsonAssistant::DigestMeshJsonLd(c.answer, record), c.code) << c.answer;
    std::vector<std::string> lines = DataLines(record);
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("040", 0) == 0; }),
                lines.end());
    EXPECT_EQ(lines, *c.heading ? std::vector<std::string>{c.heading} : std::vector<std::string>{}) << c.answer;
  }
}

TEST_F(JsonSources, CanadianName) {
  const std::string url = "https://geogratis.gc.ca/services/geoname/en/geonames/FBTQA";
  ASSERT_EQ(JsonAssistant::DigestCanadianGeoNameJson(ReadWebFixture("canadian/name_FBTQA.json"), record_, url), 1);
  std::vector<std::string> lines = DataLines(record_);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "034    $dW74.595$eW74.595$fN46.235$gN46.235",
                       "151    $aLac Tremblant-Nord",
                       "451    $aTremblant North Lake",
                       "670    $aCanadian geographic database, " + JsonAssistant::TodayIso() +
                           "$b(name: Lac Tremblant-Nord; variant: Tremblant North Lake; location: North of Quillon, "
                           "Laurentides; type: Lac; province: Qu\xC3\xA9" "bec; bounding box: -74.61, 46.22, -74.58, "
                           "46.25)$u" +
                           url,
                   }));
}

TEST_F(JsonSources, CanadianNameLinksAndRepeats) {
  // Links off the service are not followed; the code stands for the type; the last
  // member is read.
  const char* answer = R"({
  "name": "Ruisseau Ombre",
  "location": null,
  "generic": {"href": "https://geogratis.gc.ca.elsewhere.example/services/geoname/en/codes/generic/LAC"},
  "province": {"href": "ftp://geogratis.gc.ca/services/geoname/en/codes/province/24"},
  "concise": {"code": "STRM"},
  "position": {"type": "Point", "coordinates": [-70.5,45.25]}
})";
  ASSERT_EQ(JsonAssistant::DigestCanadianGeoNameJson(answer, record_, ""), 1);
  EXPECT_EQ(DataLines(record_), (std::vector<std::string>{
                                    "034    $dW70.5$eW70.5$fN45.25$gN45.25",
                                    "151    $aRuisseau Ombre",
                                    "670    $aCanadian geographic database, " + JsonAssistant::TodayIso() +
                                        "$b(name: Ruisseau Ombre; type: STRM)",
                                }));
  EXPECT_THAT(Log(), Not(HasSubstr("codes")));
  // An answer whose object names a member twice ("name", "position") says two things at
  // once: nothing is taken from it.
  Utf8MarcRecordClass twice;
  twice.NewRecord("z", "n");
  EXPECT_EQ(JsonAssistant::DigestCanadianGeoNameJson(ReadWebFixture("canadian/name_FOREIGN.json"), twice, ""), 0);
  EXPECT_THAT(DataLines(twice), Not(Contains(HasSubstr("Ombre"))));
  Utf8MarcRecordClass bare;
  bare.NewRecord("z", "n");
  EXPECT_EQ(JsonAssistant::DigestCanadianGeoNameJson("no object", bare, ""), 0);
  EXPECT_EQ(JsonAssistant::DigestCanadianGeoNameJson(R"({"id": "X1", "status": "official"})", bare, ""), 0);
}

TEST(JsonLinks, OnlyTheServicesOwnHost) {
  TempConfigHome home;
  PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "CanadianNamesAnswers",
                                       "http://127.0.0.1:9");
  struct Case {
    const char* url;
    const char* address;
  };
  const Case cases[] = {
      {"https://geogratis.gc.ca/services/x", "http://127.0.0.1:9/services/x"},
      {"http://geogratis.gc.ca/services/x", "http://127.0.0.1:9/services/x"},
      {"https://geogratis.gc.ca", "http://127.0.0.1:9"},
      {"https://geogratis.gc.ca.elsewhere.example/services/x", ""},
      {"https://elsewhere.example/geogratis.gc.ca/services/x", ""},
      {"ftp://geogratis.gc.ca/services/x", ""},
      {"geogratis.gc.ca/services/x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonAssistant::AnswerLinkAddress("CanadianNames", c.url), c.address) << c.url;
  // Without an answers address the links go to the service's own address.
  EXPECT_EQ(JsonAssistant::AnswerLinkAddress("Getty", "http://vocab.getty.edu/aat/1"), "https://vocab.getty.edu/aat/1");
}

}  // namespace
