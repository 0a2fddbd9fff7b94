#pragma once

// The 670 date parser as the new-record formulation calls it: the dates of a
// conference found in the record's citations and the title of the work. The parser
// joins later; until then it finds nothing.

#include <string>

class Utf8MarcRecordClass;

namespace Field670Parser {

// Conference dates (yyyy, yyyy-mm or yyyy-mm-dd) of the record, read with the
// normalized 245 text; false when none were found.
bool ParseConferenceDates(Utf8MarcRecordClass& record, const std::string& normalized245,
                          std::string& startDate, std::string& endDate);

}  // namespace Field670Parser
