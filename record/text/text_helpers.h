#pragma once

// Text helpers of the record class, as free functions. Every text is a string of octets
// (MARC-8 bytes or UTF-8 octets); positions are 1-based octet positions and lengths count
// octets, except where a helper takes `utf8Mode`: in UTF-8 mode SafeMid, SafeRight,
// SafeLen and CLCL count whole characters. No position or length a caller passes makes
// a helper fail: out-of-range values are clamped or give the empty text.
//
// The record class forwards its members of the same names to these, passing its own
// state (UTF-8 mode while CharacterSetOut is "U", its CharacterSetIn).

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "record/text/octets.h"

class Utf8CharClass;

// --- Structure constants of MARC record text.
inline constexpr char kDelimiter = '\x1F';    // introduces a subfield code
inline constexpr char kEndOfField = '\x1E';   // field terminator
inline constexpr char kEndOfRecord = '\x1D';  // record terminator
// The delimiter as a one-octet text, for searches and concatenation.
inline const std::string kDelim(1, kDelimiter);
// The delimiter followed by a subfield code: Sf('c') is "$c".
inline std::string Sf(char code) { return std::string{kDelimiter, code}; }

// --- ASCII case: only the letters A-Z and a-z change; every other octet stays as it is
// (MARC-8 and UTF-8 letters included: those go through SafeUCase and SafeLCase).
inline char UpperAscii(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }
inline char LowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }
inline std::string UpperAscii(std::string text) {
    for (char& ch : text) ch = UpperAscii(ch);
    return text;
}
inline std::string LowerAscii(std::string text) {
    for (char& ch : text) ch = LowerAscii(ch);
    return text;
}

// --- Octet tests. Texts are compared octet for octet, with case.
// Whether the text begins with `prefix`; every text begins with the empty prefix.
inline bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
// Whether the text ends with `suffix`; every text ends with the empty suffix.
inline bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
// Whether `part` occurs in the text; the empty part occurs in every text.
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
// Contains, except that the empty part occurs in no text (the rule of InStr(text, part) > 0).
inline bool ContainsNonEmpty(std::string_view text, std::string_view part) {
    return !part.empty() && text.find(part) != std::string_view::npos;
}
// Whether `a` sorts after `b` as std::string compares them (octet by octet, each octet
// unsigned, a text before every longer text it begins), without a library call: for the
// short filing keys compared for every field read.
inline bool SortsAfter(std::string_view a, std::string_view b) {
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) > static_cast<unsigned char>(b[i]);
    return a.size() > b.size();
}
// The position of the first `first` octet at or after `from` that `second` follows; npos
// when there is none. For the short texts of fields, searched in place: the pairs that
// begin at eight places are tried at once (the eight octets from there and the eight
// after the first of them), one pass over the text whatever it holds, the last eight
// places ending at the text's end even where they overlap the ones before.
inline size_t FindOctetPair(std::string_view text, char first, char second, size_t from = 0) {
    const char* const data = text.data();
    const size_t size = text.size();
    if constexpr (std::endian::native == std::endian::little) {
        const uint64_t firsts = EachOctet(static_cast<unsigned char>(first));
        const uint64_t seconds = EachOctet(static_cast<unsigned char>(second));
        for (size_t at = from; at + 9 <= size;) {
            // A zero octet where a pair begins.
            const uint64_t x = (EightOctetsAt(data + at) ^ firsts) | (EightOctetsAt(data + at + 1) ^ seconds);
            const uint64_t found = FirstZeroOctetMask(x);
            if (found != 0) return at + FirstMarkedLane(found);
            if (at + 9 == size) return std::string_view::npos;
            at = at + 17 <= size ? at + 8 : size - 9;
        }
    }
    for (; from + 1 < size; ++from)
        if (data[from] == first && data[from + 1] == second) return from;
    return std::string_view::npos;
}

// Whether the octet is one of the ASCII digits 0-9 (never a MARC-8 or UTF-8 digit).
inline bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Whether the text is one or more of the digits 0-9 and nothing else.
inline bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char ch : text)
        if (!IsDigit(ch)) return false;
    return true;
}

