// Wikidata time and coordinate values against the data model's rules. Expected values:
// the historical numbering of years without a year 0 (Wikibase's) against ISO 8601's
// astronomical one (44 BCE is -0043); Julian days as their Gregorian days (the Ides of
// March, 44 BCE, are 13 March in the proleptic Gregorian calendar; Julian 5 October 1582
// is Gregorian 15 October, the day the calendar changed; Julian 23 April 1616 is
// Gregorian 3 May); EDTF's unspecified digits (18XX, 193X); months in words as LC's 670s
// abbreviate them ("Oct.", "Feb."; March to July in full).

#include "sources/wikimedia/wikidata_time.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kGregorian = "http://www.wikidata.org/entity/Q1985727";
constexpr const char* kJulian = "http://www.wikidata.org/entity/Q1985786";

TEST(WikidataTime, EveryPrecisionGivesTheEdtfDateOfTheSameSpanAndWordsThatSayNoMore) {
  struct Case {
    const char* time;
    const char* precision;
    const char* calendar;
    const char* edtf;  // "" when no EDTF date fits
    const char* words;
  };
  const Case cases[] = {
      {"+1952-03-15T00:00:00Z", "11", kGregorian, "1952-03-15", "March 15, 1952"},
      {"+1952-03-15T00:00:00Z", "10", kGregorian, "1952-03", "March 1952"},
      {"+1952-03-15T00:00:00Z", "9", kGregorian, "1952", "1952"},
      {"+1930-00-00T00:00:00Z", "8", kGregorian, "193X", "1930s"},
      {"+1801-00-00T00:00:00Z", "7", kGregorian, "18XX", "19th century"},
      {"+1900-00-00T00:00:00Z", "7", kGregorian, "18XX", "19th century"},
      {"+1901-00-00T00:00:00Z", "7", kGregorian, "19XX", "20th century"},
      {"+1500-00-00T00:00:00Z", "6", kGregorian, "1XXX", "2nd millennium"},
      {"+2016-12-31T00:00:00Z", "5", kGregorian, "", ""},
      // Before the common era: one year more in the historical numbering.
      {"-0044-00-00T00:00:00Z", "9", kGregorian, "-0043", "44 BC"},
      {"-0001-00-00T00:00:00Z", "9", kGregorian, "0000", "1 BC"},
      {"-0044-03-15T00:00:00Z", "11", kGregorian, "-0043-03-15", "March 15, 44 BC"},
      {"-0044-03-00T00:00:00Z", "10", kGregorian, "-0043-03", "March 44 BC"},
      {"-0044-00-00T00:00:00Z", "7", kGregorian, "", "1st century BC"},
      {"-0040-00-00T00:00:00Z", "8", kGregorian, "", "40s BC"},
      {"+0000-00-00T00:00:00Z", "9", kGregorian, "", ""},
      // Julian days and months as the Gregorian calendar counts them.
      {"-0044-03-15T00:00:00Z", "11", kJulian, "-0043-03-13", "March 15, 44 BC (Julian calendar)"},
      {"+1582-10-05T00:00:00Z", "11", kJulian, "1582-10-15", "Oct. 5, 1582 (Julian calendar)"},
      {"+1616-04-23T00:00:00Z", "11", kJulian, "1616-05-03", "April 23, 1616 (Julian calendar)"},
      {"+1500-02-29T00:00:00Z", "11", kJulian, "1500-03-10", "Feb. 29, 1500 (Julian calendar)"},
      {"+1501-02-29T00:00:00Z", "11", kJulian, "", "Feb. 29, 1501 (Julian calendar)"},
      {"+0250-05-00T00:00:00Z", "10", kJulian, "0250-05", "May 250 (Julian calendar)"},
      {"+1700-03-00T00:00:00Z", "10", kJulian, "", "March 1700 (Julian calendar)"},
      {"+1616-00-00T00:00:00Z", "9", kJulian, "1616", "1616"},
      // Month and day written "00" are not given, whatever the precision says; no
      // precision at all is the finest the text gives.
      {"+1952-00-00T00:00:00Z", "11", kGregorian, "1952", "1952"},
      {"+1952-03-00T00:00:00Z", "", "", "1952-03", "March 1952"},
      {"+1952-03-15T00:00:00Z", "14", "", "1952-03-15", "March 15, 1952"},
      {"+19x2-00-00T00:00:00Z", "9", kGregorian, "", ""},
      {"+1952-13-01T00:00:00Z", "11", kGregorian, "", ""},
      {"+1952-03-15T00:00:00Z", "11", "http://www.wikidata.org/entity/Q12138", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.time) + " precision " + c.precision + " " + c.calendar);
    const WikidataTime time = ReadWikidataTime(c.time, c.precision, c.calendar);
    std::string why;
    EXPECT_EQ(EdtfOfWikidataTime(time, why), c.edtf);
    EXPECT_EQ(why.empty(), *c.edtf != '\0') << why;
    EXPECT_EQ(WikidataTimeInWords(time), c.words);
  }
}

TEST(WikidataTime, TheReasonNamesWhatHasNoEdtfForm) {
  std::string why;
  EdtfOfWikidataTime(ReadWikidataTime("+0000-00-00T00:00:00Z", "9", kGregorian), why);
  EXPECT_NE(why.find("year 0"), std::string::npos) << why;
  why.clear();
  EdtfOfWikidataTime(ReadWikidataTime("+1700-03-00T00:00:00Z", "10", kJulian), why);
  EXPECT_NE(why.find("Julian"), std::string::npos) << why;
  why.clear();
  EdtfOfWikidataTime(ReadWikidataTime("+1952-03-15T00:00:00Z", "11", "http://www.wikidata.org/entity/Q12138"), why);
  EXPECT_NE(why.find("Q12138"), std::string::npos) << why;
  why.clear();
  EdtfOfWikidataTime(ReadWikidataTime("+19x2-00-00T00:00:00Z", "9", kGregorian), why);
  EXPECT_NE(why.find("+19x2-00-00"), std::string::npos) << why;
}

// The decimals a coordinate keeps follow its precision in degrees: the first power of ten
// no coarser than it (an arcsecond, 1/3600 degree, is between 0.001 and 0.0001).
TEST(WikidataTime, ACoordinateKeepsTheDecimalsOfItsPrecision) {
  struct Case {
    const char* value;
    const char* precision;
    const char* written;
  };
  const Case cases[] = {
      {"27.988055555556", "1", "28"},
      {"27.988055555556", "0.1", "28.0"},
      {"27.988055555556", "0.0001", "27.9881"},
      {"27.988055555556", "0.00027777777777778", "27.9881"},
      {"27.988055555556", "0.016666666666667", "27.99"},
      {"27.988055555556", "1.0E-6", "27.988056"},
      {"-0.1", "1", "0"},
      {"-86.925277777778", "0.1", "-86.9"},
      {"27.988055555556", "null", "27.988055555556"},
      {"27.988055555556", "", "27.988055555556"},
      {"27.988055555556", "0", "27.988055555556"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WikidataCoordinateAtPrecision(c.value, c.precision), c.written) << c.value << " at " << c.precision;
}

}  // namespace
