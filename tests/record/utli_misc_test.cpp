#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/events.h"
#include "platform/window_hooks.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

using namespace UtliMiscNonUtf8;

namespace {
}

TEST(SplitTest, SplitAtFirstWalksADelimitedList) {
    std::string text = "a|b|";
    std::string head = "stale";
    SplitAtFirst(text, head, "|");
    EXPECT_EQ(head, "a");
    EXPECT_EQ(text, "b|");
    SplitAtFirst(text, head, "|");
    EXPECT_EQ(head, "b");
    EXPECT_EQ(text, "");

    text = "|a";
    SplitAtFirst(text, head, "|");
    EXPECT_EQ(head, "");
    EXPECT_EQ(text, "a");

    text = "a||b";
    SplitAtFirst(text, head, "|");
    SplitAtFirst(text, head, "|");
    EXPECT_EQ(head, "");
    EXPECT_EQ(text, "b");

    text = "abc";
    SplitAtFirst(text, head, "|");
    EXPECT_EQ(head, "abc");
    EXPECT_EQ(text, "");

    text = "one::two::three";
    SplitAtFirst(text, head, "::");
    EXPECT_EQ(head, "one");
    EXPECT_EQ(text, "two::three");

    text = "abc";
    head = "stale";
    SplitAtFirst(text, head, "");
    EXPECT_EQ(head, "");
    EXPECT_EQ(text, "abc");
}

TEST(SplitTest, SplitAtLast) {
    std::string text = "a b c";
    std::string tail = "stale";
    SplitAtLast(text, tail, " ");
    EXPECT_EQ(tail, "c");
    EXPECT_EQ(text, "a b");

    text = "abc";
    SplitAtLast(text, tail, " ");
    EXPECT_EQ(tail, "abc");
    EXPECT_EQ(text, "");

    text = "";
    tail = "stale";
    SplitAtLast(text, tail, " ");
    EXPECT_EQ(tail, "");
    EXPECT_EQ(text, "");

    text = "ab";
    SplitAtLast(text, tail, "abc");
    EXPECT_EQ(tail, "ab");
    EXPECT_EQ(text, "");

    text = "x--y--z";
    SplitAtLast(text, tail, "--");
    EXPECT_EQ(tail, "z");
    EXPECT_EQ(text, "x--y");

    text = "abc";
    SplitAtLast(text, tail, "");
    EXPECT_EQ(tail, "");
    EXPECT_EQ(text, "abc");
}

TEST(SplitTest, SplitCsvField) {
    std::string line = "\"Paris, France\",next,\"last\"";
    std::string field;
    SplitCsvField(line, field);
    EXPECT_EQ(field, "Paris, France");
    EXPECT_EQ(line, "next,\"last\"");
    SplitCsvField(line, field);
    EXPECT_EQ(field, "next");
    EXPECT_EQ(line, "\"last\"");
    SplitCsvField(line, field);
    EXPECT_EQ(field, "last");
    EXPECT_EQ(line, "");

    line = "only";
    SplitCsvField(line, field);
    EXPECT_EQ(field, "only");
    EXPECT_EQ(line, "");

    line = "\"say \"\"hi\"\"\",x";
    SplitCsvField(line, field);
    EXPECT_EQ(field, "say \"\"hi\"\"");
    EXPECT_EQ(line, "x");

    line = ",b";
    SplitCsvField(line, field);
    EXPECT_EQ(field, "");
    EXPECT_EQ(line, "b");
}

TEST(HexTest, HexEncode) {
    EXPECT_EQ(HexEncode(""), "");
    EXPECT_EQ(HexEncode("A\xE9"), "41E9");
    EXPECT_EQ(HexEncode(std::string("\0\xFF", 2)), "00FF");
}

TEST(DateTest, IsDateText) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"19900512", true},        {"19901312", false},        {"19900012", false},
        {"2024-02-29", true},      {"2023-02-29", false},      {"1990-13-01", false},
        {"1990-05-12-extra", false},
        {"05/12/1990", true},      {"5/1/1990", true},         {"13/12/1990", false},
        {"12/31/1899", true},      {"04/31/1990", false},
        {"May 12, 1990", true},    {"September 3, 1990", true}, {"Sept. 3, 1990", true},
        {"sept 3, 1990", true},    {"Jan. 31, 2001", true},    {"Feb. 30, 2001", false},
        {"12 May 1990", true},     {"3 Aug. 1990", true},      {"1 Mai 1990", false},
        {"May 12 1990", false},    {"1990", false},            {"", false},
        {"May 12, 1990-May 14, 1990", true},  // the text before the first "-" is a date
        {"1990-1995", false},      {"Ocean", false},           {"  12 May 1990  ", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDateText(c.text), c.expected) << c.text;
    }
}

