#include <gtest/gtest.h>

#include <cstdlib>

#include "chars/utf8_char.h"

namespace {

// The stateless lookup agrees with the one through the current character, for every
// text of two octets and for three-octet texts under every three-octet lead.
TEST(SubstituteUtf8Octets, AgreesWithSubstituteUtf8Char) {
    Utf8CharClass character;
    auto check = [&](const std::string& in) {
        std::string viaChar, viaOctets;
        const bool a = character.SubstituteUtf8Char(in, viaChar);
        const bool b = Utf8CharClass::SubstituteUtf8Octets(in, viaOctets);
        ASSERT_EQ(a, b) << Utf8CharClass::Char2Hex(in);
        ASSERT_EQ(viaChar, viaOctets) << Utf8CharClass::Char2Hex(in);
        character.SetUtf8Char(in);
        const std::string hex = character.UcsHex();
        const char32_t unit = Utf8CharClass::Utf8CharUnit(in);
        if (hex.size() == 4)
            ASSERT_EQ(unit, static_cast<char32_t>(std::strtoul(hex.c_str(), nullptr, 16))) << hex;
        else
            ASSERT_EQ(unit, Utf8CharClass::kNoUtf8CharUnit) << hex;
    };
    for (int a = 0; a <= 0xFF; ++a)
        for (int b = 0; b <= 0xFF; ++b) check(std::string{static_cast<char>(a), static_cast<char>(b)});
    for (int a = 0xE0; a <= 0xEF; ++a)
        for (int b = 0x80; b <= 0xBF; ++b)
            for (int c = 0x00; c <= 0xFF; c += 3)
                check(std::string{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
    check("\xF0\x9F\x98\x80");
    check("\xC3\xA9" "extra");
    check("");
    check("a");
}

}  // namespace
