#include <gtest/gtest.h>

#include "chars/utf8_char.h"

using namespace std::string_literals;

namespace {

// Reference encoders written from the UTF-8 and UTF-16 definitions.
std::string Utf8Of(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

std::string UcsOf(uint32_t cp) {
    auto unit = [](uint32_t u) { return std::string{static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)}; };
    if (cp < 0x10000) return unit(cp);
    return unit(0xD800 | ((cp - 0x10000) >> 10)) + unit(0xDC00 | ((cp - 0x10000) & 0x3FF));
}

}  // namespace

TEST(Utf8CharCodecTest, OctetsFromTheLeadOctet) {
    Utf8CharClass c;
    const struct {
        std::string in;
        int count;
    } cases[] = {{"A", 1}, {"\x00"s, 1}, {"\x7F", 1}, {"\x80", 1}, {"\xBF", 1}, {"\xC0", 2},
                 {"\xC3", 2}, {"\xDF", 2}, {"\xE0", 3}, {"\xE2", 3}, {"\xEF", 3}, {"\xF0", 4},
                 {"\xF8", 4}, {"\xFF", 4}, {"\xE2" "A", 3}};
    for (const auto& tc : cases) EXPECT_EQ(c.Utf8CharOctets(tc.in), tc.count) << int(static_cast<unsigned char>(tc.in[0]));
    EXPECT_EQ(c.Utf8CharOctets(""), 0);
    c.SetUtf8Char("\xE2\x82\xAC");
    EXPECT_EQ(c.Utf8CharOctets(""), 3);
}

TEST(Utf8CharCodecTest, FindFirstOctet) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC";  // a, é, €
    const struct {
        int32_t ptr;
        int32_t first;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {6, 4}, {9, 4}, {0, 1}, {-3, -3}};
    for (const auto& tc : cases)
        EXPECT_EQ(Utf8CharClass::Utf8CharFindFirstOctet(text, tc.ptr), tc.first) << tc.ptr;
    EXPECT_EQ(Utf8CharClass::Utf8CharFindFirstOctet("", 1), 0);
    EXPECT_EQ(Utf8CharClass::Utf8CharFindFirstOctet("", 0), 0);
    EXPECT_EQ(Utf8CharClass::Utf8CharFindFirstOctet("\x80\x80" "A", 2), 1);
    // A run of continuation octets longer than three leads back to its lead octet.
    EXPECT_EQ(Utf8CharClass::Utf8CharFindFirstOctet("x\xC3\x80\x80\x80\x80\x80", 7), 2);
}

TEST(Utf8CharCodecTest, Utf8Asc) {
    EXPECT_EQ(Utf8CharClass::Utf8Asc("A"), 65);
    EXPECT_EQ(Utf8CharClass::Utf8Asc("\xC3\xA9"), 50089);
    EXPECT_EQ(Utf8CharClass::Utf8Asc("\xE2\x82\xAC"), 14844588);
    EXPECT_EQ(Utf8CharClass::Utf8Asc("\xF0\x9F\x98\x80"), 4036991104);
    EXPECT_EQ(Utf8CharClass::Utf8Asc(""), 0);
    EXPECT_EQ(Utf8CharClass::Utf8Asc("AB\xF0\x9F\x98\x80"), 4036991104);  // last four count
}

TEST(Utf8CharCodecTest, Utf82UcsMasksMarkerBits) {
    const struct {
        std::string utf8;
        std::string ucs;
    } cases[] = {
        {"A", "\x00\x41"s},
        {"\xC3\xA9", "\x00\xE9"s},
        {"\xE2\x82\xAC", "\x20\xAC"},
        {"\xF0\x9F\x98\x80", "\xD8\x3D\xDE\x00"s},
        {"\xF1\x80\x80\x81", "\xD8\xC0\xDC\x01"},
        {"\xF4\x8F\xBF\xBF", "\xDB\xFF\xDF\xFF"},
        {"AB", "\x00\x42"s},
        {"\xE9", "\x00\xE9"s},
        {"\xE2\x82", "\x00\x82"s},
        {"\xC0\x80", "\x00\x00"s},
        {"\xE0\x80\x80", "\x00\x00"s},
        {"\xF0\x80\x80\x80", "\xDB\xC0\xDC\x00"s},
        {"", ""},
    };
    for (const auto& tc : cases) EXPECT_EQ(Utf8CharClass::Utf82Ucs(tc.utf8), tc.ucs) << tc.utf8;
}

