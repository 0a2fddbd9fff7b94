#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "chars/unicode_tables.h"
#include "chars/utf8_char.h"

using namespace std::string_literals;

namespace {

std::string OctetsOfCodePoint(uint32_t cp) { return Utf8CharClass::UcsNumericToUtf8(static_cast<int32_t>(cp)); }

std::string CategoryOfOctets(const std::string& octets) {
    Utf8CharClass c;
    c.SetUtf8Char(octets);
    return c.Utf8CharCategory();
}

std::string CategoryOf(uint32_t cp) { return CategoryOfOctets(OctetsOfCodePoint(cp)); }

// The compatibility characters, as ranges of code points.
const std::pair<uint32_t, uint32_t> kCompatibility[] = {
    {0x00A0, 0x00A0}, {0x00A8, 0x00A8}, {0x00AA, 0x00AA}, {0x00AF, 0x00AF}, {0x00B2, 0x00B5},
    {0x00B8, 0x00BA}, {0x00BC, 0x00BE}, {0x0132, 0x0133}, {0x013F, 0x0140}, {0x0149, 0x0149},
    {0x017F, 0x017F}, {0x01C4, 0x01CC}, {0x01F1, 0x01F3}, {0x02B0, 0x02B8}, {0x02D8, 0x02DD},
    {0x02E0, 0x02E4}, {0x037A, 0x037A}, {0x0384, 0x0384}, {0x03D0, 0x03D2}, {0x03D5, 0x03D6},
    {0x03F0, 0x03F2}, {0x0587, 0x0587}, {0x0675, 0x0678}, {0x0E33, 0x0E33}, {0x0EB3, 0x0EB3},
    {0x0EDC, 0x0EDD}, {0x0F0C, 0x0F0C}, {0x0F77, 0x0F77}, {0x0F79, 0x0F79}, {0x1E9A, 0x1E9A},
    {0x1FBD, 0x1FBD}, {0x1FBF, 0x1FC0}, {0x1FFE, 0x1FFE}, {0x2002, 0x200A}, {0x2011, 0x2011},
    {0x2017, 0x2017}, {0x2024, 0x2026}, {0x202F, 0x202F}, {0x2033, 0x2034}, {0x2036, 0x2037},
    {0x203C, 0x203C}, {0x203E, 0x203E}, {0x2048, 0x2049}, {0x2070, 0x2070}, {0x2074, 0x208E},
    {0x20A8, 0x20A8}, {0x2100, 0x2103}, {0x2105, 0x2107}, {0x2109, 0x2113}, {0x2115, 0x2116},
    {0x2119, 0x211D}, {0x2120, 0x2122}, {0x2124, 0x2124}, {0x2128, 0x2128}, {0x212C, 0x212D},
    {0x212F, 0x2131}, {0x2133, 0x2139}, {0x2153, 0x217F}, {0x222C, 0x222D}, {0x222F, 0x2230},
    {0x2460, 0x24EA}, {0x2E9F, 0x2E9F}, {0x2EF3, 0x2EF3}, {0x2F00, 0x2FD5}, {0x3000, 0x3000},
    {0x3036, 0x3036}, {0x3038, 0x303A}, {0x309B, 0x309C}, {0x3131, 0x318E}, {0x3192, 0x319F},
    {0x3200, 0x321C}, {0x3220, 0x3243}, {0x3260, 0x327B}, {0x3280, 0x32B0}, {0x32C0, 0x32CB},
    {0x32D0, 0x32FE}, {0x3300, 0x3376}, {0x337B, 0x33DD}, {0x33E0, 0x33FE}, {0xFB00, 0xFB06},
    {0xFB13, 0xFB17}, {0xFB20, 0xFB29}, {0xFB4F, 0xFBB1}, {0xFBD3, 0xFD3D}, {0xFD50, 0xFD8F},
    {0xFD92, 0xFDC7}, {0xFDF0, 0xFDFB}, {0xFE30, 0xFE44}, {0xFE49, 0xFE52}, {0xFE54, 0xFE66},
    {0xFE68, 0xFE6B}, {0xFE70, 0xFE72}, {0xFE74, 0xFE74}, {0xFE76, 0xFEFC}, {0xFF01, 0xFF5E},
    {0xFF61, 0xFFBE}, {0xFFC2, 0xFFC7}, {0xFFCA, 0xFFCF}, {0xFFD2, 0xFFD7}, {0xFFDA, 0xFFDC},
    {0xFFE0, 0xFFE6}, {0xFFE8, 0xFFEE},
};

}  // namespace

