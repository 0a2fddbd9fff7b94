#include <gtest/gtest.h>

#include "chars/hex_codec.h"

using namespace std::string_literals;

TEST(HexDecodeTest, PiecesOfTwoDigits) {
    const struct {
        const char* in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"41", "A"},
        {"4142", "AB"},
        {"e9E9", "\xE9\xE9"},
        {"414", "A\x04"},    // a last single character is read alone
        {"4G", "\x04"},      // reading stops at the first non-hex character
        {"G4", "\x00"s},     // no hex digit at all gives 0
        {"ZZ41", "\x00" "A"s},
        {"00FF", "\x00\xFF"s},
    };
    for (const auto& tc : cases) EXPECT_EQ(HexDecode(tc.in), tc.out) << tc.in;
}
