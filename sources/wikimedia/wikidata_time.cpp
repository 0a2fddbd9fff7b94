/*
 * Parses Wikidata's time text into numbers and writes them as an EDTF date or as English words; a
 * separate function rounds a coordinate to its precision. ReadWikidataTime comes first: it lowers
 * the precision to what the date really gives and records a fault for what it cannot read. Both
 * writers test that fault before anything else and answer with an empty string, the EDTF one also
 * giving the reason. Nothing is kept between calls.
 */
#include "sources/wikimedia/wikidata_time.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace {

// Wikidata's own precision numbers: the higher, the finer, so the comparisons below depend on this
// order.
constexpr int kMillennium = 6, kCentury = 7, kDecade = 8, kYear = 9, kMonth = 10, kDay = 11;

// Two digits of a text at `at`, -1 when they are not digits.
int TwoDigits(const std::string& text, size_t at) {
  // The length is tested first because the caller asks for positions before it knows how long the
  // text is.
  if (at + 2 > text.size() || !IsDigit(text[at]) || !IsDigit(text[at + 1])) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// C++ division cuts towards zero, which is wrong for years before the era: -43 / 4 gives -10,
// where the calendar sums need -11.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Astronomical year numbering: 1 BCE is 0, 44 BCE is -43.
long long Astronomical(long long historical) { return historical > 0 ? historical : historical + 1; }

// Every fourth year without exception, so 1900 is a leap year here. It needs the astronomical
// number: 1 BCE is 0 and a leap year.
bool JulianLeap(long long astronomicalYear) { return FloorDiv(astronomicalYear, 4) * 4 == astronomicalYear; }

int JulianMonthDays(long long astronomicalYear, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && JulianLeap(astronomicalYear) ? 29 : days[month - 1];
}

// The day number of a Julian calendar date, and the Gregorian date of a day number
// (the integer algorithms of the Explanatory Supplement to the Astronomical Almanac).
long long JulianDayOfJulianDate(long long year, int month, int day) {
  // January and February count as months 10 and 11 of the year before (a is 1), which puts the
  // leap day at the end of the counted year. 25 October 1917 gives day number 2421540.
  const long long a = (14 - month) / 12;
  const long long y = year + 4800 - a;
  const long long m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + FloorDiv(y, 4) - 32083;
}

void GregorianDateOfJulianDay(long long jdn, long long& year, int& month, int& day) {
  const long long a = jdn + 32044;
  const long long b = FloorDiv(4 * a + 3, 146097);
  const long long c = a - FloorDiv(146097 * b, 4);
  const long long d = FloorDiv(4 * c + 3, 1461);
  const long long e = c - FloorDiv(1461 * d, 4);
  const long long m = FloorDiv(5 * e + 2, 153);
  day = static_cast<int>(e - FloorDiv(153 * m + 2, 5) + 1);
  // Turns the count from March back: m is 0 for March and 10 for January, where m / 10 also moves
  // the year on by one. Day number 2421540 comes out as 7 November 1917.
  month = static_cast<int>(m + 3 - 12 * (m / 10));
  year = 100 * b + d - 4800 + m / 10;
}

// An astronomical year in EDTF's four digits, with its sign.
std::string EdtfYear(long long year) {
  // The sign is put on after the padding, so -43 becomes "-0043" and not a year of three digits.
  const std::string digits = LeftPadNumber(static_cast<long>(year < 0 ? -year : year), 4);
  return (year < 0 ? "-" : "") + digits;
}

std::string Ordinal(long long n) {
  const long long lastTwo = n % 100, last = n % 10;
  // 11, 12 and 13 are tested on the last two digits before the last digit is: 21st and 22nd, but
  // 11th and 112th.
  const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
  return std::to_string(n) + suffix;
}

}  // namespace

