#pragma once

// Where a failed web service is told to the cataloguer outside a verification run (a
// Web-tab digestion, the field-change panel's definitions): one line in the message list,
// under its own heading, never a box that stops the work. The list keeps what it showed;
// the next validation lists the record's messages afresh.

#include <string>

inline constexpr const char* kWebServicesHeader = "-- WEB SERVICES --";

// Adds the line (once: a line already listed is not repeated) and shows the list.
void SessionReportWebFailure(const std::string& text);

// What Verify says when it has nothing to look up or report (no report line is kept
// when only headings not found are reported); the list keeps its messages.
inline constexpr const char* kNothingToVerifyLine = "Verify found nothing to look up or report; the record is unchanged.";
// Adds the line at the end of the list, once, with no heading of its own, and shows the list.
void SessionAddMessageLine(const std::string& text);
