#pragma once

// Small helpers used program-wide: taking texts apart at delimiters, hexadecimal codes,
// dates, month names, roman numerals, DEVI control numbers, comma-separated fields,
// check boxes, the busy pointer, centring a window, "T"/"F" flags, enclosing punctuation,
// RTF colour entries, tag patterns, the final period of a heading and the character set
// a web page declares. Texts hold one character per octet; positions are 1-based and
// searches exact unless a helper says otherwise. The module keeps no state.

#include <string>
#include <vector>

#include "chars/hex_codec.h"
#include "platform/window_hooks.h"

namespace UtliMiscNonUtf8 {

// head = what stands before the first `delimiter`, text = what follows it; without one,
// head = the whole text and text = "". An empty delimiter gives head "" and leaves the
// text alone.
void SplitAtFirst(std::string& text, std::string& head, const std::string& delimiter);
// The blank-separated words of a text, in order (runs of blanks count as one).
std::vector<std::string> BlankSeparatedWords(const std::string& text);

// tail = what follows the last `delimiter`, text = what stands before it; without one,
// tail = the whole text and text = "". An empty text or delimiter gives tail "" and
// leaves the text alone.
void SplitAtLast(std::string& text, std::string& tail, const std::string& delimiter);

// field = the first comma-separated field of the line (without its quotation marks when
// it is quoted), line = the rest. Doubled quotes inside a quoted field stay doubled.
void SplitCsvField(std::string& line, std::string& field);

// Each "[U+" hexadecimal code "]" becomes the UTF-8 octets of that code point ("[U+]"
// is removed). The first escape that is not closed, or whose code holds anything but
// hexadecimal digits, stops the work: it and every later one stay as written. Yields to
// the event loop before every search.
std::string ExpandUnicodeEscapes(const std::string& text);

// Two upper-case hexadecimal digits per octet.
std::string HexEncode(const std::string& text);

// One octet per pair of hexadecimal digits (an odd last digit read alone).
using ::HexDecode;

// True for the eight digits of a YYYYMMDD date (month 01 to 12), and for a date written
// "yyyy-mm-dd", "m/d/yyyy", "MMMM d, yyyy" or "d MMMM yyyy", where MMMM is an English
// month name in full or abbreviated (with or without the period, any case) and the day
// exists in that month. Otherwise the text cut before its first "-" is tried again.
// Never depends on the machine's locale.
bool IsDateText(const std::string& text);

bool IsLeapYear(long year);

// "Jan.", "Feb.", "March", "April", "May", "June", "July", "Aug.", "Sept.", "Oct.",
// "Nov.", "Dec."; "" outside 1 to 12.
std::string MonthName(int month);

// True when the text, trimmed and upper-cased, holds only I V X L C D M and "." and at
// least one letter (the order of the letters is not tested).
bool IsRomanNumeral(const std::string& text);

// The value of a text of the letters I V X L C D M read as a roman numeral (a smaller
// letter before a larger one subtracts); 0 when it is empty or holds any other character.
long RomanNumeralValue(const std::string& text);

// True when the text is the value written in upper-case roman numerals: the usual form,
// or with the long form of any of its units, tens or hundreds (IIII, VIIII, XXXX, LXXXX,
// CCCC, DCCCC). False for a value below 1.
bool IsWrittenRomanForm(long value, const std::string& text);

// The smaller of two positions, zeros ignored: the record's LesserNonZero.
long SmallerNonZero(long a, long b);

// The DEVI number of an 035 $a in the requested form: "ocm" (1 to 99,999,999, zero-filled
// to eight digits with `padToEightDigits`), "ocn" (to 999,999,999) or "on" (above) in
// front with `addPrefix`, "(OCoLC)" in front with `addOcolc`. Reads a bare number, or one
// after "(OCoLC)" or "(DEVI)" and one of the prefixes "ocm", "ocn", "ocl", "on" or "oc"
// (any case). Any other text (another institution's number, another prefix, words or
// a second number after the digits, no number, only zeros) comes back unchanged.
std::string FormatDeviNumber(const std::string& text, bool padToEightDigits, bool addPrefix,
                             bool addOcolc);

// True when the page declares no character set ("charset="), or declares UTF-8 or
// ISO-8859-1; `charset` receives the declared value when there is one.
bool CharsetIsUsable(const std::string& pageText, std::string& charset);

// Without surrounding blanks, one leading "(" and every closing ":", ",", ";" or ")".
std::string StripEnclosingPunctuation(const std::string& text);

// Whether the final period of `heading` belongs to its last word as `sourceText` writes
// it: 1 the period is part of the word, 2 the word stands without it (the period closes
// the heading), 0 neither can be told.
int ClassifyFinalPeriod(const std::string& heading, const std::string& sourceText);

// "\red<r>\green<g>\blue<b>;" for a colour 0x00BBGGRR.
std::string RtfColorEntry(long colour);

std::string BoolToTF(bool flag);
// True when the text begins with an upper-case "T".
bool TFToBool(const std::string& text);

void SetCheckValue(WindowHandle checkBox, bool flag);
// flag = True exactly when the box's value is 1 (a greyed box reads False).
void GetCheckValue(WindowHandle checkBox, bool& flag);

// Hourglass while busy, else the arrow; after a change lets the window system run twice.
void SetBusyCursor(bool busy);

// Moves the window to the middle of the screen; a window that cannot be moved is left
// where it is, each coordinate on its own.
void CenterFormOnScreen(WindowHandle window);

}  // namespace UtliMiscNonUtf8
