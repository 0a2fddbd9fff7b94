// Every Web-tab digester against every fault of a web service, through Go as the
// cataloguer starts it: the service down, answering 500 or 404, an HTML page where JSON
// or XML belongs, an answer cut short, a huge one, one that never comes, a redirect loop
// and a redirect from https to http. Each gives one line in the message list naming the
// service and the fault, leaves the record as it was, and asks the failed service once
// (the retries of a 500 aside).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_questions.h"
#include "record/model/record_view.h"
#include "session/session_state.h"
#include "session/web_failures.h"
#include "settings/settings_store.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/lc_linked_data.h"
#include "sources/webtab/web_tab_go.h"
#include "web/fetch/web_fetch.h"
#include "web/resources/web_resource_table.h"
#include "web_tab_test_support.h"
#include "wikimedia_test_support.h"
#include "yes_no_questions.h"

using namespace HandleWebResource1;

namespace {

using web_tab_test::RowOf;

struct Digester {
  const char* row;       // the source chosen in the Web tab
  const char* text;      // what the cataloguer pastes ("{base}" the service's address)
  std::vector<std::string> services;  // the settings pointed at the fault
  const char* name;      // the service as the message names it
  bool structured;       // JSON or XML answers (an HTML page is a fault)
  int immediate;         // the immediate use chosen, when the source offers one
};

struct Fault {
  const char* kind;     // the route under /fault/, or "down"
  const char* reason;   // what the message says of it
  int maxRequests;      // to the failed service in the whole Go
};

class DigesterFaults : public wikimedia_test::DigestionOverDouble {
 protected:
  void SetUp() override {
    withTls_ = true;
    StartOver({});
    FetchWithShortLimits();
    PellworthClassCode::BuildWebResourceTable(false);
    SetWebDigestionFinish([this](Utf8MarcRecordClass&, int, const std::string&) { ++finished_; });
    SetEngineQuestions(&questions_);
  }
  void TearDown() override {
    SetEngineQuestions(nullptr);
    DigestionOverDouble::TearDown();
  }
  std::string Base(const Fault& fault) const {
    if (std::string(fault.kind) == "down") return "http://127.0.0.1:" + std::to_string(ClosedPort());
    if (std::string(fault.kind) == "tohttp") return "https://127.0.0.1:" + std::to_string(tlsPort_) + "/fault/tohttp";
    return Url(std::string("/fault/") + fault.kind);
  }
  void Go(const Digester& d, const std::string& base) {
    std::string text = d.text;
    if (const size_t at = text.find("{base}"); at != std::string::npos) text.replace(at, 6, base);
    WebTabGoInput input;
    input.boxText = text;
    input.selectedRow = RowOf(d.row);
    ASSERT_GE(input.selectedRow, 0) << d.row;
    const WebResourceRow& row = WebResourceTable()[static_cast<size_t>(input.selectedRow)];
    input.immediateFrameShown = row.defaultUse >= 0;
    input.immediateOption = d.immediate;
    input.build670 = row.build670.offered;
    input.suggestSecondaryUses = row.secondary.offered;
    input.putOnTextsTab = false;
    input.headingType = 4;
    WebTabWindow window;
    RunWebTabGo(input, window);
  }
  int finished_ = 0;
  YesNoQuestions questions_{true};
};

TEST_F(DigesterFaults, EveryFaultOfEveryServiceIsNamedOnceAndLeavesTheRecordAsItWas) {
  const std::vector<Digester> digesters = {
      {"LINKEDLC", "n 79021164", {"LcLinkedData", "LcPermalink"}, "LC", true, kImmediateNone},
      {"VIAF", "17281333", {"Viaf"}, "VIAF", false, kImmediateNone},
      {"Wikidata", "Q646148", {"Wikidata"}, "Wikidata", true, kImmediateNone},
      {"Wikipedia", "https://en.wikipedia.org/wiki/Pear", {"Wikipedia"}, "Wikipedia", true, kImmediateNone},
      {"GeoNames", "5122432", {"GeoNames"}, "GeoNames", true, kImmediateNone},
      {"CERL", "cnp00099001", {"CerlSru"}, "The CERL Thesaurus", true, kImmediateNone},
      {"AAT", "300265560", {"Getty"}, "The Getty vocabularies", true, 10},
      {"ULAN", "500026846", {"Getty"}, "The Getty vocabularies", true, kImmediateNone},
      {"TGN", "1028772", {"Getty"}, "The Getty vocabularies", true, kImmediateNone},
      {"CanGeog", "FAAAA", {"CanadianNames"}, "Canadian geographical names", true, kImmediateNone},
      {"MESH", "D099001", {"Mesh"}, "MeSH", true, 10},
      {"FindAGrave", "https://www.findagrave.com/memorial/99001/x", {"FindAGrave"}, "Find a Grave", false,
       kImmediateNone},
      {"Other", "{base}/about", {}, "127.0.0.1", false, kImmediateNone},
  };
  const std::vector<Fault> faults = {
      {"down", "could not be reached (no connection)", 1},
      {"500", "(HTTP status 500)", 3},
      {"404", "", 1},
      {"html", "an HTML page instead of", 2},
      {"cut", "answer cut short", 1},
      {"huge", "answer larger than 1 MB", 1},
      {"gzip", "answer larger than 1 MB", 1},
      {"stall", "could not be reached (time-out after 1 s)", 1},
      {"loop", "too many redirects", 11},  // the first request and ten redirects
      {"tohttp", "redirected from https to http", 1},
  };
  for (const Digester& d : digesters) {
    for (const Fault& fault : faults) {
      if (std::string(fault.kind) == "html" && !d.structured) continue;  // an HTML page is what it sends
      const std::string what = std::string(d.row) + " / " + fault.kind;
      SCOPED_TRACE(what);
      const std::string base = Base(fault);
      // Only this digester's services are elsewhere: an address at the double is no
      // other service's page.
      for (const Digester& other : digesters)
        for (const std::string& service : other.services)
          PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, "");
      for (const std::string& service : d.services)
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, base);
      const std::string opened =
          Open({{"040  ", "$aXx$cXx"}, {"1001 ", "$aArago, Jacques,$d1790-1855"}, {"151  ", "$aIthaca (N.Y.)"}}, 4);
      Session().MessageLines.clear();
      env_.view.messages.clear();
      finished_ = 0;
      const int before = Requests("/fault/");
      Go(d, base);

      EXPECT_EQ(finished_, 0) << "nothing was taken into the record";
      EXPECT_EQ(Session().SessionSlots[0].RecordText(), opened);
      const std::vector<std::string>& lines = Session().MessageLines;
      ASSERT_FALSE(lines.empty()) << "the failure is said";
      EXPECT_EQ(lines.front(), kWebServicesHeader);
      ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
      const std::string& line = lines[1];
      EXPECT_NE(line.find(d.name), std::string::npos) << line;
      if (std::string(fault.kind) == "404")
        EXPECT_TRUE(line.find("has nothing at this address") != std::string::npos ||
                    line.find("(HTTP status 404)") != std::string::npos)
            << line;
      else
        EXPECT_NE(line.find(fault.reason), std::string::npos) << line;
      EXPECT_TRUE(env_.view.messages.empty()) << "no box: " << ::testing::PrintToString(env_.view.messages);
      if (std::string(fault.kind) != "down" && std::string(fault.kind) != "tohttp") {
          EXPECT_LE(Requests("/fault/") - before, fault.maxRequests * static_cast<int>(std::max<size_t>(1, d.services.size())));
      }
    }
  }
}


