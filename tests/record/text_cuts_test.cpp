// The 1-based cuts and searches, ASCII case and the structure constants.

#include <gtest/gtest.h>

#include <string>

#include "record/text/text_helpers.h"

TEST(TextCuts, MidTakesTheWindowThatLiesInsideTheText) {
    struct Case {
        long start, length;
        const char* want;
    };
    const std::string text = "abcdef";
    for (const Case c : {Case{1, 3, "abc"}, Case{4, 10, "def"}, Case{6, 1, "f"}, Case{7, 1, ""}, Case{100, 5, ""},
                         Case{0, 3, "ab"}, Case{-2, 5, "ab"}, Case{-5, 3, ""}, Case{2, 0, ""}, Case{2, -1, ""},
                         Case{1, 6, "abcdef"}}) {
        EXPECT_EQ(Mid(text, c.start, c.length), c.want) << c.start << "," << c.length;
    }
    EXPECT_EQ(Mid(text, 3), "cdef");
    EXPECT_EQ(Mid(text, 7), "");
    EXPECT_EQ(Mid(text, 0), "abcdef");
    EXPECT_EQ(Mid(text, -1), "abcde");  // the window is Len + 1 octets long
    EXPECT_EQ(Mid("", 1, 1), "");
}

TEST(TextCuts, LeftRightAndTheStrictCut) {
    const std::string text = "abcdef";
    EXPECT_EQ(Left(text, 2), "ab");
    EXPECT_EQ(Left(text, 10), "abcdef");
    EXPECT_EQ(Left(text, 0), "");
    EXPECT_EQ(Left(text, -3), "");
    EXPECT_EQ(Right(text, 2), "ef");
    EXPECT_EQ(Right(text, 10), "abcdef");
    EXPECT_EQ(Right(text, 0), "");
    EXPECT_EQ(Right(text, -1), "");
    // Where Mid borrows from the length, the strict cut gives nothing.
    EXPECT_EQ(MidFromInside(text, 0, 3), "");
    EXPECT_EQ(MidFromInside(text, -1, 10), "");
    EXPECT_EQ(MidFromInside(text, 7, 1), "");
    EXPECT_EQ(MidFromInside(text, 1, 0), "");
    EXPECT_EQ(MidFromInside(text, 5, 10), "ef");
    EXPECT_EQ(MidFromInside(text, 1, 1), "a");
}

TEST(TextCuts, Searches) {
    const std::string text = "abcABCabc";
    EXPECT_EQ(InStr(text, "bc"), 2);
    EXPECT_EQ(InStr(text, "bc", 3), 8);
    EXPECT_EQ(InStr(text, "bc", 0), 2);
    EXPECT_EQ(InStr(text, "bc", -4), 2);
    EXPECT_EQ(InStr(text, "bc", 9), 0);
    EXPECT_EQ(InStr(text, "bc", 10), 0);
    EXPECT_EQ(InStr(text, ""), 0);
    EXPECT_EQ(InStr("", "a"), 0);
    EXPECT_EQ(InStr(text, "zz"), 0);
    EXPECT_EQ(InStrRev(text, "bc"), 8);
    EXPECT_EQ(InStrRev(text, "BC"), 5);
    EXPECT_EQ(InStrRev(text, ""), 0);
    EXPECT_EQ(InStrRev("", "a"), 0);
    EXPECT_EQ(InStrNoCase(text, "BC", 3), 5);
    EXPECT_EQ(InStrNoCase(text, "bc", 6), 8);
    EXPECT_EQ(InStrRevNoCase(text, "BC"), 8);
    EXPECT_EQ(InStrRevNoCase(text, ""), 0);
    // Octets outside ASCII are compared as they are.
    EXPECT_EQ(InStrNoCase("\xC3\xA9t\xC3\xA9", "\xC3\x89T"), 0);
}

TEST(TextCuts, AsciiCaseLeavesEveryOtherOctet) {
    EXPECT_EQ(UpperAscii(std::string("abc xyz-09\x1F" "a\xC3\xA9\xE1")), "ABC XYZ-09\x1F" "A\xC3\xA9\xE1");
    EXPECT_EQ(LowerAscii(std::string("ABC XYZ-09@[\xC3\x89\xA2")), "abc xyz-09@[\xC3\x89\xA2");
    EXPECT_EQ(UpperAscii('q'), 'Q');
    EXPECT_EQ(UpperAscii('{'), '{');
    EXPECT_EQ(LowerAscii('Q'), 'q');
    EXPECT_EQ(LowerAscii('@'), '@');
}

TEST(TextCuts, StructureConstants) {
    EXPECT_EQ(kDelimiter, '\x1F');
    EXPECT_EQ(kEndOfField, '\x1E');
    EXPECT_EQ(kEndOfRecord, '\x1D');
    EXPECT_EQ(kDelim, "\x1F");
    EXPECT_EQ(Sf('a'), "\x1F" "a");
}

