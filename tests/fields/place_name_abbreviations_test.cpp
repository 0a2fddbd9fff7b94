/*
 * Checks the lookup from a postal style place code to its catalogue abbreviation and full name. A
 * known code fills both output strings and returns true, while an unknown one returns false and
 * leaves them untouched.
 */
#include <gtest/gtest.h>

#include "fields/geographic/place_name_abbreviations.h"

namespace {

using PlaceNameAbbreviations::PlaceAbbreviation;

TEST(PlaceAbbreviation, KnownCodesGiveAbbreviationAndFullName) {
    struct Case {
        const char* code;
        const char* abbreviation;
        const char* fullName;
    };
    // Several spellings may lead to one place, as the four forms for the United States do. Where
    // places could share letters the table settles on one: WA is Washington and NT is the Northern
    // Territory.
    const Case cases[] = {
        {"CA", "Calif.", "California"},      {"AK", "Alaska", "Alaska"},
        {"NT", "N.T.", "Northern Territory"}, {"WA", "Wash.", "Washington"},
        {"USA", "U.S.", "United States"},    {"U.S.A.", "U.S.", "United States"},
        {"U.S.", "U.S.", "United States"},   {"US", "U.S.", "United States"},
        {"LA", "La.", "Louisiana"},          {"OR", "Or.", "Oregon"},
        {"WV", "W. Va.", "West Virginia"},   {"NSW", "N.S.W.", "New South Wales"},
        {"QC", "Que.", "Quebec"},            {"YT", "Yuk.", "Yukon"},
        {"AB", "Alta.", "Alberta"},          {"WY", "Wyo.", "Wyoming"},
    };
    for (const Case& c : cases) {
        std::string abbreviation, fullName;
        ASSERT_TRUE(PlaceAbbreviation(c.code, abbreviation, fullName)) << c.code;
        EXPECT_EQ(abbreviation, c.abbreviation) << c.code;
        EXPECT_EQ(fullName, c.fullName) << c.code;
    }
}

TEST(PlaceAbbreviation, UnknownCodesLeaveTheOutputsAlone) {
    // Matching is exact. Lower case "ca" and "CA " with a space both fail although "CA" is known,
    // so a caller must trim and capitalise first.
    for (const char* code : {"ca", "NEB", "", "N S W", "QUE", "U S A", "CA ", " CA", "A", "ZZ"}) {
        std::string abbreviation = "kept", fullName = "also kept";
        EXPECT_FALSE(PlaceAbbreviation(code, abbreviation, fullName)) << code;
        EXPECT_EQ(abbreviation, "kept");
        EXPECT_EQ(fullName, "also kept");
    }
}

// Adding or removing a code in the table means changing this number too.
TEST(PlaceAbbreviation, TableHoldsSeventyFiveCodes) {
    EXPECT_EQ(PlaceNameAbbreviations::PlaceAbbreviationCount(), 75);
}

}  // namespace