// Answers a hostile or broken service could send, each in place of one real answer of a
// digester, the digester's other answers as they are: structure octets, entities of the
// answer's own, cut-off markup, a character set the digester does not read, a page
// without its markers and a link that leaves the service. Each is named once as an
// unusable answer of its service and the record stays as it was.
struct HostileAnswer {
  const char* name;
  const char* row;      // the source of the Web tab, as in the table above
  const char* text;     // what the cataloguer pastes
  const char* service;  // the setting pointed at the case's routes
  const char* served;   // the real answer's path (and query) among the routes
  std::function<std::string(const std::string&)> mutate;
  const char* contentType;  // "" as the route has it
  const char* line;         // the message
  int immediate = kImmediateNone;  // the immediate use, for a source that asks for one
  const char* basePath = "";       // the service's own path under the case's routes
};

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::function<std::string(const std::string&)> Replacing(std::string from, std::string to) {
  return [from, to](const std::string& text) {
    std::string out = text;
    const size_t at = out.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) out.replace(at, from.size(), to);
    return out;
  };
}

std::function<std::string(const std::string&)> ReplacingEvery(std::string from, std::string to) {
  return [from, to](const std::string& text) {
    std::string out = text;
    size_t count = 0;
    for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()), ++count)
      out.replace(at, from.size(), to);
    EXPECT_GT(count, 0u) << from;
    return out;
  };
}

std::function<std::string(const std::string&)> CutAt(std::string marker) {
  return [marker](const std::string& text) { return text.substr(0, text.find(marker)); };
}

// JSON answers the reader refuses, named with the reader's reason.
std::vector<HostileAnswer> JsonRefusals() {
  return {
      {"ULAN, a number too large", "ULAN", "500099001", "Getty", "/ulan/500099001.json",
       Replacing("\"head\" : {", "\"n\" : 1e400, \"head\" : {"), "",
       "The Getty vocabularies gave no usable answer (the answer is not JSON: number overflow parsing '1e400'); nothing "
       "was taken from it."},
      {"ULAN, nested too deep", "ULAN", "500099001", "Getty", "/ulan/500099001.json",
       Replacing("\"head\" : {", "\"n\" : " + std::string(70, '[') + std::string(70, ']') + ", \"head\" : {"), "",
       "The Getty vocabularies gave no usable answer (the JSON answer is nested deeper than 64 levels); nothing was "
       "taken from it."},
      // Blanks between the tokens hide no identifier from its check.
      {"Wikidata, blanks and a damaged ISNI", "Wikidata", "Q646148", "Wikidata", "/wiki/Special:EntityData/Q646148.json",
       [](const std::string& text) {
         return ReplacingEvery("\":", "\" :  ")(Replacing("\"0000 0003 8162 2081\"", "\"0000 0003 8162 2082\"")(text));
       },
       "", "Wikidata gave no usable answer (an ISNI that is not of its form); nothing was taken from it."},
      {"MeSH, not JSON", "MESH", "D099001", "Mesh", "/mesh/D099001.json",
       Replacing("\"@graph\": [ {", "\"@graph\": [ {,"), "",
       "MeSH gave no usable answer (the answer is not JSON: parse error at line 3, column 16: syntax error while "
       "parsing object key - unexpected ','; expected string literal); nothing was taken from it.", 10, "/mesh"},
      {"Canadian names, a member named twice", "CanGeog", "FBTQA", "CanadianNames",
       "/services/geoname/en/geonames/FBTQA.json", Replacing("\"id\": \"FBTQA\",", "\"id\": \"FBTQA\", \"name\": \"Other\","),
       "",
       "Canadian geographical names gave no usable answer (the JSON answer names the member \"name\" twice in one "
       "object); nothing was taken from it."},
  };
}