TEST(Utf8CharCategoryTest, CompatibilityCharactersAreExactlyTheListed) {
    std::set<uint32_t> expected;
    for (const auto& [first, last] : kCompatibility)
        for (uint32_t cp = first; cp <= last; ++cp) expected.insert(cp);
    ASSERT_EQ(expected.size(), 2172u);
    EXPECT_EQ(unicode_tables::kCompatibilityCodePointCount, 2172);

    std::set<uint32_t> found;
    Utf8CharClass c;
    for (uint32_t cp = 0; cp <= 0xFFFF; ++cp) {
        c.SetUtf8Char(OctetsOfCodePoint(cp));
        if (c.Utf8CharCategory() == "ZZ") found.insert(cp);
    }
    EXPECT_EQ(found, expected);
}

TEST(Utf8CharCategoryTest, CodesOfCodePoints) {
    const struct {
        uint32_t cp;
        const char* code;
    } cases[] = {
        // Basic Latin.
        {'A', "Lu"}, {'a', "Ll"}, {'0', "Nd"}, {' ', "Zs"}, {'-', "Pd"}, {'_', "Pc"}, {'^', "Sk"},
        {'`', "Sk"}, {'$', "Sc"}, {'+', "Sm"}, {'|', "Sm"}, {'~', "Sm"}, {0x00, "Cc"}, {0x1F, "Cc"},
        {0x7F, "Cc"},
        // Latin-1 and compatibility characters.
        {0xA0, "ZZ"}, {0xAA, "ZZ"}, {0xB2, "ZZ"}, {0xB5, "ZZ"}, {0xBA, "ZZ"}, {0x17F, "ZZ"},
        {0x1C5, "ZZ"}, {0x2113, "ZZ"}, {0x2160, "ZZ"}, {0x2460, "ZZ"}, {0xC0, "Lu"}, {0xD7, "Sm"},
        {0xDF, "Ll"}, {0xAB, "Pi"}, {0xBB, "Pf"}, {0xAD, "Pd"}, {0xA9, "So"},
        // Outside Unicode 3.0, and the gaps filled from their neighbours.
        {0x220, ""}, {0x221, ""}, {0x3F4, ""}, {0x500, ""}, {0x1700, ""}, {0x20B0, ""}, {0x2071, ""},
        {0x234, "Ll"}, {0x250, "Ll"}, {0x24F, "Ll"}, {0x38B, "Lu"}, {0x38D, "Lu"}, {0x3A2, "Lu"},
        {0x5EB, "Lo"}, {0x5F5, "Po"}, {0x60B, "Po"}, {0x7B1, "Mn"}, {0x800, "Mn"}, {0x900, "Mn"},
        {0x2900, "So"}, {0x2E7F, "So"}, {0xA4A2, "So"}, {0x1D00, ""}, {0x1DFF, ""},
        // Unicode 3.0 values and the listed departures.
        {0x6DD, "Me"}, {0xB83, "Mc"}, {0xB84, ""}, {0xAD1, ""}, {0xAD5, ""}, {0xADF, ""}, {0xB4E, ""},
        {0xB55, ""}, {0xBE6, "Nd"}, {0x16EE, "No"}, {0x16F0, "No"}, {0x17D7, "Po"}, {0x17DC, "Po"},
        {0x180B, "Cf"}, {0x180D, "Cf"},
        // General punctuation.
        {0x200C, "Cf"}, {0x2028, "Zl"}, {0x2029, "Zp"}, {0x2018, "Pi"}, {0x2019, "Pf"}, {0x20AC, "Sc"},
        {0x203F, "Pc"}, {0x2040, "Pc"},
        // CJK radicals and symbols.
        {0x2EF3, "ZZ"}, {0x2EF4, ""}, {0x2F00, "ZZ"}, {0x2FD5, "ZZ"}, {0x2FD6, ""}, {0x2FF0, "So"},
        {0x3000, "ZZ"}, {0x327F, "So"}, {0x3280, "ZZ"},
        // Ideographs and Yi.
        {0x3400, "Lo"}, {0x4DB6, "Lo"}, {0x4DC0, "Lo"}, {0x9FA6, "Lo"}, {0x9FFF, "Lo"}, {0xA3B2, "Lo"},
        {0xA3B3, "Lo"}, {0xA48C, "Lo"}, {0xA48D, ""}, {0xAC00, "Lo"}, {0xD7A3, "Lo"},
        // Where later Unicode versions differ.
        {0x200B, "Zs"}, {0x302E, "Mn"}, {0x30FB, "Pc"}, {0xA015, "Lo"}, {0xFD3E, "Ps"}, {0xFD3F, "Pe"},
        // Surrogates, private use and the end of the plane.
        {0xD800, "Cs"}, {0xDFFF, "Cs"}, {0xE000, "Co"}, {0xF8FF, "Co"}, {0xF900, "Lo"}, {0xFA2D, "Lo"},
        {0xFA2E, "Lo"}, {0xFA6A, "Lo"}, {0xFA6B, ""}, {0xFB1D, "Lo"}, {0xFB37, "Lo"}, {0xFB3D, "Lo"},
        {0xFB45, "Lo"}, {0xFCFF, "ZZ"}, {0xFD00, "ZZ"}, {0xFDD0, ""}, {0xFDEF, ""}, {0xFE00, ""},
        {0xFFFC, ""}, {0xFFFD, ""}, {0xFFFE, ""}, {0xFFFF, ""}, {0xFEFF, "Cf"}, {0xFFF9, "Cf"},
        {0xFFFB, "Cf"}, {0xFF01, "ZZ"}, {0xFF65, "ZZ"},
        // Beyond U+FFFF.
        {0x10000, ""}, {0x10400, ""}, {0x1D400, ""}, {0x10FFFD, ""},
    };
    for (const auto& tc : cases) EXPECT_EQ(CategoryOf(tc.cp), tc.code) << std::hex << tc.cp;
}

