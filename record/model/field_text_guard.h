#pragma once

#include <string>
#include <string_view>
#include <vector>

// The one gate between text from outside the record and a field.
//
// Field text never holds the record terminator 0x1D, the field terminator 0x1E or NUL,
// and holds the subfield delimiter 0x1F only as structure, each one followed by a
// subfield code: an ASCII lower-case letter or a digit. Text that comes from outside
// (RTF read back from a pane, the hex display read back, diacritic labels, numeric
// character references, MARCXML, web pages, typed text) may hold any of these octets;
// every path that turns such text into field text passes it through this gate, so that
// outside text never becomes record structure.
//
// Which function to call:
// - `GuardOutsideText` for text that goes into a field as content, where the caller
//   decides the structure itself (one subfield's value, a control field's data, the
//   characters a reference or an escape stands for). Every 0x1D, 0x1E and 0x1F in it is
//   shown as the visible escape "[U+001D]", "[U+001E]" or "[U+001F]"; NUL is dropped.
// - `GuardFieldText` for a whole field text whose delimiters the caller means as
//   structure (the double dagger of a pane, the "|" of the hex display). It treats 0x1D,
//   0x1E and NUL as above, and checks the octet after each delimiter: a valid code
//   stays; anything else is never written as a code: the delimiter is dropped and the
//   octets after it stay as text (a delimiter at the very end is dropped).
//
// Both report every change in plain words in `report` (one line each, added to what it
// holds); an unchanged text adds nothing. The caller shows or keeps the report where
// its other messages go.

struct FieldTextGuardReport {
    std::vector<std::string> lines;

    bool Changed() const { return !lines.empty(); }
    // The lines, each followed by a line feed.
    std::string Text() const;
};

// True for a subfield code: "a"-"z" or "0"-"9".
inline bool IsValidSubfieldCode(char code) { return (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9'); }
// True for an indicator value: a digit, a lower-case letter or a blank (MARC 21's set); a
// letter is kept as it came.
inline bool IsIndicatorValue(char c) { return c == ' ' || IsValidSubfieldCode(c); }

std::string GuardOutsideText(std::string_view text, FieldTextGuardReport& report);
// The same, for a caller that has no use for the report.
std::string GuardOutsideText(std::string_view text);

std::string GuardFieldText(std::string_view text, FieldTextGuardReport& report);

// The first escape of a structure octet that `text` holds ("[U+001F]", "[U+001E]" or
// "[U+001D]", as the gate and the load show one read as data), or "" for none: text
// damaged so that nothing made from it may stand as a name.
std::string StructureEscapeIn(std::string_view text);
