// The qualifier form of a state, province or other larger place.
#include <gtest/gtest.h>

#include <string>

#include "fields/music/place_qualifiers.h"
#include "record/model/utf8_marc_record.h"

namespace {

TEST(AbbreviateStateName, Table) {
    struct Row {
        const char* in;
        const char* out;
    };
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
