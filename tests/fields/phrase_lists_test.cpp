#include <gtest/gtest.h>

#include "fields/note678/phrase_lists.h"
#include "record/model/utf8_marc_record.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"

namespace {

using Generate678FromAuthority1::AddToPhraseList;
using Generate678FromAuthority1::JoinPhraseList;

TEST(PhraseList, JoinedIntoRunningEnglish) {
    struct Case {
        const char* list;
        bool semicolons;
        const char* text;
    };
    const Case cases[] = {
        {"", true, ""},
        {"A{PERIOD}", false, "A."},
        {"Paris{COM}Rome", false, "Paris and Rome"},
        {"Paris{COM}Rome", true, "Paris and Rome"},
        {"Paris, France{COM}Rome", true, "Paris, France and Rome"},
        {"A{COM}B{COM}C", true, "A, B and C"},
        {"A{COM}B{COM}C", false, "A, B and C"},
        {"Paris, France{COM}Rome{COM}Lyon", true, "Paris, France; Rome; and Lyon"},
        {"Paris, France{COM}Rome{COM}Lyon", false, "Paris, France, Rome and Lyon"},
        {"Born{PERIOD}{COM}Died{PERIOD}", false, "Born. and Died."},
    };
    for (const Case& c : cases) EXPECT_EQ(JoinPhraseList(c.list, c.semicolons), c.text) << c.list;
}

class ArticleRule : public ::testing::Test {
protected:
    void SetUp() override {
        PellworthClassCode::Generate678TheFirstWord_Let("");
        PellworthClassCode::Generate678TheLastWord_Let("");
        PellworthClassCode::Generate678TheInternalWord_Let("");
        PellworthClassCode::Generate678TheOption_Let(1);
    }
    std::string Add(const std::string& list, int mode, std::string name) {
        return AddToPhraseList(record, list, mode, name);
    }
    Utf8MarcRecordClass record;
};

TEST_F(ArticleRule, ItemsAndArticles) {
    std::string name = "  Rome ";
    EXPECT_EQ(AddToPhraseList(record, "Paris", 0, name), "Paris{COM}Rome");
    EXPECT_EQ(name, "Rome");
    EXPECT_EQ(Add("", 0, "Paris"), "Paris");
    struct Case {
        int mode;
        const char* name;
        const char* item;
    };
    const Case cases[] = {
        {1, "Beatles", "the Beatles"},
        {-1, "Beatles", "the Beatles"},
        {1, "The Beatles", "The Beatles"},  // no second article
        {2, "College of Wooster", "the College of Wooster"},
        {2, "Lakeport Symphony Orchestra", "the Lakeport Symphony Orchestra"},
        {2, "Boston Symphony", "the Boston Symphony"},
        {2, "Oberlin College", "Oberlin College"},
        {2, "UNESCO", "UNESCO"},
        {2, "Museum of Modern Art (New York, N.Y.)", "the Museum of Modern Art (New York, N.Y.)"},
        {0, "Boston Symphony", "Boston Symphony"},
    };
    for (const Case& c : cases) EXPECT_EQ(Add("", c.mode, c.name), c.item) << c.name << " " << c.mode;
    // An empty name still adds an item.
    EXPECT_EQ(Add("Paris", 0, ""), "Paris{COM}");
    PellworthClassCode::Generate678TheOption_Let(0);
    EXPECT_EQ(Add("", -1, "Beatles"), "Beatles");
}

}  // namespace