// Whether the text holds nothing but the digits 0-9; the empty text counts (where a
// caller checks a part that may be missing, such as the digits after a decimal point).
inline bool AllDigitsOrEmpty(std::string_view text) {
    for (char ch : text)
        if (!IsDigit(ch)) return false;
    return true;
}

// --- 1-based cuts and searches, counting octets. One rule for every position and
// length: Mid(text, start, length) is the part of the text at positions start to
// start + length - 1 that lies inside it (positions before 1 or past the end are simply
// not there), so a start below 1 shortens what is taken, and a length below 1, or a
// window wholly outside the text, gives "". Nothing throws.
std::string Mid(const std::string& text, long start, long length);
// Mid(text, start, Len(text) + 1): the rest of the text from `start`.
std::string Mid(const std::string& text, long start);
// Mid(text, 1, count).
std::string Left(const std::string& text, long count);
// The last `count` octets; the whole text when it is shorter; "" for a count below 1.
std::string Right(const std::string& text, long count);
// A cut that takes nothing unless it starts inside the text: "" when `start` is below 1
// or past the end, or `length` below 1; otherwise Mid(text, start, length). For fixed
// positions (leader, 008) where a start outside must not borrow from the length.
std::string MidFromInside(const std::string& text, long start, long length);
// Position of `find` in `text` at or after `start` (a start below 1 is 1); 0 when it is
// absent, `find` is empty or `start` lies past the end.
long InStr(const std::string& text, const std::string& find, long start = 1);
// Position of the last occurrence of `find`; 0 when absent or either text is empty.
long InStrRev(const std::string& text, const std::string& find);
// The same searches with ASCII letters compared without case.
long InStrNoCase(const std::string& text, const std::string& find, long start = 1);
long InStrRevNoCase(const std::string& text, const std::string& find);

// The text without blanks (0x20) at either end.
std::string TrimBlanks(const std::string& text);
// The same in place, for a caller that only compares the trimmed text.
std::string_view TrimBlanksView(std::string_view text);
// The text without blanks (0x20) at its start, or at its end.
std::string TrimLeadingBlanks(const std::string& text);
std::string TrimTrailingBlanks(const std::string& text);
// Blanks, tabs, carriage returns and line feeds removed at both ends (typed answers).
std::string TrimWhitespace(const std::string& text);

// Whether the text's final full stop belongs to an abbreviation ("Time Warner, Inc.",
// "Smith, J.", "U.S.") and stays when the field's closing stop is taken away: the last word
// is an initial, holds a stop of its own, or is one of the abbreviations of corporate and
// personal names (Inc., Co., Corp., Ltd., Bros., Dept., Jr. ...).
bool EndsWithAbbreviationStop(const std::string& text);

// Octets of the UTF-8 character whose first octet is `firstOctet`: 2 for 110xxxxx, 3 for
// 1110xxxx, 4 for 1111xxxx, 1 for every other octet (a stray continuation octet counts
// as a character of one octet).
int Utf8OctetCountOf(unsigned char firstOctet);

// True when the text is well-formed UTF-8: every character a lead octet followed by the
// continuation octets it announces (shortest form, no surrogates, at most U+10FFFF).
bool IsWellFormedUtf8(std::string_view text);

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

