#include <gtest/gtest.h>

#include "marc_record_test_support.h"
#include "record/charset/record_double_width.h"
#include "record/charset/record_scripts.h"
#include "record/text/text_helpers.h"

namespace {

TEST(Scripts, LettersPerScript) {
    struct Case {
        const char* text;
        bool vernacular;
        const char* letters;
    } cases[] = {
        {"", false, ""},
        {"Plain ASCII", false, ""},
        {"M\xC3\xBCller", false, ""},                     // Latin-1 letter
        {"e\xCC\x81", false, ""},                          // U+0301
        {"t\xEF\xB8\xA0s\xEF\xB8\xA1", false, ""},         // half marks
        {"\xE2\x80\x94\xE2\x80\x9C\xE2\x82\xAC\xE2\x84\x93\xE2\x84\x97", false, ""},
        {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", true, "R"},
        {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", true, "G"},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", true, "H"},
        {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", true, "A"},
        {"\xED\x95\x9C", true, "K"},
        {"\xE3\x81\x82\xE3\x82\xA2", true, "J"},
        {"\xE4\xB8\xAD", true, "C"},
        {"\xCE\xB1 \xD7\x90", true, "GH"},
        {"\xD5\x80\xD5\xA1\xD5\xB5", true, "Z"},           // Armenian
        {"\xE0\xA4\x95", true, "Z"},                       // Devanagari
        {"\xE0\xB8\x81", true, "Z"},                       // Thai
        {"\xE2\x84\xA2", true, "Z"},                       // trade mark sign
        {"\xF0\xA0\x80\x80", true, "C"},                   // U+20000
        // The ends of a range belong to it; a character cut short at the text's end
        // falls before the range its octets begin.
        {"\xE2\xBF\x95", true, "C"},                       // U+2FD5
        {"\xE2\xBF\x96", true, "Z"},                       // U+2FD6
        {"\xE2\x83\x8F", false, ""},                       // U+20CF, last neutral
        {"\xE2\x83\x90", true, "Z"},                       // U+20D0
        {"\xE4\xB8\x80", true, "C"},                       // U+4E00
        {"\xE4\xB8", true, "Z"},
    };
    for (const auto& c : cases) {
        std::string letters;
        EXPECT_EQ(CharacterizeVernacularText(c.text, letters), c.vernacular) << c.text;
        EXPECT_EQ(letters, c.letters) << c.text;
    }
}

TEST(Scripts, LettersAccumulate) {
    std::string letters;
    CharacterizeVernacularText("\xCE\xB1\xD7\x90\xCE\xB2", letters);
    EXPECT_EQ(letters, "GH");
    CharacterizeVernacularText("\xD0\x94", letters);
    EXPECT_EQ(letters, "GHR");
}

TEST(Scripts, RightToLeft) {
    EXPECT_TRUE(TextContainsRightToLeftCharacters("a\xD7\x90"));
    EXPECT_TRUE(TextContainsRightToLeftCharacters("\xD8\xA7"));
    EXPECT_TRUE(TextContainsRightToLeftCharacters("\xE2\x80\x8E"));
    EXPECT_TRUE(TextContainsRightToLeftCharacters("\xE2\x80\xAA"));
    EXPECT_TRUE(TextContainsRightToLeftCharacters("\xE2\x80\xAE"));
    EXPECT_FALSE(TextContainsRightToLeftCharacters("\xE2\x80\xAC"));
    EXPECT_FALSE(TextContainsRightToLeftCharacters("\xEF\xAC\x9D"));  // U+FB1D
    EXPECT_FALSE(TextContainsRightToLeftCharacters("\xD0\x94 plain"));
    EXPECT_FALSE(TextContainsRightToLeftCharacters(""));
}

// Nonspacing marks of the tests: combining diacritics and the half marks.
bool IsMn(const std::string& c) {
    return (c.size() == 2 && c[0] == '\xCC') || (c.size() == 2 && c[0] == '\xCD' &&
                                                  static_cast<unsigned char>(c[1]) < 0xB0) ||
           (c.size() == 3 && c.compare(0, 2, "\xEF\xB8") == 0);
}

using marc_test::D;
using marc_test::kAcute;
using marc_test::LL;
using marc_test::LR;
using marc_test::TL;
using marc_test::TR;
const std::string DL = "\xCD\xA1", DT = "\xCD\xA0";

TEST(DoubleWidth, JoinHalfPairs) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"t" + LL, "t" + LL},  // shorter than 5 octets
        {D + "at" + LL + "s" + LR, D + "at" + DL + "s"},
        {D + "at" + TL + "s" + TR, D + "at" + DT + "s"},
        {"t" + LL + "s" + D + "b" + LR, "t" + LL + "s" + D + "b" + LR},
        {"t" + LL + "sss", "t" + LL + "sss"},
        {"a" + LL + "b" + LL + "c" + LR, "a" + LL + "b" + DL + "c"},
        {"a" + LL + TL + "b" + LR + "c" + TR, "a" + DL + DT + "bc"},
        {"\xED\x95\x9C\xED\x95\x9C", "\xED\x95\x9C\xED\x95\x9C"},
    };
    for (const auto& c : cases) EXPECT_EQ(AdjustDoubleHalfDiacriticsText(c.in, true, IsMn), c.out);
}

TEST(DoubleWidth, SplitDoubleWidthMarks) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"t" + DL, "t" + DL},
        {D + "at" + DL + "s", D + "at" + LL + "s" + LR},
        {D + "at" + DL + "s" + kAcute, D + "at" + LL + "s" + LR + kAcute},
        {"t" + DL + kAcute + "s", "t" + LL + kAcute + "s" + LR},
        {"t" + DL + kAcute + kAcute, "t" + DL + kAcute + kAcute},
        {"at" + DL + D + "bs", "at" + DL + D + "bs"},
        {"a" + DL + "b c" + DT + "d e" + DL + "f", "a" + LL + "b" + LR + " c" + TL + "d" + TR + " e" + LL + "f" + LR},
        {"\xED\x95\x9C\xED\x95\x9C", "\xED\x95\x9C\xED\x95\x9C"},
    };
    for (const auto& c : cases) EXPECT_EQ(AdjustDoubleHalfDiacriticsText(c.in, false, IsMn), c.out);
}

TEST(DoubleWidth, BothWaysRoundTrip) {
    const std::string halves = D + "aIl" + LL + "i" + LR + "a, ts" + TL + "a" + TR + " t" + LL + "s" + LR + kAcute;
    const std::string joined = AdjustDoubleHalfDiacriticsText(halves, true, IsMn);
    EXPECT_EQ(joined.find(LL), std::string::npos);
    EXPECT_EQ(AdjustDoubleHalfDiacriticsText(joined, false, IsMn), halves);
}

}  // namespace
