#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/events.h"
#include "record/model/utf8_marc_record_internal.h"
#include "record/text/text_helpers.h"

namespace {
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

TEST(IsWellFormedUtf8Test, TableOfCases) {
    const struct {
        std::string text;
        bool wellFormed;
    } cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"caf\xC3\xA9 \xE2\x80\xA1 \xF0\x9F\x98\x80", true},
        {"\xC3", false},              // cut at the end
        {"\xC3 x", false},            // no continuation
        {"\x80", false},              // stray continuation
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong, three octets
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xFF", false},
        {std::string("a\0b", 3), true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWellFormedUtf8(c.text), c.wellFormed) << c.text;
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
    EXPECT_EQ(LesserNonZero(3, 5), 3);
    EXPECT_EQ(LesserNonZero(0, 5), 5);
    EXPECT_EQ(LeftPad("7", 2), "07");
    EXPECT_EQ(LeftPad("123", 2), "23");
    EXPECT_EQ(LeftPad("12", 4, "x"), "xx12");
    EXPECT_EQ(LeftPad("12", 0), "");
    EXPECT_EQ(LeftPad("12", 3, ""), "012");
    EXPECT_EQ(LeftPadNumber(5, 3), "005");
    EXPECT_EQ(LeftPadNumber(1234, 3), "234");
    EXPECT_EQ(LeftPadNumber(-5, 3), "0-5");
}

// Each number reader on the same texts: a wrong rule for blanks, signs, fractions or
// digits beyond a reader's range shows in its column.
TEST(LeadingNumberTest, EachReaderByItsRule) {
    const std::string nines(40, '9');
    struct Case {
        std::string text;
        long digits, afterBlanks, blanksIgnored, atMost32767, signedNumber;
        double decimal;
        long rounded;
    } cases[] = {
        {"", 0, 0, 0, 0, 0, 0, 0},
        {"42x", 42, 42, 42, 42, 42, 42, 42},
        {"  42", 0, 42, 42, 0, 42, 42, 42},
        {"-5", 0, 0, 0, 0, -5, -5, -5},
        {" +7", 0, 0, 0, 0, 7, 7, 7},
        {"- 5", 0, 0, 0, 0, 0, 0, -5},
        {"19 65", 19, 19, 1965, 19, 19, 19, 1965},
        {"1\t9\n6", 1, 1, 1, 1, 1, 1, 196},
        {"\t12", 0, 0, 0, 0, 0, 0, 12},
        {"2.5", 2, 2, 2, 2, 2, 2.5, 2},
        {"3.5", 3, 3, 3, 3, 3, 3.5, 4},
        {"-.5", 0, 0, 0, 0, 0, -0.5, 0},
        {".75", 0, 0, 0, 0, 0, 0.75, 1},
        {"12.", 12, 12, 12, 12, 12, 12, 12},
        {".", 0, 0, 0, 0, 0, 0, 0},
        {"+", 0, 0, 0, 0, 0, 0, 0},
        {"32767", 32767, 32767, 32767, 32767, 32767, 32767, 32767},
        {"32768", 32768, 32768, 32768, 32767, 32768, 32768, 32768},
        {"12345678", 12345678, 12345678, 12345678, 32767, 12345678, 12345678, 12345678},
        {"123456789", 123456789, 123456789, 123456789, 32767, 12345678, 123456789, 123456789},
        {"1234567890", 123456789, 123456789, 123456789, 32767, 12345678, 1234567890, 1234567890},
        {"000000000012", 12, 12, 0, 12, 12, 12, 12},
        {nines, 999999999, 999999999, 999999999, 32767, 99999999, 1e40, 0},
        {"\xD9\xA3", 0, 0, 0, 0, 0, 0, 0},  // an Arabic-Indic digit is no digit here
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeadingDigitsValue(c.text), c.digits) << c.text;
        EXPECT_EQ(LeadingDigitsValueAfterBlanks(c.text), c.afterBlanks) << c.text;
        EXPECT_EQ(LeadingDigitsValueBlanksIgnored(c.text), c.blanksIgnored) << c.text;
        EXPECT_EQ(LeadingDigitsValueAtMost(c.text, 32767), c.atMost32767) << c.text;
        EXPECT_EQ(LeadingSignedNumber(c.text), c.signedNumber) << c.text;
        EXPECT_DOUBLE_EQ(LeadingDecimal(c.text), c.decimal) << c.text;
        if (c.text != nines) {
            EXPECT_EQ(LeadingDecimalRounded(c.text), c.rounded) << c.text;
        }
    }
    // A value too large for a double is none.
    EXPECT_EQ(LeadingDecimal(std::string(400, '9')), 0);
    // The limit of LeadingDigitsValueAtMost is exact and does not overflow.
    EXPECT_EQ(LeadingDigitsValueAtMost("99", 99), 99);
    EXPECT_EQ(LeadingDigitsValueAtMost("100", 99), 99);
    EXPECT_EQ(LeadingDigitsValueAtMost("5", 3), 3);
    EXPECT_EQ(LeadingDigitsValueAtMost(nines, LONG_MAX), LONG_MAX);
    EXPECT_EQ(LeadingDigitsValueAtMost("9223372036854775807", LONG_MAX), LONG_MAX);
    EXPECT_EQ(LeadingDigitsValueAtMost("922337203685477580", LONG_MAX), 922337203685477580L);
}

