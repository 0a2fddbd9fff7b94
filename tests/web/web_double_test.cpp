// The real client against the loopback web double.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "web/fetch/web_fetch.h"
#include "web_double_fixture.h"

namespace {

class WebFetchDouble : public WebDoubleTest {
 protected:
  void SetUp() override {
    WebDoubleTest::SetUp();
    SetHttpClient(nullptr);
    SetRequestPacing(nullptr);
    WebFetchSettings settings;
    settings.connectTimeoutMs = 1000;
    settings.totalTimeoutMs = 2000;
    SetWebFetchSettings(settings);
  }
};

TEST_F(WebFetchDouble, EveryFixtureComesBackByteForByteThroughBothMethods) {
  struct Case {
    const char* pathAndQuery;
    const char* file;
  } cases[] = {
      {"/authorities/names/n82011242.marcxml.xml", "n82011242.marcxml.xml"},
      {"/authorities/names/suggest2?q=M1551ng&count=30&searchtype=keyword", "names_suggest2_no-hits.json"},
      {"/wiki/Special:EntityData/Q646148.json", "Q646148.json"},
      {"/viaf/search?query=local.names+all+%22nobody%22", "sru_search_no-hits.xml"},
      {"/missing", "not_found_page.html"},
  };
  for (const Case& c : cases) {
    const std::string expected = ReadFile(FixturePath(c.file));
    ASSERT_FALSE(expected.empty()) << c.file;
    for (int method : {0, 1}) {
      std::string url = Url(c.pathAndQuery);
      EXPECT_EQ(WebVerificationAssistant1::FetchWebText(method, url), expected) << c.file << " method " << method;
    }
    EXPECT_EQ(WebVerificationAssistant1::HttpGetText(Url(c.pathAndQuery)), expected) << c.file;
  }
}

TEST_F(WebFetchDouble, AddressWithoutSchemeIsFetchedAsHttp) {
  std::string url = "127.0.0.1:" + std::to_string(port_) + "/missing";
  EXPECT_EQ(WebVerificationAssistant1::FetchWebText(1, url), ReadFile(FixturePath("not_found_page.html")));
  EXPECT_EQ(url, Url("/missing"));
}

TEST_F(WebFetchDouble, UserAgentsAreSentAsTheRulesSay) {
  std::string url = Url("/missing");
  WebVerificationAssistant1::FetchWebText(1, url, "Cataloguer/2");
  url = Url("/missing");
  WebVerificationAssistant1::FetchWebText(0, url, "Cataloguer/2");
  const std::string log = Log();
  EXPECT_NE(log.find("/missing\tCataloguer/2\n"), std::string::npos) << log;
  EXPECT_NE(log.find(std::string("/missing\t") + kDefaultWebUserAgent + "\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Mozilla"), std::string::npos);
}

TEST_F(WebFetchDouble, AStalledServerGivesNothing) {
  std::string url = Url("/stall");
  EXPECT_EQ(WebVerificationAssistant1::FetchWebText(1, url), "");
  url = Url("/stall");
  EXPECT_EQ(WebVerificationAssistant1::FetchWebText(0, url), "");
}

TEST_F(WebFetchDouble, ADelayWithinTheTimeOutStillAnswers) {
  std::string url = Url("/slow");
  EXPECT_EQ(WebVerificationAssistant1::FetchWebText(1, url), ReadFile(FixturePath("names_suggest2_no-hits.json")));
}

TEST_F(WebFetchDouble, ARefusedPortGivesNothing) {
  // A port that was free a moment ago and has no listener now.
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  int freePort = ntohs(address.sin_port);
  close(probe);
  std::string url = "http://127.0.0.1:" + std::to_string(freePort) + "/x";
  EXPECT_EQ(WebVerificationAssistant1::FetchWebText(1, url), "");
  EXPECT_EQ(WebVerificationAssistant1::HttpGetText(url), "");
}

TEST_F(WebFetchDouble, OtherSchemesAreNotFetched) {
  std::string url = "file://" + FixturePath("Q646148.json");
  EXPECT_EQ(WebVerificationAssistant1::FetchWebText(1, url), "");
  url = "file://" + FixturePath("Q646148.json");
  EXPECT_EQ(WebVerificationAssistant1::FetchWebText(0, url), "");
}

}  // namespace
