// web_answer_bounds [--limit MB] [--stall SECONDS] [--form page|json|xml] URL...
// Asks for each URL through the program's one web request (FetchOutcome, pacing off) and
// writes one line per URL to standard output: the outcome (found, not found, failed), the
// reason, the octets kept and the milliseconds taken; then the peak resident memory of
// the process. Run under /usr/bin/time -v against answers far over the size limit (see
// bench/web_answer_bounds.sh) to see what a huge answer costs.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "web/fetch/web_fetch.h"
#include "driver_options.h"

int main(int argc, char** argv) {
  const char* const kUsage = "usage: web_answer_bounds [--limit MB] [--stall SECONDS] [--form page|json|xml] URL...\n";
  WebFetchSettings settings = CurrentWebFetchSettings();
  settings.retries = 0;
  AnswerForm form = AnswerForm::Page;
  std::vector<std::string> urls;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--limit") && i + 1 < argc) {
      settings.maxAnswerBytes = std::stoll(argv[++i]) * 1024LL * 1024LL;
    } else if (!std::strcmp(argv[i], "--stall") && i + 1 < argc) {
      settings.stallTimeoutMs = std::stol(argv[++i]) * 1000L;
    } else if (!std::strcmp(argv[i], "--form") && i + 1 < argc) {
      const std::string name = argv[++i];
      form = name == "json" ? AnswerForm::Json : name == "xml" ? AnswerForm::Xml : AnswerForm::Page;
    } else if (RefusedOption("web_answer_bounds", argv[i], kUsage)) {
      return 2;
    } else {
      urls.emplace_back(argv[i]);
    }
  }
  if (urls.empty()) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  SetWebFetchSettings(settings);
  SetRequestPacing([](const std::string&) {});
  for (const std::string& url : urls) {
    WebRequest request;
    request.url = url;
    request.form = form;
    const auto start = std::chrono::steady_clock::now();
    const WebOutcome outcome = FetchOutcome(request);
    const long ms = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    const char* kind = outcome.Found() ? "found" : outcome.NotFound() ? "not found" : "failed";
    std::printf("%s\t%s\t%s\t%zu octets\t%ld ms\n", url.c_str(), kind,
                outcome.Failed() ? outcome.FailureText().c_str() : "", outcome.Body.size(), ms);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory: %ld KB\n", usage.ru_maxrss);
  return 0;
}
