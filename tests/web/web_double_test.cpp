// The real client against the loopback web double.

#include <gtest/gtest.h>

#include <algorithm>
#include <netinet/in.h>
#include <sys/socket.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "platform/http.h"
#include "record/text/text_helpers.h"
#include "web/fetch/web_fetch.h"
#include "web/json/json_document.h"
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

// The fault tables' compressed answer is a whole gzip stream of 64 MB of zeros (the
// double builds it from repeated pieces): taken without a limit it decodes to every octet.
TEST_F(WebFetchDouble, TheCompressedFaultDecodesToAllItsZeros) {
  HttpRequest request(Url("/fault/gzip/whole"), kDefaultWebUserAgent);
  request.maxBodyBytes = 0;
  const HttpResponse response = MakeCurlHttpClient()->Get(request);
  ASSERT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.body.size(), 67108864u);
  EXPECT_EQ(std::count(response.body.begin(), response.body.end(), '\0'), 67108864);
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
  const int freePort = ClosedLoopbackPort();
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

namespace {

class WebFetchUntrusted : public WebFetchDouble {
 protected:
  WebFetchUntrusted() { withTls_ = true; }
};

TEST_F(WebFetchUntrusted, AnUntrustedCertificateGivesNothing) {
  const std::string url = "https://127.0.0.1:" + std::to_string(tlsPort_) + "/missing";
  // The listener answers, but only a client that does not check the peer would read it.
  // Generous time-outs: on a loaded machine the handshake alone can take seconds, and
  // only the reason of the refusal matters here.
  HttpResponse direct = MakeCurlHttpClient()->Get(HttpRequest{url, "test", 10000, 20000});
  EXPECT_FALSE(direct.ok);
  EXPECT_NE(direct.error.find("certificate"), std::string::npos) << direct.error;
  for (int method : {0, 1}) {
    std::string address = url;
    EXPECT_EQ(WebVerificationAssistant1::FetchWebText(method, address), "") << method;
  }
  EXPECT_EQ(WebVerificationAssistant1::HttpGetText(url), "");
  EXPECT_EQ(Log().find("/missing"), std::string::npos) << "no request got through";
}

}  // namespace

namespace {

struct RoutedFixture {
  std::string pathAndQuery, file;
  bool byPrefix = false;  // served for any path under a prefix, damaged or not at all
};

// The routes of routes.json that serve a fixture file, read with the program's own reader.
std::vector<RoutedFixture> RoutedFixtures(const std::string& routes) {
  std::vector<RoutedFixture> out;
  JsonAssistant::JsonValue document;
  EXPECT_EQ(JsonAssistant::ParseJsonAnswer(routes, document), "");
  for (const JsonAssistant::JsonValue& route : JsonAssistant::JsonElements(document)) {
    const std::string file = JsonAssistant::JsonString(route, "file");
    const std::string query = JsonAssistant::JsonString(route, "query");
    const bool byPrefix = JsonAssistant::JsonMember(route, "prefix") != nullptr;
    if (!file.empty())
      out.push_back({JsonAssistant::JsonString(route, "path") + (query.empty() ? "" : "?" + query), file, byPrefix});
  }
  return out;
}

TEST_F(WebFetchDouble, EveryRoutedFixtureComesBackByteForByte) {
  const std::vector<RoutedFixture> routed = RoutedFixtures(ReadFile(FixturePath("routes.json")));
  std::set<std::string> files;
  for (const RoutedFixture& r : routed) {
    files.insert(r.file);
    if (r.byPrefix) continue;
    const std::string expected = ReadFile(FixturePath(r.file));
    ASSERT_FALSE(expected.empty()) << r.file;
    for (int method : {0, 1}) {
      std::string url = Url(r.pathAndQuery);
      EXPECT_EQ(WebVerificationAssistant1::FetchWebText(method, url), expected) << r.file << " method " << method;
    }
    EXPECT_EQ(WebVerificationAssistant1::HttpGetText(Url(r.pathAndQuery)), expected) << r.file;
  }
  // The program tests' own routes files serve the hostile answers.
  const std::vector<std::string> otherRoutes = {"hostile/routes.json", "hostile/wikipedia_404.json",
                                                "hostile/wikipedia_500.json", "hostile/answers_routes.json",
                                                "markup/routes.json"};
  for (const std::string& other : otherRoutes) {
    const std::string text = ReadFile(FixturePath(other));
    ASSERT_FALSE(text.empty()) << other;
    for (const RoutedFixture& r : RoutedFixtures(text))
      files.insert((std::filesystem::path(other).parent_path() / r.file).lexically_normal().string());
  }
  // Every answer kept among the fixtures is served.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(FixturePath(""))) {
    if (entry.is_directory()) continue;
    const std::string name = std::filesystem::relative(entry.path(), FixturePath("")).string();
    const bool routesFile = std::find(otherRoutes.begin(), otherRoutes.end(), name) != otherRoutes.end();
    if (entry.path().filename() != "README.md" && name != "routes.json" && !routesFile) {
      EXPECT_TRUE(files.count(name)) << name << " has no route";
    }
  }
}

