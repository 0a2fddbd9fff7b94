// The UTF-8 encoder and the reading of one character back.

#include <gtest/gtest.h>

#include <string>

#include "chars/utf8_codec.h"

using namespace std::string_literals;

// The length changes between 7F and 80, 7FF and 800, FFFF and 10000, so both sides of each step
// are listed. The surrogate D800 is encoded like its neighbours and reads back as valid.
TEST(Utf8Codec, EncodesEachLengthAtItsBoundaries) {
    struct Case {
        char32_t cp;
        std::string octets;
    };
    for (const Case& c : {Case{0x00, "\x00"s}, Case{0x41, "A"}, Case{0x7F, "\x7F"}, Case{0x80, "\xC2\x80"},
                          Case{0xE9, "\xC3\xA9"}, Case{0x7FF, "\xDF\xBF"}, Case{0x800, "\xE0\xA0\x80"},
                          Case{0x20AC, "\xE2\x82\xAC"}, Case{0xD800, "\xED\xA0\x80"}, Case{0xFFFF, "\xEF\xBF\xBF"},
                          Case{0x10000, "\xF0\x90\x80\x80"}, Case{0x1F600, "\xF0\x9F\x98\x80"},
                          Case{0x10FFFF, "\xF4\x8F\xBF\xBF"}}) {
        // The "x" in front shows that AppendUtf8 adds to the text, and makes ReadUtf8 start at an
        // offset other than 0.
        std::string out = "x";
        AppendUtf8(out, c.cp);
        EXPECT_EQ(out, "x" + c.octets) << std::hex << static_cast<unsigned long>(c.cp);
        const Utf8Step step = ReadUtf8(out, 1);
        EXPECT_TRUE(step.valid) << std::hex << static_cast<unsigned long>(c.cp);
        EXPECT_EQ(step.cp, c.cp);
        EXPECT_EQ(step.length, c.octets.size());
    }
}

TEST(Utf8Codec, AStrayOrCutSequenceReadsAsItsOneOctet) {
    // The literals are split because "A" is a hexadecimal digit and would be drawn into the escape
    // before it.
    for (const std::string& text : {"\x80"s, "\xBF" "A"s, "\xC3"s, "\xE2\x82"s, "\xE2" "A" "\xAC"s, "\xFF"s}) {
        const Utf8Step step = ReadUtf8(text, 0);
        EXPECT_FALSE(step.valid) << text.size();
        // A length of 1 lets a reader step past the bad octet and go on.
        EXPECT_EQ(step.length, 1u);
        EXPECT_EQ(step.cp, static_cast<unsigned char>(text[0]));
    }
}