TEST(TextCuts, OctetTestsAndTheEmptyPart) {
    struct Case {
        const char* text;
        const char* part;
        bool starts, ends, contains, containsNonEmpty;
    };
    for (const Case c : {Case{"abcdef", "abc", true, false, true, true}, Case{"abcdef", "def", false, true, true, true},
                         Case{"abcdef", "cd", false, false, true, true}, Case{"abc", "abcd", false, false, false, false},
                         Case{"abc", "ABC", false, false, false, false}, Case{"abc", "", true, true, true, false},
                         Case{"", "", true, true, true, false}, Case{"", "a", false, false, false, false}}) {
        const std::string text = c.text;
        EXPECT_EQ(StartsWith(text, c.part), c.starts) << c.text << " / " << c.part;
        EXPECT_EQ(EndsWith(text, c.part), c.ends) << c.text << " / " << c.part;
        EXPECT_EQ(Contains(text, std::string(c.part)), c.contains) << c.text << " / " << c.part;
        EXPECT_EQ(ContainsNonEmpty(c.text, c.part), c.containsNonEmpty) << c.text << " / " << c.part;
        EXPECT_EQ(ContainsNonEmpty(text, c.part), InStr(text, c.part) > 0) << c.text << " / " << c.part;
    }
    // A delimiter is an octet like any other.
    EXPECT_TRUE(Contains("a" + kDelim + "b", kDelim));
}

// A search of a text from an offset, and the position it should give.
namespace {
struct OctetSearchCase {
    std::string text;
    size_t from;
    size_t expected;
};
}  // namespace

// A delimiter is found from the offset given, within a whole word of eight octets or
// among the last octets of the text, and never one that stands before the offset.
TEST(TextCuts, OctetIsFoundFromTheOffsetGiven) {
    const size_t none = std::string::npos;
    const OctetSearchCase cases[] = {
        {"ab\x1F", 0, 2},
        {"ab\x1F", 3, none},
        {"", 0, none},
        {"abcdefg\x1F", 0, 7},
        {"abcdefg\x1F", 3, 7},
        {"0123456789abcde\x1F", 0, 15},
        {"0123456789abcdef\x1F", 0, 16},  // after the last whole word
        {"0123456789\x1F" "b\x1F", 0, 10},
        {"abcdefgh\x1F" "jk\x1F", 9, 11},
        {"abcdefgh\x1F\x1E" "k\x1F", 9, 11},  // one before the offset, and the octet after it one off
        {"abcdefgh\x1Fjk", 9, none},
        {"abcdefghij\x1Fl", 11, none},
        {"abcdefghij", 10, none},
        {"abcdefghij", 12, none},
    };
    for (const OctetSearchCase& c : cases)
        EXPECT_EQ(FindOctet(c.text.data(), c.text.size(), '\x1F', c.from), c.expected)
            << c.text.size() << " from " << c.from;
}

// The linkage mark of a field is its delimiter followed by "6": found wherever it stands,
// across the words a search may read the text in, and never in a delimiter left last.
TEST(TextCuts, OctetPairIsFoundWhereverItStands) {
    const size_t none = std::string::npos;
    const OctetSearchCase cases[] = {
        {"abc\x1F" "6100", 0, 3},
        {"\x1F" "aName\x1F" "6100-01", 0, 6},
        {"\x1F" "aLong text of many words\x1F" "6880-01", 0, 25},
        {"0123456789abcde\x1F" "6", 0, 15},  // the pair across the second and third words
        {"abcdefg\x1F" "6", 0, 7},
        {"0123456789abcdefgh\x1F" "6", 0, 18},  // in the last eight places, which overlap
        {"0123456789abcdefghi\x1F" "6", 0, 19},
        {"\x1F" "6abcdefghijklmnopq\x1F" "6", 1, 19},
        {"0123456\x1F" "a89abcde\x1F" "6", 0, 16},  // the pair after a delimiter before another code
        {"0123456789abcdefg\x1F" "a\x1F", 0, none},
        {"0123456789abcdefgh\x1F", 0, none},
        {"6\x1F" "0123456789abcdefgh", 0, none},  // the second octet before the first
        {"\x1F" "a\x1E\x1F" "b\x1F", 0, none},  // delimiters before other codes, one last
        {"\x1F\x1E" "6\x1F" "6", 0, 3},  // an octet next to the delimiter's value is no delimiter
        {"\x1F" "6", 0, 0},
        {"\x1F" "6", 1, none},
        {"\x1F" "6abc\x1F" "6", 1, 5},
        {"\x1F", 0, none},
        {"", 0, none},
    };
    for (const OctetSearchCase& c : cases)
        EXPECT_EQ(FindOctetPair(c.text, '\x1F', '6', c.from), c.expected) << c.text.size() << " from " << c.from;
}

TEST(TextCuts, IsDigitIsTheAsciiDigitsOnly) {
    for (int octet = 0; octet < 256; ++octet)
        EXPECT_EQ(IsDigit(static_cast<char>(octet)), octet >= '0' && octet <= '9') << octet;
}
