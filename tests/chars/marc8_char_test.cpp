// One-character MARC-8 to UTF-8 and back, Marc8Char and Hex2Char.
#include <gtest/gtest.h>

#include <string>

#include "chars/utf8_char.h"

namespace {

struct Forward {
    const char* set;
    const char* designation;
    std::string marc8;
    std::string utf8;  // empty: fails
    bool changed;
};

TEST(Marc8ToUtf8OneCharacter, EveryGraphicSetAndDesignation) {
    const Forward cases[] = {
        {"M", "s", "A", "A", false},
        {"M", "1", "\x1B", "\x1B", false},
        {"M", "1", "\x1D", "\x1D", false},
        {"M", "1", "\x1F", "\x1F", false},
        {"M", "1", "\t", "", false},
        {"M", "1", "\x7F", "", false},
        {"M", "s", "\xE2", "\xCC\x81", true},
        {"M", "s", "\x89", "\xC2\x9C", true},
        {"M", "s", "\x8E", "\xE2\x80\x8C", true},
        {"M", "s", "\xEB", "\xEF\xB8\xA0", true},  // ligature, first half
        {"M", "s", "\xC7", "\xC3\x9F", true},
        {"M", "s", "\xC8", "\xE2\x82\xAC", true},
        {"M", "1", "\xC1", "\xE2\x84\x93", true},
        {"O", "1", "\xC1", "\xE2\x84\x93", true},
        {"V", "1", "\xC1", "\xC2\xB9", true},
        {"M", "1", "\x90", "", false},
        {"V", "1", "\x90", "\xC2\xB0", true},
        {"V", "1", "\x91", "", false},
        {"V", "1", "\xBE", "\xCE\xB2", true},
        {"M", "1", "\xBE", "\xE2\x84\x93", true},
        {"M", "1", "\xC9", "\xE2\x81\xB9", true},
        {"V", "1", "\xC9", "\xE2\x81\xB9", true},
        {"M", "1", "\xD5", "\xE2\x82\x85", true},
        {"M", "1", "\xBB", "", false},
        {"M", "1", "\xFC", "", false},
        {"M", "1", "\xA0", "", false},
        {"V", "1", "\xA0", "\xE2\x84\x93", true},
        {"M", "(!E", "\x41", "\xE2\x84\x93", true},  // raised to C1
        {"M", "(!E", "\xC1", "\xE2\x84\x93", true},
        {"M", "(!E", " ", "", false},                // raised to A0
        {"M", ")!E", "\xE2", "\xCC\x81", true},
        {"M", "p", "9", "\xE2\x81\xB9", true},
        {"M", "4", "1", "\xC2\xB9", true},
        {"M", "b", "9", "\xE2\x82\x89", true},
        {"M", "3", "(", "\xE2\x82\x8D", true},
        {"M", "p", "a", "", false},
        {"M", "(2", "9", "9", false},
        {"M", "(2", "\x22", "\xD7\xB4", true},
        {"M", ")2", "\xE0", "\xD7\x90", true},
        {"M", ")2", "\x60", "\xD7\x90", true},
        {"M", "5", "\x7D", "\xD7\xB2", true},
        {"M", ")N", "\xA1", "!", false},
        {"M", "6", "\x41", "\xD0\xB0", true},
        {"M", "(N", "\x41", "\xD0\xB0", true},
        {"M", "(N", "\x40", "\xD1\x8E", true},
        {"M", "(Q", "\x40", "\xD2\x91", true},
        {"M", "(Q", " ", " ", true},                 // read as A0, the blank
        {"M", ")Q", "\xF3", "\xD1\xAA", true},
        {"M", ":", "\xC4", "\xD1\x91", true},
        {"M", "(3", "\x30", "\xD9\xA0", true},
        {"M", "7", "\x79", "\xE2\x80\x9D", true},
        {"M", "7", "\x8E", "\xE2\x80\x8C", true},
        {"M", "(4", "\x73", "\xDB\x8B", true},
        {"M", ")4", "\xF3", "\xDB\x8B", true},
        {"M", ";", "\xF6", "\xDB\x90", true},
        {"M", ")4", "\x8E", "\xE2\x80\x8C", true},
        {"M", ")4", "\xFD", "\xCC\x86", true},
        {"M", "(S", "~", "\xCF\xA1", true},
        {"M", "(S", "^", "\xCF\xA0", true},
        {"M", "8", "\x63", "\xCF\x90", true},
        {"M", "(S", "\x43", "", false},
        {"M", ")S", "\xE1", "\xCE\xB1", true},
        {"M", "g", "a", "\xCE\xB1", true},
        {"M", "2", "c", "\xCE\xB3", true},
        {"M", "g", "d", "", false},
        {"M", "$1", "\x21\x23\x20", "\xE3\x80\x80", true},
        {"M", "9", "\x70\x77\x71", "\xE9\xBB\xA2", true},
        {"M", "$1", " ", " ", false},
        {"M", "$1", "\x21\x23\x22", "", false},
        {"M", "(!", "A", "", false},
        {"M", "$,", "A", "", false},
        {"M", "$)", "A", "", false},
        {"M", "", "A", "", false},
        {"M", "s", "", "", false},
        {"M", "$1", "", "", false},
        {"M", "s", "AB", "", false},
    };
    for (const Forward& c : cases) {
        std::string out = "junk";
        bool changed = true;
        bool error = false;
        Utf8CharClass::TranslateMarc2Utf8OneCharacter(c.set, c.designation, c.marc8, out, changed,
                                                      error);
        SCOPED_TRACE(std::string(c.set) + " " + c.designation + " " + c.marc8);
        EXPECT_EQ(out, c.utf8);
        EXPECT_EQ(error, c.utf8.empty());
        EXPECT_EQ(changed, c.changed);
    }
}

struct Backward {
    const char* set;
    std::string utf8;
    std::string marc8;  // "!" marks a failure
    const char* table;
    bool changed;
};

TEST(Utf8ToMarc8OneCharacter, EveryGraphicSetAndVariant) {
    const Backward cases[] = {
        {"M", "A", "A", "1", false},
        {"M", "~", "~", "1", false},
        {"M", "\x1B", "\x1B", "1", false},
        {"M", "\x1E", "\x1E", "1", false},
        // The bidirectional marks have no MARC-8 form: a failure, kept by the text's
        // writer as a character reference.
        {"M", "\xE2\x80\x8E", "!", "1", false},
        {"M", "\xE2\x80\x8F", "!", "1", false},
        {"M", "\xC3\xA9", "!", "1", false},
        {"M", "\xCC\x81", "\xE2", "1", true},
        {"M", "\xEF\xB8\xA3", "\xFB", "1", true},
        {"M", "\xD0\xB0", "\x41", "6", true},
        {"M", "\xD1\x91", "\xC4", ":", true},
        {"M", "\xD1\xAA", "\xF3", ":", true},
        {"M", "\xDB\x8B", "\xF3", ";", true},
        {"M", "\xD9\xA0", "\x30", "7", true},
        {"M", "\xE2\x81\xB9", "\x39", "4", true},
        {"V", "\xE2\x81\xB9", "\xC9", "1", true},
        {"M", "\xE2\x82\x89", "\x39", "3", true},
        {"V", "\xE2\x82\x89", "\xD9", "1", true},
        {"M", "\xCF\xA1", "\x7E", "8", true},
        {"M", "\xCE\xB1", "\x61", "8", true},
        {"O", "\xCE\xB1", "\x61", "8", true},
        {"V", "\xCE\xB1", "\xAF", "1", true},
        {"M", "\xE2\x84\x93", "\xC1", "1", true},
        {"V", "\xE2\x84\x93", "\xA0", "1", true},
        {"O", "\xE2\x84\x93", "\xBE", "1", true},
        {"v", "\xE2\x84\x93", "\xC1", "1", true},
        {"M", "\xE2\x80\x9C", "\x7A", "7", true},
        {"M", "\xD7\x90", "\x60", "5", true},
        {"M", "\xE3\x80\x80", "\x21\x23\x20", "9", true},
        {"M", "\xE4\xB8\x80", "\x21\x30\x21", "9", true},
        {"M", "\xF0\xA1\x8B\x84", "\x21\x75\x59", "9", true},  // U+212C4, beyond the BMP
        {"M", "\xE2\x98\x83", "!", "1", false},
        {"M", "\xF0\x9F\x98\x80", "!", "1", false},
    };
    for (const Backward& c : cases) {
        std::string out = "junk";
        std::string table = "x";
        bool changed = false;
        bool error = false;
        Utf8CharClass::TranslateUtf82MarcOneCharacter(c.set, table, c.utf8, out, changed, error);
        SCOPED_TRACE(std::string(c.set) + " " + c.utf8);
        bool fails = c.marc8 == "!";
        EXPECT_EQ(error, fails);
        EXPECT_EQ(out, fails ? "" : c.marc8);
        EXPECT_EQ(table, c.table);
        if (!fails) {
            EXPECT_EQ(changed, c.changed);
        }
    }
}

TEST(Utf8ToMarc8OneCharacter, RejectedControlCharacterKeepsCallerValues) {
    for (std::string in : {std::string("\t"), std::string(1, '\0'), std::string()}) {
        std::string out = "keep";
        std::string table = "x";
        bool changed = true;
        bool error = false;
        Utf8CharClass::TranslateUtf82MarcOneCharacter("M", table, in, out, changed, error);
        EXPECT_TRUE(error);
        EXPECT_EQ(out, "keep");
        EXPECT_EQ(table, "1");
        EXPECT_TRUE(changed);
    }
}

TEST(Utf8ToMarc8OneCharacter, EveryMainTableRowComesBack) {
    // Every MARC-8 character of the non-EACC sets that the main table holds converts
    // back to the same byte in a designation of its own set.
    const char* designations[] = {"s", "3", "4", "5", "6", ":", "7", ";", "8"};
    int rows = 0;
    for (const char* d : designations) {
        for (int b = 0x21; b < 0x100; ++b) {
            std::string utf8;
            bool changed = false, error = false;
            Utf8CharClass::TranslateMarc2Utf8OneCharacter("M", d, std::string(1, static_cast<char>(b)),
                                                          utf8, changed, error);
            if (error || static_cast<unsigned char>(utf8[0]) <= 0x7E) continue;
            std::string back, table;
            Utf8CharClass::TranslateUtf82MarcOneCharacter("M", table, utf8, back, changed, error);
            ASSERT_FALSE(error) << d << " " << b;
            ++rows;
            // Characters shared by two sets come back in the set that the table settles.
            if (table != d && !(std::string(d) == "s" && table == "1")) continue;
            // The second byte of script small l reads one way only.
            if (std::string(d) == "s" && b == 0xBE) continue;
            EXPECT_EQ(back, std::string(1, static_cast<char>(b))) << d << " " << b;
        }
    }
    EXPECT_GT(rows, 460);
}

TEST(Marc8Char, SetsTheCurrentCharacter) {
    Utf8CharClass c;
    c.SetMarc8Char("\xE2");
    EXPECT_EQ(c.Utf8Char(), "\xCC\x81");
    c.SetMarc8Char("\xC1");  // single bytes read in the Voyager layout
    EXPECT_EQ(c.Utf8Char(), "\xC2\xB9");
    c.SetMarc8Char("M1\xC1");
    EXPECT_EQ(c.Utf8Char(), "\xE2\x84\x93");
    c.SetMarc8Char("M6\x41 and more");
    EXPECT_EQ(c.Utf8Char(), "\xD0\xB0");
    c.SetMarc8Char("M1\xBB");  // no conversion: unchanged
    EXPECT_EQ(c.Utf8Char(), "\xD0\xB0");
    c.SetMarc8Char("M1");
    EXPECT_EQ(c.Utf8Char(), "\xD0\xB0");
}

TEST(Hex2Char, DigitsOfEitherCaseAndEveryOtherCharacterAsF) {
    EXPECT_EQ(Utf8CharClass::Hex2Char("41"), "A");
    EXPECT_EQ(Utf8CharClass::Hex2Char("7"), "\x07");
    EXPECT_EQ(Utf8CharClass::Hex2Char("4142"), "B");
    EXPECT_EQ(Utf8CharClass::Hex2Char("4e"), "\x4E");
    EXPECT_EQ(Utf8CharClass::Hex2Char("a0"), "\xA0");
    EXPECT_EQ(Utf8CharClass::Hex2Char("fF"), "\xFF");
    EXPECT_EQ(Utf8CharClass::Hex2Char("g1"), "\xF1");
    EXPECT_EQ(Utf8CharClass::Hex2Char("ZZ"), "\xFF");
    EXPECT_EQ(Utf8CharClass::Hex2Char("FF"), "\xFF");
    EXPECT_EQ(Utf8CharClass::Hex2Char(""), "");
    for (int b = 0; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf8CharClass::Hex2Char(Utf8CharClass::Char2Hex(one)), one);
    }
}

}  // namespace
