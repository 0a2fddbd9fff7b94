/*
 * Checks that a Utf8CharClass object holds one character and shows it consistently in all its
 * views, whichever setter was used. SetUtf8Char, SetUcsChar and SetUcsHex each replace the
 * character, and ExpectViews then compares five views together, so a setter that refreshed only
 * some of them is caught. The octet count follows rules of its own and is checked separately. The
 * other tests cover the normalization scheme, the non-Roman ranges and Char2Hex.
 */
#include <gtest/gtest.h>

#include "chars/utf8_char.h"

namespace {

// `ucs` holds UTF-16 octets, high octet first: two for U+20AC (20 AC), four for a surrogate pair.
// `asc` is the UTF-8 octets read as one number, and four of them, F09F9880 = 4036991104, no longer
// fit a signed 32-bit integer.
struct Views {
    std::string utf8;
    std::string ucs;
    std::string ucsHex;
    std::string utf8Hex;
    int64_t asc;
};

void ExpectViews(const Utf8CharClass& c, const Views& v) {
    EXPECT_EQ(c.Utf8Char(), v.utf8);
    EXPECT_EQ(c.UcsChar(), v.ucs);
    EXPECT_EQ(c.UcsHex(), v.ucsHex);
    EXPECT_EQ(c.Utf8CharHex(), v.utf8Hex);
    EXPECT_EQ(c.Utf8CharAsc(), v.asc);
}

using namespace std::string_literals;

}  // namespace

TEST(Utf8CharViewsTest, NewObjectIsEmptyWithStructureCharacters) {
    Utf8CharClass c;
    ExpectViews(c, {"", "", "", "", 0});
    // With an empty argument the count is that of the character last set, and 0 before there was
    // one.
    EXPECT_EQ(c.Utf8CharOctets(""), 0);
    EXPECT_EQ(c.NormalizationScheme(), "V");
    EXPECT_FALSE(c.Utf8CharNonRoman());
    EXPECT_EQ(c.MarcDelimiter(), "\x1F");
    EXPECT_EQ(c.MarcEndOfField(), "\x1E");
    EXPECT_EQ(c.MarcEndOfRecord(), "\x1D");
    EXPECT_EQ(c.MarcFill(), "|");
    EXPECT_EQ(c.MarcEscape(), "\x1B");
    EXPECT_EQ(c.Utf8NonSortBegin(), "\xC2\x98");
    EXPECT_EQ(c.Utf8NonSortEnd(), "\xC2\x9C");
    EXPECT_EQ(c.MarcNonSortEnd(), "\x89");
    EXPECT_EQ(c.MarcNonSortBegin(), "\x88");
}

TEST(Utf8CharViewsTest, Utf8CharTakesTheFirstCharacterOnly) {
    Utf8CharClass c;
    c.SetUtf8Char("\xC3\xA9xy");
    // The s suffix keeps the leading NUL: as a plain C string "\x00\xE9" would end at once and be
    // empty.
    ExpectViews(c, {"\xC3\xA9", "\x00\xE9"s, "00E9", "C3A9", 50089});
    EXPECT_EQ(c.Utf8CharOctets(""), 2);
}

TEST(Utf8CharViewsTest, MalformedUtf8GivesDefinedViews) {
    Utf8CharClass c;
    c.SetUtf8Char("\xC3");  // lead octet whose sequence is cut short
    ExpectViews(c, {"\xC3", "\x00\xC3"s, "00C3", "C3", 195});
    // The count comes from the lead octet, which announces two, although the value holds one. The
    // stray 80 below announces nothing and counts as 1.
    EXPECT_EQ(c.Utf8CharOctets(""), 2);

    c.SetUtf8Char("\x80");  // stray continuation octet
    ExpectViews(c, {"\x80", "\x00\x80"s, "0080", "80", 128});
    EXPECT_EQ(c.Utf8CharOctets(""), 1);

    c.SetUtf8Char("\xC3(");  // no continuation check
    EXPECT_EQ(c.Utf8Char(), "\xC3(");
    EXPECT_EQ(c.Utf8CharAsc(), 0xC328);

    // A NUL is a character and not an empty value: the hex views read "0000" and "00" where an
    // empty object gives "". The number is 0 for both and cannot tell them apart.
    c.SetUtf8Char("\x00"s);
    ExpectViews(c, {"\x00"s, "\x00\x00"s, "0000", "00", 0});
}

TEST(Utf8CharViewsTest, EmptyValueKeepsTheLastOctetCount) {
    Utf8CharClass c;
    c.SetUtf8Char("\xE2\x82\xAC");
    ExpectViews(c, {"\xE2\x82\xAC", "\x20\xAC", "20AC", "E282AC", 14844588});
    c.SetUtf8Char("");
    ExpectViews(c, {"", "", "", "", 0});
    EXPECT_EQ(c.Utf8CharOctets(""), 3);
}

TEST(Utf8CharViewsTest, SetterMayBeGivenItsOwnView) {
    Utf8CharClass c;
    c.SetUtf8Char("\xC3\xA9");
    // If a getter hands out a reference to the object's own text, a setter that cleared its fields
    // before reading the argument would lose the character.
    c.SetUtf8Char(c.Utf8Char());
    EXPECT_EQ(c.Utf8Char(), "\xC3\xA9");
    c.SetUcsChar(c.UcsChar());
    EXPECT_EQ(c.Utf8Char(), "\xC3\xA9");
}

