/*
 * Decides whether a request counts against the library's limit and holds it back when the window
 * is full. For an ordinary request PaceRequest is the whole path: Counts judges the URL, Count
 * updates the list of times, and WaitTillReady blocks until the time Count gave. A caller that
 * handles the pause itself calls DetermineWaitTillReadyTime, which leaves the URL in askedUrl so
 * that the next PaceRequest lets it through uncounted. List, clock, caption callbacks and that URL
 * share one PacingState without a lock; the switches and the limit live in the web verifier's
 * options.
 */
#include "web/pacing/wait_till_ready.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "platform/events.h"
#include "platform/service_slots.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"
#include "settings/reset_hooks.h"
#include "web/fetch/web_fetch.h"

namespace {

using namespace std::chrono;

class SystemPacingClock final : public PacingClock {
 public:
  system_clock::time_point Now() override { return system_clock::now(); }
  void Sleep(milliseconds step) override { std::this_thread::sleep_for(step); }
};

struct PacingState {
  // Kept oldest first: Count erases everything up to an index and takes front() as the earliest
  // time.
  std::vector<PacingTime> times;
  std::unique_ptr<PacingClock> clock;
  std::function<std::string()> getCaption;
  std::function<void(const std::string&)> setCaption;
  std::string askedUrl;  // the URL a caller last asked about itself
};

PacingState& State() {
  static PacingState state;
  return state;
}

PacingClock& Clock() {
  // Made on demand, so a null clock given to SetClock falls back to the system clock at the next
  // use.
  if (!State().clock) State().clock = std::make_unique<SystemPacingClock>();
  return *State().clock;
}

// The switches and the limit are the web verifier's options, as the settings read them
// at start-up and the options dialog sets them.
WebVerifierValues& Options() { return WebVerifierPushes(); }

// m: the counted requests that fit in a window (the list holds 20 times).
int Limit() {
  // 5 gives 4, 12 gives 11, 21 and above give 20, and anything below 5 gives 4. Count relies on at
  // least 4: it drops one time from a full list and then still reads front().
  const int n = Options().LcWaitTillReadyMaximum;
  return n >= 5 ? std::min(n, 21) - 1 : 4;
}

PacingTime NowSeconds() { return floor<seconds>(Clock().Now()); }

// Leaves host and path, so that an address matches whether the URL uses http or https.
std::string WithoutScheme(const std::string& address) {
  size_t at = address.find("://");
  return at == std::string::npos ? address : address.substr(at + 3);
}

// Whether a request to this URL counts, by the kind of the library's page it asks for.
bool Counts(const std::string& url) {
  const std::string domain = LowerAscii(WebServiceBase("LcDomain")) + "/";
  // With no domain configured only "/" is left, which every URL would contain; such a setup counts
  // nothing.
  if (domain.size() < 2 || !Contains(LowerAscii(url), domain)) return false;
  const WebVerifierValues& options = Options();
  // The first match decides, so the order matters: a URL with both "/authorities/" and ".marcxml"
  // follows the retrieval switch, not the RWO one. A page of the library that matches none of the
  // tests counts whatever the switches say.
  if (Contains(url, WithoutScheme(WebServiceBase("LcLinkedData")) + "/search")) return options.LcWaitTillReadyIncludeSearch;
  if (Contains(url, "/label/")) return options.LcWaitTillReadyIncludeSearch;
  if (Contains(url, ".marcxml") || Contains(url, "/marcxml")) return options.LcWaitTillReadyIncludeRetrieval;
  if (Contains(url, "/rwo/") || Contains(url, "/authorities/")) return options.LcWaitTillReadyIncludeRwoRequest;
  return true;
}

// Records the request when it counts; `waitUntil` is written only when the result is true.
bool Count(const std::string& url, PacingTime& waitUntil) {
  if (!Counts(url)) return false;
  PacingState& state = State();
  std::vector<PacingTime>& times = state.times;
  const PacingTime now = NowSeconds();
  // With now at 100 the window starts at 39: a time of 39 still fills a place, one of 38 does not.
  const PacingTime windowStart = now - seconds(61);
  if (times.size() < static_cast<size_t>(Limit())) {
    times.push_back(now);
    return false;
  }
  // Going back from the newest, the first time outside the window shows that those before it are
  // outside too, so one erase drops them. Times 10, 20, 50, 60 at now 100 become 50, 60, 100.
  for (size_t i = times.size(); i-- > 0;) {
    YieldToEvents();
    if (times[i] < windowStart) {
      times.erase(times.begin(), times.begin() + static_cast<long>(i) + 1);
      times.push_back(now);
      return false;
    }
  }
  // The window is full. Times 0, 10, 20, 30 at now 40 lose the 0, give a wait until 10 + 62 = 72,
  // and leave a list of just 72, which stands for the request made after the pause.
  times.erase(times.begin());
  waitUntil = times.front() + seconds(62);
  times.clear();
  times.push_back(waitUntil);
  return true;
}

bool ReadTime(const std::string& piece, PacingTime& time) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  const std::string text = TrimBlanks(piece);
  // The trailing %c catches leftovers: a clean time converts six fields, one with text after it
  // seven, and is refused.
  bool read = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) == 6 ||
              std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &mo, &d, &y, &h, &mi, &s, &tail) == 6;
  if (!read || h > 23 || mi > 59 || s > 59) return false;
  year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!date.ok()) return false;
  time = sys_days{date} + hours{h} + minutes{mi} + seconds{s};
  return true;
}

}  // namespace