TEST(Utf8CharCodecTest, Ucs2Utf8) {
    const struct {
        std::string ucs;
        std::string utf8;
    } cases[] = {
        {"\x00\x41"s, "A"},
        {"\x00\xE9"s, "\xC3\xA9"},
        {"\x07\xFF", "\xDF\xBF"},
        {"\x08\x00"s, "\xE0\xA0\x80"},
        {"\xFF\xFE", "\xEF\xBF\xBE"},
        {"\xD8\x00"s, "\xED\xA0\x80"},  // a lone surrogate unit is encoded as it is
        {"\xD8\x3D\xDE\x00"s, "\xF0\x9F\x98\x80"},
        {"\xDB\xFF\xDF\xFF", "\xF4\x8F\xBF\xBF"},
        {"\x00\x00"s, "\x00"s},
        {"", ""},
        // Lengths callers never pass: the longest even prefix of at most four octets.
        {"\x41", ""},
        {"\x00\x41\x42"s, "A"},
        {"\xD8\x3D\xDE\x00\x41"s, "\xF0\x9F\x98\x80"},
    };
    for (const auto& tc : cases) EXPECT_EQ(Utf8CharClass::Ucs2Utf8(tc.ucs), tc.utf8) << Utf8CharClass::Char2Hex(tc.ucs);
}

TEST(Utf8CharCodecTest, UcsHex2Utf8ByDigitCount) {
    const struct {
        const char* hex;
        std::string utf8;
    } cases[] = {
        {"41", "A"},
        {"e9", "\xC3\xA9"},
        {"00E9", "\xC3\xA9"},
        {"7", "\x07"},
        {"0", "\x00"s},
        {"ABC", "\xE0\xAA\xBC"},
        {"20ac", "\xE2\x82\xAC"},
        {"0098", "\xC2\x98"},
        {"D83DDE00", "\xF0\x9F\x98\x80"},
        {"d83dde00", "\xF0\x9F\x98\x80"},
        {"ZZ", "\x00"s},
        {"4G", "\x04"},
        {"", ""},
        // Five or six digits: the code point itself, up to 10FFFF.
        {"1F600", "\xF0\x9F\x98\x80"},
        {"1f600", "\xF0\x9F\x98\x80"},
        {"10FFFF", "\xF4\x8F\xBF\xBF"},
        {"010000", "\xF0\x90\x80\x80"},
        {"000E9", "\xC3\xA9"},
        // Beyond 10FFFF, bad digits, seven or more than eight digits: the first four.
        {"110000", "\xE1\x84\x80"},
        {"1F60G", "\xE1\xBD\xA0"},
        {"0041ABC", "A"},
        {"0041ABCDE", "A"},
    };
    for (const auto& tc : cases) EXPECT_EQ(Utf8CharClass::UcsHex2Utf8(tc.hex), tc.utf8) << tc.hex;
}

TEST(Utf8CharCodecTest, UcsNumericToUtf8) {
    EXPECT_EQ(Utf8CharClass::UcsNumericToUtf8(233), "\xC3\xA9");
    EXPECT_EQ(Utf8CharClass::UcsNumericToUtf8(8364), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8CharClass::UcsNumericToUtf8(0), "\x00"s);
    EXPECT_EQ(Utf8CharClass::UcsNumericToUtf8(65535), "\xEF\xBF\xBF");
    EXPECT_EQ(Utf8CharClass::UcsNumericToUtf8(128512), "\xF0\x9F\x98\x80");  // U+1F600
    EXPECT_EQ(Utf8CharClass::UcsNumericToUtf8(0x10FFFF), "\xF4\x8F\xBF\xBF");
    // Outside 0-10FFFF: the low 16 bits.
    EXPECT_EQ(Utf8CharClass::UcsNumericToUtf8(-1), "\xEF\xBF\xBF");
    EXPECT_EQ(Utf8CharClass::UcsNumericToUtf8(0x110041), "A");
}

TEST(Utf8CharCodecTest, EveryCodePointRoundTrips) {
    Utf8CharClass c;
    for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const std::string utf8 = Utf8Of(cp);
        const std::string ucs = UcsOf(cp);
        ASSERT_EQ(Utf8CharClass::Utf82Ucs(utf8), ucs) << std::hex << cp;
        ASSERT_EQ(Utf8CharClass::Ucs2Utf8(ucs), utf8) << std::hex << cp;
        ASSERT_EQ(Utf8CharClass::UcsNumericToUtf8(static_cast<int32_t>(cp)), utf8) << std::hex << cp;
        if ((cp & 0xFF) == 0x5A || cp < 0x800) {  // the setters on a sample
            c.SetUtf8Char(utf8);
            ASSERT_EQ(c.UcsChar(), ucs) << std::hex << cp;
            c.SetUcsChar(ucs);
            ASSERT_EQ(c.Utf8Char(), utf8) << std::hex << cp;
            c.SetUcsHex(c.UcsHex());
            ASSERT_EQ(c.Utf8Char(), utf8) << std::hex << cp;
        }
    }
}
