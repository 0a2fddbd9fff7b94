#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/events.h"
#include "record/text_helpers.h"

namespace {
const std::string kD(1, kMarcDelimiter);
const std::string kAeB = "a\xC3\xA9" "b";  // a, e acute (two octets), b

constexpr bool kUtf8 = true;
constexpr bool kMarc8 = false;
}  // namespace

TEST(SafeMidTest, OctetCutsInMarc8Mode) {
    struct Case {
        long start, length;
        const char* expected;
    } cases[] = {
        {0, 2, "ab"}, {-5, 2, "ab"}, {1, -1, "abcdef"}, {3, -1, "cdef"}, {2, 0, ""},
        {2, -2, ""},  {7, 1, ""},    {6, 5, "f"},       {3, 2, "cd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafeMid(kMarc8, "abcdef", c.start, c.length), c.expected)
            << "start " << c.start << " length " << c.length;
    }
}

TEST(SafeMidTest, Utf8ModeCountsCharactersForTheLength) {
    EXPECT_EQ(SafeMid(kUtf8, kAeB, 2, 1), "\xC3\xA9");
    EXPECT_EQ(SafeMid(kUtf8, kAeB, 3, 1, true), "b");
    EXPECT_EQ(SafeMid(kUtf8, kAeB, 2, 2, true), "\xC3\xA9" "b");
    EXPECT_EQ(SafeMid(kUtf8, kAeB, 1, -1), kAeB);
    EXPECT_EQ(SafeMid(kUtf8, kAeB, 5, 1), "");
    // The start counts octets without the flag: octet 3 is a continuation octet, read as
    // a character of one octet.
    EXPECT_EQ(SafeMid(kUtf8, kAeB, 3, 1), "\xA9");
    // A character cut short by the end of the text is given as far as it goes.
    EXPECT_EQ(SafeMid(kUtf8, "a\xE2\x99", 2, 1), "\xE2\x99");
    EXPECT_EQ(SafeMid(kUtf8, kAeB, 9, 1, true), "");
}

TEST(SafeRightTest, BothModes) {
    EXPECT_EQ(SafeRight(kUtf8, kAeB, 2), "\xC3\xA9" "b");
    EXPECT_EQ(SafeRight(kUtf8, kAeB, 1), "b");
    EXPECT_EQ(SafeRight(kUtf8, kAeB, 9), kAeB);
    EXPECT_EQ(SafeRight(kMarc8, kAeB, 2), "\xA9" "b");
    EXPECT_EQ(SafeRight(kMarc8, "abc", 5), "abc");
    EXPECT_EQ(SafeRight(kUtf8, "abc", 0), "");
    EXPECT_EQ(SafeRight(kMarc8, "abc", -1), "");
}

TEST(SafeLenTest, CharactersInUtf8ModeOctetsInMarc8Mode) {
    EXPECT_EQ(SafeLen(kUtf8, kAeB), 3);
    EXPECT_EQ(SafeLen(kMarc8, kAeB), 4);
    EXPECT_EQ(SafeLen(kUtf8, ""), 0);
    EXPECT_EQ(SafeLen(kUtf8, "x\xE2\x99"), 2);  // a character cut short still counts
    EXPECT_EQ(SafeLen(kUtf8, "\xF0\x9F\x98\x80z"), 2);
}

TEST(SafeStuffTest, TableOfCases) {
    struct Case {
        const char* text;
        long start;
        int remove;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"abc", 0, 2, "X", "Xabc"},  {"abc", -3, 2, "X", "Xabc"}, {"abc", 1, 2, "X", "Xc"},
        {"abc", 1, 9, "X", "X"},     {"abc", 2, 0, "X", "aXbc"},  {"abc", 9, 1, "X", "abcX"},
        {"abc", 4, 0, "X", "abcX"},  {"abc", 3, 0, "X", "abXc"},  {"", 1, 2, "X", "X"},
        {"", 5, 0, "X", "X"},        {"abc", 1, 0, "X", "Xabc"},  {"abc", -1, 0, "X", "Xabc"},
        {"abcdef", 2, 2, "X", "aXdef"}, {"abcdef", 5, 9, "", "abcd"}, {"abcdef", 3, 1, "", "abdef"},
        {"abc", 3, 1, "XY", "abXY"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafeStuff(c.text, c.start, c.remove, c.replacement), c.expected)
            << c.text << " start " << c.start << " remove " << c.remove;
    }
}

