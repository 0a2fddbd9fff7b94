#include <gtest/gtest.h>

#include <string>

#include "record/cataloguing/standard_numbers.h"
#include "record/model/utf8_marc_record.h"

namespace {

TEST(CheckISXN, CheckDigitsOfEveryKind) {
    struct Case {
        const char* number;
        bool good;
    } cases[] = {
        {"0-306-40615-2", true},     {"0-306-40615-3", false},   {"978-0-306-40615-7", true},
        {"978-0-306-40615-8", false}, {"0378-5955", true},        {"0378-5954", false},
        {"123456789x", true},        {"12345678X9", false},      {"030640615", false},
        {"03064061521", false},      {"978030640615", false},    {"M-2306-7118-7", true},
        {"M-2306-7118-6", false},    {"", false},                {"978030640615X", false},
        {"0-306-4O615-2", false},
    };
    Utf8MarcRecordClass record;
    for (const auto& c : cases) EXPECT_EQ(CheckISXN(record, c.number), c.good) << c.number;
}

TEST(IsbnConversion, BothWaysKeepTheQualifier) {
    struct Case {
        const char* in;
        const char* to10;
    } cases[] = {
        {"978-0-306-40615-7", "0306406152"},
        {"0-306-40615-2 (pbk.)", "0-306-40615-2 (pbk.)"},
        {"306406152", "306406152"},
        {"9780306406157 (pbk.)", "0306406152 (pbk.)"},
        {"9791234567896", "9791234567896"},
        {"978-0-8044-2957-3", "080442957X"},
        {"9780131103627", "0131103628"},
        {"", ""},
        {"(pbk.)", "(pbk.)"},
    };
    Utf8MarcRecordClass record;
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertISBN13To10(record, c.in), c.to10) << c.in;
    }
    EXPECT_EQ(ConvertISBN10To13(record, "0-306-40615-2 (pbk.)"), "9780306406157 (pbk.)");
    EXPECT_EQ(ConvertISBN10To13(record, "306406152"), "9780306406157");
    EXPECT_EQ(ConvertISBN10To13(record, "12-34"), "1234");
    EXPECT_EQ(ConvertISBN10To13(record, ""), "");
    // A check digit of 11 - 11 reads "0".
    EXPECT_EQ(ConvertISBN13To10(record, "9780000000002"), "0000000000");
}

TEST(NormalizeStandardNumber, ComparisonFormsByTag) {
    struct Case {
        const char* tag;
        const char* in;
        const char* out;
    } cases[] = {
        {"020", "0-19-852663-6 (pbk.)", "0198526636 PBK"},
        {"022", "1234-567x", "1234 567X"},
        {"035", "(OCoLC)ocm12345", "OCM12345"},
        {"035", "ocm12345", "OCM12345"},
        {"010", "n  79021164 ", "N 79021164"},
        {"245", "  Title  ", "Title"},
        {"020", "", ""},
        {"020", "caf\xC3\xA9", "CAF"},
    };
    Utf8MarcRecordClass record;
    for (const auto& c : cases) EXPECT_EQ(NormalizeStandardNumber(record, c.tag, c.in), c.out) << c.tag << c.in;
}

}  // namespace
