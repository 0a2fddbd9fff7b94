#include <gtest/gtest.h>

#include <random>

#include "marc_record_test_support.h"
#include "record/display/record_display.h"
#include "record/display/rtf.h"
#include "record/text/text_helpers.h"
#include "record/model/field_text_guard.h"

namespace {

using marc_test::D;

TEST(HexDisplay, Utf8AndMarc8Forms) {
    EXPECT_EQ(HexDisplayFromRecordText("", true), "");
    EXPECT_EQ(HexDisplayFromRecordText("M\xC3\xBCller", true), "M\\&HC3\\&HBCller");
    EXPECT_EQ(HexDisplayFromRecordText("M\xE8uller", false), "M\\&HE8uller");
    EXPECT_EQ(HexDisplayFromRecordText(D + "aBrown", true), "|aBrown");
    EXPECT_EQ(HexDisplayFromRecordText(D + "aBrown", false), "|aBrown");
    EXPECT_EQ(HexDisplayFromRecordText("\x1E", false), "\\&H1E");
    EXPECT_EQ(HexDisplayFromRecordText("\x1E", true), "\x1E");
    // A character cut short at the end still escapes the octets it has.
    EXPECT_EQ(HexDisplayFromRecordText("a\xE4\xB8", true), "a\\&HE4\\&HB8");
}

TEST(HexDisplay, ReadBack) {
    EXPECT_EQ(RecordTextFromHexDisplay("M\\&HC3\\&HBCller"), "M\xC3\xBCller");
    EXPECT_EQ(RecordTextFromHexDisplay("|a Brown"), D + "a Brown");
    // Lower-case digits are hexadecimal digits.
    EXPECT_EQ(RecordTextFromHexDisplay("\\&Hc3\\&Hbc"), "\xC3\xBC");
    EXPECT_EQ(RecordTextFromHexDisplay("x\\&H7"), "x\x07");
    EXPECT_EQ(RecordTextFromHexDisplay("x\\&H"), "x");
}

TEST(HexDisplay, LiteralBarAndEscapeTextRoundTrip) {
    const std::string texts[] = {
        "n| aznnnaabn          a aaa     |a",       // 008 with fill characters
        D + "aC:\\&HTemp | x\\&",                     // a literal "\&H" and bar in data
        D + "a\xD7\x90\xE4\xB8\xAD \xF0\x9F\x98\x80\\",
    };
    for (const auto& t : texts) {
        for (const bool utf8 : {true, false}) {
            const std::string hex = HexDisplayFromRecordText(t, utf8);
            EXPECT_EQ(RecordTextFromHexDisplay(hex), t) << hex;
        }
    }
    EXPECT_EQ(HexDisplayFromRecordText("a|b", true), "a\\&H7Cb");
    EXPECT_EQ(HexDisplayFromRecordText("\\&H41", true), "\\&H5C&H41");
}

TEST(HexDisplay, AnyOctetsRoundTrip) {
    std::mt19937 random(20261216);
    const std::string alphabet = "|\\&Hh\x1F\x1E a";
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 24);
        for (int j = 0; j < length; ++j) {
            text += random() % 2 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        }
        for (const bool utf8 : {true, false}) {
            const std::string hex = HexDisplayFromRecordText(text, utf8);
            // A field text comes back as it was; a text with structure characters in
            // the wrong places comes back without them.
            FieldTextGuardReport report, again;
            const std::string back = RecordTextFromHexDisplay(hex);
            if (GuardFieldText(text, report) == text && !report.Changed()) { ASSERT_EQ(back, text) << hex; }
            ASSERT_EQ(GuardFieldText(back, again), back) << hex;
            ASSERT_FALSE(again.Changed()) << hex;
            if (!utf8) {
                for (const char c : hex) ASSERT_TRUE(c >= 32 && c <= 127) << hex;
            }
        }
        // Arbitrary octets go through the RTF conversions without fault and never
        // come out as structure.
        for (const std::string& read : {RtfEscapesToUtf8(Utf8TextToRtf(text), 0, '\x1F'),
                                        RtfEscapesToUtf8(text, kRtfCharSetArabic, '\x1F'),
                                        RtfEscapesToUtf8(text, kRtfCharSetHebrew, '\x1F')}) {
            FieldTextGuardReport again;
            ASSERT_EQ(GuardFieldText(read, again), read);
            ASSERT_FALSE(again.Changed()) << again.Text();
        }
    }
}

FixedFieldAllowedValues Allowed() {
    FixedFieldAllowedValues a;
    a.field008[40] = " cu?";  // 008/39 without "d"
    a.field008[11] = "abcdzn?";
    a.leader[18] = "no";
    return a;
}

TEST(FixedFieldElement, ValidInvalidAndCentury) {
    const auto a = Allowed();
    std::string f008(40, ' ');
    f008[39] = 'd';
    f008[10] = 'z';
    EXPECT_EQ(FixedFieldElement(" Source:  ", "008", f008, 40, 1, 6, false, a),
              " Source:  \\highlight6  d \\highlight0 ");
    EXPECT_EQ(FixedFieldElement(" Rules:   ", "008", f008, 11, 1, 6, false, a), " Rules:    z ");
    // No list for the position, or an empty value: valid.
    EXPECT_EQ(FixedFieldElement("X", "008", f008, 12, 1, 6, false, a), "X   ");
    EXPECT_EQ(FixedFieldElement("X", "008", "", 40, 1, 6, false, a), "X  ");
    EXPECT_EQ(FixedFieldElement(" Entered:", "008", "991231", 1, 6, 6, true, a), " Entered: 19991231 ");
    EXPECT_EQ(FixedFieldElement(" Entered:", "008", "650101", 1, 6, 6, true, a), " Entered: 20650101 ");
    EXPECT_EQ(FixedFieldElement(" Entered:", "008", "660101", 1, 6, 6, true, a), " Entered: 19660101 ");
    EXPECT_EQ(FixedFieldElement(" Entered:", "008", "000101", 1, 6, 6, true, a), " Entered: 20000101 ");
    EXPECT_EQ(FixedFieldElement("Enc", "000", "00000nz  a2200000n  4500", 18, 1, 6, false, a), "Enc n ");
}

TEST(FixedFieldBlock, ShortFieldsNeverFail) {
    EXPECT_EQ(FixedFieldBlock('Q', "", "abc", "\r\n", 0, nullptr), "\r\n\r\nabc\r\n");
    const std::string block = FixedFieldBlock('A', "", "", "\r\n", 0, nullptr);
    EXPECT_EQ(block.rfind("Rec stat:   Entered:  Char:      \r\n", 0), 0u);
    const std::string h = FixedFieldBlock('H', "", "", "\r\n", 0, nullptr);
    EXPECT_EQ(h.substr(h.size() - 17), "SEP/COMP  RPT/DT ");
}

}  // namespace
