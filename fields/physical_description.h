#pragma once

// Spelling out the abbreviations of a physical description (300 $a) the way a cataloguer
// converting it to RDA would. The validator compares the result with the text to find RDA
// records whose description still holds abbreviations; no record is changed.

#include <string>

class Utf8MarcRecordClass;

// "pages cm." for the text "p. cm." of an RDA record, otherwise SpellOutAbbreviations300.
std::string CheckPhysicalDescriptionForRda(const std::string& text, Utf8MarcRecordClass& record);

// The text with its abbreviations written out, counts deciding singular or plural, and the
// unnumbered pagination reworded. The record supplies its special characters and text forms.
std::string SpellOutAbbreviations300(const std::string& text, Utf8MarcRecordClass& record);

// Replaces the first occurrence of `find` (letter case ignored) as long as there is one; the
// replacement must not contain `find` (ReplaceUntilAbsentNoCase of the text helpers).
std::string ReplaceAllText(std::string text, const std::string& find, const std::string& replacement);

// Blanks after numerals and full stops run into words, after ";" and ":", and before "(".
std::string SpaceAfterNumeralsAndPeriods(const std::string& text);

// The count the next abbreviation goes by (0 none known, 1 one, more: plural), from the stem
// of a word and the text of the groups done so far.
void CountBeforeAbbreviation(long& count, const std::string& previousText, const std::string& stem);
