#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "chars/entity_tables.h"
#include "chars/norm_tables.h"
#include "chars/utf8_char.h"

namespace {

std::string U(const char* hex) { return Utf8CharClass::UcsHex2Utf8(hex); }

std::string NormOf(Utf8CharClass& ch, const std::string& octets, const char* scheme = "V") {
    ch.SetUtf8Char(octets);
    return ch.Utf8CharNorm(scheme);
}

std::string Hex(const std::string& octets) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : octets) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// An ASCII letter followed by one combining mark of U+0300-U+036F.
bool IsLetterAndMark(const char* octets, std::size_t length) {
    if (length != 3) return false;
    const auto c = static_cast<unsigned char>(octets[0]);
    const auto lead = static_cast<unsigned char>(octets[1]);
    return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && (lead == 0xCC || lead == 0xCD);
}

// True when the octets hold a mark of U+0300-U+036F.
bool HoldsCombiningMark(const char* octets, std::size_t length) {
    for (std::size_t i = 0; i + 1 < length; ++i) {
        const auto lead = static_cast<unsigned char>(octets[i]);
        if (lead == 0xCC || lead == 0xCD) return true;
    }
    return false;
}

TEST(NormTables, RowCounts) {
    // The arrays themselves are counted; the header's constants are their declared
    // bounds, so a table that lost or gained rows fails here.
    EXPECT_EQ(std::size(kNormLowercaseRows), 368u);
    EXPECT_EQ(std::size(kNormUppercaseRows), 632u);
    EXPECT_GT(std::size(kNormExtraRows), 0u);
    EXPECT_EQ(std::size(kSubstitutionRows), 527u);
    EXPECT_EQ(std::size(kPrivateUseRows), 230u);
    EXPECT_EQ(std::size(kEntityRows), 368u);
    // The substitutions taken from canonical decompositions: the precomposed Latin
    // letters of U+00C0-U+024F and U+1E00-U+1EFF and the two short i's of Cyrillic,
    // each a base with its marks.
    std::size_t decompositions = 0;
    for (const SubstitutionRow& row : kSubstitutionRows) {
        const char32_t cp = row.codePoint;
        if (((cp >= 0xC0 && cp <= 0x24F) || (cp >= 0x1E00 && cp <= 0x1EFF) || cp == 0x419 || cp == 0x439) &&
            HoldsCombiningMark(row.replacement, row.length))
            ++decompositions;
    }
    EXPECT_EQ(decompositions, 495u);
    EXPECT_EQ(kSubstitutionDecompositionRowCount, decompositions);
    std::size_t decomposed = 0;
    for (const EntityRow& row : kEntityRows)
        if (IsLetterAndMark(row.replacement, row.length)) ++decomposed;
    EXPECT_EQ(decomposed, 155u);
    EXPECT_EQ(kEntityDecomposedCount, decomposed);
}

TEST(NormTables, SortedForBinarySearch) {
    for (std::size_t i = 1; i < kNormLowercaseRowCount; ++i)
        EXPECT_LT(kNormLowercaseRows[i - 1].codePoint, kNormLowercaseRows[i].codePoint);
    for (std::size_t i = 1; i < kNormUppercaseRowCount; ++i)
        EXPECT_LT(kNormUppercaseRows[i - 1].codePoint, kNormUppercaseRows[i].codePoint);
    for (std::size_t i = 1; i < kNormExtraRowCount; ++i)
        EXPECT_LT(kNormExtraRows[i - 1].codePoint, kNormExtraRows[i].codePoint);
    for (std::size_t i = 1; i < kSubstitutionRowCount; ++i)
        EXPECT_LT(kSubstitutionRows[i - 1].codePoint, kSubstitutionRows[i].codePoint);
    for (std::size_t i = 1; i < kEntityRowCount; ++i)
        EXPECT_LT(std::string(kEntityRows[i - 1].name), std::string(kEntityRows[i].name));
}

struct NormCase {
    const char* hex;  // code point
    const char* expected;  // UTF-8 octets; "=" stands for the character itself
};

template <std::size_t N>
void CheckNormCases(const NormCase (&cases)[N]) {
    Utf8CharClass ch;
    for (const NormCase& c : cases) {
        std::string octets = U(c.hex);
        std::string expected = std::string(c.expected) == "=" ? octets : c.expected;
        EXPECT_EQ(Hex(NormOf(ch, octets)), Hex(expected)) << "U+" << c.hex;
    }
}

