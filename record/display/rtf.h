#pragma once

#include <string>

struct FieldTextGuardReport;

// RTF pieces of the record panes: the colour table and document frame of the record
// display, and the conversion of UTF-8 field text to RTF and of selected RTF back.

// The display's built-in colour table, "{\colortbl;" ... "}" with entries 1 to 18.
std::string RtfBuiltInColorTable();

// The trimmed value when it is one colour entry of the form "\red<n>\green<n>\blue<n>;"
// (longer than 18 characters, digits only after each colour name), otherwise "".
std::string ValidRtfColorEntry(const std::string& value);

// The built-in colour table with `extension` (an entry, or "") worked in: the index of
// the entry when the table already has it, else the entry is appended as index 19.
// 0 (no highlight) for an empty extension.
int RtfColorTableWithExtension(const std::string& extension, std::string& table);

// The opening of the record display document up to the paragraph settings, ending with
// the fixed-field font size; sizes are in points.
std::string RtfRecordDocumentHead(int mainSizeInPoints, int fixedFieldSizeInPoints,
                                  const std::string& colorTable);

// The closing of every RTF document written here.
inline constexpr const char* kRtfDocumentTail = "\\par}";

// A single field's RTF body as a document of its own (one font, no colour table).
std::string RtfSingleFieldDocument(const std::string& body, int sizeInPoints);

// UTF-8 field text as RTF: the subfield delimiter and its code become "\u8225?" and the
// code, a backslash "\u92?", braces "\{" and "\}", every character of more than one
// octet "\u" + its code point in decimal + "?". Other octets stand for themselves, and
// so do braces and backslashes when their flag is off.
std::string Utf8TextToRtf(const std::string& utf8, bool escapeBraces = true, bool escapeBackslashes = true);

// The text of an RTF selection: everything up to the blank after the first "\fs" size
// is dropped (the rest trimmed of blanks), and everything from the first "\par" on.
std::string RtfSelectionText(const std::string& rtf);

// Font character sets of the rich-text box that change the reading of "\'" escapes.
inline constexpr int kRtfCharSetHebrew = 177;
inline constexpr int kRtfCharSetArabic = 178;

// Turns the "\u" and "\'" escapes of selected RTF text into UTF-8, in one pass from the
// left so that a character an escape stands for is never read as part of another
// escape. "\u8225?" gives `delimiter`; a "\u" whose escape has no "?" or blank within
// its first 20 characters keeps its text with its backslash turned into "?"; a UTF-16
// surrogate pair written as two escapes gives one character; the escaped specials "\\",
// "\{" and "\}" give the characters themselves. Other control words stay as they are.
// The text an escape stands for passes the field text guard: no escape ever gives a
// structure character, and a delimiter's code is checked; the changes go to `report`.
std::string RtfEscapesToUtf8(const std::string& text, int lfCharSet, char delimiter,
                             FieldTextGuardReport* report = nullptr);

// The UTF-8 octets of a code point (U+FFFD for a value beyond U+10FFFF or a surrogate).
std::string CodePointToUtf8(unsigned long codePoint);

// The code point of the UTF-8 character at `pos` of `text` and, in `octets`, how many
// octets its first octet announces (fewer when the text ends first). A lone
// continuation octet or a truncated character reads as the value of its bits so far.
unsigned long Utf8CodePointAt(const std::string& text, std::size_t pos, std::size_t& octets);
