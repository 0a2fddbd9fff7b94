// The Web tab's identifier sources: VIAF by ISNI against the web double, ORCIDs from
// openvivo addresses, and DEVI retrievals against yaz-ztest with their reconnections.

#include "sources/webtab/identifier_sources.h"

#include <gtest/gtest.h>

#include "record/model/utf8_marc_record.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "session/web_failures.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "settings/settings_test_support.h"
#include "sources/web/web_digestion.h"
#include "viaf_test_support.h"
#include "web_tab_test_support.h"
#include "web/fetch/web_fetch.h"
#include "web/web_double_fixture.h"
#include "z3950_servers.h"

using namespace HandleWebResource1;
using viaf_test::Lines;
using viaf_test::MakeAuthority;

namespace {

using web_tab_test::MessageView;

TEST(ViafIsniAnswer, OneClusterOnViafOnly) {
  TempConfigHome home;
  struct Case {
    const char* answer;
    const char* cluster;
  };
  const Case cases[] = {
      {"<p>1 heading found for \"x\"</p><a href=\"/viaf/17281333/\">A</a>", "https://viaf.org/viaf/17281333/"},
      {"<p>12 heading found for \"x\"</p><a href=\"/viaf/17281333/\">A</a>", ""},
      {"<p>21 heading found for \"x\"</p><a href=\"/viaf/1/\">A</a>", ""},
      {"<p>0 heading found for \"x\"</p>", ""},
      {"<p>1 heading found for \"x\"</p><a href=\"https://viaf.org/viaf/9/\">A</a>", "https://viaf.org/viaf/9/"},
      // A link to another host, or a scheme other than http(s), is not followed.
      {"<p>1 heading found for \"x\"</p><a href=\"https://viaf.org.example/viaf/9/\">A</a>", ""},
      {"<p>1 heading found for \"x\"</p><a href=\"file://viaf.org/etc/passwd\">A</a>", ""},
      {"<p>1 heading found for \"x\"</p><a href=\"//evil.example/viaf/9/\">A</a>", ""},
      {"<p>1 heading found for \"x\"</p><a href=\"/viaf/9/", ""},
      {"nothing here", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ViafClusterFromIsniAnswer(c.answer), c.cluster) << c.answer;
}

TEST(OpenvivoOrcid, TheLastOrcPart) {
  struct Case {
    const char* text;
    const char* orcid;
  };
  const Case cases[] = {
      {"https://openvivo.org/display/orcid/0000-0002-1825-0097", "0000-0002-1825-0097"},
      {"http://OpenVIVO.org/display/orc0000-0002-1825-0097", "0000-0002-1825-0097"},
      {"https://openvivo.org/orcid/1/display/orcid/0000-0002-1825-0097", "0000-0002-1825-0097"},
      {"https://openvivo.org/display/orcid/", ""},
      {"https://openvivo.org/display/n123", ""},
      {"https://example.org/orcid/0000-0002-1825-0097", ""},
      // Taken as written, for the form check to judge: an "X" check character, damage.
      {"https://openvivo.org/display/orcid/0000-0002-1694-233X", "0000-0002-1694-233X"},
      {"https://openvivo.org/display/orcid/0000-0002-1825\xE2\x80\xA1z0097", "0000-0002-1825\xE2\x80\xA1z0097"},
  };
  for (const Case& c : cases) EXPECT_EQ(OrcidFromOpenvivo(c.text), c.orcid) << c.text;
}

TEST(OpenvivoOrcid, AddsThe024) {
  ResetSessionState();
  Utf8MarcRecordClass record, working;
  MakeAuthority(record, {{"100", "1 ", "$aSmith, Jane"}});
  Session().SessionSlots[0].SetRecordText(record.MarcRecordOut());
  std::vector<std::string> finished;
  SetWebDigestionFinish([&](Utf8MarcRecordClass& r, int kind, const std::string&) {
    finished = Lines(r, "024");
    finished.push_back(std::to_string(kind));
  });
  WebDigestion().addedTags.clear();
  std::string address = "left over";
  EXPECT_TRUE(AddOrcidFromOpenvivo(working, "https://openvivo.org/display/orcid/0000-0002-1825-0097", address));
  EXPECT_EQ(address, "");
  EXPECT_EQ(finished, (std::vector<std::string>{"024 7  $a0000-0002-1825-0097$2orcid", "4"}));
  EXPECT_EQ(WebDigestion().addedTags, " 024");
  finished.clear();
  EXPECT_FALSE(AddOrcidFromOpenvivo(working, "https://openvivo.org/display/orcid/", address));
  EXPECT_TRUE(finished.empty());
  // An ORCID not of its form (a wrong check digit, a double dagger inside) is named and
  // nothing is added.
  struct Box : SilentSessionView {
    void ShowMessage(const std::string& text, const std::string& title) override { shown.push_back(title + "|" + text); }
    std::vector<std::string> shown;
  } box;
  SetSessionView(&box);
  EXPECT_FALSE(AddOrcidFromOpenvivo(working, "https://openvivo.org/display/orcid/0000-0002-1825-0098", address));
  EXPECT_FALSE(AddOrcidFromOpenvivo(working, "https://openvivo.org/display/orcid/0000-0002-1825\xE2\x80\xA1z0097", address));
  SetSessionView(nullptr);
  EXPECT_TRUE(finished.empty());
  EXPECT_EQ(box.shown, (std::vector<std::string>{
                           "Web tab|The box holds an ORCID that is not of its form: 0000-0002-1825-0098; nothing was "
                           "looked up.",
                           "Web tab|The box holds an ORCID that is not of its form: 0000-0002-1825\xE2\x80\xA1z0097; "
                           "nothing was looked up."}));
  SetWebDigestionFinish(nullptr);
}

class ViafByIsni : public WebDoubleTest {
 protected:
  void SetUp() override {
    WebDoubleTest::SetUp();
    FetchFromDouble();
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "Viaf", Url(""));
  }
  void TearDown() override {
    SetRequestPacing(nullptr);
    WebDoubleTest::TearDown();
  }
  TempConfigHome home_;
};

TEST_F(ViafByIsni, SingleClusterOnly) {
  EXPECT_EQ(FindViafClusterByIsni("0000 0001 2103 2683"), Url("/viaf/17281333/"));
  EXPECT_NE(Log().find("recordSchema=BriefVIAF"), std::string::npos);
  EXPECT_EQ(FindViafClusterByIsni("000000000000001X"), "") << "twelve headings";
  EXPECT_EQ(FindViafClusterByIsni("0000000000000095"), "") << "no answer";
}

// An ISNI not of its form is not asked for (nothing of it reaches the search's address);
// a cluster found whose number is not of its form is not taken. Each is named.
TEST_F(ViafByIsni, IdentifiersNotOfTheirFormAreNamed) {
  ResetSessionState();
  const long before = WebRequestsMade();
  for (const char* isni : {"0000 0001 2103 2684", "%22+or+x", "0000 0001 2103\xE2\x80\xA1z2683"})
    EXPECT_EQ(FindViafClusterByIsni(isni), "") << isni;
  EXPECT_EQ(WebRequestsMade(), before) << "nothing was asked";
  EXPECT_EQ(FindViafClusterByIsni("0000000000000028"), "") << "a cluster number with a dagger";
  EXPECT_EQ(Session().MessageLines,
            (std::vector<std::string>{
                kWebServicesHeader,
                "VIAF was not asked for \"0000 0001 2103 2684\" (an ISNI that is not of its form); nothing was taken.",
                "VIAF was not asked for \"%22+or+x\" (an ISNI that is not of its form); nothing was taken.",
                "VIAF was not asked for \"0000 0001 2103\xE2\x80\xA1z2683\" (an ISNI that is not of its form); "
                "nothing was taken.",
                "VIAF gave no usable answer (a VIAF ID that is not a cluster number); nothing was taken from it."}));
}

class DeviRetrieval : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSessionState();
    ResetDeviConnection();
    SetSessionView(&view_);
  }
  void TearDown() override {
    ResetDeviConnection();
    SetSessionView(nullptr);
  }
  void StartServer() {
    ASSERT_TRUE(sources_test::ProgramExists("yaz-ztest")) << "yaz-ztest is not installed (scripts/deps.sh installs it)";
    server_ = std::make_unique<sources_test::ServerProcess>(std::vector<std::string>{"yaz-ztest"},
                                                            (log_.Path() / "ztest.log").string());
    ASSERT_TRUE(server_->Running());
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "Devi",
                                         "127.0.0.1:" + std::to_string(server_->Port()) + "/Default");
  }
  TempConfigHome home_;
  sources_test::TempDir log_;
  std::unique_ptr<sources_test::ServerProcess> server_;
  MessageView view_;
  Utf8MarcRecordClass incoming_;
};