// A directory entry's field length and starting position (four and five digits), read as
// decimal numbers; one octet that is no digit, in any of the nine places (the octets just
// below "0" and above "9", a blank, a letter, "0" with its high bit set), makes the entry
// unreadable: its starting position is then 0, and its length too unless its own four
// digits stand.
TEST(DirectoryEntryNumbersTest, EachPlaceAndTheOctetsBesideTheDigits) {
    struct Case {
        std::string numbers;
        bool digits;
        size_t length, start;
    } cases[] = {
        {"004500123", true, 45, 123},    {"999999999", true, 9999, 99999}, {"000000000", true, 0, 0},
        {"123456789", true, 1234, 56789}, {"100010000", true, 1000, 10000}, {"000900009", true, 9, 9},
    };
    for (const auto& c : cases) {
        size_t length = 7;
        size_t start = 7;
        EXPECT_EQ(marc_record_internal::DirectoryEntryNumbers(c.numbers.data(), length, start), c.digits) << c.numbers;
        EXPECT_EQ(length, c.length) << c.numbers;
        EXPECT_EQ(start, c.start) << c.numbers;
    }
    for (size_t place = 0; place < 9; ++place) {
        for (const char octet : {'/', ':', ' ', 'a', '\xB0'}) {
            std::string numbers = "123456789";
            numbers[place] = octet;
            size_t length = 7;
            size_t start = 7;
            EXPECT_FALSE(marc_record_internal::DirectoryEntryNumbers(numbers.data(), length, start)) << numbers;
            EXPECT_EQ(length, place < 4 ? 0u : 1234u) << numbers;
            EXPECT_EQ(start, 0u) << numbers;
        }
    }
}