TEST(Utf8CharViewsTest, UcsCharByLength) {
    Utf8CharClass c;
    c.SetUcsChar("\x20\xAC");
    ExpectViews(c, {"\xE2\x82\xAC", "\x20\xAC", "20AC", "E282AC", 14844588});

    c.SetUcsChar("\x00\x41\x00\x42\x00\x43"s);  // more than four: the first two
    ExpectViews(c, {"A", "\x00\x41"s, "0041", "41", 65});

    // D83D DE00 is a surrogate pair: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes four
    // octets in UTF-8.
    c.SetUcsChar("\xD8\x3D\xDE\x00"s);
    ExpectViews(c, {"\xF0\x9F\x98\x80", "\xD8\x3D\xDE\x00"s, "D83DDE00", "F09F9880", 4036991104});

    c.SetUcsChar("\x00\xE9\x00"s);  // odd length: ignored
    ExpectViews(c, {"\xF0\x9F\x98\x80", "\xD8\x3D\xDE\x00"s, "D83DDE00", "F09F9880", 4036991104});
    c.SetUcsChar("\x41");
    EXPECT_EQ(c.UcsHex(), "D83DDE00");

    c.SetUcsChar("");
    ExpectViews(c, {"", "", "", "", 0});
    // Emptying the value does not reset the count: 4 is still that of the surrogate pair, as the
    // ignored settings between did not touch it.
    EXPECT_EQ(c.Utf8CharOctets(""), 4);
}

TEST(Utf8CharViewsTest, UcsHexSetsFromHexadecimalCodePoints) {
    Utf8CharClass c;
    c.SetUcsHex("e9");
    ExpectViews(c, {"\xC3\xA9", "\x00\xE9"s, "00E9", "C3A9", 50089});
    EXPECT_FALSE(c.Utf8CharNonRoman());

    c.SetUcsHex("D83DDE00");
    ExpectViews(c, {"\xF0\x9F\x98\x80", "\xD8\x3D\xDE\x00"s, "D83DDE00", "F09F9880", 4036991104});
    EXPECT_TRUE(c.Utf8CharNonRoman());

    c.SetUcsHex("1F600");  // a code point beyond U+FFFF written out in full
    ExpectViews(c, {"\xF0\x9F\x98\x80", "\xD8\x3D\xDE\x00"s, "D83DDE00", "F09F9880", 4036991104});

    c.SetUcsHex("");
    ExpectViews(c, {"", "", "", "", 0});
}

TEST(Utf8CharViewsTest, NormalizationSchemeKeepsOnlyPOrV) {
    const struct {
        const char* in;
        const char* stored;
    } cases[] = {{" p", "P"}, {"pv", "P"}, {"P", "P"}, {"v ", "V"}, {"x", "V"},
                 {"", "V"},   {"   ", "V"}, {" Q", "V"}};
    for (const auto& tc : cases) {
        Utf8CharClass c;
        // A new object already has "V", so starting from "P" shows that "x", "" and blanks really
        // set "V" and are not just ignored. Leading blanks are skipped and the first letter
        // decides: " p" and "pv" both give "P".
        c.SetNormalizationScheme("P");
        c.SetNormalizationScheme(tc.in);
        EXPECT_EQ(c.NormalizationScheme(), tc.stored) << "'" << tc.in << "'";
    }
}

TEST(Utf8CharViewsTest, NonRomanRanges) {
    // Values on both sides of each edge: U+0370 begins the non-Roman part, with U+2070 to U+209F
    // and U+FE20 to U+FE23 as Roman islands in it. A malformed octet counts by its own value, so
    // "\xCD" alone is U+00CD and Roman, while "\xCD\xB0" is U+0370 and is not.
    const struct {
        const char* utf8;
        bool nonRoman;
    } cases[] = {
        {"A", false},           {"\xC3\xA9", false},     {"\xCD\xAF", false},  // U+036F
        {"\xCD\xB0", true},     {"\xD7\x90", true},                            // U+0370, U+05D0
        {"\xE2\x81\xB0", false}, {"\xE2\x81\xB5", false}, {"\xE2\x82\x9F", false},
        {"\xE2\x82\xA0", true},                                                // U+20A0
        {"\xEF\xB8\x9F", true}, {"\xEF\xB8\xA0", false}, {"\xEF\xB8\xA3", false},
        {"\xEF\xB8\xA4", true}, {"\xF0\x9F\x98\x80", true}, {"\xFF", false},
        {"\x80", false},        {"\xCD", false},
    };
    for (const auto& tc : cases) {
        Utf8CharClass c;
        c.SetUtf8Char(tc.utf8);
        EXPECT_EQ(c.Utf8CharNonRoman(), tc.nonRoman) << c.Utf8CharHex();
    }
}

TEST(Utf8CharViewsTest, Char2HexReadsTheFirstOctet) {
    EXPECT_EQ(Utf8CharClass::Char2Hex("A"), "41");
    EXPECT_EQ(Utf8CharClass::Char2Hex("\xE9xyz"), "E9");
    EXPECT_EQ(Utf8CharClass::Char2Hex("\x00"s), "00");
    EXPECT_EQ(Utf8CharClass::Char2Hex("\xFF"), "FF");
    // Empty text has no first octet and gives empty text, unlike the NUL above, which gives "00".
    EXPECT_EQ(Utf8CharClass::Char2Hex(""), "");
}