TEST(DateTest, LeapYearsAndMonthNames) {
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    const char* names[] = {"Jan.", "Feb.", "March", "April", "May", "June",
                           "July", "Aug.", "Sept.", "Oct.", "Nov.", "Dec."};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthName(m), names[m - 1]);
    EXPECT_EQ(MonthName(0), "");
    EXPECT_EQ(MonthName(13), "");
    EXPECT_EQ(MonthName(-1), "");
}

TEST(RomanNumeralTest, Letters) {
    for (const char* yes : {"xiv", " XIV. ", "IIII", "mcmxc"}) EXPECT_TRUE(IsRomanNumeral(yes)) << yes;
    for (const char* no : {".", "", "X V", "XIVa", "  "}) EXPECT_FALSE(IsRomanNumeral(no)) << no;
}

TEST(DeviNumberTest, FormsAndPrefixes) {
    struct Case {
        const char* text;
        bool pad, prefix, ocolc;
        const char* expected;
    } cases[] = {
        {"(OCoLC)ocm00012345", true, true, true, "(OCoLC)ocm00012345"},
        {"12345", true, false, false, "00012345"},
        {"12345", false, false, false, "12345"},
        {"12345", false, true, false, "ocm12345"},
        {"123456789", true, true, false, "ocn123456789"},
        {"1234567890", true, true, false, "on1234567890"},
        {"1234567890", true, false, true, "(OCoLC)1234567890"},
        {"(DLC)n  79021164", true, true, true, "(DLC)n  79021164"},
        {"(CStRLIN)ocm33245123", true, true, true, "(CStRLIN)ocm33245123"},
        {"(OCoLC)", true, true, true, "(OCoLC)"},
        {"(OCoLC)000", true, true, true, "(OCoLC)000"},
        // The forms 035 $a takes in real records.
        {"(OCoLC)35896293", false, true, true, "(OCoLC)ocm35896293"},
        {"(OCoLC)ocm71694023", false, false, false, "71694023"},
        {"(OCoLC)ocn262687400", true, true, true, "(OCoLC)ocn262687400"},
        {"(OCoLC)on1234567890", false, false, true, "(OCoLC)1234567890"},
        {"(ocolc)OCM00012345", false, true, false, "ocm12345"},
        {"ocm05907713", true, true, true, "(OCoLC)ocm05907713"},
        {"ocn123456789", false, false, false, "123456789"},
        {"on1234567890", false, true, false, "on1234567890"},
        {"oc12345", true, true, false, "ocm00012345"},
        {"ocl12345", true, true, false, "ocm00012345"},
        {"(DEVI)12345", true, true, true, "(OCoLC)ocm00012345"},
        {"(OCoLC) ocm 12345 ", false, true, false, "ocm12345"},
        // Not a control number of this kind: left alone, never merged into one.
        {"(OCoLC)oca00074913", true, true, true, "(OCoLC)oca00074913"},
        {"OCLC ocm05907713 from D950126M", true, true, true, "OCLC ocm05907713 from D950126M"},
        {"(OCoLC)123-456", true, true, true, "(OCoLC)123-456"},
        {"(Sirsi) a100065", true, true, true, "(Sirsi) a100065"},
        {"", true, true, true, ""},
        {"abc", true, true, true, "abc"},
        {"99999999999999999999999", true, true, true, "99999999999999999999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDeviNumber(c.text, c.pad, c.prefix, c.ocolc), c.expected) << c.text;
    }
}

TEST(CharsetTest, CharsetIsUsable) {
    std::string charset = "kept";
    EXPECT_TRUE(CharsetIsUsable("<html><body>x</body></html>", charset));
    EXPECT_EQ(charset, "kept");
    EXPECT_TRUE(CharsetIsUsable("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=\"utf-8\"\">", charset));
    EXPECT_EQ(charset, "utf-8");
    EXPECT_TRUE(CharsetIsUsable("<meta charset='ISO-8859-1'>", charset));
    EXPECT_EQ(charset, "ISO-8859-1");
    EXPECT_FALSE(CharsetIsUsable("Content-Type: text/html; charset=UTF-8; more", charset));
    EXPECT_EQ(charset, "UTF-8; more");
    EXPECT_FALSE(CharsetIsUsable("<meta charset=\"windows-1252\">", charset));
    EXPECT_EQ(charset, "windows-1252");
}

TEST(PunctuationTest, StripEnclosingPunctuation) {
    EXPECT_EQ(StripEnclosingPunctuation("(Paris, France) ;"), "Paris, France");
    EXPECT_EQ(StripEnclosingPunctuation("((abc))"), "(abc");
    EXPECT_EQ(StripEnclosingPunctuation("  plain  "), "plain");
    EXPECT_EQ(StripEnclosingPunctuation("(:;)"), "");
    EXPECT_EQ(StripEnclosingPunctuation(""), "");
}

TEST(FinalPeriodTest, ClassifyFinalPeriod) {
    EXPECT_EQ(ClassifyFinalPeriod("Ocean.", "Ocean. etc"), 0);   // no blank
    EXPECT_EQ(ClassifyFinalPeriod("Ocean Co", "Ocean Co."), 0);  // no final period
    // The source writes the word with its period: part of the word.
    EXPECT_EQ(ClassifyFinalPeriod("Smith and Co.", "Published by Smith and Co. in 1990"), 1);
    EXPECT_EQ(ClassifyFinalPeriod("Smith and Co.", "Smith and Co., 1990"), 1);
    // Where the sentence ends with the word, its stop may be the sentence's: undecided.
    EXPECT_EQ(ClassifyFinalPeriod("Smith and Co.", "Smith and Co."), 0);
    EXPECT_EQ(ClassifyFinalPeriod("Smith and Co.", "by Smith and Co.  "), 0);
    EXPECT_EQ(ClassifyFinalPeriod("Committee on Science.", "Report of the Committee on Science. Washington"), 0);
    EXPECT_EQ(ClassifyFinalPeriod("Committee on Science.", "Committee on Science. iii, 20 p."), 1);
    EXPECT_EQ(ClassifyFinalPeriod("Smith and Co.", "Smith and Co." + kDelim + "bx"), 0);
    // The source writes it without: the period closes the heading.
    EXPECT_EQ(ClassifyFinalPeriod("Ocean Society.", "The Ocean Society ; 1990"), 2);
    EXPECT_EQ(ClassifyFinalPeriod("Ocean Society.", "The Ocean Society"), 2);
    EXPECT_EQ(ClassifyFinalPeriod("Ocean Society.", "(Ocean Society)"), 2);
    EXPECT_EQ(ClassifyFinalPeriod("Ocean Society.", "The Ocean Society" + kDelim + "c"), 2);
    EXPECT_EQ(ClassifyFinalPeriod("Ocean Society.", "The Ocean Societyhood"), 0);
    EXPECT_EQ(ClassifyFinalPeriod("Ocean Society.", "nothing alike"), 0);
}

TEST(SmallFormsTest, RtfColourAndFlags) {
    EXPECT_EQ(RtfColorEntry(0), "\\red0\\green0\\blue0;");
    EXPECT_EQ(RtfColorEntry(255), "\\red255\\green0\\blue0;");
    EXPECT_EQ(RtfColorEntry(0xFF0000), "\\red0\\green0\\blue255;");
    EXPECT_EQ(RtfColorEntry(0x123456), "\\red86\\green52\\blue18;");
    EXPECT_EQ(BoolToTF(true), "T");
    EXPECT_EQ(BoolToTF(false), "F");
    EXPECT_TRUE(TFToBool("T"));
    EXPECT_TRUE(TFToBool("True"));
    EXPECT_FALSE(TFToBool("t"));
    EXPECT_FALSE(TFToBool("F"));
    EXPECT_FALSE(TFToBool(""));
}

class WindowHelpersTest : public ::testing::Test {
protected:
    void TearDown() override { SetWindowHooks({}); }
};

TEST_F(WindowHelpersTest, CheckValues) {
    int stored = -1;
    WindowHooks hooks;
    hooks.setCheckBoxValue = [&](WindowHandle, int value) { stored = value; };
    hooks.checkBoxValue = [&](WindowHandle) { return stored; };
    SetWindowHooks(hooks);
    bool flag = false;
    SetCheckValue(nullptr, true);
    EXPECT_EQ(stored, 1);
    GetCheckValue(nullptr, flag);
    EXPECT_TRUE(flag);
    SetCheckValue(nullptr, false);
    EXPECT_EQ(stored, 0);
    GetCheckValue(nullptr, flag);
    EXPECT_FALSE(flag);
    stored = 2;  // greyed
    flag = true;
    GetCheckValue(nullptr, flag);
    EXPECT_FALSE(flag);
}

TEST_F(WindowHelpersTest, BusyCursorChangesOnlyWhenNeeded) {
    MousePointer pointer = MousePointer::Arrow;
    int sets = 0;
    WindowHooks hooks;
    hooks.mousePointer = [&] { return pointer; };
    hooks.setMousePointer = [&](MousePointer p) {
        pointer = p;
        ++sets;
    };
    SetWindowHooks(hooks);
    int yields = 0;
    SetYieldToEventsHook([&] { ++yields; });
    SetBusyCursor(true);
    EXPECT_EQ(pointer, MousePointer::Hourglass);
    EXPECT_EQ(yields, 2);
    SetBusyCursor(true);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(yields, 2);
    SetBusyCursor(false);
    EXPECT_EQ(pointer, MousePointer::Arrow);
    EXPECT_EQ(yields, 4);
    SetYieldToEventsHook({});
}

TEST_F(WindowHelpersTest, CentreIgnoresAWindowThatCannotMove) {
    long left = -1, top = -1;
    WindowHooks hooks;
    hooks.measureWindow = [](WindowHandle, WindowExtent& screen, WindowExtent& window) {
        screen = {1920, 1080};
        window = {800, 600};
        return true;
    };
    hooks.setWindowLeft = [&](WindowHandle, long l) { left = l; };
    hooks.setWindowTop = [&](WindowHandle, long t) { top = t; };
    SetWindowHooks(hooks);
    CenterFormOnScreen(nullptr);
    EXPECT_EQ(left, 560);
    EXPECT_EQ(top, 240);

    hooks.setWindowLeft = [](WindowHandle, long) { throw std::runtime_error("maximized"); };
    top = -1;
    SetWindowHooks(hooks);
    EXPECT_NO_THROW(CenterFormOnScreen(nullptr));
    EXPECT_EQ(top, 240);  // the other coordinate is still set
}

TEST(UnicodeEscapeTest, ExpandUnicodeEscapes) {
    EXPECT_EQ(ExpandUnicodeEscapes("caf[U+00E9]"), "caf\xC3\xA9");
    EXPECT_EQ(ExpandUnicodeEscapes("B[U+266D] major"), "B\xE2\x99\xAD major");
    EXPECT_EQ(ExpandUnicodeEscapes("[u+00e9][U+00e9]"), "[u+00e9]\xC3\xA9");
    EXPECT_EQ(ExpandUnicodeEscapes("[U+00G9] and [U+00E9]"), "[U+00G9] and [U+00E9]");
    EXPECT_EQ(ExpandUnicodeEscapes("[U+00E9] then [U+00G9] and [U+00E9]"),
              "\xC3\xA9 then [U+00G9] and [U+00E9]");
    EXPECT_EQ(ExpandUnicodeEscapes("a[U+]b"), "ab");
    EXPECT_EQ(ExpandUnicodeEscapes("open [U+00E9"), "open [U+00E9");
    EXPECT_EQ(ExpandUnicodeEscapes("[U+1F600]"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(ExpandUnicodeEscapes("[U+005B]U+0041]"), "[U+0041]");
    EXPECT_EQ(ExpandUnicodeEscapes(""), "");
}

TEST(HexTest, HexDecodeIsTheCharacterModelsCodec) {
    EXPECT_EQ(HexDecode("414"), std::string("A\x04"));
    EXPECT_EQ(HexDecode("E4BA99"), "\xE4\xBA\x99");
    EXPECT_EQ(HexDecode(""), "");
    EXPECT_EQ(HexDecode(HexEncode("round trip \xFF")), "round trip \xFF");
}