// The replacing rules on the same texts: one pass that goes on after each replacement
// (ReplaceAll, in place, without case, RemoveAll) against a search from the start again
// after each change (RemoveUntilAbsent, ReplaceUntilAbsentNoCase).
TEST(ReplaceTest, OnePassAndUntilAbsent) {
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* all;           // ReplaceAll, ReplaceAllInPlace
        const char* allNoCase;     // ReplaceAllNoCase
        const char* untilAbsentNoCase;
    } cases[] = {
        {"aba", "a", "aa", "aabaa", "aabaa", nullptr},  // never ends until absent
        {"aab", "ab", "b", "ab", "ab", "b"},
        {"aAb", "ab", "b", "aAb", "ab", "b"},
        {"aaa", "aa", "b", "ba", "ba", "ba"},
        {"AaAa", "a", "x", "AxAx", "xxxx", "xxxx"},
        {"I.E. x i.e. y", "i.e.", "that is, ", "I.E. x that is,  y", "that is,  x that is,  y", "that is,  x that is,  y"},
        {"abc", "", "x", "abc", "abc", "abc"},
        {"", "a", "x", "", "", ""},
        {"abab", "ab", "", "", "", ""},
        {"xyz", "y", "y", "xyz", "xyz", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement), c.all) << c.text << " " << c.find;
        std::string inPlace = c.text;
        const bool found = ReplaceAllInPlace(inPlace, c.find, c.replacement);
        EXPECT_EQ(inPlace, c.all) << c.text << " " << c.find;
        EXPECT_EQ(found, InStr(c.text, c.find) > 0) << c.text << " " << c.find;
        EXPECT_EQ(ReplaceAllNoCase(c.text, c.find, c.replacement), c.allNoCase) << c.text << " " << c.find;
        if (c.untilAbsentNoCase != nullptr) {
            EXPECT_EQ(ReplaceUntilAbsentNoCase(c.text, c.find, c.replacement), c.untilAbsentNoCase)
                << c.text << " " << c.find;
        }
    }
    // A replacement equal to what it replaces still counts as found.
    std::string same = "xyz";
    EXPECT_TRUE(ReplaceAllInPlace(same, "y", "y"));
    EXPECT_FALSE(ReplaceAllInPlace(same, "q", "y"));

    EXPECT_EQ(RemoveAll("<<i>i>", "<i>"), "<i>");
    EXPECT_EQ(RemoveUntilAbsent("<<i>i>", "<i>"), "");
    EXPECT_EQ(RemoveAll("a\r\nb\r", "\r"), "a\nb");
    EXPECT_EQ(RemoveUntilAbsent("a\r\nb\r", "\r"), "a\nb");
    EXPECT_EQ(RemoveUntilAbsent("aaabbb", "ab"), "");
    EXPECT_EQ(RemoveAll("aaabbb", "ab"), "aabb");
    EXPECT_EQ(RemoveAll("abc", ""), "abc");
    EXPECT_EQ(RemoveUntilAbsent("abc", ""), "abc");
}

TEST(CollapseBlanksTest, RunsAndEnds) {
    struct Case {
        const char* text;
        const char* collapsed;
        const char* trimmed;
    } cases[] = {
        {"", "", ""},
        {"   ", " ", ""},
        {"  Ocean   Jr.  ", " Ocean Jr. ", "Ocean Jr."},
        {"a b", "a b", "a b"},
        {"a\t\tb  c", "a\t\tb c", "a\t\tb c"},  // only blanks count
        {" \t ", " \t ", "\t"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CollapseBlanks(c.text), c.collapsed) << c.text;
        EXPECT_EQ(CollapseBlanksAndTrim(c.text), c.trimmed) << c.text;
    }
}

// The four tag rules differ in where an "X" matches and in the lengths they take.
TEST(TagPatternTest, EachRuleOnTheSameTags) {
    struct Case {
        const char* tag;
        const char* pattern;
        bool fitsPattern, ofThree, fitsMask, maskOfThree;
    } cases[] = {
        {"100", "1XX", true, true, true, true},      {"245", "1XX", false, false, false, false},
        {"100", "1X", true, false, true, false},     {"10", "100", false, false, false, false},
        {"1X0", "100", true, true, false, false},    {"XXX", "245", true, true, false, false},
        {"1000", "100", true, false, true, true},    {"100", "1xx", false, false, false, false},
        {"100", "", true, false, true, false},       {"", "", true, false, true, false},
        {"880", "X8X", true, true, true, true},      {"6XX", "6XX", true, true, true, true},
        {"10", "1X", true, false, true, false},      {"10", "1XX", false, false, false, true},
        {"15", "X59", false, false, false, true},    {"100xyz", "100abc", false, false, false, true},
        {"150", "X5", true, false, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TagFitsPattern(c.tag, c.pattern), c.fitsPattern) << c.tag << " " << c.pattern;
        EXPECT_EQ(TagFitsPatternOfThree(c.tag, c.pattern), c.ofThree) << c.tag << " " << c.pattern;
        EXPECT_EQ(TagFitsMask(c.tag, c.pattern), c.fitsMask) << c.tag << " " << c.pattern;
        EXPECT_EQ(TagFitsMaskOfThree(c.tag, c.pattern), c.maskOfThree) << c.tag << " " << c.pattern;
    }
}