TEST(SafeStuffTest, ExtremeValuesDoNotOverflow) {
    EXPECT_EQ(SafeStuff("abc", LONG_MAX, SHRT_MAX, "X"), "abcX");
    EXPECT_EQ(SafeStuff("abc", LONG_MIN, SHRT_MAX, "X"), "Xabc");
    EXPECT_EQ(SafeStuff("abc", 2, SHRT_MAX, "X"), "aX");
    EXPECT_EQ(SafeStuff("abc", 1, SHRT_MAX, "X"), "X");
    EXPECT_EQ(SafeStuff("abc", 2, SHRT_MIN, "X"), "aXbc");
}

TEST(RatTest, LastOccurrence) {
    EXPECT_EQ(Rat("a.b.c", "."), 4);
    EXPECT_EQ(Rat("abcabc", "abc"), 4);
    EXPECT_EQ(Rat("abc", "abc"), 1);
    EXPECT_EQ(Rat("abc", "abcd"), 0);
    EXPECT_EQ(Rat("abc", ""), 0);
    EXPECT_EQ(Rat("", "a"), 0);
    EXPECT_EQ(Rat("abc", "x"), 0);
    EXPECT_EQ(Rat("aBc", "b"), 0);
}

TEST(RatTest, YieldsAtEachCandidatePosition) {
    int calls = 0;
    SetYieldToEventsHook([&] { ++calls; });
    EXPECT_EQ(Rat("xaaaa", "x"), 1);
    SetYieldToEventsHook({});
    EXPECT_EQ(calls, 5);
}

TEST(ClclTest, FirstDifference) {
    EXPECT_EQ(CLCL(kMarc8, "", "abc"), 0);
    EXPECT_EQ(CLCL(kMarc8, "abc", ""), 1);
    EXPECT_EQ(CLCL(kMarc8, "", ""), 0);
    EXPECT_EQ(CLCL(kMarc8, "abc", "abd"), 3);
    EXPECT_EQ(CLCL(kMarc8, "abc", "abcd"), 0);
    EXPECT_EQ(CLCL(kUtf8, "abc", "abd"), 3);
    EXPECT_EQ(CLCL(kUtf8, "abc", "abcd"), 0);
    // In UTF-8 mode the position is the octet where the differing character begins.
    EXPECT_EQ(CLCL(kUtf8, "x\xC3\xA9z", "x\xC3\xA8z"), 2);
    EXPECT_EQ(CLCL(kMarc8, "x\xC3\xA9z", "x\xC3\xA8z"), 3);
    EXPECT_EQ(CLCL(kUtf8, "x\xC3\xA9z", "x\xC3\xA9y"), 4);
    EXPECT_EQ(CLCL(kUtf8, "xe", "x\xC3\xA9"), 2);
}

TEST(NumberHelpersTest, LesserNonZeroAndPadding) {
    EXPECT_EQ(LesserNonZero(0, 7), 7);
    EXPECT_EQ(LesserNonZero(5, 0), 5);
    EXPECT_EQ(LesserNonZero(0, 0), 0);
    EXPECT_EQ(LesserNonZero(4, 4), 4);
    EXPECT_EQ(LesserNonZero(9, 3), 3);
    EXPECT_EQ(LeftPad("7", 2), "07");
    EXPECT_EQ(LeftPad("123", 2), "23");
    EXPECT_EQ(LeftPad("12", 4, "x"), "xx12");
    EXPECT_EQ(LeftPad("12", 0), "");
    EXPECT_EQ(LeftPad("12", 3, ""), "012");
    EXPECT_EQ(LeftPadNumber(5, 3), "005");
    EXPECT_EQ(LeftPadNumber(1234, 3), "234");
    EXPECT_EQ(LeftPadNumber(-5, 3), "0-5");
}

TEST(RemoveCharactersTest, TrailingRepeatedAndBlanks) {
    EXPECT_EQ(RemoveTrailingCharacter("Ocean,,", ","), "Ocean");
    EXPECT_EQ(RemoveTrailingCharacter("Ocean", ","), "Ocean");
    EXPECT_EQ(RemoveTrailingCharacter("abXYXYX", "XY"), "abXYXYX");
    EXPECT_EQ(RemoveTrailingCharacter("abXYXY", "XY"), "ab");
    EXPECT_EQ(RemoveTrailingCharacter(",,,", ","), "");
    EXPECT_EQ(RemoveTrailingCharacter("abc", ""), "abc");

    EXPECT_EQ(RemoveRepeatedCharacters("Ocean   Jr."), "Ocean Jr.");
    EXPECT_EQ(RemoveRepeatedCharacters("a b"), "a b");
    EXPECT_EQ(RemoveRepeatedCharacters("  a  b  "), " a b ");
    EXPECT_EQ(RemoveRepeatedCharacters("1990--1995", "-"), "1990-1995");
    EXPECT_EQ(RemoveRepeatedCharacters("a\t\t\tb", "\t"), "a\tb");
    EXPECT_EQ(RemoveRepeatedCharacters("a" + kD + kD + "b", kD), "a" + kD + "b");
    EXPECT_EQ(RemoveRepeatedCharacters("xababababy", "ab"), "xaby");
    EXPECT_EQ(RemoveRepeatedCharacters("aaaaa", "aa"), "aaa");
    EXPECT_EQ(RemoveRepeatedCharacters("abc", ""), "abc");

    EXPECT_EQ(RemoveSpaces(" a b\tc "), "ab\tc");
}

