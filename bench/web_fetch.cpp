// web_fetch [--settings FILE] [--method 0|1] URL...
// Fetches each URL through the program's web fetch (paced as the program paces), writes
// each body to standard output and one line per URL to standard error: bytes, HTTP
// status (0 when nothing came back), milliseconds of the request and of the pacing wait.
// FILE is an INI file: section "General", keys WebConnectTimeoutSeconds,
// WebTotalTimeoutSeconds, WebUserAgent, LcWaitTillReadyMaximum and the three
// LcWaitTillReadyInclude... switches.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "record/text/ini.h"
#include "settings/conversions.h"
#include "web/fetch/web_fetch.h"
#include "web/pacing/wait_till_ready.h"
#include "driver_options.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the status of the last answer, which the fetch itself does not pass back.
class StatusKeepingClient final : public HttpClient {
 public:
  explicit StatusKeepingClient(std::unique_ptr<HttpClient> inner) : inner_(std::move(inner)) {}
  HttpResponse Get(const HttpRequest& request) override {
    HttpResponse response = inner_->Get(request);
    lastStatus = response.status;
    return response;
  }
  long lastStatus = 0;

 private:
  std::unique_ptr<HttpClient> inner_;
};

void ApplySettingsFile(const std::string& file) {
  auto value = [&](const char* key) { return Ini::ReadIniValueOrEmpty(file, "General", key, 5000); };
  WebFetchSettings settings = CurrentWebFetchSettings();
  if (long s = SettingsText::LeadingInteger32(value(kWebConnectTimeoutKey)); s > 0) settings.connectTimeoutMs = s * 1000;
  if (long s = SettingsText::LeadingInteger32(value(kWebTotalTimeoutKey)); s > 0) settings.totalTimeoutMs = s * 1000;
  if (std::string agent = value(kWebUserAgentKey); !agent.empty()) settings.userAgent = agent;
  SetWebFetchSettings(settings);
  if (std::string n = value("LcWaitTillReadyMaximum"); !n.empty())
    WaitTillReady1::SetLcWaitTillReadyMaximum(static_cast<int>(SettingsText::LeadingInteger32(n)));
  auto flag = [&](const char* key, bool fallback) {
    std::string text = value(key);
    return text.empty() ? fallback : SettingsText::IsTruthWord(text);
  };
  WaitTillReady1::SetIncludeSearch(flag("LcWaitTillReadyIncludeSearch", false));
  WaitTillReady1::SetIncludeRetrieval(flag("LcWaitTillReadyIncludeRetrieval", true));
  WaitTillReady1::SetIncludeRwoRequest(flag("LcWaitTillReadyIncludeRwoRequest", false));
}

long Milliseconds(Clock::duration d) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

}  // namespace

int main(int argc, char** argv) {
  const char* const kUsage = "usage: web_fetch [--settings FILE] [--method 0|1] URL...\n";
  int method = 1;
  std::vector<std::string> urls;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--settings") && i + 1 < argc) {
      ApplySettingsFile(argv[++i]);
    } else if (!std::strcmp(argv[i], "--method") && i + 1 < argc) {
      method = std::atoi(argv[++i]);
    } else if (RefusedOption("web_fetch", argv[i], kUsage)) {
      return 2;
    } else {
      urls.emplace_back(argv[i]);
    }
  }
  if (urls.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  auto client = std::make_unique<StatusKeepingClient>(MakeCurlHttpClient());
  StatusKeepingClient* keeper = client.get();
  SetHttpClient(std::move(client));
  Clock::duration paced{};
  SetRequestPacing([&](const std::string& url) {
    const auto start = Clock::now();
    WaitTillReady1::PaceRequest(url);
    paced = Clock::now() - start;
  });
  for (std::string url : urls) {
    keeper->lastStatus = 0;
    paced = {};
    const std::string asked = url;
    const auto start = Clock::now();
    const std::string body = WebVerificationAssistant1::FetchWebText(method, url);
    const auto took = Clock::now() - start - paced;
    std::cout << body;
    std::cout.flush();
    std::fprintf(stderr, "%s\tbytes %zu\tstatus %ld\tms %ld\twait ms %ld\n", asked.c_str(), body.size(),
                 keeper->lastStatus, Milliseconds(took), Milliseconds(paced));
  }
  return 0;
}