// Identifier pages judged by their markers, through both request paths.
TEST_F(WebFetchDouble, MissingIdentifierPagesByTheirMarkers) {
  const std::pair<const char*, bool> cases[] = {
      {"/artist/good", true},
      {"/artist/missing-could-not", false},
      {"/artist/missing-the-page", false},
      {"/artist/not-found-in-title", true},
      {"/artist/bad", false},
      {"/unrouted", false},  // an empty page proves nothing
  };
  for (const auto& [path, present] : cases) {
    for (const char* method : {"0", "1"}) {
      EXPECT_EQ(WebVerificationAssistant1::FetchPageAndDetectMissing(method, Url(path), "", "musicb"), present)
          << path << " method " << method;
    }
    EXPECT_FALSE(WebVerificationAssistant1::FetchPageAndDetectMissing("1", Url(path), "", "viaf")) << path;
  }
}

}  // namespace

namespace {

// A server on the loopback that answers one request with the octets it is given, for the
// answers no web server sends on purpose.
class OneRawAnswer {
 public:
  explicit OneRawAnswer(std::string answer) : answer_(std::move(answer)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    server_ = std::thread([this] {
      const int peer = accept(listener_, nullptr, nullptr);
      if (peer < 0) return;
      std::string request;
      char buffer[2048];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(peer, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      send(peer, answer_.data(), answer_.size(), MSG_NOSIGNAL);
      shutdown(peer, SHUT_WR);
      close(peer);
    });
  }
  ~OneRawAnswer() {
    shutdown(listener_, SHUT_RDWR);
    server_.join();
    close(listener_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/raw"; }

 private:
  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::thread server_;
};

TEST(HttpRawAnswers, WhatArrivesIsAnAnswerOnlyWithAStatusAndHeaderValuesEndAtTheLine) {
  {
    OneRawAnswer server("HTTP/21.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    const HttpResponse response = MakeCurlHttpClient()->Get(HttpRequest(server.Url(), "test", 1000, 2000));
    EXPECT_FALSE(response.ok) << response.status;
    EXPECT_EQ(response.failure, HttpFailure::Other);
    EXPECT_EQ(response.error, "an answer that is not HTTP");
  }
  {
    OneRawAnswer server("HTTP/1.1 503 Busy\r\nRetry-After: 5\rjunk\r\nContent-Length: 0\r\n\r\n");
    const HttpResponse response = MakeCurlHttpClient()->Get(HttpRequest(server.Url(), "test", 1000, 2000));
    ASSERT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 503);
    EXPECT_EQ(response.retryAfter, "5");
  }
}

}  // namespace

namespace {

// A test that dies (an abort, a sanitizer's report) never runs its TearDown. Its double
// must end with it all the same: a double left running keeps the test's output open, and
// whoever reads that output (ctest, a pipe) waits for it without end.
struct DoubleOfADyingTest : WebDoubleTest {
  void TestBody() override {}
  void Start() { SetUp(); }
  pid_t Double() const { return pid_; }
};

TEST(WebDoubleLifetime, TheDoubleEndsWithTheTestThatStartedIt) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t test = fork();
  ASSERT_GE(test, 0);
  if (test == 0) {
    close(report[0]);
    DoubleOfADyingTest dying;
    dying.Start();
    const pid_t started = dying.Double();
    if (write(report[1], &started, sizeof started) != sizeof started) _exit(2);
    _exit(1);  // no TearDown: the double is neither stopped nor waited for
  }
  close(report[1]);
  pid_t started = 0;
  const bool reported = read(report[0], &started, sizeof started) == sizeof started;
  close(report[0]);
  int status = 0;
  waitpid(test, &status, 0);
  ASSERT_TRUE(reported && started > 0) << "the dying test did not start its double";
  // Reparented, the double is reaped by another; a process that still answers signal 0
  // after five seconds (a zombie not yet reaped aside) outlived the test.
  bool ended = false;
  for (int tries = 0; tries < 100 && !ended; ++tries) {
    ended = kill(started, 0) != 0;
    if (!ended) {
      std::ifstream stat("/proc/" + std::to_string(started) + "/stat");
      std::string pid, name, state;
      stat >> pid >> name >> state;
      ended = state == "Z";
    }
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!ended) kill(started, SIGTERM);
  EXPECT_TRUE(ended) << "the double outlived the test that started it";
}

}  // namespace
