/*
 * Pins down how the fetch functions treat addresses, user agents, methods and failures, with no
 * network involved. The fixture installs a fake client that records requests and returns a canned
 * answer, plus a pacing hook that notes the addresses it is given. Tests set the answer, call the
 * function, then compare the recorded requests and paced addresses with what was expected. The
 * last three tests use no fixture, because they check plain lookups and address rules.
 */
#include "web/fetch/web_fetch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Requests are stored as copies in call order, so a test can inspect them after the fetch has
// returned. Unless a test replaces it, the answer is a successful 200 with the body "page".
struct FakeHttpClient : HttpClient {
  std::vector<HttpRequest> requests;
  HttpResponse answer{true, 200, "page", ""};
  HttpResponse Get(const HttpRequest& request) override {
    requests.push_back(request);
    return answer;
  }
};

class WebFetchFake : public ::testing::Test {
 protected:
  void SetUp() override {
    auto client = std::make_unique<FakeHttpClient>();
    // The raw pointer has to be taken before the move, which leaves the local unique_ptr null.
    fake_ = client.get();
    SetHttpClient(std::move(client));
    WebFetchSettings settings;
    // The two limits differ, so a request that swapped them would fail the comparison with 1500
    // and 2500.
    settings.connectTimeoutMs = 1500;
    settings.totalTimeoutMs = 2500;
    SetWebFetchSettings(settings);
    SetRequestPacing([this](const std::string& url) { paced_.push_back(url); });
  }
  // The pacing hook captures this fixture, so it must be removed before the fixture is destroyed.
  void TearDown() override {
    SetHttpClient(nullptr);
    SetRequestPacing(nullptr);
  }
  FakeHttpClient* fake_ = nullptr;
  std::vector<std::string> paced_;
};

TEST_F(WebFetchFake, SchemeAndUserAgentRulesOfBothMethods) {
  struct Case {
    int method;
    std::string url, agent, sentUrl, sentAgent, urlAfter;
  } cases[] = {
      {1, "  id.loc.gov/x  ", "", "http://id.loc.gov/x", kDefaultWebUserAgent, "http://id.loc.gov/x"},
      {1, " https://id.loc.gov/x ", "", " https://id.loc.gov/x ", kDefaultWebUserAgent, " https://id.loc.gov/x "},
      {1, "https://a.example/", "Cataloguer/2", "https://a.example/", "Cataloguer/2", "https://a.example/"},
      {0, "  id.loc.gov/x  ", "", "  id.loc.gov/x  ", kDefaultWebUserAgent, "  id.loc.gov/x  "},
      {0, "https://a.example/", "Cataloguer/2", "https://a.example/", kDefaultWebUserAgent, "https://a.example/"},
  };
  for (const Case& c : cases) {
    fake_->requests.clear();
    // A fresh copy is needed because FetchWebText may rewrite its argument.
    std::string url = c.url;
    EXPECT_EQ(WebVerificationAssistant1::FetchWebText(c.method, url, c.agent), "page");
    ASSERT_EQ(fake_->requests.size(), 1u);
    EXPECT_EQ(fake_->requests[0].url, c.sentUrl) << c.method << " " << c.url;
    EXPECT_EQ(fake_->requests[0].userAgent, c.sentAgent);
    EXPECT_EQ(fake_->requests[0].connectTimeoutMs, 1500);
    EXPECT_EQ(fake_->requests[0].totalTimeoutMs, 2500);
    EXPECT_EQ(url, c.urlAfter);
  }
}

// Pacing does not depend on the method being known: two calls leave two paced addresses and no
// request.
TEST_F(WebFetchFake, OtherMethodsFetchNothingButArePaced) {
  std::string url = "https://id.loc.gov/x";
  EXPECT_EQ(WebVerificationAssistant1::FetchWebText(2, url), "");
  EXPECT_EQ(WebVerificationAssistant1::FetchWebText(-1, url), "");
  EXPECT_TRUE(fake_->requests.empty());
  EXPECT_EQ(paced_.size(), 2u);
}

TEST_F(WebFetchFake, HttpGetTextKeepsCallersUrlAndPacesThePrefixedOne) {
  const std::string url = " id.loc.gov/y ";
  EXPECT_EQ(WebVerificationAssistant1::HttpGetText(url), "page");
  ASSERT_EQ(fake_->requests.size(), 1u);
  EXPECT_EQ(fake_->requests[0].url, "http://id.loc.gov/y");
  EXPECT_EQ(fake_->requests[0].userAgent, kDefaultWebUserAgent);
  ASSERT_EQ(paced_.size(), 1u);
  EXPECT_EQ(paced_[0], "http://id.loc.gov/y");
}