// --- Numbers at the start of a text. None of them throws; each gives 0 when the text
// does not begin with a number by its rule.
// The value of the digits the text begins with. Stops growing past 999,999,999 (further
// digits are read but not counted).
long LeadingDigitsValue(std::string_view text);
// LeadingDigitsValue of the text after its leading blanks.
long LeadingDigitsValueAfterBlanks(std::string_view text);
// The digits the text begins with, blanks passed over wherever they stand before or among
// them ("1 9 9 0" is 1990); only the first nine digits count (leading zeros included).
long LeadingDigitsValueBlanksIgnored(std::string_view text);
// The value of the digits the text begins with, or `most` (not negative) when it is larger.
long LeadingDigitsValueAtMost(std::string_view text, long most);
// Leading blanks passed over, an optional "+" or "-", then the digits; digits are read only
// while the value is below 10,000,000, so at most eight of them count.
long LeadingSignedNumber(std::string_view text);
// Leading blanks passed over, an optional sign, digits with an optional decimal fraction
// ("-.5", "12.", "3.25"); 0 as well for a value too large to hold.
double LeadingDecimal(std::string_view text);
// Blanks, tabs and line feeds ignored wherever they stand ("19 65" is 1965), then an
// optional sign, digits and a decimal fraction, rounded half to even.
long LeadingDecimalRounded(std::string_view text);

// --- Replacing and removing, octet for octet; an empty `find` or `part` changes nothing.
// Every occurrence of `find` replaced by `replacement` in one pass from left to right: the
// search goes on after each inserted replacement, so a replacement that holds `find` is not
// searched again ("a" by "aa" in "aba" gives "aabaa"), and an occurrence that a replacement
// makes with the text before it stays ("ab" by "b" in "aab" gives "ab").
std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement);
// ReplaceAll on the text itself; true when `find` occurred (even where the replacement is
// the same text).
bool ReplaceAllInPlace(std::string& text, const std::string& find, const std::string& replacement);
// ReplaceAll with the ASCII letters compared without case.
std::string ReplaceAllNoCase(const std::string& text, const std::string& find, const std::string& replacement);
// ReplaceAll by the empty text: "<<i>i>" without "<i>" is "<i>".
std::string RemoveAll(const std::string& text, const std::string& part);
// Cuts out the first occurrence of `part` again and again until there is none, a new one
// made by a cut included: "<<i>i>" without "<i>" is "".
std::string RemoveUntilAbsent(const std::string& text, const std::string& part);
// Replaces the first occurrence of `find` (ASCII letters compared without case) again and
// again until there is none, a new one made by a replacement included ("ab" by "b" in "aab"
// gives "b"). A replacement that holds `find` would never end: callers pass none.
std::string ReplaceUntilAbsentNoCase(const std::string& text, const std::string& find,
                                     const std::string& replacement);

// --- Blanks.
// Every run of blanks (0x20) reduced to one blank; a blank at either end stays.
std::string CollapseBlanks(const std::string& text);
// CollapseBlanks with no blank left at either end.
std::string CollapseBlanksAndTrim(const std::string& text);

// --- Tag patterns. An "X" (upper case only) is the wildcard; the rules differ in where it
// may stand and in the lengths they take.
// The number of a tag of three digits ("245" is 245), -1 for any other tag: the index of
// the tables kept by tag number.
inline int ThreeDigitTagNumber(std::string_view tag) {
    if (tag.size() != 3 || !IsDigit(tag[0]) || !IsDigit(tag[1]) || !IsDigit(tag[2])) return -1;
    return (tag[0] - '0') * 100 + (tag[1] - '0') * 10 + (tag[2] - '0');
}
// Whether the tag fits the pattern over the pattern's length, an "X" in either of them
// matching anything; a tag shorter than the pattern does not fit ("1X" fits "100").
bool TagFitsPattern(std::string_view tag, std::string_view pattern);
// TagFitsPattern for a tag and a pattern of three octets each; any other length does not fit.
bool TagFitsPatternOfThree(std::string_view tag, std::string_view pattern);
// Whether the tag fits the mask over the mask's length, where only an "X" in the mask matches
// anything (an "X" in the tag is an octet like any other); a tag shorter than the mask does
// not fit.
bool TagFitsMask(std::string_view tag, std::string_view mask);
// Whether the first three octets of the tag fit the first three of the mask, where only an
// "X" in the mask matches anything; a position the mask lacks matches nothing and one the
// tag lacks reads as "9" (the lists of the identifier and source tables hold such masks).
bool TagFitsMaskOfThree(std::string_view tag, std::string_view mask);

