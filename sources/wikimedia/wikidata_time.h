#pragma once

// Wikidata's time and coordinate values read by the data model's own rules.
//
// A time value ("+1952-03-15T00:00:00Z", precision 11, calendar model Q1985727) counts its
// years in the historical numbering: "-0044" is 44 BCE and there is no year 0. EDTF follows
// ISO 8601, which counts them astronomically (44 BCE is -0043, 1 BCE is 0000) and counts
// days in the Gregorian calendar.

#include <string>

struct WikidataTime {
  long long year = 0;  // historical: -44 is 44 BCE; 0 only when the value holds none
  int month = 0, day = 0;  // 0: not given
  int precision = 0;  // 6 millennium ... 11 day, lowered to what the text gives
  bool julian = false;  // the calendar model is the Julian calendar
  std::string fault;  // why the value cannot be read; "" when it can
};

// The value read: the time text, its "precision" and its "calendarmodel" as the answer
// gives them. A precision that is no number is the finest the text gives (a month or day
// written "00" is not given).
WikidataTime ReadWikidataTime(const std::string& time, const std::string& precision, const std::string& calendarModel);

// The EDTF date of the same span ("-0043" for 44 BCE at precision 9, "18XX" for the 19th
// century, a Julian day as its Gregorian day); "" with `why` saying so where none fits.
std::string EdtfOfWikidataTime(const WikidataTime& time, std::string& why);

// The date in words that say only what its precision says ("March 15, 1952", "Nov. 1952",
// "1952",
// "1930s", "19th century", "44 BC", "2nd millennium"; the months as the 670 abbreviates
// them), the Julian calendar named after a
// day or month given in it; "" for a value that cannot be read.
std::string WikidataTimeInWords(const WikidataTime& time);

// A coordinate in decimal degrees written with the decimals its precision (in degrees:
// 1, 0.1, 1/3600 ...) supports: as many as the first power of ten no coarser than the
// precision ("27.988055555556" at 1 gives "28", at 0.1 "28.0", at 1/3600 "27.9881"). The
// value as it stands when the precision is no positive number.
std::string WikidataCoordinateAtPrecision(const std::string& value, const std::string& precision);
