#pragma once

// The look-ups over the generated MARC-8 and EACC tables (chars/marc8_tables.*): the
// graphic set of a designation, the code point of a byte or an EACC code, and the
// MARC-8 form of a code point.

#include <cstdint>
#include <string_view>

#include "chars/marc8_tables.h"

namespace marc8 {

// Whether some MARC-8 set holds the code point as a combining character.
bool IsMarc8Combining(char32_t ucs);

// A graphic set named by an escape designation or a graphic-set code, as the
// one-character conversion reads it: its byte table (nullptr for EACC) and the shift
// of a byte from the other half of the code (+0x80 raises a G0 byte, -0x80 lowers a
// G1 byte; a byte already in the table's half is read as it is).
struct Marc8Designation {
    const char32_t* table;
    int shift;
    bool eacc;
};
// False for a designation without a table. `voyager` reads the Latin set with the
// single bytes of the Voyager variant.
bool FindMarc8Designation(std::string_view designation, bool voyager, Marc8Designation& out);

// Code point of one byte under a designation found above; 0 for none.
inline char32_t Marc8ByteToUcs(const Marc8Designation& d, std::uint8_t byte) {
    int b = byte;
    if (d.shift > 0 && b < 0x80) b += d.shift;
    if (d.shift < 0 && b >= 0x80) b += d.shift;
    return d.table[b];
}

// Code point of a three-byte EACC code; 0 when the table lacks it.
char32_t EaccToUcs(std::uint32_t code);
// Lowest EACC code of a code point; 0 when the table lacks it.
std::uint32_t UcsToEacc(char32_t ucs);
// The MARC-8 form of a code point: the override table of the variant first ('V' and
// 'O' have one), then the main table; nullptr when neither holds it.
const Marc8Form* FindMarc8Form(char variant, char32_t ucs);

}  // namespace marc8
