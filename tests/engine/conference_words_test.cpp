#include <gtest/gtest.h>

#include <string>

#include "engine/conference_words.h"

namespace {

TEST(ConferenceWords, NamesOfTheTableMatchExactly) {
    const char* const yes[] = {"CONFERENCE", "KONFERENZ", "XUE SHU TAO LUN HUI", "INTERNATIONAL CONFERENCE",
                               "MEETINGS", "SEZD", "SIEZD", "SIZED", "FALL MEETING & CONFERENCE",
                               "ASSEMBLEE SPECIALE POUR LEUROPE", "DEPT OF GEOGRAPHY", "ABSCHLUSSKOLLOQUIUM",
                               "ZJAZD", "ZIMBABWE NATIONAL POLICY SEMINAR"};
    for (const char* name : yes) EXPECT_TRUE(TestConferenceWords(name)) << name;
    const char* const no[] = {"Conference", " CONFERENCE", "CONFERENCE ", "", "ANNUAL MEETING", "CONFERENCES",
                              "INTERNATIONAL CONFERENCE ON", "THE CONFERENCE"};
    for (const char* name : no) EXPECT_FALSE(TestConferenceWords(name)) << "'" << name << "'";
}

TEST(ConferenceWords, TableHoldsEveryListedNameOnceInAscendingOrder) {
    // 158 names of one word and 722 of more: the six names of persons inside meeting
    // names are not in the table.
    EXPECT_EQ(kConferenceWordCount, 880);
    int oneWord = 0;
    for (int i = 0; i < kConferenceWordCount; ++i) {
        const std::string name = kConferenceWordList[i];
        if (name.find(' ') == std::string::npos) ++oneWord;
        if (i > 0) { EXPECT_LT(std::string(kConferenceWordList[i - 1]), name); }
        EXPECT_EQ(name.find("ANNUAL"), std::string::npos) << name;
        EXPECT_NE(name.front(), ' ');
        EXPECT_NE(name.back(), ' ');
    }
    EXPECT_EQ(oneWord, 158);
    TestConferenceWords("SHOW");
    TestConferenceWords("SHOW");
    EXPECT_EQ(ConferenceWordsLoaded(), 880);
}

}  // namespace
