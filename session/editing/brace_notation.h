#pragma once

// The brace notation of field texts: plain text that stands for special and combining
// characters ("{acute}"), today's date ("{date}", "{yyyymmdd}"), a literal dollar sign
// ("{dollar}") and any character by its code point ("[U+00E9]"). Stock fields, typed
// panel texts and message texts use it.

#include <ctime>
#include <string>
#include <vector>

struct BraceName {
    const char* Name;
    char32_t CodePoint;
};

// The 62 names of the diacritic list, in code-point order.
const std::vector<BraceName>& BraceNames();
// The names as the panel's diacritic list shows them: sorted.
std::vector<std::string> SortedBraceNames();

// A date as 670 citations give the date of consultation: "Jan. 5, 2023".
std::string Preview_FormatCitationDate(const std::tm& date);
// Today's local date (or the date a test fixed).
std::tm TodaysDate();
// Fixes the date TodaysDate gives; nullptr returns to the clock.
void SetTodayForTesting(const std::tm* date);

// Brace names, date placeholders and "[U+" escapes turned into characters and text.
// With `expand` false the text comes back unchanged; "{dollar}" becomes "$" only with
// `dollar`. An escape of a record structure character (delimiter, terminators, NUL)
// stays as written, so that no expansion can make structure.
std::string Preview_ExpandMyTextsPlaceholders(const std::string& text, bool expand, bool dollar);
// The same with the date given (tests, and callers that fix one date for a run).
std::string ExpandBraceNotation(const std::string& text, bool expand, bool dollar, const std::tm& today);

// Only the date placeholders filled in, every other brace group left as text.
std::string FillDatePlaceholders(const std::string& text, const std::tm& today);

// The hex display form of a text ("\&HCC\&H81") with named characters as brace groups
// and every other multi-octet character as "[U+XXXX]" (or "&#xXXXX;" when the option
// SpecialCharacterDisplayMode is 1). Characters above U+FFFF are written with the
// eight digits of their surrogate pair, which the expansion reads back.
std::string Preview_HexEscapesToDiacriticNames(const std::string& text);
std::string HexEscapesToBraceNames(const std::string& text, int specialCharacterDisplayMode);

// The hex display form of a UTF-8 text with every well-formed character that shows
// itself put back as the character; controls, blanks other than the space, joiners and
// other characters that show nothing keep their brace name or "[U+XXXX]", and an
// escape of an octet that is no character stays as written. The panel and the message
// lists show the record's characters so.
std::string HexEscapesToCharacters(const std::string& text);

// The hex display form of a record's text as the panel and the message lists show it:
// the record's characters for a UTF-8 record (HexEscapesToCharacters), the diacritics and
// special characters named in braces for a MARC-8 one.
std::string HexEscapesAsShown(const std::string& hex, bool utf8);
// The same for a text in the program's output character set.
std::string HexEscapesAsShown(const std::string& hex);

// A message text as the message list shows it: the hex display of the text (in the
// program's output character set) as HexEscapesAsShown gives it. The program's message
// centre displays its texts so; validate_records, which keeps each record in its own
// character set, names that set.
std::string MessageDisplayForm(const std::string& text);
std::string MessageDisplayFormOf(const std::string& text, bool utf8);
