#include <gtest/gtest.h>

#include <map>

#include "chars/unicode_tables.h"
#include "chars/utf8_char.h"

namespace {

std::string Lower(const std::string& utf8) {
    Utf8CharClass c;
    c.SetUtf8Char(utf8);
    return c.Utf8CharLCase();
}

std::string Upper(const std::string& utf8) {
    Utf8CharClass c;
    c.SetUtf8Char(utf8);
    return c.Utf8CharUCase();
}

std::string CodePoint(uint32_t cp) { return Utf8CharClass::UcsNumericToUtf8(static_cast<int32_t>(cp)); }

struct Block {
    uint32_t first;
    uint32_t last;
    int lowerRows;
    int upperRows;
};

// Rows per block of the two tables.
constexpr Block kBlocks[] = {
    {0x0000, 0x007F, 26, 26},  {0x0080, 0x00FF, 30, 32},  {0x0100, 0x017F, 63, 63},
    {0x0180, 0x024F, 93, 74},  {0x0250, 0x02AF, 0, 19},   {0x0300, 0x036F, 0, 1},
    {0x0370, 0x03FF, 44, 52},  {0x0400, 0x04FF, 115, 115}, {0x0530, 0x058F, 38, 38},
    {0x1E00, 0x1EFF, 120, 121}, {0x1F00, 0x1FFF, 96, 97},  {0x2100, 0x214F, 3, 0},
    {0x2150, 0x218F, 16, 16},  {0x2460, 0x24FF, 26, 26},  {0xFF00, 0xFFEF, 26, 26},
};

}  // namespace

TEST(Utf8CharCaseTest, TableSizesAndRowsPerBlock) {
    EXPECT_EQ(unicode_tables::kLowerCaseRowCount, 696);
    EXPECT_EQ(unicode_tables::kUpperCaseRowCount, 706);

    std::map<uint32_t, int> lower, upper;  // block start -> rows
    int lowerTotal = 0, upperTotal = 0, shorter = 0;
    Utf8CharClass c;
    for (uint32_t cp = 0; cp <= 0xFFFF; ++cp) {
        c.SetUtf8Char(CodePoint(cp));
        const std::string l = c.Utf8CharLCase(), u = c.Utf8CharUCase();
        for (const Block& b : kBlocks) {
            if (cp < b.first || cp > b.last) continue;
            if (l != c.Utf8Char()) ++lower[b.first];
            if (u != c.Utf8Char()) ++upper[b.first];
        }
        if (l != c.Utf8Char()) ++lowerTotal;
        if (u != c.Utf8Char()) ++upperTotal;
        // Every result is exactly one character, never longer than its source.
        for (const std::string* r : {&l, &u}) {
            ASSERT_FALSE(r->empty());
            ASSERT_EQ(c.Utf8CharOctets(*r), static_cast<int16_t>(r->size())) << std::hex << cp;
            ASSERT_LE(r->size(), c.Utf8Char().size()) << std::hex << cp;
            if (r->size() < c.Utf8Char().size()) ++shorter;
        }
    }
    EXPECT_EQ(lowerTotal, 696);
    EXPECT_EQ(upperTotal, 706);
    EXPECT_EQ(shorter, 7);
    for (const Block& b : kBlocks) {
        EXPECT_EQ(lower[b.first], b.lowerRows) << std::hex << b.first;
        EXPECT_EQ(upper[b.first], b.upperRows) << std::hex << b.first;
    }
}

