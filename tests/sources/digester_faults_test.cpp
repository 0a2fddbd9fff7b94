// Every Web-tab digester against every fault of a web service, through Go as the
// cataloguer starts it: the service down, answering 500 or 404, an HTML page where JSON
// or XML belongs, an answer cut short, a huge one, one that never comes, a redirect loop
// and a redirect from https to http. Each gives one line in the message list naming the
// service and the fault, leaves the record as it was, and asks the failed service once
// (the retries of a 500 aside).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_questions.h"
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
      EXPECT_EQ(Session().SessionSlots[0].RecordText, opened);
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

}  // namespace
