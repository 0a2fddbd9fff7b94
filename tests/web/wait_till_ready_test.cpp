#include "web/pacing/wait_till_ready.h"

#include <gtest/gtest.h>

#include "platform/events.h"
#include "settings/reset_hooks.h"
#include "settings/reset_properties.h"
#include "settings/settings_test_support.h"
#include "web/fetch/web_fetch.h"

namespace {

using namespace std::chrono;

struct FakeClock : PacingClock {
  system_clock::time_point* now;
  int* sleeps;
  system_clock::time_point Now() override { return *now; }
  void Sleep(milliseconds step) override {
    ++*sleeps;
    *now += step;
  }
};

const std::string kRetrieval = "https://id.loc.gov/authorities/names/n79021164.marcxml.xml";

class Pacing : public ::testing::Test {
 protected:
  void SetUp() override {
    WaitTillReady1::ResetPacing();
    auto clock = std::make_unique<FakeClock>();
    clock->now = &now_;
    clock->sleeps = &sleeps_;
    WaitTillReady1::SetClock(std::move(clock));
    now_ = sys_days{year{2026} / 3 / 1} + hours{10};
  }
  void TearDown() override {
    WaitTillReady1::SetClock(nullptr);
    WaitTillReady1::SetCaptionAccess(nullptr, nullptr);
    WaitTillReady1::ResetPacing();
    SetYieldToEventsHook(nullptr);
  }
  PacingTime Now() const { return floor<seconds>(now_); }
  bool Ask(const std::string& url) {
    PacingTime until;
    bool wait = WaitTillReady1::DetermineWaitTillReadyTime(url, until);
    until_ = until;
    return wait;
  }
  system_clock::time_point now_;
  int sleeps_ = 0;
  PacingTime until_;
};

TEST_F(Pacing, UrlClassesWithTheDefaultSwitches) {
  struct Case {
    std::string url;
    bool counted;
  } cases[] = {
      {kRetrieval, true},
      {"https://id.loc.gov/authorities/names/n79021164.html/marcxml", true},
      {"https://id.loc.gov/search/?q=Twain", false},
      {"https://id.loc.gov/authorities/names/label/Twain,%20Mark", false},
      {"https://id.loc.gov/authorities/label/x/marcxml", false},
      {"https://id.loc.gov/authorities/names/n79021164.html", false},
      {"https://id.loc.gov/rwo/agents/n79021164", false},
      {"https://id.loc.gov/vocabulary/relators/aut", true},
      {"HTTPS://WWW.LOC.GOV/marc/authority/ad100.html", true},
      {"https://viaf.org/viaf/102333412/marc21.xml", false},
      {"", false},
  };
  for (const Case& c : cases) {
    WaitTillReady1::ResetPacing();
    Ask(c.url);
    EXPECT_EQ(WaitTillReady1::RequestTimes().size(), c.counted ? 1u : 0u) << c.url;
  }
}

TEST_F(Pacing, SwitchesTurnKindsOnAndOff) {
  WaitTillReady1::SetIncludeRetrieval(false);
  WaitTillReady1::SetIncludeSearch(true);
  WaitTillReady1::SetIncludeRwoRequest(true);
  Ask(kRetrieval);
  EXPECT_EQ(WaitTillReady1::RequestTimes().size(), 0u);
  Ask("https://id.loc.gov/search/?q=x");
  Ask("https://id.loc.gov/rwo/agents/n1");
  EXPECT_EQ(WaitTillReady1::RequestTimes().size(), 2u);
}

TEST_F(Pacing, TenthRetrievalWithinAMinuteWaitsUntil62SecondsAfterTheSecond) {
  PacingTime second;
  for (int i = 0; i < 9; ++i) {
    if (i == 1) second = Now();
    EXPECT_FALSE(Ask(kRetrieval)) << i;
    now_ += seconds(5);
  }
  ASSERT_TRUE(Ask(kRetrieval));
  EXPECT_EQ(until_, second + seconds(62));
  EXPECT_EQ(WaitTillReady1::RequestTimes(), std::vector<PacingTime>{until_});
  // The window starts afresh at the wait-until time: m - 1 more pass.
  now_ = until_ + seconds(1);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(Ask(kRetrieval)) << i;
  EXPECT_TRUE(Ask(kRetrieval));
}

TEST_F(Pacing, AnOldTimeFreesTheWindow) {
  for (int i = 0; i < 9; ++i) Ask(kRetrieval);
  now_ += seconds(62);
  EXPECT_FALSE(Ask(kRetrieval));
  EXPECT_EQ(WaitTillReady1::RequestTimes(), std::vector<PacingTime>{Now()});
}

TEST_F(Pacing, LimitProperty) {
  struct Case {
    int set, get;
  } cases[] = {{3, 5}, {5, 5}, {12, 12}, {21, 21}, {40, 21}, {-1, 5}};
  for (const Case& c : cases) {
    WaitTillReady1::SetLcWaitTillReadyMaximum(c.set);
    EXPECT_EQ(WaitTillReady1::LcWaitTillReadyMaximum(), c.get) << c.set;
  }
  WaitTillReady1::SetLcWaitTillReadyMaximum(40);
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(Ask(kRetrieval)) << i;
  EXPECT_TRUE(Ask(kRetrieval));
}

TEST_F(Pacing, RestoreSkipsPiecesThatAreNoTimes) {
  WaitTillReady1::RestoreRequestTimes("2026-03-01 09:59:00//not a time//03/01/2026 09:59:30");
  const PacingTime base = sys_days{year{2026} / 3 / 1} + hours{9} + minutes{59};
  EXPECT_EQ(WaitTillReady1::RequestTimes(), (std::vector<PacingTime>{base, base + seconds(30)}));
  std::string many;
  for (int i = 0; i < 25; ++i) many += "2026-03-01 09:59:00//";
  WaitTillReady1::RestoreRequestTimes(many);
  EXPECT_EQ(WaitTillReady1::RequestTimes().size(), 20u);
  WaitTillReady1::RestoreRequestTimes("");
  EXPECT_TRUE(WaitTillReady1::RequestTimes().empty());
}

TEST_F(Pacing, WaitShowsTheCountdownInShortSleepsAndRestoresTheCaption) {
  std::string caption = "DaroridudAvirad";
  std::vector<std::string> shown;
  WaitTillReady1::SetCaptionAccess([&] { return caption; }, [&](const std::string& text) {
    caption = text;
    shown.push_back(text);
  });
  int yields = 0;
  SetYieldToEventsHook([&] { ++yields; });
  const PacingTime until = Now() + seconds(62);
  WaitTillReady1::WaitTillReady(until);
  EXPECT_GT(Now(), until);
  EXPECT_EQ(caption, "DaroridudAvirad");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "PAUSED for 60 seconds because of the Library of Congress limitation on retrievals");
  EXPECT_EQ(shown[1].rfind("PAUSED for 59 ", 0), 0u);
  EXPECT_EQ(shown[shown.size() - 2].rfind("PAUSED for 1 ", 0), 0u);
  EXPECT_EQ(shown.size(), 61u);  // 60 down to 1, then the former caption
  EXPECT_GT(sleeps_, 62 * 10);   // short steps, not one long sleep
  EXPECT_GT(yields, sleeps_);
}