TEST(Utf8CharNorm, Letters) {
    const NormCase cases[] = {
        {"00E9", "E"}, {"00FC", "U"}, {"0135", "J"}, {"017E", "Z"}, {"01FD", "AE"},
        {"01FF", "O"}, {"03AC", "\xCE\x91"}, {"0390", "\xCE\x99"}, {"03C2", "\xCE\xA3"},
        {"0451", "\xD0\x95"}, {"0401", "\xD0\x95"}, {"04D1", "\xD0\x90"}, {"0477", "\xD1\xB4"},
        {"0561", "\xD4\xB1"}, {"00DF", "SS"}, {"00FE", "TH"}, {"00E6", "AE"}, {"014A", "NG"},
        {"0439", "\xD0\x98"}, {"0041", "A"}, {"007A", "Z"}, {"0131", "I"},
        {"03D7", "="}, {"03F3", "="}, {"03DB", "\xCE\xA3"}, {"047C", "\xD1\xA0"},
        {"047D", "\xD1\xBC"}, {"03D3", "\xCE\xA5"}, {"04C1", "\xD0\x96"},
        // A precomposed letter goes as its decomposition does, capitals included.
        {"00C9", "E"}, {"00C0", "A"}, {"014B", "NG"}, {"021B", "T"}, {"020F", "O"},
        {"1E01", "A"}, {"1EF9", "Y"}, {"1E00", "A"}, {"1F00", "\xCE\x91"},
        {"0419", "\xD0\x98"}, {"03AA", "\xCE\x99"}, {"04C2", "\xD0\x96"}, {"212B", "A"},
        {"00D0", "D"}, {"01F6", "HV"},
        // Letters that drop out in both cases.
        {"0259", ""}, {"018F", ""}, {"10A0", ""}, {"0250", ""},
        // Letters of other scripts and letters without a row of the capital table.
        {"05D0", "="}, {"4E00", "="}, {"0220", ""},
    };
    CheckNormCases(cases);
}

TEST(Utf8CharNorm, PunctuationSymbolsAndSpaces) {
    const NormCase cases[] = {
        {"0020", " "}, {"1680", " "}, {"2003", ""}, {"00A0", ""}, {"002D", " "}, {"2013", "="}, {"00AB", "="},
        {"0028", " "}, {"0029", " "}, {"005B", ""}, {"005D", ""}, {"007B", " "}, {"3009", " "},
        {"0021", " "}, {"0023", "#"}, {"0026", "&"}, {"0027", ""}, {"002C", " "}, {"00B7", ""},
        {"00BF", " "}, {"005F", " "}, {"005E", " "}, {"0060", " "}, {"02B9", ""}, {"02BA", ""},
        {"002B", "+"}, {"003D", " "}, {"007C", ""}, {"00D7", " "}, {"2228", ""}, {"266F", "="},
        {"266D", "="}, {"00A9", " "}, {"2117", " "}, {"00B0", "0"}, {"20AC", " "}, {"0024", " "},
        {"00B2", "2"}, {"00B9", "1"}, {"2070", "0"}, {"2077", "7"}, {"2083", "3"}, {"207B", " "},
        {"208D", " "}, {"2113", "L"}, {"207C", ""}, {"0132", ""}, {"FF21", ""},
        {"0301", ""}, {"FE20", ""}, {"E000", ""}, {"02BB", ""}, {"02BC", ""}, {"200D", ""},
        {"200E", ""}, {"0661", "="}, {"0037", "7"}, {"000A", ""}, {"001F", ""},
    };
    CheckNormCases(cases);
}

TEST(Utf8CharNorm, SchemesForAtSignAndDelimiter) {
    Utf8CharClass ch;
    EXPECT_EQ(NormOf(ch, "@", "P"), "@");
    EXPECT_EQ(NormOf(ch, "@", "V"), " ");
    EXPECT_EQ(NormOf(ch, "@", "p"), " ");
    EXPECT_EQ(NormOf(ch, "@", "PP"), " ");
    // The delimiter follows the object's own scheme, not the argument.
    EXPECT_EQ(NormOf(ch, "\x1F", "P"), "");
    ch.SetNormalizationScheme("P");
    EXPECT_EQ(NormOf(ch, "\x1F", "V"), "\x1F");
    EXPECT_EQ(NormOf(ch, "\x1E", "P"), "");
    EXPECT_EQ(NormOf(ch, "@", "V"), " ");
}