const std::vector<HostileAnswer>& HostileAnswers() {
  static const std::vector<HostileAnswer> answers = [] {
    std::vector<HostileAnswer> all = {
      {"VIAF, a delimiter in a name", "VIAF", "17281333", "Viaf", "/viaf/17281333/",
       Replacing("<img alt=\"ISNI\"", "<img alt=\"IS\x1FzNI\""), "",
       "VIAF gave no usable answer (the answer holds record structure characters); nothing was taken from it."},
      {"VIAF, a field terminator in a name", "VIAF", "17281333", "Viaf", "/viaf/17281333/",
       Replacing("<img alt=\"ISNI\"", "<img alt=\"IS\x1E" "100  \"") , "",
       "VIAF gave no usable answer (the answer holds record structure characters); nothing was taken from it."},
      {"VIAF, a record terminator", "VIAF", "17281333", "Viaf", "/viaf/17281333/", Replacing("</ul>", "\x1D</ul>"), "",
       "VIAF gave no usable answer (the answer holds record structure characters); nothing was taken from it."},
      {"VIAF, cut short", "VIAF", "17281333", "Viaf", "/viaf/17281333/", CutAt("<li id=\"PreferredForms_BNF"), "",
       "VIAF gave no usable answer (the page is cut short); nothing was taken from it."},
      {"VIAF, without its VIAF ID", "VIAF", "17281333", "Viaf", "/viaf/17281333/", Replacing("VIAF ID:", "VIAF:"), "",
       "VIAF gave no usable answer (a cluster page without its VIAF ID or its preferred forms); nothing was taken from it."},
      {"VIAF, a damaged VIAF ID", "VIAF", "17281333", "Viaf", "/viaf/17281333/",
       Replacing("VIAF ID: 17281333", "VIAF ID: 17281\xE2\x80\xA1z333"), "",
       "VIAF gave no usable answer (a VIAF ID that is not a cluster number); nothing was taken from it."},
      {"VIAF, a link to another host", "VIAF", "17281333", "Viaf", "/viaf/17281333/",
       Replacing("<a href=\"/processed/DNB%7C100418694\">", "<a href=\"/processed@evil.example/DNB\">"), "",
       "VIAF gave no usable answer (a link that is not a path of the service); nothing was taken from it."},
      {"VIAF, a link that climbs out", "VIAF", "17281333", "Viaf", "/viaf/17281333/",
       Replacing("<a href=\"/processed/DNB%7C100418694\">", "<a href=\"/processed/../../etc/passwd\">"), "",
       "VIAF gave no usable answer (a link that is not a path of the service); nothing was taken from it."},
      {"VIAF, in KOI8-R", "VIAF", "17281333", "Viaf", "/viaf/17281333/", Replacing("charset=\"utf-8\"", "charset=\"koi8-r\""),
       "text/html", "VIAF gave no usable answer (a page in the character set koi8-r, which is not read); nothing was taken from it."},
      // A page in a set no reader reads is named as VIAF's is.
      {"Wikipedia, an article in KOI8-R", "Wikipedia", "https://en.wikipedia.org/wiki/Pear", "Wikipedia", "/wiki/Pear",
       [](const std::string& page) { return page; }, "text/html; charset=KOI8-R",
       "Wikipedia gave no usable answer (a page in the character set koi8-r, which is not read); nothing was taken from it."},
      // JSON writes a control octet only escaped: unescaped, the answer is no JSON.
      {"Wikidata, a delimiter in a label", "Wikidata", "Q646148", "Wikidata", "/wiki/Special:EntityData/Q646148.json",
       Replacing("\"value\":\"Henning Christophersen\"", "\"value\":\"Henning\x1Fz Christophersen\""), "",
       "Wikidata gave no usable answer (the answer is not JSON: parse error at line 1, column 199: syntax error while "
       "parsing value - invalid string: control character U+001F (US) must be escaped to \\u001F); nothing was taken "
       "from it."},
      {"Wikidata, cut short", "Wikidata", "Q646148", "Wikidata", "/wiki/Special:EntityData/Q646148.json",
       CutAt("\"Danish politician\""), "",
       "Wikidata gave no usable answer (the answer is not JSON: parse error at line 1, column 2079: syntax error while "
       "parsing value - unexpected end of input; expected '[', '{', or a literal); nothing was taken from it."},
      // Identifiers the digestion would write into 024 fields, each not of its form.
      {"Wikidata, a damaged ISNI", "Wikidata", "Q646148", "Wikidata", "/wiki/Special:EntityData/Q646148.json",
       Replacing("\"0000 0003 8162 2081\"", "\"0000 0003 8162 2082\""), "",
       "Wikidata gave no usable answer (an ISNI that is not of its form); nothing was taken from it."},
      {"Wikidata, a damaged GND number", "Wikidata", "Q646148", "Wikidata", "/wiki/Special:EntityData/Q646148.json",
       Replacing("\"170105202\"", "\"170105203\""), "",
       "Wikidata gave no usable answer (a GND number that is not of its form); nothing was taken from it."},
      {"Wikidata, a damaged LCCN", "Wikidata", "Q646148", "Wikidata", "/wiki/Special:EntityData/Q646148.json",
       Replacing("\"no98066422\"", "\"no98066422 $z1\""), "",
       "Wikidata gave no usable answer (an LCCN that is not of its form); nothing was taken from it."},
      {"Wikidata, a damaged VIAF ID", "Wikidata", "Q646148", "Wikidata", "/wiki/Special:EntityData/Q646148.json",
       Replacing("\"262215362\"", "\"26221\xE2\x80\xA1z5362\""), "",
       "Wikidata gave no usable answer (a VIAF ID that is not a cluster number); nothing was taken from it."},
      {"Wikidata, every label damaged", "Wikidata", "Q646148", "Wikidata", "/wiki/Special:EntityData/Q646148.json",
       [](const std::string& json) {
         std::string out = json;
         const std::string from = "\"value\":\"Henning Christophersen\"";
         for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at))
           out.replace(at, from.size(), "\"value\":\"Henning\\u001d\"");
         return out;
       },
       "", "Wikidata gave no usable answer (the answer holds record structure characters); nothing was taken from it."},
      {"Wikidata, every label in Latin-1", "Wikidata", "Q646148", "Wikidata", "/wiki/Special:EntityData/Q646148.json",
       [](const std::string& json) {
         std::string out = json;
         const std::string from = "\"value\":\"Henning Christophersen\"";
         for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at))
           out.replace(at, from.size(), "\"value\":\"H\xE9nning\"");
         return out;
       },
       "", "Wikidata gave no usable answer (a page declared UTF-8 whose text is not UTF-8); nothing was taken from it."},
      {"Wikidata, a damaged item number", "Wikidata", "Q646148", "Wikidata", "/wiki/Special:EntityData/Q646148.json",
       Replacing("\"id\":\"Q646148\"", "\"id\":\"Q646148\xE2\x80\xA1z\""), "",
       "Wikidata gave no usable answer (a Wikidata item that is not of its form); nothing was taken from it."},
      {"GeoNames, a damaged parent number", "GeoNames", "5122432", "GeoNames", "/5122432/about.rdf",
       Replacing("geonames.org/6252001/", "geonames.org/6252-001/"), "",
       "GeoNames gave no usable answer (a GeoNames number that is not of its form); nothing was taken from it."},
      {"VIAF, a damaged GND number in a view", "VIAF", "17281333", "Viaf", "/processed/DNB%7C100418694",
       Replacing("\u2021a 100418694 \u2021""0", "\u2021a 100418695 \u2021""0"), "",
       "VIAF gave no usable answer (a GND number that is not of its form); nothing was taken from it."},
      {"VIAF, a damaged ISNI in a view", "VIAF", "17281333", "Viaf", "/processed/ISNI%7C0000000080963691",
       Replacing("\u2021a (ISNI)0000000080963691", "\u2021a (ISNI)00 \u2021z00000080963691"), "",
       "VIAF gave no usable answer (an ISNI that is not of its form); nothing was taken from it."},
      {"GeoNames, entities of its own", "GeoNames", "5122432", "GeoNames", "/5122432/about.rdf",
       [](const std::string& rdf) {
         std::string out = Replacing("<gn:alternateName>Cayuga City</gn:alternateName>",
                                     "<gn:alternateName>&ent;&ext;</gn:alternateName>")(rdf);
         const size_t root = out.find("<rdf:RDF");
         return out.insert(root, "<!DOCTYPE rdf:RDF [<!ENTITY ent \"EVIL\"><!ENTITY ext SYSTEM \"file:///etc/passwd\">]>\n");
       },
       "", "GeoNames gave no usable answer (the XML answer declares entities of its own); nothing was taken from it."},
      {"GeoNames, an entity no table knows", "GeoNames", "5122432", "GeoNames", "/5122432/about.rdf",
       Replacing("<gn:alternateName>Cayuga City</gn:alternateName>", "<gn:alternateName>&ent; City</gn:alternateName>"), "",
       "GeoNames gave no usable answer (the answer holds an entity reference no table resolves); nothing was taken from it."},
      {"GeoNames, a field terminator in a name", "GeoNames", "5122432", "GeoNames", "/5122432/about.rdf",
       Replacing("<gn:alternateName>Cayuga City</gn:alternateName>", "<gn:alternateName>Cayuga\x1E City</gn:alternateName>"),
       "", "GeoNames gave no usable answer (the answer holds record structure characters); nothing was taken from it."},
      {"GeoNames, cut short", "GeoNames", "5122432", "GeoNames", "/5122432/about.rdf", CutAt("<gn:alternateName>Cayuga"), "",
       "GeoNames gave no usable answer (the XML answer is cut short or malformed); nothing was taken from it."},
      {"CERL, a delimiter in a subfield", "CERL", "cnp00099001", "CerlSru", "", Replacing(">fre<", ">fr\x1F" "ae<"), "",
       "The CERL Thesaurus gave no usable answer (the answer holds record structure characters); nothing was taken from it."},
      {"CERL, entities of its own", "CERL", "cnp00099001", "CerlSru", "",
       [](const std::string& xml) {
         const size_t root = xml.find('<', xml.find("?>"));
         return std::string(xml).insert(root, "<!DOCTYPE x [<!ENTITY ent \"EVIL\">]>\n");
       },
       "", "The CERL Thesaurus gave no usable answer (the XML answer declares entities of its own); nothing was taken from it."},
      {"CERL, cut short", "CERL", "cnp00099001", "CerlSru", "", CutAt(">fre<"), "",
       "The CERL Thesaurus gave no usable answer (the XML answer is cut short or malformed); nothing was taken from it."},
      // Escapes and references that stand for what no answer may bring, on every road in
      // the same words: JSON's "\u001d", a character reference to a control character, a
      // named reference no table resolves, a page declared UTF-8 in Latin-1.
      {"Canadian names, an escaped terminator in a name", "CanGeog", "FBTQA", "CanadianNames",
       "/services/geoname/en/geonames/FBTQA.json", Replacing("\"Lac Tremblant-Nord\"", "\"Lac\\u001dTremblant-Nord\""), "",
       "Canadian geographical names gave no usable answer (the answer holds record structure characters); nothing was taken from it."},
      {"Wikidata, an escaped delimiter in a label", "Wikidata", "Q646148", "Wikidata", "/wiki/Special:EntityData/Q646148.json",
       Replacing("\"value\":\"Henning Christophersen\"", "\"value\":\"Henning\\u001fz Christophersen\""), "",
       "Wikidata gave no usable answer (the answer holds record structure characters); nothing was taken from it."},
      {"MeSH, an escaped terminator in a label", "MESH", "D099001", "Mesh", "/mesh/D099001.json",
       Replacing("\"Quill Fever\"", "\"Quill\\u001D Fever\""), "",
       "MeSH gave no usable answer (the answer holds record structure characters); nothing was taken from it.", 10,
       "/mesh"},
      {"AAT, references no table resolves", "AAT", "300099001", "Getty", "/aat/300099001.rdf",
       Replacing("quill pens (writing implements)", "quill &bogus;&#x1F;&#0; pens"), "",
       "The Getty vocabularies gave no usable answer (the answer holds an entity reference no table resolves); nothing was taken from it.",
       10},
      {"AAT, a reference to a delimiter", "AAT", "300099001", "Getty", "/aat/300099001.rdf",
       Replacing("quill pens (writing implements)", "quill &#x1F;zpens"), "",
       "The Getty vocabularies gave no usable answer (the answer holds record structure characters); nothing was taken from it.", 10},
      {"VIAF, a reference to a delimiter", "VIAF", "17281333", "Viaf", "/viaf/17281333/",
       Replacing("<img alt=\"ISNI\"", "<img alt=\"IS&#x1F;zNI\""), "",
       "VIAF gave no usable answer (the answer holds record structure characters); nothing was taken from it."},
      {"VIAF, a reference to NUL in a view", "VIAF", "17281333", "Viaf", "/processed/DNB%7C100418694",
       Replacing("Arago, Jacques \u00c9tienne ", "Arago, Jacques &#0;"), "",
       "VIAF gave no usable answer (the answer holds record structure characters); nothing was taken from it."},
      {"VIAF, a page in Latin-1 labelled UTF-8", "VIAF", "17281333", "Viaf", "/viaf/17281333/",
       [](const std::string& page) {
         std::string out = page;
         for (size_t at = out.find("\xC3\x89"); at != std::string::npos; at = out.find("\xC3\x89", at))
           out.replace(at, 2, "\xC9");
         return out;
       },
       "", "VIAF gave no usable answer (a page declared UTF-8 whose text is not UTF-8); nothing was taken from it."},
      {"CERL, a reference no table resolves", "CERL", "cnp00099001", "CerlSru", "", Replacing(">fre<", ">fr&bogus;e<"), "",
       "The CERL Thesaurus gave no usable answer (the answer holds an entity reference no table resolves); nothing was taken from it."},
      {"CERL, a reference to a control character", "CERL", "cnp00099001", "CerlSru", "", Replacing(">fre<", ">fr&#27;e<"), "",
       "The CERL Thesaurus gave no usable answer (the answer holds control characters); nothing was taken from it."},
      // Coordinates no place has, each named with its value before it reaches the 034.
      {"TGN, a latitude of 28 digits", "TGN", "1028772", "Getty", "/tgn/1028772.json",
       Replacing("\"value\" : \"53.833333\"", "\"value\" : \"5383333300000000000000000000\""), "",
       "The Getty vocabularies gave no usable answer (a latitude out of range: 5383333300000000000000000000); nothing was taken from it."},
      {"TGN, a longitude of absurd precision", "TGN", "1028772", "Getty", "/tgn/1028772.json",
       Replacing("\"value\" : \"-1.116667\"", "\"value\" : \"-1.1166670000000000000000001\""), "",
       "The Getty vocabularies gave no usable answer (a longitude of absurd precision: -1.1166670000000000000000001); nothing was taken from it."},
      {"TGN, a longitude past the antimeridian", "TGN", "1028772", "Getty", "/tgn/1028772.json",
       Replacing("\"value\" : \"-1.116667\"", "\"value\" : \"-181.116667\""), "",
       "The Getty vocabularies gave no usable answer (a longitude out of range: -181.116667); nothing was taken from it."},
      {"Wikidata, a latitude of 28 digits", "Wikidata", "Q513", "Wikidata", "/wiki/Special:EntityData/Q513.json",
       Replacing("\"latitude\":27.988055555556", "\"latitude\":2798805555555600000000000000"), "",
       // The reader gives the number in its shortest form: the same number.
       "Wikidata gave no usable answer (a latitude out of range: 2.7988055555556e+27); nothing was taken from it."},
      {"GeoNames, a latitude of 28 digits", "GeoNames", "5122432", "GeoNames", "/5122432/about.rdf",
       Replacing("<wgs84_pos:lat>42.44063</wgs84_pos:lat>", "<wgs84_pos:lat>4244063000000000000000000000</wgs84_pos:lat>"), "",
       "GeoNames gave no usable answer (a latitude out of range: 4244063000000000000000000000); nothing was taken from it."},
      {"Canadian names, a latitude past the pole", "CanGeog", "FBTQA", "CanadianNames",
       "/services/geoname/en/geonames/FBTQA.json", Replacing("[-74.595, 46.235]", "[-74.595, 462.35]"), "",
       "Canadian geographical names gave no usable answer (a latitude out of range: 462.35); nothing was taken from it."},
      // An answer about another entity than the one asked for.
      {"ULAN, an answer about another person", "ULAN", "500099001", "Getty", "/ulan/500099001.json",
       ReplacingEvery("ulan/500099001", "ulan/500099002"), "",
       "The Getty vocabularies gave no usable answer (an answer about ulan 500099002 where ulan 500099001 was asked for); nothing was taken from it."},
      {"TGN, an answer about another place", "TGN", "1028772", "Getty", "/tgn/1028772.json",
       ReplacingEvery("tgn/1028772", "tgn/7011781"), "",
       "The Getty vocabularies gave no usable answer (an answer about tgn 7011781 where tgn 1028772 was asked for); nothing was taken from it."},
      {"Wikidata, an answer about another item", "Wikidata", "Q646148", "Wikidata", "/wiki/Special:EntityData/Q646148.json",
       Replacing("\"id\":\"Q646148\"", "\"id\":\"Q646149\""), "",
       "Wikidata gave no usable answer (an answer about Q646149 where Q646148 was asked for); nothing was taken from it."},
      {"VIAF, an answer about another cluster", "VIAF", "17281333", "Viaf", "/viaf/17281333/",
       Replacing("VIAF ID: 17281333", "VIAF ID: 17281334"), "",
       "VIAF gave no usable answer (an answer about 17281334 where 17281333 was asked for); nothing was taken from it."},
      {"GeoNames, an answer about another feature", "GeoNames", "5122432", "GeoNames", "/5122432/about.rdf",
       Replacing("<gn:Feature rdf:about=\"http://sws.geonames.org/5122432/\">", "<gn:Feature rdf:about=\"http://sws.geonames.org/5122433/\">"), "",
       "GeoNames gave no usable answer (an answer about 5122433 where 5122432 was asked for); nothing was taken from it."},
      // Pages of any site in a set no reader reads: named alike on every road that reads
      // pages ("{case}" the case's routes, "{host}" the double's host and port).
      {"Find a Grave, a memorial page in KOI8-R", "FindAGrave", "https://www.findagrave.com/memorial/99001/edith-jane-marrow",
       "FindAGrave", "/memorial/99001/edith-jane-marrow", [](const std::string& page) { return page; },
       "text/html; charset=koi8-r",
       "Find a Grave gave no usable answer (a page in the character set koi8-r, which is not read); nothing was taken from it."},
      {"Other, a web page in KOI8-R", "Other", "{case}/pages/koi8r.html", "Other", "/pages/koi8r.html",
       [](const std::string& page) { return page; }, "",
       "{host} gave no usable answer (a page in the character set koi8-r, which is not read); nothing was taken from it."},
    };
    for (HostileAnswer& refusal : JsonRefusals()) all.push_back(std::move(refusal));
    return all;
  }();
  return answers;
}

