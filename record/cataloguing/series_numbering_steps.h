#pragma once

// The steps of the series numbering rules, shared by their three files
// (series_numbering*.cpp) and reached by the record tests.

#include <string>

class Utf8MarcRecordClass;

namespace series_numbering {

std::string SeriesNumberSortFormFull(Utf8MarcRecordClass& record, const std::string& originalHeading,
                                     const std::string& heading, const std::string& numbering);
std::string ZeroPadNumbersInText(Utf8MarcRecordClass& record, const std::string& text);
std::string SeriesNumberSortFormCaptions(Utf8MarcRecordClass& record, const std::string& text);
void SeriesNumberWalkSegment(Utf8MarcRecordClass& record, std::string& key, const std::string& segment,
                             char delimiterAfter, char delimiterBefore, bool last);
void AppendPaddedNumber(std::string& key, std::string& digits);
std::string OrdinalToNumber(Utf8MarcRecordClass& record, const std::string& text, bool last);
bool IsCongressOrSessionWord(const std::string& textBefore, const std::string& textAfter);
// Fills the record's NumberingCache in its mode.
void InitializeNumberingCaptionTables(Utf8MarcRecordClass& record);
std::string AbbreviateNumberingCaption(Utf8MarcRecordClass& record, const std::string& text, bool buildTablesOnly);
void SeriesNumberOnePart(Utf8MarcRecordClass& record, std::string& key, std::string& run, bool slash,
                         bool numberMet, bool wholeRun, bool& pendingSeries, bool& ordinalCounter);
std::string ReplaceNumeroIndicator(Utf8MarcRecordClass& record, const std::string& text,
                                   const std::string& indicator);
std::string ReplaceNumeroIndicatorSingle(Utf8MarcRecordClass& record, const std::string& text,
                                         const std::string& indicator);
std::string MarkVolumeLetter(Utf8MarcRecordClass& record, const std::string& text, bool bothCases);
bool IsRomanNumeralWord(Utf8MarcRecordClass& record, const std::string& text);
bool TextHasDigit(const std::string& text);
std::string MarkSingleLetterCaptions(Utf8MarcRecordClass& record, const std::string& letters,
                                     const std::string& text, bool upperFirst);
bool LetterHasSeriesContext(Utf8MarcRecordClass& record, long position, const std::string& text,
                            const std::string& listA, const std::string& listB);
std::string StripLeadingChapterCaption(const std::string& text);
void CleanNumberingAgainstHeading(Utf8MarcRecordClass& record, const std::string& originalHeading,
                                  const std::string& heading, std::string& key);
// The record's superscript or subscript digit in its mode.
std::string ScriptDigit(Utf8MarcRecordClass& record, bool superscript, int digit);

}  // namespace series_numbering