namespace WaitTillReady1 {

bool DetermineWaitTillReadyTime(const std::string& url, PacingTime& waitUntil) {
  State().askedUrl = url;
  return Count(url, waitUntil);
}

void WaitTillReady(PacingTime waitUntil) {
  PacingState& state = State();
  const auto remainingAtStart = waitUntil - NowSeconds();
  const bool showCaption = remainingAtStart >= seconds(2) && state.getCaption && state.setCaption;
  const std::string former = showCaption ? state.getCaption() : std::string();
  long shown = -1;
  for (;;) {
    YieldToEvents();
    // Cancel ends the pause; the request after it is then not made.
    if (NowSeconds() > waitUntil || CancelRequested()) break;
    // Short sleeps keep the window responsive without spinning the processor.
    Clock().Sleep(milliseconds(50));
    YieldToEvents();
    long remaining = static_cast<long>(duration_cast<seconds>(waitUntil - NowSeconds()).count());
    if (remaining < 0) remaining = 0;
    const long minutesPart = (remaining / 60) % 60;
    // The caption counts in seconds only, so 62, 61 and 60 remaining all show as 60, then 59 and
    // down; 0 is not shown.
    const long toShow = minutesPart == 1 ? 60 : remaining % 60;
    if (showCaption && toShow > 0 && toShow != shown) {
      shown = toShow;
      state.setCaption("PAUSED for " + std::to_string(toShow) +
                       " seconds because of the Library of Congress limitation on retrievals");
    }
  }
  if (showCaption) state.setCaption(former);
}

void RestoreRequestTimes(const std::string& text) {
  std::vector<PacingTime>& times = State().times;
  times.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t cut = text.find("//", start);
    const std::string piece = text.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
    PacingTime time;
    // The order of the text is kept, not sorted, so the text has to list the oldest time first.
    if (times.size() < kRememberedTimes && ReadTime(piece, time)) times.push_back(time);
    if (cut == std::string::npos) break;
    start = cut + 2;
  }
}

std::vector<PacingTime> RequestTimes() { return State().times; }

void PaceRequest(const std::string& url) {
  PacingState& state = State();
  if (!state.askedUrl.empty() && state.askedUrl == url) {
    // The caller asked (and waited) for this request itself.
    state.askedUrl.clear();
    return;
  }
  // The mark serves one request: a request to another URL drops it as well.
  state.askedUrl.clear();
  PacingTime waitUntil;
  if (Count(url, waitUntil)) WaitTillReady(waitUntil);
}

bool IncludeSearch() { return Options().LcWaitTillReadyIncludeSearch; }
void SetIncludeSearch(bool value) { Options().LcWaitTillReadyIncludeSearch = value; }
bool IncludeRetrieval() { return Options().LcWaitTillReadyIncludeRetrieval; }
void SetIncludeRetrieval(bool value) { Options().LcWaitTillReadyIncludeRetrieval = value; }
bool IncludeRwoRequest() { return Options().LcWaitTillReadyIncludeRwoRequest; }
void SetIncludeRwoRequest(bool value) { Options().LcWaitTillReadyIncludeRwoRequest = value; }
// Gives the limit in effect, not the stored number: a stored 3 reads as 5, a stored 30 as 21.
int LcWaitTillReadyMaximum() { return Limit() + 1; }
void SetLcWaitTillReadyMaximum(int n) {
  Options().LcWaitTillReadyMaximum = 5;  // below 5 keeps four counted requests
  if (n >= 5) Options().LcWaitTillReadyMaximum = std::min(n, 21);
}

void SetClock(std::unique_ptr<PacingClock> clock) {
  NoteServiceSlot("SetClock", clock != nullptr);
  State().clock = std::move(clock);
}

void SetCaptionAccess(std::function<std::string()> getCaption, std::function<void(const std::string&)> setCaption) {
  NoteServiceSlot("SetCaptionAccess", static_cast<bool>(getCaption) && static_cast<bool>(setCaption));
  State().getCaption = std::move(getCaption);
  State().setCaption = std::move(setCaption);
}

// The clock and the caption callbacks stay as they were set.
void ResetPacing() {
  PacingState& state = State();
  state.times.clear();
  const WebVerifierValues defaults;
  Options().LcWaitTillReadyIncludeSearch = defaults.LcWaitTillReadyIncludeSearch;
  Options().LcWaitTillReadyIncludeRetrieval = defaults.LcWaitTillReadyIncludeRetrieval;
  Options().LcWaitTillReadyIncludeRwoRequest = defaults.LcWaitTillReadyIncludeRwoRequest;
  Options().LcWaitTillReadyMaximum = defaults.LcWaitTillReadyMaximum;
  state.askedUrl.clear();
}

void InstallRequestPacing() { OptionHooks().RestoreRequestTimes = RestoreRequestTimes; }

}  // namespace WaitTillReady1
