#include <gtest/gtest.h>

#include "record/display/rtf.h"
#include "record/text/text_helpers.h"
#include "record/model/field_text_guard.h"

namespace {

TEST(RtfColors, BuiltInTableAndExtension) {
    const std::string builtIn = RtfBuiltInColorTable();
    EXPECT_EQ(builtIn.rfind("{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;", 0), 0u);
    EXPECT_NE(builtIn.find("\\red225\\green255\\blue225;\\red225\\green255\\blue225;}"), std::string::npos);

    std::string table;
    EXPECT_EQ(RtfColorTableWithExtension("\\red255\\green0\\blue0;", table), 6);
    EXPECT_EQ(table, builtIn);
    EXPECT_EQ(RtfColorTableWithExtension("\\red0\\green0\\blue0;", table), 1);
    EXPECT_EQ(RtfColorTableWithExtension("\\red1\\green2\\blue3;", table), 19);
    EXPECT_EQ(table, builtIn.substr(0, builtIn.size() - 1) + "\\red1\\green2\\blue3;}");
    EXPECT_EQ(RtfColorTableWithExtension("", table), 0);
}

TEST(RtfColors, ValidatesEntry) {
    struct Case {
        const char* in;
        const char* stored;
    } cases[] = {
        {"  \\red255\\green0\\blue0;  ", "\\red255\\green0\\blue0;"},  // 19 characters, trimmed
        {"\\red25\\green0\\blue0;", "\\red25\\green0\\blue0;"},
        {"\\red2\\green0\\blue;", ""},  // 18 characters
        {"\\red2x5\\green0\\blue0;", ""},
        {"\\red255\\green0\\blue0", ""},
        {"red255\\green0\\blue0;;", ""},
        {"\\rod255\\green0\\blue0;", ""},
        {"\\red255\\grean0\\blue0;", ""},
        {"\\red255\\green0\\blue0\\x;", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ValidRtfColorEntry(c.in), c.stored) << c.in;
}

TEST(RtfWrite, EscapesAndCodePoints) {
    EXPECT_EQ(Utf8TextToRtf("A{b}\\c"), "A\\{b\\}\\u92?c");
    EXPECT_EQ(Utf8TextToRtf(std::string(1, kDelimiter) + "aBrown"), "\\u8225?aBrown");
    EXPECT_EQ(Utf8TextToRtf("\xE2\x80\xA1"), "\\u8225?");
    EXPECT_EQ(Utf8TextToRtf("\xC3\xA9"), "\\u233?");
    EXPECT_EQ(Utf8TextToRtf("\xD7\x90"), "\\u1488?");
    EXPECT_EQ(Utf8TextToRtf("\xF0\x9F\x98\x80"), "\\u128512?");
    EXPECT_EQ(Utf8TextToRtf("a\tb"), "a\tb");
    EXPECT_EQ(Utf8TextToRtf("A{b}\\c", false, true), "A{b}\\u92?c");
    EXPECT_EQ(Utf8TextToRtf("A{b}\\c", true, false), "A\\{b\\}\\c");
}

TEST(RtfRead, SelectionHeaderAndEnd) {
    EXPECT_EQ(RtfSelectionText("{\\rtf1\\ansi\\f0\\fs20  Brown, Anna \\par second line\\par}"), "Brown, Anna ");
    EXPECT_EQ(RtfSelectionText("no header"), "no header");
    EXPECT_EQ(RtfSelectionText("x\\fs20"), "fs20");
}

TEST(RtfRead, UnicodeEscapes) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"\\u233?", "\xC3\xA9"},
        {"\\u233 x", "\xC3\xA9x"},
        {"\\u8225?a", std::string(1, kDelimiter) + "a"},
        {"\\u92?", "\\"},
        {"\\u-21504?", "\xEA\xB0\x80"},
        // "\ul" reads as the escape of value 0; NUL never reaches a field.
        {"\\ul x", "x"},
        {"\\u12345678901234567890", "?u12345678901234567890"},
        // A surrogate pair written as two escapes is one character.
        {"\\u55357?\\u56832?", "\xF0\x9F\x98\x80"},
        {"\\u-10179?\\u-8704?", "\xF0\x9F\x98\x80"},
        // A character an escape gives is never read as the start of another escape.
        {"\\u92?u233?", "\\u233?"},
    };
    for (const auto& c : cases) EXPECT_EQ(RtfEscapesToUtf8(c.in, 0, kDelimiter), c.out) << c.in;
}

