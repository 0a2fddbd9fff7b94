#pragma once

// Text helpers of the record class, as free functions. Every text is a string of octets
// (MARC-8 bytes or UTF-8 octets); positions are 1-based octet positions and lengths count
// octets, except where a helper takes `utf8Mode`: in UTF-8 mode SafeMid, SafeRight,
// SafeLen and CLCL count whole characters. No position or length a caller passes makes
// a helper fail: out-of-range values are clamped or give the empty text.
//
// The record class forwards its members of the same names to these, passing its own
// state (UTF-8 mode while CharacterSetOut is "U", its CharacterSetIn).

#include <string>

// The subfield delimiter of MARC record text.
inline constexpr char kMarcDelimiter = '\x1F';

// The text without blanks (0x20) at either end.
std::string TrimBlanks(const std::string& text);

// Octets of the UTF-8 character whose first octet is `firstOctet`: 2 for 110xxxxx, 3 for
// 1110xxxx, 4 for 1111xxxx, 1 for every other octet (a stray continuation octet counts
// as a character of one octet).
int Utf8OctetCountOf(unsigned char firstOctet);

// Substring from `start` (a start below 1 is 1); `lengthInCharacters` -1 means the rest.
// In UTF-8 mode the length counts characters and, with `startInCharacters`, so does
// the start.
std::string SafeMid(bool utf8Mode, const std::string& sourceString, long start,
                    long lengthInCharacters = -1, bool startInCharacters = false);

// The last `lengthInCharacters` characters (octets in MARC-8 mode); the whole text when
// it is shorter; the empty text for a count below 1.
std::string SafeRight(bool utf8Mode, const std::string& sourceString, long lengthInCharacters);

// Replaces `lengthToRemoveInOctets` octets at `startingPositionInOctets` by
// `replacementText`; see the table in the .cpp for every out-of-range case.
std::string SafeStuff(const std::string& originalText, long startingPositionInOctets,
                      int lengthToRemoveInOctets, const std::string& replacementText);

// Length in characters (UTF-8 mode) or octets.
long SafeLen(bool utf8Mode, const std::string& text);

// 1-based position of the last occurrence of `stringToFind`; 0 when absent or empty.
// Yields to the event loop at each candidate position.
long Rat(const std::string& sourceString, const std::string& stringToFind);

// First octet position where the texts differ (whole characters compared in UTF-8 mode);
// 0 when one begins with the other. When either is empty: 1 if `string1` is not.
long CLCL(bool utf8Mode, const std::string& string1, const std::string& string2);

// The smaller of two numbers, a zero ignored; 0 for two zeros.
long LesserNonZero(long numeral1, long numeral2);

// The last `finishedLengthInOctets` octets of `text` padded on the left with the first
// octet of `paddingCharacter`.
std::string LeftPad(const std::string& text, int finishedLengthInOctets,
                    const std::string& paddingCharacter = "0");
std::string LeftPadNumber(long number, int finishedLengthInOctets,
                          const std::string& paddingCharacter = "0");

// Cuts every copy of `characterToRemove` (one or more octets) off the end of the text.
std::string RemoveTrailingCharacter(const std::string& originalString,
                                    const std::string& characterToRemove);

// Reduces every run of the unit to one copy.
std::string RemoveRepeatedCharacters(const std::string& originalString,
                                     const std::string& singleCharToRemoveIfMultiple = " ");

// Removes every blank (0x20); other white space stays.
std::string RemoveSpaces(const std::string& text);

// A blank after each delimiter's code and before each delimiter that is not the first
// octet; blanks already there are not looked at.
std::string AddSpacesAroundDelimiters(const std::string& inputMarcString);

// Removes the blanks around each delimiter and its code (and at both ends of the text).
std::string RemoveSpacesAroundDelimiters(const std::string& text);

// Replaces each delimiter. An empty or blank replacement drops the delimiter and its code
// in favour of one blank; any other replacement stands in for the delimiter alone (the
// delimiter itself as replacement becomes "$"). `alternateDelimiter`, when given, is the
// delimiter looked for.
std::string RemoveDelimiters(const std::string& marcText, const std::string& delimiterReplacement,
                             const std::string& alternateDelimiter = "");

// Finds the subfield (a one-octet code, or the delimiter and code together) from
// `startingPosition` on; `returnedSubfieldText` gets its text up to the next delimiter,
// trimmed of blanks. The position of the octet after the code, or 0 when not found.
long ExtractSubfield(const std::string& originalField, const std::string& subfieldCode,
                     std::string& returnedSubfieldText, long startingPosition = 1);

// Percent-encodes every octet that is not a letter, digit, "-", ".", "_" or "~" (upper-case
// hexadecimal), so the text can stand in any part of a request address. Yields to the
// event loop at each octet.
std::string UrlEncode(const std::string& text);

// True when the text, trimmed and upper-cased, is "TRUE", "YES", "Y", "T", "1" or "-1".
bool IsTrue(const std::string& input);