TEST_F(DeviRetrieval, NumbersAreCheckedBeforeAnyConnection) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"#", "Retrieve DEVI record: You must supply an DEVI bibliographic record number"},
      {"  ", "Retrieve DEVI record: You must supply an DEVI bibliographic record number"},
      {"12a4", "Retrieve DEVI record: Your DEVI bibliographic record number must contain only numerals"},
      {"#-12", "Retrieve DEVI record: Your DEVI bibliographic record number must contain only numerals"},
  };
  for (const Case& c : cases) {
    view_.messages.clear();
    EXPECT_FALSE(RetrieveDeviRecord(incoming_, c.text)) << c.text;
    EXPECT_EQ(view_.messages, std::vector<std::string>{c.message}) << c.text;
  }
  EXPECT_EQ(DeviConnection().counter, 0);
  EXPECT_EQ(DeviConnection().connects, 0);
}

TEST_F(DeviRetrieval, ServerSetting) {
  struct Case {
    const char* value;
    const char* host;
    long port;
    const char* database;
  };
  const Case cases[] = {
      {"z.example.org", "z.example.org", 210, "WorldCat"},
      {"z.example.org:2100", "z.example.org", 2100, "WorldCat"},
      {"z.example.org:2100/Other", "z.example.org", 2100, "Other"},
      {"z.example.org/Other", "z.example.org", 210, "Other"},
  };
  for (const Case& c : cases) {
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "Devi", c.value);
    const DeviServer server = DeviServerSetting();
    EXPECT_EQ(server.host, c.host) << c.value;
    EXPECT_EQ(server.port, c.port) << c.value;
    EXPECT_EQ(server.database, c.database) << c.value;
  }
}