TEST(DelimiterHelpersTest, AddSpacesAroundDelimiters) {
    EXPECT_EQ(AddSpacesAroundDelimiters(kD + "aOcean" + kD + "bJr."),
              kD + "a Ocean " + kD + "b Jr.");
    EXPECT_EQ(AddSpacesAroundDelimiters("x" + kD + "a"), "x " + kD + "a ");
    EXPECT_EQ(AddSpacesAroundDelimiters("x" + kD), "x" + kD);
    EXPECT_EQ(AddSpacesAroundDelimiters(kD + "a b " + kD + "c"), kD + "a  b  " + kD + "c ");
}

TEST(DelimiterHelpersTest, RemoveSpacesAroundDelimiters) {
    EXPECT_EQ(RemoveSpacesAroundDelimiters(kD + "a Ocean " + kD + "b Jr. "),
              kD + "aOcean" + kD + "bJr.");
    EXPECT_EQ(RemoveSpacesAroundDelimiters("  x " + kD + "a  y  "), "x" + kD + "ay");
    EXPECT_EQ(RemoveSpacesAroundDelimiters("x " + kD), "x" + kD);
    EXPECT_EQ(RemoveSpacesAroundDelimiters("no delimiter  "), "no delimiter  ");
}

TEST(DelimiterHelpersTest, RemoveDelimiters) {
    const std::string field = kD + "aOcean" + kD + "bJr.";
    EXPECT_EQ(RemoveDelimiters(field, ""), " Ocean Jr.");
    EXPECT_EQ(RemoveDelimiters(field, " "), " Ocean Jr.");
    EXPECT_EQ(RemoveDelimiters(field, "|"), "|aOcean|bJr.");
    EXPECT_EQ(RemoveDelimiters(field, kD), "$aOcean$bJr.");
    EXPECT_EQ(RemoveDelimiters("|aOcean|bJr.", "", "|"), " Ocean Jr.");
    EXPECT_EQ(RemoveDelimiters("x" + kD, ""), "x ");
    // A replacement holding the delimiter looked for does not make it loop.
    EXPECT_EQ(RemoveDelimiters("|a|b", "||", "|"), "||a||b");
}

TEST(DelimiterHelpersTest, ExtractSubfield) {
    const std::string field = kD + "aOcean" + kD + "b Jr. " + kD + "c";
    std::string text = "stale";
    EXPECT_EQ(ExtractSubfield(field, "b", text), 10);
    EXPECT_EQ(field[9], ' ');
    EXPECT_EQ(text, "Jr.");
    text = "stale";
    EXPECT_EQ(ExtractSubfield(field, "z", text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(ExtractSubfield(field, "", text), 0);
    EXPECT_EQ(ExtractSubfield(field, kD + "a", text), 3);
    EXPECT_EQ(text, "Ocean");
    EXPECT_EQ(ExtractSubfield(field, "a", text, 2), 0);
    EXPECT_EQ(ExtractSubfield(field, "c", text), 17);
    EXPECT_EQ(text, "");
    EXPECT_EQ(ExtractSubfield(field, "a", text, -4), 3);
    EXPECT_EQ(ExtractSubfield(field, "a", text, 999), 0);
}

TEST(UrlEncodeTest, EncodesEveryReservedOctet) {
    EXPECT_EQ(UrlEncode("Ocean, J./Caf\xC3\xA9"), "Ocean%2C%20J.%2FCaf%C3%A9");
    EXPECT_EQ(UrlEncode("a&b?c#d%e+f=g"), "a%26b%3Fc%23d%25e%2Bf%3Dg");
    EXPECT_EQ(UrlEncode("Az09-._~"), "Az09-._~");
    EXPECT_EQ(UrlEncode(""), "");
    EXPECT_EQ(UrlEncode(std::string("\x1F\x7F", 2)), "%1F%7F");
}

TEST(IsTrueTest, BooleanWords) {
    for (const char* yes : {"yes", "Yes", "t", "-1", "  TRUE  ", "1", "Y", "true"}) {
        EXPECT_TRUE(IsTrue(yes)) << yes;
    }
    for (const char* no : {"no", "0", "False", "", "truely", "2", " ", "T R U E"}) {
        EXPECT_FALSE(IsTrue(no)) << no;
    }
}
