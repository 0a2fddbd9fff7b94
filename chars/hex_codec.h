#pragma once

#include <string>
#include <string_view>

// Reads `text` two characters at a time (a last single character alone) and turns each
// piece into the octet whose code is the piece read as hexadecimal, case-insensitively.
// A piece is read up to its first non-hex character; a piece without a hex digit gives
// octet 0. Never fails: "4142" gives "AB", "4G" gives "\x04", "" gives "".
std::string HexDecode(std::string_view text);