WikidataTime ReadWikidataTime(const std::string& time, const std::string& precision, const std::string& calendarModel) {
  WikidataTime value;
  const std::string notOfItsForm = "a time value that is not of Wikidata's form (" + time.substr(0, 40) + ")";
  size_t at = 0;
  const bool negative = !time.empty() && time[0] == '-';
  if (!time.empty() && (time[0] == '+' || time[0] == '-')) at = 1;
  const size_t yearStart = at;
  while (at < time.size() && IsDigit(time[at])) ++at;
  const size_t yearDigits = at - yearStart;
  // In "+1879-03-14T00:00:00Z" the year ends at position 5, so the month is read at 6 and the day
  // at 9. Positions past the end give -1.
  const int month = TwoDigits(time, at + 1), day = TwoDigits(time, at + 4);
  // The length test stands before the two reads of time[at] and time[at + 3], which it keeps
  // inside the text. At most 16 digits of year fit a long long without overflow. Month and day may
  // be 00, meaning not given.
  if (yearDigits == 0 || yearDigits > 16 || at + 6 > time.size() || time[at] != '-' || time[at + 3] != '-' ||
      month < 0 || day < 0 || month > 12 || day > 31 || (at + 6 < time.size() && time[at + 6] != 'T')) {
    value.fault = notOfItsForm;
    return value;
  }
  long long year = 0;
  std::from_chars(time.data() + yearStart, time.data() + at, year);
  value.year = negative ? -year : year;
  value.month = month;
  value.day = month == 0 ? 0 : day;
  // A precision that is not a number, or has more than three digits, counts as a day, and the next
  // steps bring it down if the date gives less.
  value.precision = AllDigits(precision) && precision.size() <= 3 ? static_cast<int>(LeadingDigitsValue(precision)) : kDay;
  if (value.precision > kDay) value.precision = kDay;  // hours and finer: the day
  // The day is tested before the month so that the precision can fall twice: "+1879-00-00" at 11
  // goes to 10 and then to 9. From here on a precision of month or day means that the month is 1
  // to 12, and one of day that the day is not 0.
  if (value.precision >= kDay && value.day == 0) value.precision = kMonth;
  if (value.precision >= kMonth && value.month == 0) value.precision = kYear;
  // An empty calendar is read as Gregorian. With an unknown one the numbers stay filled in, and
  // only the fault tells that they are not to be used.
  if (calendarModel.find("Q1985786") != std::string::npos) value.julian = true;
  else if (!calendarModel.empty() && calendarModel.find("Q1985727") == std::string::npos)
    value.fault = "a calendar that is neither the Gregorian nor the Julian (" + calendarModel.substr(0, 60) + ")";
  return value;
}

std::string EdtfOfWikidataTime(const WikidataTime& time, std::string& why) {
  if (!time.fault.empty()) {
    why = time.fault;
    return "";
  }
  if (time.precision < kMillennium) {
    why = "Wikidata knows it only to a span wider than a millennium (precision " + std::to_string(time.precision) + ")";
    return "";
  }
  if (time.year == 0) {
    why = "Wikidata gives the year 0, which its numbering of years (1 BCE, then 1 CE) does not have";
    return "";
  }
  long long year = Astronomical(time.year);
  // The limit applies to the astronomical year, so 10000 BCE, which is -9999, still passes.
  if (year > 9999 || year < -9999) {
    why = "a year of more than four digits";
    return "";
  }
  int month = time.month, day = time.day;
  // Years and wider spans are not converted. The month is used as an index in JulianMonthDays,
  // which relies on the precision having been lowered when no month was given.
  if (time.julian && time.precision >= kMonth) {
    if (time.precision == kDay && day > JulianMonthDays(year, month)) {
      why = "no such day in the Julian calendar";
      return "";
    }
    // EDTF counts days in the Gregorian calendar, as ISO 8601 does: the Julian day is
    // written as its Gregorian day; a Julian month only where it lies in one Gregorian month.
    long long firstYear = 0, lastYear = 0;
    int firstMonth = 0, firstDay = 0, lastMonth = 0, lastDay = 0;
    // A day is converted as a span of one day, a month by its first and last day. October 1917
    // runs from 14 October to 13 November and is refused; March 250, when the two calendars
    // agreed, passes.
    const int from = time.precision == kDay ? day : 1;
    const int to = time.precision == kDay ? day : JulianMonthDays(year, month);
    GregorianDateOfJulianDay(JulianDayOfJulianDate(year, month, from), firstYear, firstMonth, firstDay);
    GregorianDateOfJulianDay(JulianDayOfJulianDate(year, month, to), lastYear, lastMonth, lastDay);
    if (firstYear != lastYear || firstMonth != lastMonth) {
      why = "a month of the Julian calendar that runs over two months of the Gregorian calendar";
      return "";
    }
    // The year is taken over as well, because a late December day can fall in the next one: 25
    // December 1917 becomes 7 January 1918.
    year = firstYear;
    month = firstMonth;
    day = firstDay;
  }
  const std::string edtfYear = EdtfYear(year);
  switch (time.precision) {
    case kDay:
      return edtfYear + "-" + LeftPadNumber(month, 2) + "-" + LeftPadNumber(day, 2);
    case kMonth:
      return edtfYear + "-" + LeftPadNumber(month, 2);
    case kYear:
      return edtfYear;
    default:
      break;
  }
  // The second test is needed for 1 BCE, whose astronomical year is 0 and not negative.
  if (year < 0 || time.year < 0) {
    why = "a decade, century or millennium before the common era has no EDTF form with X";
    return "";
  }
  // Wikidata counts centuries and millennia as they are named (the 19th century is the
  // years 1801-1900), EDTF by their digits (18XX).
  if (time.precision == kDecade) return edtfYear.substr(0, 3) + "X";
  // Subtracting 1 keeps the last year of a century in it: 1900 gives 18XX and 1901 gives 19XX. In
  // the same way 2000 gives 1XXX below.
  if (time.precision == kCentury) return LeftPadNumber(static_cast<long>((year - 1) / 100), 2) + "XX";
  return LeftPadNumber(static_cast<long>((year - 1) / 1000), 1) + "XXX";
}

