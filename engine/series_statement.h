#pragma once

#include <string>

// When no series statement of the source record agrees with a series heading, the
// statement (chosen by the cataloguer when several differ) becomes a 430.
void BuildSeriesStatementReference(const std::string& heading, std::string& references);

// The statement text of a line of SeriesStatementList: its first subfield's text.
std::string SeriesStatementText(const std::string& line);

// Whether statement S (matching form) agrees with heading H (matching form).
bool StatementAgreesWithHeading(const std::string& s, const std::string& h);
