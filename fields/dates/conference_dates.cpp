#include "fields/dates/conference_dates.h"

namespace Field670Parser {

bool ParseConferenceDates(Utf8MarcRecordClass& /*record*/, const std::string& /*normalized245*/,
                          std::string& startDate, std::string& endDate) {
    startDate.clear();
    endDate.clear();
    return false;
}

}  // namespace Field670Parser