// --- Padding, cut characters, delimiters and the other services of record text.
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
std::string RemoveDelimiters(std::string_view marcText, const std::string& delimiterReplacement,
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

// True when the text in its local matching form (NormStringUtf8, trimmed) is "TRUE",
// "YES", "Y", "T", "1" or "-1".
bool IsTrue(const std::string& input);

class Utf8CharClass;
// The local matching form of a UTF-8 text: each character replaced by its normalized
// piece (Utf8CharNorm under "V", through `ch`), runs of blanks reduced to one and, with
// `trim`, no blanks at either end. The record's NormString gives this in UTF-8 mode.
std::string NormStringUtf8(const std::string& text, bool trim, Utf8CharClass& ch);
// Appends the normalized piece of each character of a UTF-8 text under `scheme`
// (through `ch`, which holds the text's last character afterwards); with `keepCommas`
// or `keepHyphens` those characters stand for themselves.
void AppendNormPieces(std::string& out, std::string_view text, Utf8CharClass& ch, std::string_view scheme,
                      bool keepCommas, bool keepHyphens);

// --- Case conversion and character tests. In UTF-8 mode they go character by character
// through `chars`, the record's character object, which keeps the last character they
// looked at (a scratch object when null); in MARC-8 mode they use the record's letter
// tables: ASCII letters and the MARC-8 special letters (0xA1-0xA6, 0xAC, 0xAD upper case,
// 0xB1-0xB6, 0xBC, 0xBD lower case).

// Upper or lower case of the whole text; a delimiter and its code stay as they are.
// In MARC-8 mode SafeUCase leaves the special letters alone.
std::string SafeUCase(bool utf8Mode, const std::string& sourceString, Utf8CharClass* chars = nullptr);
std::string SafeLCase(bool utf8Mode, const std::string& sourceString, Utf8CharClass* chars = nullptr);

// Upper-cases the first letter of the first word, passing over punctuation and marks; a
// capital, digit, currency or mathematical sign ends the search unchanged. A leading
// delimiter and code (and a leading $6 subfield) are kept aside. With
// `uppercaseAtHyphens` (UTF-8 mode only) a lower-case letter after a hyphen is
// upper-cased too, up to the first delimiter.
std::string UCaseFirstWord(bool utf8Mode, const std::string& text, bool uppercaseAtHyphens = false,
                           Utf8CharClass* chars = nullptr);
// Lower-cases the first letter of the first word, by the same walk.
std::string LCaseFirstWord(bool utf8Mode, const std::string& text, Utf8CharClass* chars = nullptr);

// Two-letter Unicode general category of the first character; "Cc" for the empty text.
// In MARC-8 mode by a table of the octet, where 0xC0-0xC6 are digits only when
// `characterSetIn` is "V".
std::string CharCategory(bool utf8Mode, const std::string& character,
                         std::string_view characterSetIn = "U", Utf8CharClass* chars = nullptr);

// Is the first character a decimal digit (MARC-8: "0"-"9" and the subscript digits
// 0xD0-0xD9).
bool CharIsNumeric(bool utf8Mode, const std::string& character, Utf8CharClass* chars = nullptr);

// True when every character is a digit or occurs in `additionalAllowedCharacters`. The
// empty text is numeric in MARC-8 mode; in UTF-8 mode only with a non-empty list.
bool StringIsNumeric(bool utf8Mode, const std::string& text,
                     const std::string& additionalAllowedCharacters = "",
                     Utf8CharClass* chars = nullptr);

// Whether a full stop that ends a heading or word belongs to it: 1 it does (an initial,
// a listed abbreviation) or there is none, 2 it is closing punctuation, 3 undecided.
// `recordFieldTexts` gives the texts of the record's undeleted fields (delimiters and
// codes included); it is called only when the word has to be looked for there.
int IsTheFullStopAtTheEndProbablyIntegral(
    bool utf8Mode, const std::string& headingOrWordToTest,
    const std::function<std::vector<std::string>()>& recordFieldTexts,
    Utf8CharClass* chars = nullptr);
