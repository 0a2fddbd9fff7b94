// What a request comes to (found, not found, failed with the service and the reason),
// against the loopback web double's fault routes through the real client.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/events.h"
#include "web/fetch/web_fetch.h"
#include "web_double_fixture.h"

namespace {

class WebOutcomeDouble : public WebDoubleTest {
 protected:
  WebOutcomeDouble() { withTls_ = true; }
  void SetUp() override {
    WebDoubleTest::SetUp();
    FetchWithShortLimits();
  }
  void TearDown() override {
    SetWebFetchSettings(WebFetchSettings{});
    SetRequestPacing(nullptr);
    WebDoubleTest::TearDown();
  }
  WebOutcome Fetch(const std::string& url, AnswerForm form, std::vector<long> notFound = {404, 410}) {
    WebRequest request("Wikidata", url, form);
    request.notFoundStatuses = std::move(notFound);
    return FetchOutcome(request);
  }
  std::string Secure(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(tlsPort_) + path; }
};

// Every fault a service can show, named with the service and the reason; each costs one
// request except the server errors, which are retried twice.
TEST_F(WebOutcomeDouble, EveryFaultIsNamedAndCostsAtMostItsRetries) {
  struct Case {
    std::string name, url;
    AnswerForm form;
    WebOutcomeKind kind;
    std::string text;  // FailureText(), or the reason of a not-found
    int requests;      // as the double logged them
    std::string logged;
  } cases[] = {
      {"down", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", AnswerForm::Json, WebOutcomeKind::Failed,
       "Wikidata could not be reached (no connection)", 0, "/x"},
      {"500", Url("/fault/500/Q1.json"), AnswerForm::Json, WebOutcomeKind::Failed,
       "Wikidata gave no usable answer (HTTP status 500)", 3, "/fault/500"},
      {"404", Url("/fault/404/Q1.json"), AnswerForm::Json, WebOutcomeKind::NotFound, "HTTP status 404", 1, "/fault/404"},
      {"html for json", Url("/fault/html/Q1.json"), AnswerForm::Json, WebOutcomeKind::Failed,
       "Wikidata gave no usable answer (an HTML page instead of JSON)", 1, "/fault/html"},
      {"html for xml", Url("/fault/html/x.rdf"), AnswerForm::Xml, WebOutcomeKind::Failed,
       "Wikidata gave no usable answer (an HTML page instead of XML)", 1, "/fault/html"},
      {"cut short", Url("/fault/cut/n1.marcxml.xml"), AnswerForm::Xml, WebOutcomeKind::Failed,
       "Wikidata gave no usable answer (answer cut short)", 1, "/fault/cut"},
      {"JSON cut short, length right", Url("/cut/Q646148.json"), AnswerForm::Json, WebOutcomeKind::Failed,
       "Wikidata gave no usable answer (the answer is not JSON: parse error at line 1, column 1501: syntax error "
       "while parsing object key - invalid string: missing closing quote; expected string literal)",
       1, "/cut/"},
      {"XML cut short, length right", Url("/cut/n82011242.marcxml.xml"), AnswerForm::Xml, WebOutcomeKind::Failed,
       "Wikidata gave no usable answer (the XML answer is cut short or malformed)", 1, "/cut/"},
      {"huge, declared", Url("/fault/huge/Q1.json"), AnswerForm::Json, WebOutcomeKind::Failed,
       "Wikidata gave no usable answer (answer larger than 1 MB)", 1, "/fault/huge"},
      {"huge, undeclared", Url("/fault/endless/Q1.json"), AnswerForm::Json, WebOutcomeKind::Failed,
       "Wikidata gave no usable answer (answer larger than 1 MB)", 1, "/fault/endless"},
      {"huge once decoded", Url("/fault/gzip/Q1.json"), AnswerForm::Json, WebOutcomeKind::Failed,
       "Wikidata gave no usable answer (answer larger than 1 MB)", 1, "/fault/gzip"},
      {"stalled", Url("/fault/stall/Q1.json"), AnswerForm::Json, WebOutcomeKind::Failed,
       "Wikidata could not be reached (time-out after 1 s)", 1, "/fault/stall"},
      {"redirect loop", Url("/fault/loop/Q1.json"), AnswerForm::Json, WebOutcomeKind::Failed,
       "Wikidata gave no usable answer (too many redirects)", 11, "/fault/loop"},
      {"https to http", Secure("/fault/tohttp/x"), AnswerForm::Xml, WebOutcomeKind::Failed,
       "Wikidata gave no usable answer (redirected from https to http)", 1, "/fault/tohttp"},
  };
  for (const Case& c : cases) {
    const int before = Requests(c.logged);
    const WebOutcome outcome = Fetch(c.url, c.form);
    EXPECT_EQ(static_cast<int>(outcome.Kind), static_cast<int>(c.kind)) << c.name;
    EXPECT_EQ(outcome.Failed() ? outcome.FailureText() : outcome.Reason, c.text) << c.name;
    if (outcome.Failed()) {
      EXPECT_TRUE(outcome.Body.empty()) << c.name;
    }
    EXPECT_EQ(Requests(c.logged) - before, c.requests) << c.name;
  }
  // The same answers are used where they are what the service sends.
  EXPECT_TRUE(Fetch(Url("/fault/html/page"), AnswerForm::Page).Found());
  const WebOutcome secure = Fetch(Secure("/fault/tosecure/x"), AnswerForm::Xml);
  EXPECT_TRUE(secure.Found()) << "https to https is followed: " << secure.FailureText();
  EXPECT_TRUE(Fetch(Url("/fault/tosecure/x"), AnswerForm::Xml).Found()) << "http to https is followed";
  const WebOutcome record = Fetch(Url("/authorities/names/n82011242.marcxml.xml"), AnswerForm::Xml);
  ASSERT_TRUE(record.Found()) << record.FailureText();
  EXPECT_EQ(record.Body, ReadFile(FixturePath("n82011242.marcxml.xml")));
  // A search that must exist: its 404 is a failure, not "no hits".
  EXPECT_EQ(Fetch(Url("/fault/404/search"), AnswerForm::Page, {}).FailureText(),
            "Wikidata gave no usable answer (HTTP status 404)");
}

TEST_F(WebOutcomeDouble, AFailedServiceIsAskedOnceARunAndOutcomesAreRemembered) {
  {
    WebRunScope run;
    const WebOutcome first = Fetch(Url("/fault/500/a.json"), AnswerForm::Json);
    const WebOutcome second = Fetch(Url("/fault/500/b.json"), AnswerForm::Json);
    EXPECT_TRUE(first.Failed());
    EXPECT_TRUE(second.Failed() && second.Skipped);
    EXPECT_EQ(second.Reason, "skipped: the service failed earlier in this run");
    EXPECT_EQ(Requests("/fault/500"), 3) << "only the first request and its two retries";
    ASSERT_EQ(WebRunFailures().size(), 1u);
    EXPECT_EQ(WebRunFailures()[0].Text, "Wikidata gave no usable answer (HTTP status 500)");
    EXPECT_EQ(WebRunFailures()[0].SkippedRequests, 1);
    // Another service goes on; not-found and found answers are asked once a run.
    WebRequest other("Viaf", Url("/fault/404/x"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(FetchOutcome(other).NotFound());
    other.url = Url("/authorities/names/n82011242.marcxml.xml");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(FetchOutcome(other).Found());
    EXPECT_EQ(Requests("/fault/404"), 1);
    EXPECT_EQ(Requests("/authorities/names/n82011242"), 1);
  }
  // A new run asks again.
  EXPECT_TRUE(WebRunFailures().empty());
  EXPECT_TRUE(Fetch(Url("/fault/500/b.json"), AnswerForm::Json).Failed());
  EXPECT_EQ(Requests("/fault/500"), 6);
}

// A stalled request waits in short steps that give the window its turn, and Cancel ends
// it at the next step.
TEST_F(WebOutcomeDouble, WaitingYieldsToTheWindowAndCancelEndsIt) {
  int yields = 0;
  SetYieldToEventsHook([&] { ++yields; });
  WebOutcome stalled = Fetch(Url("/fault/stall/a.json"), AnswerForm::Json);
  EXPECT_EQ(stalled.Reason, "time-out after 1 s");
  EXPECT_GE(yields, 10) << "a one-second wait yields at least every tenth of a second";

  WebFetchSettings patient = CurrentWebFetchSettings();
  patient.stallTimeoutMs = patient.totalTimeoutMs = 600000;
  SetWebFetchSettings(patient);
  yields = 0;
  ProgressScope progress;
  SetYieldToEventsHook([&] {
    if (++yields == 3) RequestCancel();
  });
  WebOutcome cancelled = Fetch(Url("/fault/stall/b.json"), AnswerForm::Json);
  EXPECT_EQ(cancelled.Reason, "cancelled");
  EXPECT_LE(yields, 5) << "Cancel is seen at the step after it";
  // Nothing more is asked once Cancel was pressed.
  const int before = Requests("/");
  EXPECT_EQ(Fetch(Url("/authorities/names/n82011242.marcxml.xml"), AnswerForm::Xml).Reason, "cancelled");
  EXPECT_EQ(Requests("/"), before);
  SetYieldToEventsHook(nullptr);
}

// A busy service's Retry-After is waited for while it is no longer than the pacing's own
// longest pause; a longer one ends the request at once with what the service said.
TEST_F(WebOutcomeDouble, RetryAfterIsHonouredUpToThePacingsLongestPause) {
  const auto start = std::chrono::steady_clock::now();
  const WebOutcome soon = Fetch(Url("/fault/busy-short/a.json"), AnswerForm::Json);
  EXPECT_EQ(soon.FailureText(), "Wikidata gave no usable answer (HTTP status 503)");
  EXPECT_EQ(Requests("/fault/busy-short"), 3) << "the request and its two retries";
  // The fixture's own pause before a retry is none: only the header makes them wait.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900))
      << "each retry waited the second the service asked for";

  const WebOutcome later = Fetch(Url("/fault/busy-long/a.json"), AnswerForm::Json);
  EXPECT_EQ(Requests("/fault/busy-long"), 1) << "no retry: two minutes is longer than the pacing waits";
  EXPECT_EQ(later.FailureText(),
            "Wikidata gave no usable answer (HTTP status 503; it asks to be asked again in 120 s: \"503 Service "
            "Unavailable Service Unavailable The service is down for maintenance until 14:00 UTC.\")");
}

}  // namespace
