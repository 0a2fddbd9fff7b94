#pragma once

#include <string>
#include <string_view>

// The value of one hexadecimal digit, either case; -1 for any other character.
inline int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads `text` two characters at a time (a last single character alone) and turns each
// piece into the octet whose code is the piece read as hexadecimal, case-insensitively.
// A piece is read up to its first non-hex character; a piece without a hex digit gives
// octet 0. Never fails: "4142" gives "AB", "4G" gives "\x04", "" gives "".
std::string HexDecode(std::string_view text);