TEST(Utf8CharCaseTest, LowerCaseForms) {
    const struct {
        uint32_t from;
        uint32_t to;  // equal to `from` when the character comes back unchanged
    } cases[] = {
        {0x41, 0x61},     {0x61, 0x61},     {0x31, 0x31},     {0xC0, 0xE0},     {0xDE, 0xFE},
        {0xD7, 0xD7},     {0x178, 0xFF},    {0x130, 0x69},    {0x212A, 0x6B},   {0x2126, 0x3C9},
        {0x212B, 0xE5},   {0x3A3, 0x3C3},   {0x1C4, 0x1C6},   {0x1C5, 0x1C6},   {0x1C7, 0x1C9},
        {0x1C8, 0x1C9},   {0x1CA, 0x1CC},   {0x1CB, 0x1CC},   {0x1F1, 0x1F3},   {0x1F2, 0x1F3},
        {0x1F88, 0x1F80}, {0x1F9F, 0x1F97}, {0x1FAF, 0x1FA7}, {0x1FBC, 0x1FB3}, {0x1FCC, 0x1FC3},
        {0x1FFC, 0x1FF3}, {0x2160, 0x2170}, {0x24B6, 0x24D0}, {0xFF21, 0xFF41}, {0xFF3A, 0xFF5A},
        {0x49, 0x69},     {0x131, 0x131},   {0xB5, 0xB5},     {0x17F, 0x17F},   {0x345, 0x345},
        {0x1FBE, 0x1FBE}, {0x10A0, 0x10A0}, {0x10C5, 0x10C5}, {0x13A0, 0x13A0}, {0x4C0, 0x4C0},
        {0x2132, 0x2132}, {0x2183, 0x2183}, {0x3F4, 0x3F4},   {0x1E9E, 0x1E9E}, {0x220, 0x220},
        {0x3D8, 0x3D8},   {0x48A, 0x48A},   {0x4C5, 0x4C5},   {0x500, 0x500},   {0x10400, 0x10400},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(Lower(CodePoint(tc.from)), CodePoint(tc.to)) << std::hex << tc.from;
}

TEST(Utf8CharCaseTest, UpperCaseForms) {
    const struct {
        uint32_t from;
        uint32_t to;
    } cases[] = {
        {0x61, 0x41},     {0x41, 0x41},     {0x31, 0x31},     {0xE9, 0xC9},     {0xE0, 0xC0},
        {0xFE, 0xDE},     {0xFF, 0x178},    {0xDF, 0xDF},     {0xF7, 0xF7},     {0xB5, 0x39C},
        {0x131, 0x49},    {0x17F, 0x53},    {0x1FBE, 0x399},  {0x345, 0x399},   {0x3C2, 0x3A3},
        {0x3C3, 0x3A3},   {0x3F2, 0x3A3},   {0x69, 0x49},     {0x130, 0x130},   {0x1C5, 0x1C4},
        {0x1C6, 0x1C4},   {0x1C4, 0x1C4},   {0x1C8, 0x1C7},   {0x1C9, 0x1C7},   {0x1CB, 0x1CA},
        {0x1CC, 0x1CA},   {0x1F2, 0x1F1},   {0x1F3, 0x1F1},   {0x1FB3, 0x1FBC}, {0x1FBC, 0x1FBC},
        {0x1F80, 0x1F88}, {0x1F88, 0x1F88}, {0x1FF3, 0x1FFC}, {0x3D0, 0x392},   {0x3D1, 0x398},
        {0x3D5, 0x3A6},   {0x3D6, 0x3A0},   {0x3F0, 0x39A},   {0x3F1, 0x3A1},   {0x1E9B, 0x1E60},
        {0x2170, 0x2160}, {0x24D0, 0x24B6}, {0xFF41, 0xFF21}, {0xFF5A, 0xFF3A}, {0x180, 0x180},
        {0x250, 0x250},   {0x10D0, 0x10D0}, {0x3F5, 0x3F5},   {0x501, 0x501},   {0x3D7, 0x3D7},
        {0x3F3, 0x3F3},   {0x10428, 0x10428},
        // Characters whose upper-case form takes more than one character.
        {0x149, 0x149},   {0x1F0, 0x1F0},   {0x390, 0x390},   {0x587, 0x587},   {0x1E96, 0x1E96},
        {0x1F50, 0x1F50}, {0x1FB6, 0x1FB6}, {0xFB00, 0xFB00}, {0xFB17, 0xFB17},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(Upper(CodePoint(tc.from)), CodePoint(tc.to)) << std::hex << tc.from;
}

TEST(Utf8CharCaseTest, NeverProducesTitleCaseOrSignForms) {
    Utf8CharClass c;
    const std::string neverLower[] = {CodePoint(0x1C5), CodePoint(0x1C8), CodePoint(0x1CB), CodePoint(0x1F2),
                                      CodePoint(0xB5),  CodePoint(0x17F), CodePoint(0x345), CodePoint(0x1FBE)};
    const std::string neverUpper[] = {CodePoint(0x1C5), CodePoint(0x1C8),  CodePoint(0x1CB),  CodePoint(0x1F2),
                                      CodePoint(0x2126), CodePoint(0x212A), CodePoint(0x212B), CodePoint(0x3F9)};
    for (uint32_t cp = 0; cp <= 0xFFFF; ++cp) {
        c.SetUtf8Char(CodePoint(cp));
        const std::string l = c.Utf8CharLCase(), u = c.Utf8CharUCase();
        for (const auto& n : neverLower) {
            if (l != c.Utf8Char()) {
                ASSERT_NE(l, n) << std::hex << cp;
            }
        }
        for (const auto& n : neverUpper) {
            if (u != c.Utf8Char()) {
                ASSERT_NE(u, n) << std::hex << cp;
            }
        }
    }
}

TEST(Utf8CharCaseTest, MalformedAndEmptyComeBackUnchangedAndLeaveTheCharacter) {
    Utf8CharClass c;
    EXPECT_EQ(c.Utf8CharLCase(), "");
    EXPECT_EQ(c.Utf8CharUCase(), "");
    c.SetUtf8Char("\xC3\x89");
    c.SetUtf8Char("");
    EXPECT_EQ(c.Utf8CharLCase(), "");
    EXPECT_EQ(c.Utf8CharUCase(), "");
    for (const char* odd : {"\xA9", "\xC3", "\xE2\x84", "\xFF"}) {
        c.SetUtf8Char(odd);
        EXPECT_EQ(c.Utf8CharLCase(), odd);
        EXPECT_EQ(c.Utf8CharUCase(), odd);
    }
    c.SetUtf8Char("\xC3\x89xyz");
    EXPECT_EQ(c.Utf8CharLCase(), "\xC3\xA9");
    EXPECT_EQ(c.Utf8CharLCase(), "\xC3\xA9");
    EXPECT_EQ(c.Utf8Char(), "\xC3\x89");
    EXPECT_EQ(c.Utf8CharAsc(), 0xC389);
    EXPECT_EQ(c.Utf8CharOctets(""), 2);
}