class HostileDigesterAnswers : public DigesterFaults {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("hostile_digester_answers_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    WriteRoutes();
    routesPath_ = (folder_ / "routes.json").string();
    DigesterFaults::SetUp();
  }
  void TearDown() override {
    DigesterFaults::TearDown();
    std::filesystem::remove_all(folder_);
  }
  // Every route of the shared file again under "/case/N", with the case's answer in place
  // of the real one; the shared routes after them.
  void WriteRoutes() {
    const std::filesystem::path web = std::filesystem::path(DARO_FIXTURES_DIR) / "web";
    std::istringstream shared(ReadWhole(web / "routes.json"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(shared, line);)
      if (line.rfind("  {", 0) == 0) lines.push_back(line.back() == ',' ? line.substr(0, line.size() - 1) : line);
    auto absolute = [&](std::string route) {
      const size_t file = route.find("\"file\": \"");
      if (file != std::string::npos) route.insert(file + 9, web.string() + "/");
      return route;
    };
    std::ofstream routes(folder_ / "routes.json");
    routes << "[\n";
    const std::vector<HostileAnswer>& cases = Cases();
    for (size_t n = 0; n < cases.size(); ++n) {
      const std::string at = "/case/" + std::to_string(n);
      for (const std::string& line : lines) {
        if (line.find("\"path\": \"") == std::string::npos) continue;
        std::string route = absolute(line);
        route.insert(route.find("\"path\": \"") + 9, at);
        const std::string served = cases[n].served;
        const bool theOne = served.empty() ? line.find("query=id=cnp00099001") != std::string::npos
                                           : line.find("\"path\": \"" + served + "\"") != std::string::npos;
        if (theOne) {
          const size_t file = line.find("\"file\": \"") + 9;
          const std::string real = ReadWhole(web / line.substr(file, line.find('"', file) - file));
          const std::string name = "answer" + std::to_string(n);
          std::ofstream(folder_ / name, std::ios::binary) << cases[n].mutate(real);
          route = line;
          route.insert(route.find("\"path\": \"") + 9, at);
          route.replace(route.find("\"file\": \"") + 9, route.find('"', route.find("\"file\": \"") + 9) - route.find("\"file\": \"") - 9,
                        (folder_ / name).string());
          if (*cases[n].contentType) {
            const size_t type = route.find("\"Content-Type\": \"") + 17;
            route.replace(type, route.find('"', type) - type, cases[n].contentType);
          }
        }
        routes << route << ",\n";
      }
    }
    for (size_t i = 0; i < lines.size(); ++i) routes << absolute(lines[i]) << (i + 1 < lines.size() ? ",\n" : "\n");
    routes << "]\n";
  }
  virtual const std::vector<HostileAnswer>& Cases() const { return HostileAnswers(); }
  std::filesystem::path folder_;
};

TEST_F(HostileDigesterAnswers, AnUnusableAnswerIsNamedAndTheRecordStaysAsItWas) {
  const std::vector<HostileAnswer>& cases = HostileAnswers();
  for (size_t n = 0; n < cases.size(); ++n) {
    const HostileAnswer& c = cases[n];
    SCOPED_TRACE(c.name);
    for (const char* service :
         {"Viaf", "Wikidata", "GeoNames", "CerlSru", "Wikipedia", "CanadianNames", "Mesh", "Getty", "FindAGrave"})
      PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, "");
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, c.service,
                                         Url("/case/" + std::to_string(n) + c.basePath));
    // The LCCN lets the VIAF digestion pass its LC contributor.
    const std::string opened = Open({{"010  ", "$ano 89018685"}, {"040  ", "$aXx$cXx"},
                                     {"1001 ", "$aArago, Jacques,$d1790-1855"}, {"151  ", "$aIthaca (N.Y.)"}},
                                    4);
    Session().MessageLines.clear();
    env_.view.messages.clear();
    finished_ = 0;
    std::string text = c.text, line = c.line;
    if (const size_t mark = text.find("{case}"); mark != std::string::npos)
      text.replace(mark, 6, Url("/case/" + std::to_string(n)));
    if (const size_t mark = line.find("{host}"); mark != std::string::npos) line.replace(mark, 6, Url("").substr(7));
    Digester d{c.row, text.c_str(), {c.service}, "", true, c.immediate};
    Go(d, "");
    const std::vector<std::string>& lines = Session().MessageLines;
    EXPECT_EQ(finished_, 0) << "nothing was taken into the record";
    EXPECT_EQ(Session().SessionSlots[0].RecordText(), opened);
    EXPECT_TRUE(env_.view.messages.empty()) << "no box: " << ::testing::PrintToString(env_.view.messages);
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], kWebServicesHeader);
    EXPECT_EQ(lines[1], line);
  }
}