TEST(Utf8CharCategoryTest, KeysThatAreNotWellFormed) {
    const struct {
        std::string octets;
        const char* code;
    } cases[] = {
        {"\x80", ""},          {"\xC3", ""},           {"\xFF", ""},           {"\xC2", ""},
        {"\xC3(", ""},         {"\xC2\x7F", ""},       {"\xD7\xC0", "Po"},     {"\xE0\x80\x80", "Mn"},
        {"\xE2\x80", "Mn"},    {"\xE3\x81\xC0", "Lo"}, {"\xED\xA0\xC0", "Cs"}, {"\xE2\x80\xC0", ""},
        {"\xE2\xBC\xC0", ""},  {"\xEF\xBF\xBC", ""},   {"\xEF\xBF\xBB", "Cf"}, {"\xF4\x8F\xBF\xBD", ""},
        {"\xF0\x90\x80\x80", ""},
    };
    for (const auto& tc : cases) EXPECT_EQ(CategoryOfOctets(tc.octets), tc.code) << Utf8CharClass::Utf8Asc(tc.octets);
}

TEST(Utf8CharCategoryTest, EmptyCharacterIsAControl) {
    Utf8CharClass c;
    EXPECT_EQ(c.Utf8CharCategory(), "Cc");
    c.SetUtf8Char("A");
    c.SetUtf8Char("");
    EXPECT_EQ(c.Utf8CharCategory(), "Cc");
}