TEST(Utf8CharNorm, EmptyCharacterAndRepeatedReads) {
    Utf8CharClass ch;
    EXPECT_EQ(ch.Utf8CharNorm("V"), "");
    ch.SetUtf8Char(U("00E9"));
    EXPECT_EQ(ch.Utf8CharNorm("V"), "E");
    EXPECT_EQ(ch.Utf8CharNorm("P"), "E");
    EXPECT_EQ(ch.Utf8Char(), U("00E9"));  // the current character stays
    ch.SetUtf8Char("-");
    EXPECT_EQ(ch.Utf8CharNorm("V"), " ");
}

TEST(Utf8CharNorm, DecomposedTextNormalizesLikePrecomposed) {
    Utf8CharClass ch;
    std::string decomposed = NormOf(ch, "e") + NormOf(ch, U("0301"));
    EXPECT_EQ(decomposed, "E");
    EXPECT_EQ(NormOf(ch, U("00E9")), decomposed);
    EXPECT_EQ(NormOf(ch, U("00C9")), NormOf(ch, "E") + NormOf(ch, U("0301")));
}

struct SubstCase {
    const char* hex;
    const char* expected;  // octets
    bool changed;
};

TEST(SubstituteUtf8Char, Table) {
    const SubstCase cases[] = {
        {"00E9", "e\xCC\x81", true},
        {"1EC7", "e\xCC\x82\xCC\xA3", true},
        {"1EDD", "o\xCC\xA8\xCC\x80", true},
        {"1E07", "b\xCC\xB2", true},
        {"01FB", "a\xCC\x8A\xCC\x81", true},
        {"01F4", "G\xCC\x81", true},
        {"011C", "G\xCC\x82", true},
        {"021F", "h\xCC\x8C", true},
        {"0231", "o\xCC\x87\xCC\x84", true},
        {"01EF", "\xCA\x92\xCC\x8C", true},
        {"01D5", "U\xCC\x88\xCC\x84", true},
        {"1EA5", "a\xCC\x82\xCC\x81", true},
        {"0419", "\xD0\x98\xCC\x86", true},
        {"01C2", "\x1F", true},
        {"00AD", "", true},
        {"00BD", " 1/2 ", true},
        {"0099", "[TM]", true},
        {"2122", "[TM]", true},
        {"2019", "'", true},
        {"201C", "\"", true},
        {"2026", "...", true},
        {"0149", "'n", true},
        {"E930", "\xE4\xBA\x99", true},
        {"E9D7", "\xE7\xA5\xA2", true},
        {"EA00", "\xE2\x84\xAC", true},
        {"2022", "\xE2\x80\xA2", false},
        {"0451", "\xD1\x91", false},
        {"03AC", "\xCE\xAC", false},
        {"01A1", "\xC6\xA1", false},
        {"AC00", "\xEA\xB0\x80", false},
        {"0098", "\xC2\x98", false},
        {"009C", "\xC2\x9C", false},
        {"E97D", "\xEE\xA5\xBD", false},
        {"D840DC00", "\xF0\xA0\x80\x80", false},
    };
    Utf8CharClass ch;
    for (const SubstCase& c : cases) {
        std::string out = "junk";
        std::string input = U(c.hex);
        EXPECT_EQ(ch.SubstituteUtf8Char(input, out), c.changed) << c.hex;
        EXPECT_EQ(Hex(out), Hex(c.expected)) << c.hex;
        EXPECT_EQ(ch.Utf8Char(), input) << c.hex;
    }
}

TEST(SubstituteUtf8Char, AsciiAndEmptyLeaveCurrentCharacter) {
    Utf8CharClass ch;
    ch.SetUtf8Char(U("00E9"));
    std::string out;
    EXPECT_FALSE(ch.SubstituteUtf8Char("A", out));
    EXPECT_EQ(out, "A");
    EXPECT_FALSE(ch.SubstituteUtf8Char("", out));
    EXPECT_EQ(out, "");
    EXPECT_EQ(ch.Utf8Char(), U("00E9"));
}

}  // namespace