TEST_F(WebFetchFake, BodyWhateverTheStatusAndNothingForAFailure) {
  std::string url = "http://a.example/";
  fake_->answer = {true, 500, "500 Internal Server Error", ""};
  EXPECT_EQ(WebVerificationAssistant1::FetchWebText(1, url), "500 Internal Server Error");
  // The body is filled in on purpose, to show that a partial answer is dropped when the request
  // failed.
  fake_->answer = {false, 0, "partial", "timed out"};
  EXPECT_EQ(WebVerificationAssistant1::FetchWebText(1, url), "");
  EXPECT_EQ(WebVerificationAssistant1::HttpGetText(url), "");
}

// True means the page counts as present. "Not Found" alone is not enough to make it missing; one
// of the "Sorry" phrases must follow, and with "Not Found" on the page "Bad Request" no longer
// counts. Both the markers and the source name are case-sensitive.
TEST_F(WebFetchFake, PageTestJudgesOnlyMusicBrainzPages) {
  struct Case {
    std::string page, source;
    bool ok;
    bool expected;
  } cases[] = {
      {"a good page", "viaf", true, false},
      {"a good page", "musicb", true, true},
      {"Bad Request", "musicb", true, false},
      {"Not Found. Sorry, we could not find it", "musicb", true, false},
      {"Not Found. Sorry, the page is gone", "musicb", true, false},
      {"Not Found in the sidebar", "musicb", true, true},
      {"Not Found and Bad Request", "musicb", true, true},
      {"not found", "musicb", true, true},
      {"", "musicb", true, false},
      {"good", "musicb", false, false},
      {"a good page", "Musicb", true, false},
  };
  for (const Case& c : cases) {
    // The status stays 200 throughout, so only the page text, the source and the ok flag can
    // change the result.
    fake_->answer = {c.ok, 200, c.page, ""};
    EXPECT_EQ(WebVerificationAssistant1::FetchPageAndDetectMissing("1", "https://musicbrainz.example/a", "", c.source),
              c.expected)
        << c.page << " / " << c.source;
  }
  // The method text is read as a number; the caller's URL is not changed.
  fake_->answer = {true, 200, "x", ""};
  // The loop above left requests behind; without clearing them the emptiness check would fail.
  fake_->requests.clear();
  WebVerificationAssistant1::FetchPageAndDetectMissing("2", "a.example", "", "musicb");
  EXPECT_TRUE(fake_->requests.empty());
}

// Codes match exactly: "LCSH" and "lcsh " with a trailing space both give 0, as an unlisted code
// does.
TEST(VocabularyServiceKind, Table) {
  struct Case {
    const char* code;
    int kind;
  } cases[] = {{"afset", 2}, {"lcdgt", 2}, {"lcgft", 2}, {"lcmpt", 2}, {"lcsh", 2}, {"lcshac", 2},
               {"naf", 2},   {"marcgac", 1}, {"rdacontent", 1}, {"mesh", 4}, {"LCSH", 0}, {"", 0},
               {"lcsh ", 0}, {"aat", 0}};
  for (const Case& c : cases) EXPECT_EQ(WebVerificationAssistant1::VocabularyServiceKind(c.code), c.kind) << c.code;
}

TEST(WebServiceBase, BuiltInAddressesAndUnknownServices) {
  EXPECT_EQ(WebServiceBase("LcLinkedData"), "https://id.loc.gov");
  EXPECT_EQ(WebServiceBase("Nowhere"), "");
}

// The scheme is compared without regard to case, and a missing scheme is accepted, but an empty
// address is not.
TEST(HttpUrl, OnlyHttpAndHttpsOrNoScheme) {
  EXPECT_TRUE(IsHttpUrl("http://a"));
  EXPECT_TRUE(IsHttpUrl("HTTPS://a"));
  EXPECT_TRUE(IsHttpUrl("a.example/x"));
  EXPECT_FALSE(IsHttpUrl("file:///etc/passwd"));
  EXPECT_FALSE(IsHttpUrl("ftp://a.example/"));
  EXPECT_FALSE(IsHttpUrl(""));
}

}  // namespace
