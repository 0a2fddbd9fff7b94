// The qualifier form of a state, province or other larger place.
#include <gtest/gtest.h>

#include <string>

#include "fields/music/place_qualifiers.h"
#include "record/model/utf8_marc_record.h"

namespace {

// The lookup ignores case, a qualifier such as "(State)" and a trailing space, but not a leading
// space or other text before the name. A name it does not know, or one already abbreviated, comes
// back as it was given.
TEST(AbbreviateStateName, Table) {
    struct Row {
        const char* in;
        const char* out;
    };
    // The literal for Quebec is split after \xA9 because "bec" consists of hexadecimal digits,
    // which the compiler would otherwise read as part of the escape.
    const Row rows[] = {
        {"Illinois", "Ill."},
        {"ILLINOIS", "Ill."},
        {"illinois", "Ill."},
        {"Qu\xC3\xA9" "bec (Province)", "Quebec"},
        {"New York (State)", "N.Y."},
        {"New York", "N.Y."},
        {"Washington (State)", "Wash."},
        {"West Virginia", "W. Va."},
        {"Virgin Islands of the United States", "V.I."},
        {"Russian S.F.S.R.", "Russia"},
        {"Congo (Brazzaville)", "Congo"},
        {"Yukon Territory", "Yukon"},
        {"Alabama", "Ala."},
        {"Wyoming", "Wyo."},
        {"Ohio", "Ohio"},
        {"Germany", "Germany"},
        {"Ill.", "Ill."},
        {" Maine", " Maine"},
        {"1 Maine", "1 Maine"},
        {"", ""},
        {"Maine ", "Me."},
    };
    Utf8MarcRecordClass record;
    for (const Row& r : rows) EXPECT_EQ(Music650To382::AbbreviateStateName(r.in, record), r.out) << r.in;
}

}  // namespace

namespace {

// A qualifying word is looked for after the start of the name, so "Eastern Europe" is not
// shortened but "Europe, Eastern" is. A parenthetical ending survives the cut: "Boston
// Metropolitan Area (Mass.)" keeps "(Mass.)".
TEST(StripPlaceQualifierWords, Table) {
    struct Row {
        const char* in;
        bool found;
        const char* out;
    };
    const Row rows[] = {
        {"Ohio River Valley", true, "Ohio River"},
        {"Europe, Eastern", true, "Europe"},
        {"Boston Metropolitan Area (Mass.)", true, "Boston (Mass.)"},
        {"Great Lakes Region (North America)", true, "Great Lakes (North America)"},
        {"Eastern Europe", false, ""},
        {"Northeastern States", false, ""},
        {"Midwestern", true, "Midwestern"},  // one word: kept, without the end marker
        {"Mississippi River delta", true, "Mississippi River"},
        {"", false, ""},
    };
    for (const Row& r : rows) {
        // The starting value shows that the output is written even when nothing is found, in which
        // case it becomes empty.
        std::string shortened = "unset";
        const int position = Music650To382::StripPlaceQualifierWords(r.in, shortened);
        EXPECT_EQ(position > 0, r.found) << r.in;
        EXPECT_EQ(shortened, r.out) << r.in;
    }
    std::string shortened;
    // The position counts from 1: "Ohio River" and its space fill 11 places, so "Valley" starts at
    // 12. That leaves 0 free to mean that no word was found.
    EXPECT_EQ(Music650To382::StripPlaceQualifierWords("Ohio River Valley", shortened), 12);
}

}  // namespace