TEST_F(DeviRetrieval, ReconnectsAfterNineRetrievals) {
  StartServer();
  std::vector<int> counters;
  for (int n = 1; n <= 19; ++n) {
    ASSERT_TRUE(RetrieveDeviRecord(incoming_, n == 1 ? "#1" : " 1 ")) << n << ::testing::PrintToString(view_.messages);
    counters.push_back(DeviConnection().counter);
  }
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
  EXPECT_EQ(DeviConnection().connects, 1);
  EXPECT_EQ(DeviConnection().reconnects, 2);
  Utf8MarcRecordClass additional;
  ASSERT_TRUE(additional.IsMarc(Session().SessionSlots[2].RecordText()));
  additional.SetMarcRecordIn(Session().SessionSlots[2].RecordText());
  EXPECT_FALSE(additional.FldFindFirst("9", "")) << "9XX fields are dropped";
  EXPECT_EQ(view_.switched.back(), 2) << "the Texts tab shows the additional record";
  view_.messages.clear();
  EXPECT_FALSE(RetrieveDeviRecord(incoming_, "0"));
  EXPECT_EQ(view_.messages,
            std::vector<std::string>{"Retrieve DEVI record: A search for DEVI bib record with ID 0 produced no hits."});
}

// A server that fails at the connection or the search is no search without hits: the box
// names the server and what happened, in the Z39.50 panel's words, and the next retrieval
// connects afresh.
TEST_F(DeviRetrieval, AServerThatFailsIsNamed) {
  StartServer();
  using sources_test::FaultRelay;
  const struct {
    FaultRelay::Request at;
    FaultRelay::Fault fault;
    const char* what;
  } cases[] = {
      {FaultRelay::kInit, FaultRelay::Fault::kClose, "closed the connection as it was being made."},
      {FaultRelay::kInit, FaultRelay::Fault::kGarble,
       "sent a damaged answer to the request to connect: it could not be read."},
      {FaultRelay::kSearch, FaultRelay::Fault::kClose, "closed the connection during the search."},
      {FaultRelay::kSearch, FaultRelay::Fault::kGarble, "sent a damaged answer to the search: it could not be read."},
  };
  for (const auto& c : cases) {
    FaultRelay relay(server_->Port(), c.at, c.fault);
    const std::string server = "127.0.0.1:" + std::to_string(relay.Port());
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "Devi", server + "/Default");
    ResetDeviConnection();
    view_.messages.clear();
    EXPECT_FALSE(RetrieveDeviRecord(incoming_, "1"));
    EXPECT_TRUE(relay.Done()) << c.what;
    EXPECT_EQ(view_.messages, std::vector<std::string>{"Retrieve DEVI record: The server " + server + " " + c.what});
    EXPECT_FALSE(DeviConnection().open) << c.what;
  }
}

TEST_F(DeviRetrieval, ConnectionErrorIsReported) {
  PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, "Devi",
                                       "127.0.0.1:" + std::to_string(sources_test::FreePort()));
  EXPECT_FALSE(RetrieveDeviRecord(incoming_, "1"));
  ASSERT_EQ(view_.messages.size(), 1u);
  EXPECT_EQ(view_.messages[0].rfind("Retrieve DEVI record: Hit an error while connecting to DEVI: ", 0), 0u)
      << view_.messages[0];
  EXPECT_NE(view_.messages[0].find("\n\nCannot continue"), std::string::npos);
  EXPECT_FALSE(DeviConnection().open);
}

}  // namespace
