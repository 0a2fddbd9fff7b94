#include <gtest/gtest.h>

#include <string>

#include "fields/geographic/coordinates.h"

namespace {

struct CoordinateCase {
    const char* Code;
    const char* Text;
    bool Converted;
    const char* Out;
};

TEST(Coordinates, OneSubfieldConversionTable) {
    const CoordinateCase cases[] = {
        {"d", "-75.25", true, "W0751500"},
        {"f", "40.5", true, "N0403000"},
        {"d", "-122.4194", true, "W1222509.84"},
        {"f", "+4530.5", true, "N0453030"},
        {"e", "E75.5", true, "E0753000"},
        {"d", "75.25", true, "E0751500"},
        {"f", "75.25", true, "N0751500"},
        {"g", "-33.8688", true, "S0335207.68"},
        {"d", "N45.5", true, "N0453000"},          // the letter given is kept
        {"d", "07530.25", true, "E0753015"},       // dddmm.mm
        {"d", "W0751500", false, "W0751500"},      // already coded: never again
        {"f", "45", false, "45"},                  // no point
        {"g", ".5", false, ".5"},
        {"d", "1234567.5", false, "1234567.5"},    // too many digits before the point
        {"a", "-75.25", false, "-75.25"},
        {"b", "40.5", false, "40.5"},
        {"d", "N.5", false, "N.5"},                // no digit after the letter
        {"d", "", false, ""},
        {"d", "4a.5", false, "4a.5"},
        {"d", "45.5x", false, "45.5x"},
        {"e", "E72495.5", false, "E72495.5"},      // 95 minutes
        {"f", "4560.5", false, "4560.5"},
    };
    for (const CoordinateCase& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(ConvertDecimalCoordinatesToMinutesSeconds_OneSfd(c.Code, c.Text, out), c.Converted)
            << c.Code << " " << c.Text;
        EXPECT_EQ(out, c.Out) << c.Code << " " << c.Text;
    }
    std::string out;
    ASSERT_TRUE(ConvertDecimalCoordinatesToMinutesSeconds_OneSfd("d", "-07530.25", out));
    EXPECT_EQ(out, "W0753015");
}

TEST(Coordinates, MinutesAndSecondsRoundExactlyAndCarry) {
    std::string out;
    // 0.00000833... degrees: 0.0005 minutes rounds half to even (to 0.0004 and 0.0006).
    ASSERT_TRUE(ConvertDecimalCoordinatesToMinutesSeconds_OneSfd("d", "1.0000075", out));
    EXPECT_EQ(out, "E0010000.024");
    ASSERT_TRUE(ConvertDecimalCoordinatesToMinutesSeconds_OneSfd("d", "1.0000125", out));
    EXPECT_EQ(out, "E0010000.048");
    // A fraction a hair below one rounds up to the next degree, not to 60 minutes.
    ASSERT_TRUE(ConvertDecimalCoordinatesToMinutesSeconds_OneSfd("f", "10.999999999", out));
    EXPECT_EQ(out, "N0110000");
    // Seconds that round up to 60 carry into the minutes.
    ASSERT_TRUE(ConvertDecimalCoordinatesToMinutesSeconds_OneSfd("f", "1059.9999999", out));
    EXPECT_EQ(out, "N0110000");
    // A long fraction is read digit for digit.
    ASSERT_TRUE(ConvertDecimalCoordinatesToMinutesSeconds_OneSfd("e", "12.50000000000000000000001", out));
    EXPECT_EQ(out, "E0123000");
}

TEST(Coordinates, LeadingZeroesOfTheDegrees) {
    EXPECT_EQ(DecimalCoordinatesLeadingZeroes("5.1"), "005.1");
    EXPECT_EQ(DecimalCoordinatesLeadingZeroes("45.1"), "045.1");
    EXPECT_EQ(DecimalCoordinatesLeadingZeroes("0.5"), "000.5");
    EXPECT_EQ(DecimalCoordinatesLeadingZeroes("-75.25"), "-075.25");
    EXPECT_EQ(DecimalCoordinatesLeadingZeroes("+5.25"), "+005.25");
    EXPECT_EQ(DecimalCoordinatesLeadingZeroes("123.4"), "123.4");
    EXPECT_EQ(DecimalCoordinatesLeadingZeroes("5"), "5");
    EXPECT_EQ(DecimalCoordinatesLeadingZeroes(""), "");
}

}  // namespace
