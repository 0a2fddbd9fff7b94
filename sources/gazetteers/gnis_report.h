#pragma once

// The text of a GNIS feature summary report into a geographic-name record: the report's
// facts as gathered elements, variant names as 451s, coordinates as 034s, and a change of
// name or a flip of the heading when the report's name differs from the record's.

#include <string>

namespace HandleWebResource1 {

bool DigestGnisSummaryText(const std::string& text);
// The next cell of the report (cells are separated by runs of line feeds, carriage
// returns and tabs; a leading "*" is dropped); removed from `text`.
std::string NextSummaryReportCell(std::string& text);
// One coordinate in 034 form: "-77.0366" gives "-077.0366" (decimal), 38°53'42"N gives
// "N0385342".
std::string GnisCoordinateTo034(const std::string& text, bool decimal);

}  // namespace HandleWebResource1
