/*
 * Checks how phrases are gathered into one list string and then turned into running English.
 * AddToPhraseList trims a name, may put "the" before it, and appends it after a {COM} marker
 * unless the list already has it. JoinPhraseList later replaces the markers with commas,
 * semicolons and "and", and {PERIOD} with a stop. Whether an article is added depends on the mode
 * argument and, for mode -1, on option settings kept outside the record. The fixture therefore
 * sets those options before each test that uses them.
 */
#include <gtest/gtest.h>

#include "fields/note678/phrase_lists.h"
#include "record/model/utf8_marc_record.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"

namespace {

using Generate678FromAuthority1::AddToPhraseList;
using Generate678FromAuthority1::JoinPhraseList;

// The semicolons flag is a permission, not an order. It takes effect here only when there are
// three items and one has a comma of its own: "Paris, France", "Rome" and "Lyon" become "Paris,
// France; Rome; and Lyon". Two items take a plain "and", and "A, B and C" keeps its commas even
// with the flag set. Only the semicolon form has a separator before the final "and".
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

// The article options are set by calls that take no object, so a value left by one test would
// still hold in the next. SetUp puts the four of them back before each test.
class ArticleRule : public ::testing::Test {
protected:
    void SetUp() override {
        PellworthClassCode::Generate678TheFirstWord_Let("");
        PellworthClassCode::Generate678TheLastWord_Let("");
        PellworthClassCode::Generate678TheInternalWord_Let("");
        PellworthClassCode::Generate678TheOption_Let(1);
    }
    // The name is taken by value because AddToPhraseList writes the trimmed form back into its
    // argument. The copy lets the tables pass literals and keeps that change from the caller.
    std::string Add(const std::string& list, int mode, std::string name) {
        return AddToPhraseList(record, list, mode, name);
    }
    Utf8MarcRecordClass record;
};

TEST_F(ArticleRule, ItemsAndArticles) {
    // Passed directly rather than through Add, so that the write-back can be seen: the two leading
    // spaces and the trailing one are gone from the variable as well as from the list item.
    std::string name = "  Rome ";
    EXPECT_EQ(AddToPhraseList(record, "Paris", 0, name), "Paris{COM}Rome");
    EXPECT_EQ(name, "Rome");
    EXPECT_EQ(Add("", 0, "Paris"), "Paris");
    struct Case {
        int mode;
        const char* name;
        const char* item;
    };
    // Mode 0 leaves the name bare and mode 1 adds the article unless the name already begins with
    // "The". Mode 2 decides from the name itself: "College of Wooster" and "Boston Symphony" take
    // it, while "Oberlin College" and "UNESCO" do not. Mode -1 defers to the option, which SetUp
    // made 1.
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
    // With the option at 0 the same call that gave "the Beatles" above gives "Beatles", which
    // shows that mode -1 reads the option at the time of the call.
    PellworthClassCode::Generate678TheOption_Let(0);
    EXPECT_EQ(Add("", -1, "Beatles"), "Beatles");
}

// At the options' defaults a related body takes "the" only where its name asks for one:
// the names of corporate bodies in LC/NACO 678 notes and in the fixture records.
TEST_F(ArticleRule, TheDefaultRuleGivesTheArticleOnlyWhereTheNameTakesOne) {
    // Replaces the values from SetUp, so it has to come before the first Add. Mode -1 then gives
    // the same answers as mode 2 for the names that both tables share.
    PellworthClassCode::ResetOptionDefaults(false);
    struct Case {
        const char* name;
        const char* item;
    };
    // Word order matters as well as the words: "University of Leeds" takes the article and "Tulane
    // University" does not. The ending alone does not settle it for names such as "Louis B. Mayer
    // Pictures".
    const Case cases[] = {
        {"College of Wooster", "the College of Wooster"},
        {"Lakeport Symphony Orchestra", "the Lakeport Symphony Orchestra"},
        {"Boston Symphony", "the Boston Symphony"},
        {"Museum of Modern Art (New York, N.Y.)", "the Museum of Modern Art (New York, N.Y.)"},
        {"University of Leeds", "the University of Leeds"},
        {"University of Maryland, College Park", "the University of Maryland, College Park"},
        {"Metro Pictures Corporation", "the Metro Pictures Corporation"},
        {"Oberlin College", "Oberlin College"},
        {"Tulane University", "Tulane University"},
        {"UNESCO", "UNESCO"},
        {"The Beatles", "The Beatles"},
        {"Orbit US (Firm)", "Orbit US (Firm)"},
        {"WingNut Films (Firm)", "WingNut Films (Firm)"},
        {"Recorded Books, Inc.", "Recorded Books, Inc."},
        {"Warner Bros. Entertainment", "Warner Bros. Entertainment"},
        {"Louis B. Mayer Pictures", "Louis B. Mayer Pictures"},
    };
    for (const Case& c : cases) EXPECT_EQ(Add("", -1, c.name), c.item) << c.name;
}

// Two fields that give one term name it once ("a poet, dramatist and actor", not "a poet,
// dramatist, actor, poet, dramatist and actor"); the comparison is by matching form.
TEST_F(ArticleRule, AnItemIsNamedOnce) {
    struct Case {
        const char* list;
        int mode;
        const char* name;
        const char* result;
    };
    // Case, a closing stop and the added article do not make a new item: "Dramatist." matches
    // "dramatist". A longer word or name does, so "dramatists" and "Paris, Texas" are added. An
    // item joined by "and" also covers its parts with the shared opening words: "motion picture
    // producer and director" already names a "motion picture director", but not a "stage
    // director".
    const Case cases[] = {
        {"poet{COM}dramatist{COM}actor", 0, "poet", "poet{COM}dramatist{COM}actor"},
        {"poet{COM}dramatist{COM}actor", 0, "actor", "poet{COM}dramatist{COM}actor"},
        {"poet{COM}dramatist", 0, "Dramatist.", "poet{COM}dramatist"},
        {"the Lakeport Orchestra", 1, "Lakeport Orchestra", "the Lakeport Orchestra"},
        {"poet{COM}dramatist", 0, "dramatists", "poet{COM}dramatist{COM}dramatists"},
        {"Paris", 0, "Paris, Texas", "Paris{COM}Paris, Texas"},
        {"motion picture producer and director", 0, "motion picture director", "motion picture producer and director"},
        {"motion picture producer and director", 0, "motion picture producer", "motion picture producer and director"},
        {"motion picture producer and director", 0, "stage director", "motion picture producer and director{COM}stage director"},
        {"poet and dramatist", 0, "dramatist", "poet and dramatist"},
    };
    // When the item is already present the list comes back unchanged, so the spelling that was
    // entered first is the one that stays.
    for (const Case& c : cases) EXPECT_EQ(Add(c.list, c.mode, c.name), c.result) << c.list << " + " << c.name;
}

}  // namespace