// Answers that write a name's characters escaped, each as a real service does one way or
// another: a named reference, a numeric one, a reference escaped twice, a no-break space,
// a TAB, markup, a JSON escape and the double dagger with a code inside a name. Each
// digester takes the name as the characters the escapes stand for, or names the answer
// as unusable; no field ever holds a reference, a TAB, markup or a JSON escape.
struct EscapedName {
  const char* name;
  const char* row;
  const char* text;
  const char* service;
  const char* served;
  std::function<std::string(const std::string&)> mutate;
  const char* present;  // what a field holds ("" for nothing in particular)
  const char* absent;   // what no field holds beyond the common marks ("" for none)
  const char* basePath = "";
  int immediate = kImmediateNone;  // the immediate use, for a source that asks for one
};

const std::vector<EscapedName>& EscapedNames() {
  // U+2021 DOUBLE DAGGER; U+00C9 is E and U+0301 in the record's decomposed form.
  static const std::vector<EscapedName> names = {
      {"ULAN, a named reference", "ULAN", "500099001", "Getty", "/ulan/500099001.json",
       Replacing("\"Marrow, E.\"", "\"Marrow, E&Dagger;z.\""), "Marrow, E\xE2\x80\xA1z.", ""},
      {"ULAN, a numeric reference", "ULAN", "500099001", "Getty", "/ulan/500099001.json",
       Replacing("\"Marrow, E.\"", "\"Marrow, E&#x2021;z.\""), "Marrow, E\xE2\x80\xA1z.", ""},
      // Read once, as an XML or HTML reader reads it: "&amp;amp;" is the text "&amp;".
      {"ULAN, a reference escaped twice", "ULAN", "500099001", "Getty", "/ulan/500099001.json",
       Replacing("\"Marrow, E.\"", "\"Marrow &amp;amp; E.\""), "Marrow &amp; E.", ""},
      {"ULAN, a no-break space", "ULAN", "500099001", "Getty", "/ulan/500099001.json",
       Replacing("\"Marrow, E.\"", "\"Marrow,&nbsp;E.\""), "Marrow, E.", ""},
      {"ULAN, a TAB", "ULAN", "500099001", "Getty", "/ulan/500099001.json",
       Replacing("\"Marrow, E.\"", "\"Marrow,\\tE.\""), "Marrow, E.", ""},
      {"ULAN, markup", "ULAN", "500099001", "Getty", "/ulan/500099001.json",
       Replacing("\"Marrow, E.\"", "\"<b>Marrow</b>, E.\""), "Marrow, E.", ""},
      {"ULAN, a JSON escape", "ULAN", "500099001", "Getty", "/ulan/500099001.json",
       Replacing("\"Marrow, E.\"", "\"Marrow, \\u00c9.\""), "Marrow, E\xCC\x81.", ""},
      {"TGN, a named reference", "TGN", "7099001", "Getty", "/tgn/7099001.json",
       Replacing("\"Ravensholm\"", "\"Ravens&Dagger;zholm\""), "Ravens\xE2\x80\xA1zholm", ""},
      {"TGN, a TAB and markup", "TGN", "7099001", "Getty", "/tgn/7099001.json",
       Replacing("\"Ravensholm\"", "\"<i>Ravens</i>\\tholm\""), "Ravens holm", ""},
      // Each JSON look-up read by the JSON reader: a brace inside a string is text, blanks
      // after ":" and "," are layout, the escapes are read (RFC 8259, 7), references and
      // markup are decoded, a TAB is a blank.
      {"ULAN, a brace inside a string", "ULAN", "500099001", "Getty", "/ulan/500099001.json",
       Replacing("\"Marrow, E.\"", "\"Marrow (fl. 1650}), E.\""), "Marrow (fl. 1650}), E.", ""},
      {"ULAN, escapes", "ULAN", "500099001", "Getty", "/ulan/500099001.json",
       Replacing("\"Marrow, E.\"", "\"Marrow \\\"E\\\" \\\\ \\ud83d\\ude00\""), "Marrow \"E\" \\ \xF0\x9F\x98\x80", ""},
      {"TGN, blanks after colon and comma", "TGN", "7099001", "Getty", "/tgn/7099001.json",
       [](const std::string& text) {
         std::string out;
         bool quoted = false;
         for (size_t i = 0; i < text.size(); ++i) {
           out += text[i];
           if (text[i] == '\\' && quoted && i + 1 < text.size()) out += text[++i];
           else if (text[i] == '"') quoted = !quoted;
           else if (!quoted && (text[i] == ':' || text[i] == ',')) out += " \t ";
         }
         return out;
       },
       "Ravensholm", ""},
      {"Wikidata, blanks after colon and comma", "Wikidata", "Q646148", "Wikidata", "/wiki/Special:EntityData/Q646148.json",
       ReplacingEvery("\":", "\" :  "), "1939-11-08", ""},
      {"Wikidata, escapes, references, markup and a TAB", "Wikidata", "Q646148", "Wikidata",
       "/wiki/Special:EntityData/Q1748.json",
       Replacing("\"en\":{\"language\":\"en\",\"value\":\"Copenhagen\"}",
                 "\"en\":{\"language\":\"en\",\"value\":\"Copen \\\"h\\\" \\\\ \\u00e9 &amp; &#x2021; <b>ag</b>\\ten\"}"),
       "Copen \"h\" \\ e\xCC\x81 & \xE2\x80\xA1 ag en", ""},
      {"Canadian names, escapes, references, markup and a TAB", "CanGeog", "FBTQA", "CanadianNames",
       "/services/geoname/en/geonames/FBTQA.json",
       Replacing("\"Lac Tremblant-Nord\"", "\"Lac {Tremblant} \\\"N\\\" \\u00e9 &amp; <i>x</i>\\tNord\""),
       "Lac {Tremblant} \"N\" e\xCC\x81 & x Nord", ""},
      {"MeSH, a reference and markup", "MESH", "D099001", "Mesh", "/mesh/D099001.json",
       Replacing("\"Quill Fever\"", "\"Quill &amp; <b>Fever</b> {x}\""), "Quill & Fever {x}", "", "/mesh", 10},
      // GeoNames' RDF read as XML: markup inside a name is the name's text, a TAB a blank.
      {"GeoNames, markup and a TAB inside a name", "GeoNames", "5122432", "GeoNames", "/5122432/about.rdf",
       Replacing("<gn:alternateName>Cayuga City</gn:alternateName>",
                 "<gn:alternateName>Cayuga\t<b xmlns=\"http://www.w3.org/1999/xhtml\">Ci&#x74;y</b> &amp;amp; Co</gn:alternateName>"),
       "Cayuga City & Co", ""},
      // A language code that is no code: no 377 of its first octets.
      {"CERL, a damaged language", "CERL", "cnp00099001", "CerlSru", "", Replacing(">fre<", ">f&#x2021;re<"), "", "377 "},
  };
  return names;
}