// A tag's number only for three ASCII digits: the octets just outside "0"-"9", a wildcard,
// a short or a long tag have none.
TEST(TagPatternTest, ThreeDigitTagNumbers) {
    const struct {
        const char* tag;
        int number;
    } cases[] = {
        {"000", 0}, {"001", 1},  {"245", 245}, {"999", 999}, {"880", 880}, {"/45", -1}, {":45", -1},
        {"24:", -1}, {"1XX", -1}, {"24", -1},   {"2450", -1}, {"", -1},     {"Ù" "45", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(ThreeDigitTagNumber(c.tag), c.number) << c.tag;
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
    EXPECT_EQ(RemoveRepeatedCharacters("a" + kDelim + kDelim + "b", kDelim), "a" + kDelim + "b");
    EXPECT_EQ(RemoveRepeatedCharacters("xababababy", "ab"), "xaby");
    EXPECT_EQ(RemoveRepeatedCharacters("aaaaa", "aa"), "aaa");
    EXPECT_EQ(RemoveRepeatedCharacters("abc", ""), "abc");

    EXPECT_EQ(RemoveSpaces(" a b\tc "), "ab\tc");
}

TEST(DelimiterHelpersTest, AddSpacesAroundDelimiters) {
    EXPECT_EQ(AddSpacesAroundDelimiters(kDelim + "aOcean" + kDelim + "bJr."),
              kDelim + "a Ocean " + kDelim + "b Jr.");
    EXPECT_EQ(AddSpacesAroundDelimiters("x" + kDelim + "a"), "x " + kDelim + "a ");
    EXPECT_EQ(AddSpacesAroundDelimiters("x" + kDelim), "x" + kDelim);
    EXPECT_EQ(AddSpacesAroundDelimiters(kDelim + "a b " + kDelim + "c"), kDelim + "a  b  " + kDelim + "c ");
}

TEST(DelimiterHelpersTest, RemoveSpacesAroundDelimiters) {
    EXPECT_EQ(RemoveSpacesAroundDelimiters(kDelim + "a Ocean " + kDelim + "b Jr. "),
              kDelim + "aOcean" + kDelim + "bJr.");
    EXPECT_EQ(RemoveSpacesAroundDelimiters("  x " + kDelim + "a  y  "), "x" + kDelim + "ay");
    EXPECT_EQ(RemoveSpacesAroundDelimiters("x " + kDelim), "x" + kDelim);
    EXPECT_EQ(RemoveSpacesAroundDelimiters("no delimiter  "), "no delimiter  ");
}

TEST(DelimiterHelpersTest, RemoveDelimiters) {
    const std::string field = kDelim + "aOcean" + kDelim + "bJr.";
    EXPECT_EQ(RemoveDelimiters(field, ""), " Ocean Jr.");
    EXPECT_EQ(RemoveDelimiters(field, " "), " Ocean Jr.");
    EXPECT_EQ(RemoveDelimiters(field, "|"), "|aOcean|bJr.");
    EXPECT_EQ(RemoveDelimiters(field, kDelim), "$aOcean$bJr.");
    EXPECT_EQ(RemoveDelimiters("|aOcean|bJr.", "", "|"), " Ocean Jr.");
    EXPECT_EQ(RemoveDelimiters("x" + kDelim, ""), "x ");
    // A replacement holding the delimiter looked for does not make it loop.
    EXPECT_EQ(RemoveDelimiters("|a|b", "||", "|"), "||a||b");
}

TEST(DelimiterHelpersTest, ExtractSubfield) {
    const std::string field = kDelim + "aOcean" + kDelim + "b Jr. " + kDelim + "c";
    std::string text = "stale";
    EXPECT_EQ(ExtractSubfield(field, "b", text), 10);
    EXPECT_EQ(field[9], ' ');
    EXPECT_EQ(text, "Jr.");
    text = "stale";
    EXPECT_EQ(ExtractSubfield(field, "z", text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(ExtractSubfield(field, "", text), 0);
    EXPECT_EQ(ExtractSubfield(field, kDelim + "a", text), 3);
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

// --- Case conversion and character tests

TEST(CaseTest, SafeUCaseAndLCaseKeepDelimiterCodes) {
    for (bool mode : {kUtf8, kMarc8}) {
        EXPECT_EQ(SafeUCase(mode, kDelim + "aocean" + kDelim + "bjr."), kDelim + "aOCEAN" + kDelim + "bJR.");
        EXPECT_EQ(SafeLCase(mode, kDelim + "AOCEAN" + kDelim + "BJr."), kDelim + "Aocean" + kDelim + "Bjr.");
        EXPECT_EQ(SafeUCase(mode, ""), "");
        EXPECT_EQ(SafeLCase(mode, "x" + kDelim), "x" + kDelim);
    }
    EXPECT_EQ(SafeUCase(kUtf8, "caf\xC3\xA9 \xC3\xB8"), "CAF\xC3\x89 \xC3\x98");
    EXPECT_EQ(SafeLCase(kUtf8, "\xC3\x89TAT \xD0\x96"), "\xC3\xA9tat \xD0\xB6");
    // MARC-8: the special letters are lower-cased but never upper-cased.
    EXPECT_EQ(SafeUCase(kMarc8, "\xB2xy"), "\xB2XY");
    EXPECT_EQ(SafeLCase(kMarc8, "\xA2XY\xAD"), "\xB2xy\xBD");
}

TEST(CaseTest, UCaseFirstWord) {
    struct Case {
        bool mode;
        std::string text;
        bool hyphens;
        std::string expected;
    } cases[] = {
        {kUtf8, "\"the ocean", false, "\"The ocean"},
        {kMarc8, "\"the ocean", false, "\"The ocean"},
        {kUtf8, "3 little pigs", false, "3 little pigs"},
        {kMarc8, "3 little pigs", false, "3 little pigs"},
        {kUtf8, "Ocean", false, "Ocean"},
        {kUtf8, "", false, ""},
        {kUtf8, kDelim + "6880-01" + kDelim + "aocean", false, kDelim + "6880-01" + kDelim + "aOcean"},
        {kMarc8, kDelim + "6880-01" + kDelim + "aocean", false, kDelim + "6880-01" + kDelim + "aOcean"},
        {kUtf8, kDelim + "aocean", false, kDelim + "aOcean"},
        {kUtf8, "north-west passage", true, "North-West passage"},
        {kMarc8, "north-west passage", true, "North-west passage"},
        {kUtf8, "north-west" + kDelim + "xsouth-east", true, "North-West" + kDelim + "xsouth-east"},
        {kUtf8, "north-west", false, "North-west"},
        {kUtf8, "\xC3\xA9t\xC3\xA9", false, "\xC3\x89t\xC3\xA9"},
        {kUtf8, "$5 note", false, "$5 note"},
        {kMarc8, "\xB2sterreich", false, "\xA2sterreich"},
        {kMarc8, "\xE2" "ecole", false, "\xE2" "Ecole"},  // a combining mark is passed over
        {kMarc8, "\xA2sterreich", false, "\xA2sterreich"},
        {kMarc8, "$5 note", false, "$5 note"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UCaseFirstWord(c.mode, c.text, c.hyphens), c.expected)
            << (c.mode ? "UTF-8 " : "MARC-8 ") << c.text;
    }
}

TEST(CaseTest, LCaseFirstWord) {
    struct Case {
        bool mode;
        std::string text;
        std::string expected;
    } cases[] = {
        {kUtf8, "The Ocean", "the Ocean"},
        {kMarc8, "The Ocean", "the Ocean"},
        {kUtf8, "the Ocean", "the Ocean"},
        {kUtf8, "3 Pigs", "3 Pigs"},
        {kMarc8, "3 Pigs", "3 Pigs"},
        {kUtf8, kDelim + "aThe", kDelim + "athe"},
        {kUtf8, "(\xC3\x89T\xC3\x89", "(\xC3\xA9T\xC3\x89"},
        {kMarc8, "\xA2sterreich", "\xB2sterreich"},
        {kMarc8, "\xB2Sterreich", "\xB2Sterreich"},
        {kUtf8, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LCaseFirstWord(c.mode, c.text), c.expected)
            << (c.mode ? "UTF-8 " : "MARC-8 ") << c.text;
    }
}

TEST(CharacterTest, CharCategoryMarc8Table) {
    struct Case {
        const char* octet;
        const char* expected;
    } cases[] = {
        {":", "Po"},    {";", "Po"},    {"\xE1", "Mn"}, {"\xFF", "Mn"}, {"\x1F", "Cc"},
        {" ", "Zs"},    {"\"", "Pi"},   {"'", "Pi"},    {"(", "Ps"},    {"{", "Ps"},
        {")", "Pe"},    {">", "Pe"},    {"-", "Pd"},    {"7", "Nd"},    {"\xD5", "Nd"},
        {"\xDF", "Nd"}, {"Q", "Lu"},    {"\xAC", "Lu"}, {"q", "Ll"},    {"\xBA", "Ll"},
        {"\xBF", "Ll"}, {"\xC3", "Po"}, {"\xC8", "Nd"}, {"\xB9", "Po"}, {"", "Cc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharCategory(kMarc8, c.octet), c.expected) << c.octet;
    }
    EXPECT_EQ(CharCategory(kMarc8, "\xC3", "V"), "Nd");
    EXPECT_EQ(CharCategory(kMarc8, "\xC3", "M"), "Po");
}

TEST(CharacterTest, CharCategoryUtf8) {
    EXPECT_EQ(CharCategory(kUtf8, "A"), "Lu");
    EXPECT_EQ(CharCategory(kUtf8, "\xC3\xA9xyz"), "Ll");
    EXPECT_EQ(CharCategory(kUtf8, "\xCC\x81"), "Mn");
    EXPECT_EQ(CharCategory(kUtf8, "5"), "Nd");
    EXPECT_EQ(CharCategory(kUtf8, ""), "Cc");
}

TEST(CharacterTest, NumericTests) {
    EXPECT_TRUE(CharIsNumeric(kMarc8, "\xD5"));
    EXPECT_FALSE(CharIsNumeric(kMarc8, "\xDA"));
    EXPECT_TRUE(CharIsNumeric(kMarc8, "0x"));
    EXPECT_FALSE(CharIsNumeric(kMarc8, ""));
    EXPECT_TRUE(CharIsNumeric(kUtf8, "9"));
    EXPECT_TRUE(CharIsNumeric(kUtf8, "\xD9\xA3"));  // Arabic-Indic digit three
    EXPECT_FALSE(CharIsNumeric(kUtf8, "x"));
    EXPECT_FALSE(CharIsNumeric(kUtf8, ""));

    for (bool mode : {kUtf8, kMarc8}) {
        EXPECT_TRUE(StringIsNumeric(mode, "1990-1995", "-"));
        EXPECT_FALSE(StringIsNumeric(mode, "1990-1995"));
        EXPECT_TRUE(StringIsNumeric(mode, "1990"));
        EXPECT_FALSE(StringIsNumeric(mode, "19a0"));
    }
    EXPECT_TRUE(StringIsNumeric(kMarc8, ""));
    EXPECT_FALSE(StringIsNumeric(kUtf8, ""));
    EXPECT_TRUE(StringIsNumeric(kUtf8, "", "-"));
    EXPECT_TRUE(StringIsNumeric(kMarc8, "1\xD2"));
    EXPECT_TRUE(StringIsNumeric(kUtf8, "\xD9\xA3\xD9\xA4"));
}

TEST(FullStopTest, IsTheFullStopAtTheEndProbablyIntegral) {
    const std::vector<std::string> fields = {
        "100  " + kDelim + "aSmith, John," + kDelim + "d1900-",
        "670  " + kDelim + "aHer Vols. 1-3, 1990:" + kDelim + "bt.p. (ABC; vols)",
        "670  " + kDelim + "aThe XYZ. Corp",
        "400  " + kDelim + "aMixed Word, Mixed",
    };
    auto texts = [&] { return fields; };
    struct Case {
        const char* heading;
        int expected;
    } cases[] = {
        {"Ocean", 1},
        {"1990.", 2},
        {"Ocean, J.", 1},
        {"Ocean Co.", 1},
        {"Ocean Ltd.\"", 1},
        {"Ocean, J.'\"", 1},
        {"Ocean\"", 1},
        {"\"'", 1},
        {"Ocean Abc.", 2},        // ABC followed by ";" in a 670
        {"Ocean Xyz.", 3},        // XYZ followed by "." only
        {"Ocean mixed.", 3},      // only in mixed case in the record
        {"Ocean vols.", 3},       // only in lower case
        {"Ocean Vols.", 3},       // VOLS is never written in upper case
        {"Ocean Blue.", 3},
    };
    for (bool mode : {kUtf8, kMarc8}) {
        for (const auto& c : cases) {
            EXPECT_EQ(IsTheFullStopAtTheEndProbablyIntegral(mode, c.heading, texts), c.expected)
                << (mode ? "UTF-8 " : "MARC-8 ") << c.heading;
        }
        // Only the last subfield counts, and one of two octets is undecided.
        EXPECT_EQ(IsTheFullStopAtTheEndProbablyIntegral(mode, kDelim + "aOcean" + kDelim + "bA.", texts), 3);
        EXPECT_EQ(IsTheFullStopAtTheEndProbablyIntegral(mode, kDelim + "a1990." + kDelim + "b Co. ", texts), 1);
        EXPECT_EQ(IsTheFullStopAtTheEndProbablyIntegral(mode, kDelim + "aOcean" + kDelim + "b 1990.", texts), 2);
        EXPECT_EQ(IsTheFullStopAtTheEndProbablyIntegral(mode, "J.", texts), 3);
        EXPECT_EQ(IsTheFullStopAtTheEndProbablyIntegral(mode, "", texts), 1);
        EXPECT_EQ(IsTheFullStopAtTheEndProbablyIntegral(mode, "a .", texts), 3);
        EXPECT_EQ(IsTheFullStopAtTheEndProbablyIntegral(mode, "Ocean Abc.", {}), 3);
    }
    // A capital of several octets before the full stop is an initial in UTF-8 mode.
    EXPECT_EQ(IsTheFullStopAtTheEndProbablyIntegral(kUtf8, "Ocean, \xC3\x89.", texts), 1);
    EXPECT_EQ(IsTheFullStopAtTheEndProbablyIntegral(kUtf8, "\xC3\x89.", texts), 1);
}

// The stop of an abbreviation or an initial belongs to the text; the last word is the one
// after a blank, a comma, a parenthesis or a subfield's code.
TEST(AbbreviationStopTest, OnlyTheLastWordCounts) {
    const struct {
        const char* text;
        bool kept;
    } cases[] = {
        {"Time Warner, Inc.", true},  {"Smith, J.", true},       {"U.S.", true},
        {"Time Warner.", false},      {"House.", false},         {"Time Warner", false},
        {"United States.\x1F" "bCongress.\x1F" "bHouse.", false}, {"Warner\x1F" "bBros.", true},
        {"(Calif.)", false},          {"Lakeport Bros.", true},  {".", false},
    };
    for (const auto& c : cases) EXPECT_EQ(EndsWithAbbreviationStop(c.text), c.kept) << c.text;
}