TEST(RtfRead, ByteEscapesByFontCharacterSet) {
    struct Case {
        const char* in;
        int charSet;
        const char* out;
    } cases[] = {
        {"\\'e9", 0, "\xC3\xA9"},
        {"\\'80", 0, "\xC2\x80"},
        {"\\'c7", kRtfCharSetArabic, "\xD8\xA7"},
        {"\\'C7", kRtfCharSetArabic, "\xD8\xA7"},
        {"\\'9d", kRtfCharSetArabic, "\xE2\x80\x8C"},
        {"\\'dc", kRtfCharSetArabic, "\xD9\x80"},
        {"\\'e0", kRtfCharSetArabic, "\xD9\x80"},
        {"\\'E0", kRtfCharSetArabic, "\xC3\xA0"},
        {"\\'e0", kRtfCharSetHebrew, "\xD7\x90"},
        {"\\'f9", kRtfCharSetHebrew, "\xD7\xA9"},
        {"\\'c0", kRtfCharSetHebrew, "\xDB\x81"},
        {"\\'8e", kRtfCharSetHebrew, "\xDA\x98"},
    };
    for (const auto& c : cases) EXPECT_EQ(RtfEscapesToUtf8(c.in, c.charSet, kDelimiter), c.out) << c.in;
    EXPECT_EQ(RtfEscapesToUtf8("\\'zz", 0, kDelimiter), "");
}

TEST(RtfRead, EscapesNeverGiveStructureCharacters) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a\\u30?b", "a[U+001E]b"},
        {"a\\u29?b", "a[U+001D]b"},
        {"a\\u31?b", "a[U+001F]b"},
        {"a\\'1fb", "a[U+001F]b"},
        {"a\\'1Eb", "a[U+001E]b"},
        {"a\\ul b", "ab"},
        {"a\\u0?b", "ab"},
        {"a\x1F" "b", "a[U+001F]b"},
        // The double dagger is the one way to a delimiter, and its code is checked.
        {"\\u8225?aA\\u8225?K", std::string(1, kDelimiter) + "aAK"},
        {"\\u8225?aA\\u8225?", std::string(1, kDelimiter) + "aA"},
    };
    for (const auto& c : cases) {
        FieldTextGuardReport report;
        EXPECT_EQ(RtfEscapesToUtf8(c.in, 0, kDelimiter, &report), c.out) << c.in;
        EXPECT_TRUE(report.Changed()) << c.in;
    }
    FieldTextGuardReport report;
    EXPECT_EQ(RtfEscapesToUtf8("\\u8225?aBrown\\u8225?d1900", 0, kDelimiter, &report),
              std::string(1, kDelimiter) + "aBrown" + std::string(1, kDelimiter) + "d1900");
    EXPECT_FALSE(report.Changed()) << report.Text();
}

TEST(RtfRoundTrip, AnyUtf8TextComesBack) {
    const std::string text = std::string(1, kDelimiter) + "aM\xC3\xBCller, \\u{x}\\'e9 " + std::string(1, kDelimiter) +
                             "d\xD7\x90\xE4\xB8\xAD\xF0\x9F\x98\x80 |";
    EXPECT_EQ(RtfEscapesToUtf8(Utf8TextToRtf(text), 0, kDelimiter), text);
}

TEST(RtfDocuments, SingleFieldAndRecordHead) {
    EXPECT_EQ(RtfSingleFieldDocument("body", 12),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial "
              "Unicode MS;}}\\viewkind4\\uc1\\pard\\f0\\fs24 body\\par}");
    const std::string head = RtfRecordDocumentHead(10, 12, "{\\colortbl;}");
    EXPECT_NE(head.find("{\\f1\\fmodern\\frpq1\\fcharset0 Courier New;}}{\\colortbl;}\\viewkind4\\uc1\\pard"
                        "\\plain \\ql \\fi-1000\\li1000\\ri0"),
              std::string::npos);
    EXPECT_EQ(head.substr(head.size() - 9), "\\f1\\fs24 ");
    // Large sizes do not overflow.
    EXPECT_NE(RtfRecordDocumentHead(400, 400, "").find("\\fi-40000\\li40000"), std::string::npos);
}

}  // namespace

TEST(RtfRead, CodePointToUtf8PutsTheReplacementCharacterForNoCharacter) {
    EXPECT_EQ(CodePointToUtf8(0x41), "A");
    EXPECT_EQ(CodePointToUtf8(0x2021), "\xE2\x80\xA1");
    EXPECT_EQ(CodePointToUtf8(0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(CodePointToUtf8(0x10FFFF), "\xF4\x8F\xBF\xBF");
    for (unsigned long none : {0xD800UL, 0xDFFFUL, 0x110000UL, 0xFFFFFFFFUL})
        EXPECT_EQ(CodePointToUtf8(none), "\xEF\xBF\xBD") << std::hex << none;
}
