#pragma once

// Pacing of the requests to the national library's services, which limit how many
// requests one client may make a minute: the times of recent counted requests in a
// sliding window of 61 seconds, and the wait (with a caption saying why) when it is full.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using PacingTime = std::chrono::sys_seconds;

// The clock of the pacing; tests put a fake one in its place.
class PacingClock {
 public:
  virtual ~PacingClock() = default;
  virtual std::chrono::system_clock::time_point Now() = 0;
  virtual void Sleep(std::chrono::milliseconds step) = 0;
};

namespace WaitTillReady1 {

// The longest pause the pacing makes (62 seconds after the oldest request of a full
// window): a service that asks for a longer one is not waited for.
inline constexpr int kLongestPauseSeconds = 62;

// Remembered request times, oldest first (at most 20).
inline constexpr size_t kRememberedTimes = 20;

// True: wait until `waitUntil` before the request. Records the request when it counts.
bool DetermineWaitTillReadyTime(const std::string& url, PacingTime& waitUntil);
// Returns when the clock has passed `waitUntil`, yielding to the event loop in short
// sleeps; the caption callbacks show how long the pause lasts.
void WaitTillReady(PacingTime waitUntil);
// Replaces the list by the times of the text, pieces cut at "//" ("YYYY-MM-DD HH:MM:SS"
// or "MM/DD/YYYY HH:MM:SS"); pieces that do not read are skipped.
void RestoreRequestTimes(const std::string& text);
std::vector<PacingTime> RequestTimes();

// What the fetch asks before each request: classifies, counts and waits. A URL that the
// caller has just asked about itself is not counted a second time.
void PaceRequest(const std::string& url);

// The switches and the limit (properties of the web verifier).
bool IncludeSearch();
void SetIncludeSearch(bool value);
bool IncludeRetrieval();
void SetIncludeRetrieval(bool value);
bool IncludeRwoRequest();
void SetIncludeRwoRequest(bool value);
// n >= 5 keeps n - 1 counted requests in a window, smaller n keep 4; n above 21 is read as
// 21 (the list holds 20 times).
int LcWaitTillReadyMaximum();
void SetLcWaitTillReadyMaximum(int n);

void SetClock(std::unique_ptr<PacingClock> clock);  // nullptr: the system clock
void SetCaptionAccess(std::function<std::string()> getCaption, std::function<void(const std::string&)> setCaption);
// Back to the start-up state: empty list, default switches and limit.
void ResetPacing();

// Puts the restoring of the request times behind the option reset's hook.
void InstallRequestPacing();

}  // namespace WaitTillReady1