TEST(Utf8CharCategoryTest, TableRowsAreSortedAndDisjoint) {
    using unicode_tables::kCategoryRows;
    for (int i = 0; i < unicode_tables::kCategoryRowCount; ++i) {
        ASSERT_LE(kCategoryRows[i].first, kCategoryRows[i].last) << i;
        ASSERT_LT(kCategoryRows[i].code, unicode_tables::kCategoryCodeCount) << i;
        ASSERT_NE(kCategoryRows[i].code, 0) << i;
        if (i > 0) {
            ASSERT_LT(kCategoryRows[i - 1].last, kCategoryRows[i].first) << i;
        }
    }
}

// The kept code follows every change of the current character, whichever setter
// makes it, and survives reads that change nothing.
TEST(Utf8CharCategoryTest, CacheFollowsTheCurrentCharacter) {
    Utf8CharClass c;
    c.SetUtf8Char("A");
    EXPECT_EQ(c.Utf8CharCategory(), "Lu");
    EXPECT_EQ(c.Utf8CharCategory(), "Lu");
    c.SetNormalizationScheme("P");
    EXPECT_EQ(c.Utf8CharCategory(), "Lu");
    c.SetUtf8Char("a");
    EXPECT_EQ(c.Utf8CharCategory(), "Ll");
    c.SetUcsHex("0660");
    EXPECT_EQ(c.Utf8CharCategory(), "Nd");
    c.SetUcsChar("\x00\xA0"s);
    EXPECT_EQ(c.Utf8CharCategory(), "ZZ");
    c.SetUcsChar("\x41");  // ignored, but the character is derived again
    EXPECT_EQ(c.Utf8CharCategory(), "ZZ");
    c.SetUtf8Char("\xE2\x82\xAC");
    (void)c.Utf8CharLCase();
    (void)c.Utf8CharUCase();
    EXPECT_EQ(c.Utf8CharCategory(), "Sc");
}

TEST(Utf8CharCategoryTest, DigitValues) {
    const struct {
        std::string octets;
        int value;
    } cases[] = {
        {"7", 7},          {"0", 0},          {"9x", 9},         {"\xD9\xA7", 7},   {"\xDB\xB9", 9},
        {"\xE0\xA5\xA6", 0}, {"\xE0\xA7\xAA", 4}, {"\xE0\xAF\xA6", 0}, {"\xE0\xAF\xAF", 9},
        {"\xE0\xB1\xAA", 4}, {"\xE0\xB9\x95", 5}, {"\xE0\xBC\xA9", 9}, {"\xE1\x81\x83", 3},
        {"\xE1\x8D\xA9", 1}, {"\xE1\x8D\xB1", 9}, {"\xE1\x9F\xA2", 2}, {"\xE1\xA0\x98", 8},
        {"\xEF\xBC\x95", 0}, {"A", 0},         {"", 0},           {"\xC2\xB2", 0},
    };
    for (const auto& tc : cases) {
        Utf8CharClass c;
        EXPECT_EQ(c.Utf8CharVal(tc.octets), tc.value) << Utf8CharClass::Utf8Asc(tc.octets);
        EXPECT_EQ(c.Utf8Char(), tc.octets.substr(0, tc.octets.empty() ? 0 : c.Utf8CharOctets(tc.octets)));
    }
}

TEST(Utf8CharCategoryTest, DigitValueKeepsAnEqualCurrentCharacter) {
    Utf8CharClass c;
    c.SetUtf8Char("\xD9\xA7");
    EXPECT_EQ(c.Utf8CharCategory(), "Nd");
    EXPECT_EQ(c.Utf8CharVal("\xD9\xA7"), 7);
    EXPECT_EQ(c.Utf8CharVal("\xD9\xA7" "0"), 7);  // differs: set again, same character
    EXPECT_EQ(c.Utf8Char(), "\xD9\xA7");
    EXPECT_EQ(c.Utf8CharVal("5"), 5);
    EXPECT_EQ(c.Utf8Char(), "5");
}
