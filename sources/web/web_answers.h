#pragma once

// The Web tab's digesters and the web: a digester acts only on a found answer; a failed
// service, and an entity the service says it does not have, are said once in the message
// list (never taken for an empty answer), and a digestion during which a service failed
// is not used, so that the record stays as it was.

#include <string>

#include "web/fetch/web_fetch.h"

// The Web tab's label that says how far a digestion has come.
inline constexpr const char* kDigestionProgressLabel = "lblWegDigestionProgress";

namespace HandleWebResource1 {

// FetchOutcome, with a failure or a "not found" said in the message list, in the one
// wording of every road: the service, the reason, and that nothing was taken from it.
WebOutcome FetchForDigestion(const WebRequest& request);
// Says a failure or a "not found" once; a request skipped after its service failed, and a
// found answer, say nothing.
void ReportWebOutcome(const WebOutcome& outcome);
// True when no service failed in this web run; otherwise each failure is said once and
// the digestion must not be used.
bool WebServicesAnswered();

}  // namespace HandleWebResource1
