#include "fields/dates/conference_dates.h"

bool Field670Parser::ParseConferenceDates(Utf8MarcRecordClass& /*record*/, const std::string& /*normalized245*/,
                                          std::string& startDate, std::string& endDate) {
    startDate.clear();
    endDate.clear();
    return false;
}
