// The birth date worked out from the date of a report and the age it states.
#include <string>

#include "fields/dates/calendar.h"
#include "fields/dates/field046.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace Field046 {

namespace {

const char kTitle[] = "Calculate birth date";
const char kDateForm[] = "Give the date of the report in the form 'yyyy-mm-dd'; use only numerals and the hyphen.";
const char kAgeForm[] = "Give the age in the form 'yy-mm-dd'; use only numerals and the hyphen.";
const char kAdjust[] = "Please adjust the data and try again.";

// A Gregorian calendar date within the years 100 to 9999.
struct CalendarDate {
    long year = 0;
    long month = 0;
    long day = 0;
};

bool OnlyDigitsAndHyphens(const std::string& text) {
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != '-') return false;
    return true;
}

bool InRange(const CalendarDate& d) { return d.year >= 100 && d.year <= 9999; }

bool IsValid(const CalendarDate& d) {
    return InRange(d) && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= DateCalendar::DaysInMonth(d.year, d.month);
}

// Days counted from 1 March of year 0 (proleptic Gregorian), and back.
long DayNumber(const CalendarDate& d) {
    const long y = d.month <= 2 ? d.year - 1 : d.year;
    const long m = d.month <= 2 ? d.month + 9 : d.month - 3;
    return 365 * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + d.day - 1;
}

CalendarDate FromDayNumber(long n) {
    long y = (10000 * n + 14780) / 3652425;
    long ddd = n - (365 * y + y / 4 - y / 100 + y / 400);
    if (ddd < 0) {
        --y;
        ddd = n - (365 * y + y / 4 - y / 100 + y / 400);
    }
    const long mi = (100 * ddd + 52) / 3060;
    CalendarDate d;
    d.month = (mi + 2) % 12 + 1;
    d.year = y + (mi + 2) / 12;
    d.day = ddd - (mi * 306 + 5) / 10 + 1;
    return d;
}

bool SubtractDays(CalendarDate& d, long days) {
    if (days > 4000000) return false;
    d = FromDayNumber(DayNumber(d) - days);
    return InRange(d);
}

// Months and years keep the day of the month, or take the month's last day.
bool SubtractMonths(CalendarDate& d, long months) {
    if (months > 200000) return false;
    long index = d.year * 12 + (d.month - 1) - months;
    d.year = index / 12;
    d.month = index % 12 + 1;
    if (index < 0 || !InRange(d)) return false;
    if (d.day > DateCalendar::DaysInMonth(d.year, d.month)) d.day = DateCalendar::DaysInMonth(d.year, d.month);
    return true;
}

bool SubtractYears(CalendarDate& d, long years) {
    if (years > 20000) return false;
    d.year -= years;
    if (!InRange(d)) return false;
    if (d.day > DateCalendar::DaysInMonth(d.year, d.month)) d.day = DateCalendar::DaysInMonth(d.year, d.month);
    return true;
}

// The text between the n-th and the (n+1)-th "-" (n = 0: before the first one).
std::string PieceOf(const std::string& text, int n, bool& present) {
    long from = 1;
    for (int i = 0; i < n; ++i) {
        const long hyphen = InStr(text, "-", from);
        if (!hyphen) {
            present = false;
            return "";
        }
        from = hyphen + 1;
    }
    present = true;
    const long next = InStr(text, "-", from);
    return next ? Mid(text, from, next - from) : Mid(text, from);
}

}  // namespace

bool CalculateBirthDate(const std::string& reportDate, const std::string& age, std::string& result,
                        Utf8MarcRecordClass& /*record*/, bool showMessages, const ShowMessage& show) {
    result.clear();
    auto refuse = [&](const std::string& text) {
        if (showMessages && show) show(kTitle, text);
        return false;
    };
    if (!OnlyDigitsAndHyphens(reportDate))
        return refuse(std::string("The date of the report contains unrecognized characters.") + "\n\n" + kDateForm);
    if (!OnlyDigitsAndHyphens(age))
        return refuse(std::string("The age at the time of the report contains unrecognized characters.") + "\n\n" +
                      kAgeForm);
    // An empty age says nothing about the birth date.
    if (age.empty()) return refuse(std::string("The age at the time of the report is missing.") + "\n\n" + kAgeForm);
    if (Left(reportDate, 1) == "-") return refuse("This feature isn't able to work with B.C. dates.");

    bool present = false;
    const std::string yearText = PieceOf(reportDate, 0, present);
    if (yearText.size() != 4)
        return refuse(std::string("The year of the report must contain four numerals.") + "\n\n" + kDateForm);
    const long year = LeadingDigitsValue(yearText);
    if (year < 200) return refuse("This feature isn't able to work with dates before 200 A.D.");

    bool hasMonth = false, hasDay = false;
    const std::string monthText = PieceOf(reportDate, 1, hasMonth);
    const std::string dayText = PieceOf(reportDate, 2, hasDay);
    hasMonth = hasMonth && !monthText.empty();
    hasDay = hasDay && !dayText.empty();

    // A year alone, or a year and month, stands for 29 June of the year; the month
    // still counts for the choice of the two years.
    CalendarDate date;
    std::string dateText;
    if (!hasDay) {
        date = {year, 6, 29};
        dateText = "June 29, " + yearText;
        if (hasMonth) {
            const long month = LeadingDigitsValue(monthText);
            if (month < 1 || month > 12)
                return refuse("Date conversion error when working with your date of " + reportDate + "\n\n" + kAdjust);
        }
    } else {
        dateText = yearText + "-" + monthText + "-" + dayText;
        date = {year, LeadingDigitsValue(monthText), LeadingDigitsValue(dayText)};
        if (!hasMonth || !hasDay || monthText.size() > 2 || dayText.size() > 2 || !IsValid(date))
            return refuse("Date conversion error when working with your date of " + dateText + "\n\n" + kAdjust);
    }

    bool ageHasMonths = false, ageHasDays = false;
    const long ageYears = LeadingDigitsValue(PieceOf(age, 0, present));
    const long ageMonths = LeadingDigitsValue(PieceOf(age, 1, ageHasMonths));
    const long ageDays = LeadingDigitsValue(PieceOf(age, 2, ageHasDays));

    auto subtractionError = [&] {
        return refuse("Date conversion error when subtracting your age of " + age + " from your date of " + dateText +
                      "\n\n" + kAdjust);
    };
    if (ageHasDays) {
        if (!SubtractDays(date, ageDays) || !SubtractMonths(date, ageMonths) || !SubtractYears(date, ageYears))
            return subtractionError();
        result = LeftPadNumber(date.year, 4, "0") + "-" + LeftPadNumber(date.month, 2, "0") + "-" +
                 LeftPadNumber(date.day, 2, "0");
        return true;
    }
    if (ageHasMonths) {
        if (!SubtractMonths(date, ageMonths) || !SubtractYears(date, ageYears)) return subtractionError();
        result = LeftPadNumber(date.year, 4, "0");
        return true;
    }
    if (!SubtractYears(date, ageYears)) return subtractionError();
    const long y = date.year;
    // Someone of that age on the report date had their birthday in the year reached or was
    // born in the year before, whatever the month of the report.
    const long first = y - 1;
    if (first < 100 || first + 1 > 9999) return subtractionError();
    result = "[" + LeftPadNumber(first, 4, "0") + "," + LeftPadNumber(first + 1, 4, "0") + "]";
    return true;
}

}  // namespace Field046