// The date stays in its own calendar, with a note for Julian months and days, so its numbers can
// differ from the EDTF form: October 25, 1917 here, 1917-11-07 there.
std::string WikidataTimeInWords(const WikidataTime& time) {
  if (!time.fault.empty() || time.year == 0) return "";
  const bool bce = time.year < 0;
  const long long years = bce ? -time.year : time.year;
  const std::string era = bce ? " BC" : "";
  const std::string calendar = time.julian ? " (Julian calendar)" : "";
  switch (time.precision) {
    case kDay:
      return UtliMiscNonUtf8::MonthName(time.month) + " " + std::to_string(time.day) + ", " + std::to_string(years) +
             era + calendar;
    case kMonth:
      return UtliMiscNonUtf8::MonthName(time.month) + " " + std::to_string(years) + era + calendar;
    case kYear:
      return std::to_string(years) + era;
    case kDecade:
      // Whole tens are cut off without regard to the era: 1879 gives "1870s" and 44 BC gives "40s
      // BC".
      return std::to_string(years / 10 * 10) + "s" + era;
    case kCentury:
      // 1900 gives 1899 / 100 + 1, the 19th century; 44 BC gives 43 / 100 + 1, the 1st century BC.
      return Ordinal((years - 1) / 100 + 1) + " century" + era;
    case kMillennium:
      return Ordinal((years - 1) / 1000 + 1) + " millennium" + era;
    default:
      return "";
  }
}

std::string WikidataCoordinateAtPrecision(const std::string& value, const std::string& precision) {
  const std::string trimmed = TrimBlanks(value);
  double degrees = 0, step = 0;
  const char* end = trimmed.data() + trimmed.size();
  const auto readDegrees = std::from_chars(trimmed.data(), end, degrees);
  const std::string p = TrimBlanks(precision);
  const auto readStep = std::from_chars(p.data(), p.data() + p.size(), step);
  // Both texts must be numbers to their last character and the step above zero; otherwise the
  // value goes back exactly as it came, blanks included. Writing !(step > 0) also catches a step
  // that is not a number.
  if (readDegrees.ec != std::errc() || readDegrees.ptr != end || readStep.ec != std::errc() ||
      readStep.ptr != p.data() + p.size() || !(step > 0) || !std::isfinite(degrees))
    return value;
  // Finds the fewest decimals whose unit is no coarser than the step: 0.01 gives 2, and an arc
  // second (0.000277...) gives 4, so 48.858222 becomes 48.8582. The small tolerance keeps rounding
  // in the powers of ten from adding a decimal.
  int decimals = 0;
  while (decimals < 15 && std::pow(10.0, -decimals) > step * (1 + 1e-9)) ++decimals;
  char written[64];
  std::snprintf(written, sizeof written, "%.*f", decimals, degrees);
  std::string text = written;
  // A value that rounds to nought has no sign.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}
