#pragma once

// Gregorian month lengths, shared by the date readers.

#include "record/text/utli_misc_non_utf8.h"

namespace DateCalendar {

// Days in `month` (1-12) of `year`; 0 for a month outside 1-12.
inline int DaysInMonth(long year, long month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && UtliMiscNonUtf8::IsLeapYear(year)) return 29;
    return days[month - 1];
}

}  // namespace DateCalendar