class EscapedDigesterAnswers : public HostileDigesterAnswers {
 protected:
  const std::vector<HostileAnswer>& Cases() const override {
    static const std::vector<HostileAnswer> cases = [] {
      std::vector<HostileAnswer> out;
      for (const EscapedName& e : EscapedNames())
        out.push_back({e.name, e.row, e.text, e.service, e.served, e.mutate, "", "", e.immediate, e.basePath});
      return out;
    }();
    return cases;
  }
};

TEST_F(EscapedDigesterAnswers, NamesAreTakenAsTheirCharactersOrTheAnswerIsNamed) {
  const std::vector<EscapedName>& cases = EscapedNames();
  std::vector<std::string> fields;
  SetWebDigestionFinish([&](Utf8MarcRecordClass& record, int, const std::string&) {
    ++finished_;
    for (const FieldView field : record.Fields())
      fields.push_back(std::string(field.Tag()) + " " + std::string(field.Indicators()) + " " +
                       (field.IsControl() ? std::string(field.ControlData()) : field.Text()));
  });
  for (size_t n = 0; n < cases.size(); ++n) {
    const EscapedName& c = cases[n];
    SCOPED_TRACE(c.name);
    for (const char* service :
         {"Viaf", "Wikidata", "GeoNames", "CerlSru", "Wikipedia", "CanadianNames", "Mesh", "Getty", "FindAGrave"})
      PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, "");
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, c.service,
                                         Url("/case/" + std::to_string(n) + c.basePath));
    Open({{"010  ", "$ano 89018685"}, {"040  ", "$aXx$cXx"}, {"1001 ", "$aArago, Jacques,$d1790-1855"},
          {"151  ", "$aIthaca (N.Y.)"}},
         4);
    Session().MessageLines.clear();
    env_.view.messages.clear();
    finished_ = 0;
    fields.clear();
    Digester d{c.row, c.text, {c.service}, "", true, c.immediate};
    Go(d, "");
    const std::vector<std::string>& lines = Session().MessageLines;
    // The Getty roads and every case that names what a field holds take these names (a
    // refusal there would be a fault of its own).
    if (std::string(c.service) == "Getty" || *c.present) {
      EXPECT_EQ(finished_, 1) << ::testing::PrintToString(lines);
    }
    if (finished_ == 0) {
      // Refused: named once as an unusable answer of its service.
      ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
      EXPECT_NE(lines[1].find("gave no usable answer"), std::string::npos) << lines[1];
      continue;
    }
    const std::string all = ::testing::PrintToString(fields);
    for (const std::string& field : fields) {
      for (const char* mark : {"&#", "&Dagger;", "&nbsp;", "&amp;", "&Eacute;", "\t", "<b>", "<i>", "</", "\\u00", "\\\""}) {
        // A mark the answer's text itself holds is that text.
        if (std::string_view(c.present).find(mark) != std::string_view::npos) continue;
        EXPECT_EQ(field.find(mark), std::string::npos) << mark << " in " << field;
      }
      if (*c.absent) {
        EXPECT_NE(field.rfind(c.absent, 0), 0u) << field;
      }
    }
    if (*c.present) {
      EXPECT_TRUE(std::any_of(fields.begin(), fields.end(),
                              [&](const std::string& f) { return f.find(c.present) != std::string::npos; }))
          << c.present << " in none of " << all;
    }
  }
}

}  // namespace
