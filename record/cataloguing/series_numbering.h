#pragma once

// Series numberings ($v of a series heading): sorting forms, the style a numbering is
// written in, and roman numerals. The record gives its mode, its special characters and
// the tables it keeps for these rules (NumberingCache).

#include <string>

class Utf8MarcRecordClass;

// Sorting form of a series numbering ($v): 1 its matching form, 2 numbers padded to
// eight digits, 3 the same without leading caption words, 4 the full sort key
// (captions reduced, series designations as "SER", "NEW SER", "HORS SER", words that
// repeat the heading dropped). Any other mode gives "".
std::string NormalizeSeriesNumberForSorting(Utf8MarcRecordClass& record, long normalizationMode,
                                            const std::string& originalHeading, const std::string& heading,
                                            const std::string& seriesSubfieldV);
// The style of a numbering: numbers as "0", a roman numeral as "R"; the first on its
// matching form, the second on the text as written (capitals become "A").
std::string ReduceSeriesNumberingToPattern1(Utf8MarcRecordClass& record, const std::string& seriesNumbering);
std::string ReduceSeriesNumberingToPattern2(Utf8MarcRecordClass& record, const std::string& seriesNumbering);
// True for an upper-case roman numeral written in its usual form or with the long
// units, tens or hundreds (IIII, VIIII, XXXX, LXXXX, CCCC, DCCCC).
bool IsThisARomanNumeral(Utf8MarcRecordClass& record, const std::string& potentialRomanNumeral);
