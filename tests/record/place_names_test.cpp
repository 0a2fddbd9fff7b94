#include <gtest/gtest.h>

#include <string>

#include "record/text/place_names.h"

using UtliMiscNonUtf8::ExpandPlaceAbbreviation;

TEST(PlaceNamesTest, TableSize) {
    EXPECT_EQ(UtliMiscNonUtf8::PlaceAbbreviationKeyCount(), 104u);
    EXPECT_EQ(UtliMiscNonUtf8::PlaceAbbreviationPlaceCount(), 78u);
}

TEST(PlaceNamesTest, KeysGiveFullNameAndAbbreviatedForm) {
    struct Case {
        const char* key;
        const char* fullName;
        const char* abbreviated;
    } cases[] = {
        {"ALA", "Alabama", "Ala."},
        {"B C", "British Columbia", "B.C."},
        {"BC", "British Columbia", "B.C."},
        {"W VA", "West Virginia", "W. Va."},
        {"WVA", "West Virginia", "W. Va."},
        {"WIS", "Wisconsin", "Wis."},
        {"WISC", "Wisconsin", "Wisc."},
        {"CAL", "California", "Calif."},
        {"CALIF", "California", "Calif."},
        {"IDAHO", "Idaho", "Idaho"},
        {"IOWA", "Iowa", "Iowa"},
        {"OHIO", "Ohio", "Ohio"},
        {"V I", "Virgin Islands", "Virgin Islands"},
        {"VI", "Virgin Islands", "Virgin Islands"},
        {"YUKON", "Yukon Territory", "Yukon"},
        {"RUSSIA", "Russia (Federation)", "Russia"},
        {"N B", "New Brunswick", "N.B."},
        {"S D", "South Dakota", "S.Dak."},
        {"OR", "Oregon", "Or."},
        {"D F", "Distrito Federal (Mexico)", "D.F."},
        {"R S F S R", "Russian S.F.S.R.", "R.S.F.S.R."},
        {"S AUST", "South Australia", "S.Aust."},
    };
    for (const auto& c : cases) {
        std::string abbreviated = "stale";
        EXPECT_EQ(ExpandPlaceAbbreviation(c.key, abbreviated, false), c.fullName) << c.key;
        EXPECT_EQ(abbreviated, c.abbreviated) << c.key;
    }
}

TEST(PlaceNamesTest, OtherInputComesBackUnchanged) {
    for (const char* text : {"NB", "NT", "NWT", "UK", "US", "USSR", "RSFSR", "DF", "ala", "Ala.",
                             "", "N Y ", "NEW YORK", "ALAB"}) {
        std::string abbreviated = "stale";
        EXPECT_EQ(ExpandPlaceAbbreviation(text, abbreviated, true), text) << text;
        EXPECT_EQ(abbreviated, "") << text;
    }
}

TEST(PlaceNamesTest, QuebecInEitherCharacterSet) {
    std::string abbreviated = "stale";
    EXPECT_EQ(ExpandPlaceAbbreviation("QUE", abbreviated, true), "Que\xCC\x81" "bec");
    EXPECT_EQ(abbreviated, "");
    abbreviated = "stale";
    EXPECT_EQ(ExpandPlaceAbbreviation("QUE", abbreviated, false), "Qu\xE2" "ebec");
    EXPECT_EQ(abbreviated, "");
}
