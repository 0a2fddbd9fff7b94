// The gate between outside text and field text.
#include <gtest/gtest.h>

#include <string>

#include "marc_record_test_support.h"
#include "record/model/field_text_guard.h"

namespace {

using marc_test::D;

TEST(FieldTextGuard, OutsideTextNeverHoldsStructure) {
    struct Case {
        std::string in, out;
        bool changed;
    } cases[] = {
        {"Brown, Anna", "Brown, Anna", false},
        {"", "", false},
        {"\xC3\xA9\x1B(N", "\xC3\xA9\x1B(N", false},  // escapes and UTF-8 are content
        {"a" + D + "b", "a[U+001F]b", true},
        {"a\x1E" "b\x1D", "a[U+001E]b[U+001D]", true},
        {std::string("a\0b", 3), "ab", true},
        {D + "a", "[U+001F]a", true},  // no delimiter is structure here
    };
    for (const auto& c : cases) {
        FieldTextGuardReport report;
        EXPECT_EQ(GuardOutsideText(c.in, report), c.out) << c.in;
        EXPECT_EQ(report.Changed(), c.changed) << c.in << report.Text();
    }
}

TEST(FieldTextGuard, FieldTextKeepsValidCodesOnly) {
    struct Case {
        std::string in, out;
        bool changed;
    } cases[] = {
        {D + "aBrown" + D + "d1900" + D + "6880-01", D + "aBrown" + D + "d1900" + D + "6880-01", false},
        {D + "aA" + D + "KSMO", D + "aAKSMO", true},
        {D + "aA" + D + "\xC3\xA9t\xC3\xA9", D + "aA\xC3\xA9t\xC3\xA9", true},
        {D + "aA" + D, D + "aA", true},
        {D + "aA" + D + D + "bB", D + "aA" + D + "bB", true},
        {D + "aA" + D + " B", D + "aA B", true},
        {D + "aA\x1E" + D + "bB", D + "aA[U+001E]" + D + "bB", true},
        {D + "a" + std::string(1, '\0') + "x", D + "ax", true},
    };
    for (const auto& c : cases) {
        FieldTextGuardReport report;
        EXPECT_EQ(GuardFieldText(c.in, report), c.out) << c.in;
        EXPECT_EQ(report.Changed(), c.changed) << c.in << report.Text();
    }
}

TEST(FieldTextGuard, CodesAndReport) {
    for (char c = 'a'; c <= 'z'; ++c) EXPECT_TRUE(IsValidSubfieldCode(c));
    for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(IsValidSubfieldCode(c));
    for (char c : std::string("AZ _$\x1F\x80\xC3")) EXPECT_FALSE(IsValidSubfieldCode(c)) << int(c);
    FieldTextGuardReport report;
    GuardFieldText(D + "aA" + D + "K" + std::string(1, '\0') + "\x1E\x1E", report);
    ASSERT_EQ(report.lines.size(), 3u) << report.Text();
    EXPECT_NE(report.lines[0].find("\"K\""), std::string::npos) << report.lines[0];
    EXPECT_NE(report.lines[1].find("2 field terminators"), std::string::npos) << report.lines[1];
    EXPECT_NE(report.lines[2].find("NUL"), std::string::npos) << report.lines[2];
    EXPECT_EQ(report.Text(), report.lines[0] + "\n" + report.lines[1] + "\n" + report.lines[2] + "\n");
}

}  // namespace
