#pragma once

// Day numbers for comparing calendar dates within days (proleptic Gregorian).

namespace RecordDate {

inline long DayNumber(long year, long month, long day) {
    const long y = month <= 2 ? year - 1 : year;
    const long m = month <= 2 ? month + 9 : month - 3;
    return 365 * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + day - 1;
}

}  // namespace RecordDate