TEST_F(Pacing, AShortWaitLeavesTheCaptionAlone) {
  int sets = 0;
  WaitTillReady1::SetCaptionAccess([] { return std::string("x"); }, [&](const std::string&) { ++sets; });
  WaitTillReady1::WaitTillReady(Now() + seconds(1));
  EXPECT_EQ(sets, 0);
}

TEST_F(Pacing, AFetchIsCountedOnceWhenItsCallerAskedFirst) {
  SetRequestPacing(nullptr);
  struct NoAnswer : HttpClient {
    HttpResponse Get(const HttpRequest&) override { return {}; }
  };
  SetHttpClient(std::make_unique<NoAnswer>());
  std::string url = kRetrieval;
  Ask(url);
  WebVerificationAssistant1::FetchWebText(1, url);
  EXPECT_EQ(WaitTillReady1::RequestTimes().size(), 1u);
  WebVerificationAssistant1::FetchWebText(1, url);
  EXPECT_EQ(WaitTillReady1::RequestTimes().size(), 2u);
  WebVerificationAssistant1::HttpGetText(url);
  EXPECT_EQ(WaitTillReady1::RequestTimes().size(), 3u);
  SetHttpClient(nullptr);
}

}  // namespace

namespace {

// The switches and the limit come from the saved settings at start-up.
TEST_F(Pacing, SwitchesAndLimitReadFromTheSettings) {
  TempConfigHome home;
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"LcWaitTillReadyIncludeSearch", "True"},
           {"LcWaitTillReadyIncludeRetrieval", "False"},
           {"LcWaitTillReadyIncludeRwoRequest", "Yes"},
           {"LcWaitTillReadyMaximum", "6"}})
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", key, value);
  PellworthClassCode::ResetProperties("");
  EXPECT_TRUE(WaitTillReady1::IncludeSearch());
  EXPECT_FALSE(WaitTillReady1::IncludeRetrieval());
  EXPECT_TRUE(WaitTillReady1::IncludeRwoRequest());
  EXPECT_EQ(WaitTillReady1::LcWaitTillReadyMaximum(), 6);
  EXPECT_FALSE(Ask(kRetrieval)) << "retrievals are no longer counted";
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Ask("https://id.loc.gov/search/?q=Twain")) << i;
  EXPECT_TRUE(Ask("https://id.loc.gov/authorities/names/n79021164")) << "the sixth counted request waits";
  // What the pacing sets is what the settings write.
  WaitTillReady1::SetLcWaitTillReadyMaximum(3);
  EXPECT_EQ(WebVerifierPushes().LcWaitTillReadyMaximum, 5);
}

}  // namespace

namespace {

TEST_F(Pacing, StoredRequestTimesAreRestoredAtStartUp) {
  TempConfigHome home;
  WaitTillReady1::InstallRequestPacing();
  PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "VerificationDateTimeString",
                                       "2026-03-01 09:59:00//2026-03-01 09:59:30");
  PellworthClassCode::ResetProperties("");
  const PacingTime base = sys_days{year{2026} / 3 / 1} + hours{9} + minutes{59};
  EXPECT_EQ(WaitTillReady1::RequestTimes(), (std::vector<PacingTime>{base, base + seconds(30)}));
  OptionHooks().RestoreRequestTimes = nullptr;
}

}  // namespace
