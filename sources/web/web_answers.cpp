/*
 * Reports web outcomes in the message list: FetchForDigestion reports its own fetch before
 * returning it, while WebServicesAnswered reports the failures collected over the whole run.
 */
#include "sources/web/web_answers.h"

#include "session/web_failures.h"

namespace HandleWebResource1 {

void ReportWebOutcome(const WebOutcome& outcome) {
  if (outcome.Found() || outcome.Skipped) return;
  if (outcome.Failed()) {
    SessionReportWebFailure(outcome.FailureText() + "; nothing was taken from it.");
    return;
  }
  SessionReportWebFailure(outcome.Service + " has nothing at this address (" + outcome.Reason + "); nothing was taken from it.");
}

WebOutcome FetchForDigestion(const WebRequest& request) {
  WebOutcome outcome = FetchOutcome(request);
  ReportWebOutcome(outcome);
  return outcome;
}

bool WebServicesAnswered() {
  const std::vector<WebServiceFailure> failures = WebRunFailures();
  // The first failure already settles the result, but the loop goes on so that each one is
  // reported.
  for (const WebServiceFailure& failure : failures)
    SessionReportWebFailure(failure.Text + "; nothing was taken from it.");
  return failures.empty();
}

}  // namespace HandleWebResource1
