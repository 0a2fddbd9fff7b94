#pragma once

// Where a failed web service is told to the cataloguer outside a verification run (a
// Web-tab digestion, the field-change panel's definitions): one line in the message list,
// under its own heading, never a box that stops the work. The list keeps what it showed;
// the next validation lists the record's messages afresh.

#include <string>

inline constexpr const char* kWebServicesHeader = "-- WEB SERVICES --";

// Adds the line (once: a line already listed is not repeated) and shows the list.
void SessionReportWebFailure(const std::string& text);
