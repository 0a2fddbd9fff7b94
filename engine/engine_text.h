#pragma once

// Text operations of the heading engine. Texts are record texts (one element per
// octet, UTF-8); positions count octets from 1 and cuts never throw: a position or
// length outside the text gives the part that lies inside it, or the empty text.

#include <string>

// The cuts and searches (Mid, Left, Right, InStr, InStrRev and their no-case forms),
// ASCII case and the delimiter constants are the record library's text helpers.
#include "record/text/text_helpers.h"

bool EndsWithAnyOf(const std::string& text, const std::string& characters);
char LastChar(const std::string& text);   // '\0' for the empty text
char FirstChar(const std::string& text);  // '\0' for the empty text
std::string DropLast(const std::string& text);  // without its last element
long CountOf(const std::string& text, char c);
// The part before the first delimiter (first subfield text when a code precedes it).
std::string TextBeforeDelimiter(const std::string& text);
// The text before the first delimiter; text keeps what follows it (becomes empty
// when there is none).
std::string SplitAtFirst(std::string& text, const std::string& delimiter);
// Drops a leading delimiter and its code.
std::string DropLeadingCode(const std::string& text);

// --- characters (UTF-8 mode) ---
// Octets of the UTF-8 character whose lead octet is at position pos (1 to 4).
int Utf8CharOctets(const std::string& text, long pos = 1);
// Steps back from pos to the first octet of the character that covers it.
long Utf8CharFindFirstOctet(const std::string& text, long pos);
// The whole character at pos.
std::string CharAt(const std::string& text, long pos);
// Two-letter Unicode general category of the first character of the text; "Cc"
// for the empty text.
std::string CharCategory(const std::string& character);
bool IsUpperLetter(const std::string& character);
bool IsLowerLetter(const std::string& character);

// --- case ---
std::string SafeUCase(const std::string& text);
std::string SafeLCase(const std::string& text);
// First letter of the first word upper-cased.
std::string UCaseFirstWord(const std::string& text);
// First word lower-cased.
std::string LCaseFirstWord(const std::string& text);

// --- delimiters ---
// Every delimiter and its code become one blank.
std::string RemoveDelimiters(const std::string& text);
std::string RemoveRepeatedCharacters(const std::string& text, char c);

// --- matching forms ---
// Local matching form, trimmed (scheme "V"); a delimiter and its code count as a blank.
std::string NormV(const std::string& text);
// True when the text stands in the source as it is, a run of whole words ("Isobel
// Armstron" is not in "Isobel Armstrong"; "Ursula Grawe" is not in "Ursula und Christian
// Grawe"; "Pérou" is not in "Perou").
bool QuotedInSource(const std::string& source, const std::string& text);
// True when the text's words stand in the source next to each other and in their order,
// bar case, marks and punctuation ("A. R. Quarnby" for "A.R. Quarnby"; "Ursula Grawe" is
// not in "Ursula und Christian Grawe").
bool WordRunInSource(const std::string& source, const std::string& text);
// Personal-name matching form (a text read as the whole text of a 100 field).
std::string PersonalNameNormalForm(const std::string& text);
// True when `printed` is the surname `heading` in another spelling or romanization
// ("Tolkin" for "Tolkien", "Smyth" for "Smith"): in their matching forms not the same, of
// four letters or more, with the same first letter, and at most two letters added, dropped
// or changed apart.
bool SurnameSpelledOtherwise(const std::string& printed, const std::string& heading);

// Word-list membership: "*" + word + "*" occurs in the list (case-sensitive).
bool InWordList(const std::string& list, const std::string& word);
