#include <gtest/gtest.h>

#include <set>

#include "fields/note678/attribute_phrases.h"
#include "fields/note678/english_grammar.h"
#include "fields/note678/place_phrases.h"
#include "fields/note678/vocabularies.h"
#include "fields/note678/vocabulary_grammar.h"
#include "iso2709_builder.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "settings/pellworth_state.h"

namespace {

using namespace Generate678FromAuthority1;

void LoadForPhrases(Utf8MarcRecordClass& record, const test_records::Fields& fields) {
    record.SetMarcRecordIn(test_records::BuildRecord("     nz  a22     n  4500", fields));
}

// The options as a first run sets them for the note.
class Note678Phrases : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = PellworthState();
        PellworthClassCodeState& s = PellworthState();
        s.Generate678TheOption = 1;
        s.LowercaseFirstWordIn368Etc = true;
        s.ReplaceFullStopsWithCommasIn1X1 = true;
        s.ReplaceFullStopsWithCommasIn373 = true;
        s.Field678Field373IncludeSAndT = true;
        s.Field678Field373RemoveDateQualifier = true;
        s.Ignore370FUnlessOnlyPlace = false;
    }
    void TearDown() override { PellworthState() = saved_; }
    PellworthClassCodeState saved_;
};

TEST_F(Note678Phrases, PlacesOf370) {
    struct Case {
        test_records::Fields fields;
        bool drop;
        const char* tag;
        const char* countries;
        const char* birth;
        const char* death;
        const char* residences;
        const char* other;
    };
    const Case cases[] = {
        {{{"370", "  $aSpringfield (Ill.)$bParis (France)"}}, false, "100", "", "Springfield, Ill.", "Paris, France", "", ""},
        {{{"370", "  $aLyon"}, {"370", "  $aNantes"}}, false, "100", "", "Lyon", "", "", ""},
        {{{"370", "  $cUnited States"}}, false, "100", "the United States", "", "", "", ""},
        {{{"370", "  $cFrance"}, {"370", "  $cItaly"}}, false, "100", "France and Italy", "", "", "", ""},
        {{{"370", "  $cFrance$s1950$t1960"}}, true, "11X", "France (1950-1960)", "", "", "", ""},
        {{{"370", "  $cFrance$s1950"}}, false, "100", "France (beginning in 1950)", "", "", "", ""},
        {{{"370", "  $cFrance$eParis$s1950"}}, true, "11X", "France", "", "", "Paris", ""},
        {{{"370", "  $cFrance$eParis (France)"}}, true, "11X", "France", "", "", "Paris", ""},
        {{{"370", "  $eParis (France)$cFrance"}}, true, "11X", "France", "", "", "Paris, France", ""},
        {{{"370", "  $cUnited States$eSpringfield (Ill.)"}}, true, "11X", "the United States", "", "", "Springfield, Ill.", ""},
        {{{"370", "  $cUnited States$eAlbany (N.Y.)"}}, false, "11X", "the United States", "", "", "Albany, N.Y.", ""},
        {{{"370", "  $fRiverton$fLakeport, Ont."}, {"370", "  $fDover"}}, false, "100", "", "", "", "", "Riverton; Lakeport, Ont.; and Dover"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        LoadForPhrases(record, c.fields);
        std::string countries, birth, death, residences, other;
        PlacePhrases370(record, countries, birth, death, residences, other, c.drop, "is", c.tag);
        const std::string what = c.fields[0].second;
        EXPECT_EQ(countries, c.countries) << what;
        EXPECT_EQ(birth, c.birth) << what;
        EXPECT_EQ(death, c.death) << what;
        EXPECT_EQ(residences, c.residences) << what;
        EXPECT_EQ(other, c.other) << what;
    }
}

TEST_F(Note678Phrases, OtherPlacesSetAsideUnlessTheOnlyPlace) {
    PellworthState().Ignore370FUnlessOnlyPlace = true;
    for (const auto& [field, other] : {std::pair{"  $aSpringfield$fRiverton", ""}, {"  $fRiverton$aSpringfield", "Riverton"}}) {
        Utf8MarcRecordClass record;
        LoadForPhrases(record, {{"370", field}});
        std::string countries, birth, death, residences, others;
        PlacePhrases370(record, countries, birth, death, residences, others, false, "is", "100");
        EXPECT_EQ(others, other) << field;
    }
}

TEST_F(Note678Phrases, PlaceAbbreviationsAndCommaForm) {
    EXPECT_EQ(ExpandPlaceAbbreviation("N Y"), "New York");
    EXPECT_EQ(ExpandPlaceAbbreviation("QLD"), "Queensland");
    EXPECT_EQ(ExpandPlaceAbbreviation("FRANCE"), "FRANCE");
    EXPECT_EQ(TermInProse(Vocabulary::Place, "Springfield (Ill.)"), "Springfield, Ill.");
    EXPECT_EQ(TermInProse(Vocabulary::Place, "Paris"), "Paris");
    EXPECT_EQ(TermInProse(Vocabulary::Place, "Dover)"), "Dover)");
}

TEST_F(Note678Phrases, CorporateTypesAndDesignations) {
    struct Case {
        const char* tag;
        const char* field;
        bool lower;
        const char* types;
        const char* other;
    };
    const Case cases[] = {
        {"11X", "  $aSymphony orchestras", true, "symphony orchestra", ""},
        {"11X", "  $aSymphony orchestras$aOpera companies", true, "symphony orchestra and opera company", ""},
        {"11X", "  $aOrchestras, municipal", true, "orchestra, municipal", ""},
        {"11X", "  $aOrchestras, municipal", false, "Orchestra, municipal", ""},
        {"11X", "  $aDance schools", true, "dance school", ""},
        {"11X", "  $aRoyal houses$aDynasties", true, "royal house and dynasty", ""},
        {"11X", "  $aTemples, S\xCC\x81" "aivite", true, "S\xCC\x81" "aivite temple", ""},
        {"11X", "  $cHoly see", true, "", "Holy see"},
        {"11X", "  $aAntiquarian booksellers", true, "antiquarian bookseller", ""},
        {"11X", "  $aBenefices (Ecclesiastical)", true, "ecclesiastical benefice", ""},
        {"11X", "  $aConsulting firms", true, "consulting firm", ""},
        {"11X", "  $aLibraries$aChurches$aZoos", true, "library, church and zoo", ""},
        {"100", "  $cSaint$cSpirit", true, "", "Saint and Spirit"},
        {"100", "  $aPhysicians$cDr.", true, "", "Physicians and Dr."},
    };
    for (const Case& c : cases) {
        PellworthState().LowercaseFirstWordIn368Etc = c.lower;
        Utf8MarcRecordClass record;
        LoadForPhrases(record, {{"368", c.field}});
        std::string types = "old", other;
        CorporateTypePhrases368(c.tag, record, types, other);
        // The display form writes a combining accent as its escapes; compare in characters.
        EXPECT_EQ(HexDisplay2Marc(record, types), c.types) << c.field;
        EXPECT_EQ(other, c.other) << c.field;
    }
}

TEST_F(Note678Phrases, AffiliationsSortedByPeriodWithRelationWords) {
    struct Case {
        test_records::Fields fields;
        bool periods;
        const char* ongoing;
        const char* general;
        const char* ended;
    };
    const Case cases[] = {
        {{{"373", "  $aLakeport College of Music$s1950$t1954"}, {"510", "2 $iGraduate of:$aLakeport College of Music"}},
         true, "", "", "the Lakeport College of Music (graduate; from 1950 to 1954)"},
        {{{"373", "  $aLakeport College of Music$s1950$t1954"}}, true, "", "", "the Lakeport College of Music (from 1950 to 1954)"},
        {{{"373", "  $aLakeport College of Music$s1950"}}, true, "the Lakeport College of Music (beginning in 1950)", "", ""},
        {{{"373", "  $aLakeport College of Music$s1950$t1954"}, {"510", "2 $iGraduate of:$aLakeport College of Music"}},
         false, "", "the Lakeport College of Music (graduate)", ""},
        {{{"373", "  $aLakeport Players"}, {"510", "2 $iMember of:$aRiverton Players"}}, true, "", "the Lakeport Players", ""},
        {{{"373", "  $aLakeport Players"},
          {"510", "2 $iEmployee of:$aLakeport Players"},
          {"510", "2 $iMember of:$aLakeport Players"}},
         true, "", "the Lakeport Players", ""},
        {{{"373", "  $aLakeport Symphony Orchestra (1900-1950)"}}, true, "", "the Lakeport Symphony Orchestra", ""},
        {{{"373", "  $aOrchestra (Lakeport, Ill.)"}}, true, "", "the Orchestra (Lakeport, Ill.)", ""},
        {{{"373", "  $aLakeport College of Music. Library"}}, true, "", "the Lakeport College of Music, Library", ""},
        {{{"373", "  $aLakeport College$aRiverton College$s1990"}}, true,
         "the Lakeport College (beginning in 1990) and the Riverton College (beginning in 1990)", "", ""},
    };
    for (const Case& c : cases) {
        PellworthState().Field678Field373IncludeSAndT = c.periods;
        Utf8MarcRecordClass record;
        LoadForPhrases(record, c.fields);
        std::string ongoing, general, ended;
        AffiliationPhrases373("100", record, ongoing, general, ended, "is");
        EXPECT_EQ(ongoing, c.ongoing) << c.fields[0].second;
        EXPECT_EQ(general, c.general) << c.fields[0].second;
        EXPECT_EQ(ended, c.ended) << c.fields[0].second;
    }
}

TEST_F(Note678Phrases, FieldsOfActivity) {
    struct Case {
        test_records::Fields fields;
        const char* list;
        const char* noun;
    };
    const Case cases[] = {
        {{{"372", "  $aChemistry, Organic"}}, "organic chemistry", "topic"},
        {{{"372", "  $aMusic"}, {"372", "  $aPoetry"}}, "music and poetry", "topics"},
        {{{"372", "  $aMusic$aPoetry$aDance"}}, "music, poetry and dance", "topics"},
        {{{"372", "  $aAfrica--History"}}, "Africa", "topic"},
        {{{"372", "  $aVeterans--Services for--History"}}, "services for veterans", "topic"},
        {{{"372", "  $aItalian literature--History and criticism--Study and teaching"}}, "Italian literature", "topic"},
        {{{"372", "  $aWomen--Employment--History"}}, "women--Employment", "topic"},
        {{{"372", "  $aArt, Mexican--20th century"}}, "20th century Mexican art", "topic"},
        {{{"372", "  $aArt, Mexican--History--20th century"}}, "Mexican art--History--20th century", "topic"},
        {{{"372", "  $aJustice, Administration of--France"}}, "administration of justice--France", "topic"},
        {{{"372", "  $aNurses, Training of"}}, "training of nurses", "topic"},
        {{{"372", "  $aMusic--Therapeutic use"}}, "therapeutic use of music", "topic"},
        {{{"372", "  $aUrdu poetry"}}, "Urdu poetry", "topic"},
        {{{"372", "  $aWorld War, 1939-1945--Campaigns"}}, "World War, 1939-1945--Campaigns", "topic"},
        {{{"372", "  $aOrnithology"}}, "ornithology", "topic"},
        {{{"372", "  $aQuakers"}}, "Quakers", "topic"},
        {{{"372", "  $aSouth Asia"}}, "South Asia", "topic"},
        {{{"372", "  $aAccountants"}}, "accounting", "topic"},
        {{{"372", "  $aPhilosophy, Modern"}}, "modern philosophy", "topic"},
        {{{"372", "  $aAfrica History"}}, "African history", "topic"},
        {{{"372", "  $a20th century studies"}}, "20th century studies", "topic"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        LoadForPhrases(record, c.fields);
        std::string list, noun = "topic";
        FieldsOfActivityText(record, list, noun, "is", "11X");
        EXPECT_EQ(list, c.list) << c.fields[0].second;
        EXPECT_EQ(noun, c.noun) << c.fields[0].second;
    }
    Utf8MarcRecordClass record;
    LoadForPhrases(record, {{"372", "  $aQuranic studies"}});
    std::string list, noun;
    FieldsOfActivityText(record, list, noun, "is", "100");
    EXPECT_EQ(list, "Qur" + Marc2HexDisplay(record, record.MarcAlif()) + "anic studies");
    EXPECT_EQ(UninvertHeadingPhrase("X, Y (Z)--W"), "Y X (Z)--W");
    EXPECT_EQ(UninvertHeadingPhrase("music, popular"), "music, popular");
}

TEST_F(Note678Phrases, OccupationNouns) {
    struct Case {
        const char* heading;
        int gender;
        const char* noun;
    };
    const Case cases[] = {
        {"Abbots", 0, "abbot"},
        {"Abbot", 0, "abbot"},
        {"Businesswomen", 0, "businesswoman"},
        {"Clergy", 1, "clergywoman"},
        {"Clergy", 2, "clergyman"},
        {"Clergy", 0, "member of the clergy"},
        {"Women poets", 1, "woman poet"},
        {"Women poets", 2, "woman poet"},
        {"Basketball coaches", 0, "basketball coach"},
        {"Motion picture actresses", 0, "motion picture actress"},
        {"Actresses", 0, "actress"},
        {"Quakers", 0, "Quaker"},
        {"Bible teachers", 0, "Bible teacher"},
        {"Aerospace engineers", 0, "aerospace engineer"},
        {"Authors, French--20th century", 0, "French author--20th century"},
        {"Poets, Irish", 0, "Irish poet"},
        {"Poets--France", 0, "poet--France"},
        {"Rabbis--Poland", 0, "rabbi--Poland"},
        {"Hockey coaches--Canada", 0, "hockey coach--Canada"},
        // A heading the vocabulary lacks follows "a" or "an" as a singular noun too.
        {"Curling coaches", 0, "curling coach"},
        {"Archaeologists, French", 0, "French archaeologist"},
        {"Painters, Italian", 0, "Italian painter"},
        {"Abbesses", 0, "abbess"},
        {"Missionaries--China", 0, "missionary--China"},
        {"Midwives", 0, "midwife"},
        {"Clergymen", 0, "clergyman"},
        {"Apostle of the Church of Jesus Christ of Latter-Day Saints", 0,
         "apostle of the Church of Jesus Christ of Latter-Day Saints"},
        {"United States. Congress. House--Speakers", 0, "Speaker of the House"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        LoadForPhrases(record, {{"374", std::string("  $a") + c.heading}});
        std::string list;
        OccupationsText(record, list, c.gender, "is", "100");
        EXPECT_EQ(list, c.noun) << c.heading << " " << c.gender;
    }
    Utf8MarcRecordClass record;
    LoadForPhrases(record, {{"374", "  $aPoets"}, {"374", "  $aPainters$s1950"}});
    std::string list;
    OccupationsText(record, list, 0, "is", "100");
    EXPECT_EQ(list, "poet and painter");
    PellworthState().Field678Field374IncludeSAndT = true;
    list.clear();
    OccupationsText(record, list, 0, "is", "100");
    EXPECT_EQ(list, "poet and painter (beginning in 1950)");
}

// The vocabularies: their sizes, unique keys in matching form, and the stored rows that
// were misspelt read right.
TEST_F(Note678Phrases, VocabularyTables) {
    struct Table {
        const VocabularyRow* rows;
        size_t count;
        size_t expected;
    };
    const Table tables[] = {{kCorporateTypeRows, kCorporateTypeRowsCount, 481},
                            {kFieldOfActivityRows, kFieldOfActivityRowsCount, 1157},
                            {kOccupationRows, kOccupationRowsCount, 1733}};
    Utf8MarcRecordClass record;
    for (const Table& t : tables) {
        EXPECT_EQ(t.count, t.expected);
        std::set<std::string> keys;
        for (size_t k = 0; k < t.count; ++k) {
            const std::string key = t.rows[k].Key;
            EXPECT_TRUE(keys.insert(key).second) << key;
            EXPECT_EQ(record.NormString(key, true, "V"), key) << key;
            EXPECT_FALSE(std::string(t.rows[k].Phrase).empty()) << key;
        }
    }
    EXPECT_EQ(kGenderedOccupationRowsCount, 13u);
    EXPECT_EQ(kOccupationRowsCount + kGenderedOccupationRowsCount, 1746u);
    struct Row {
        bool (*look)(const std::string&, std::string&);
        const char* key;
        const char* phrase;
    };
    const Row rows[] = {
        {CorporateTypeVocabulary, "ANTIQUARIAN BOOKSELLERS", "antiquarian bookseller"},
        {CorporateTypeVocabulary, "BENEFICES ECCLESIASTICAL", "ecclesiastical benefice"},
        {CorporateTypeVocabulary, "FRIENDS OF THE LIBRARY", "friends of the library group"},
        {CorporateTypeVocabulary, "EAST ASIAN LIBRARIES", "east Asian library"},
        {CorporateTypeVocabulary, "CATHOLIC HIGH SCHOOLS", "Catholic high school"},
        {CorporateTypeVocabulary, "ARTS FACILITIES", "arts facility"},
        {FieldOfActivityVocabulary, "ACCOUNTANTS", "accounting"},
        {FieldOfActivityVocabulary, "SOUTH ASIAN LITERATURE", "South Asian literature"},
        {FieldOfActivityVocabulary, "AFRICA", "Africa"},
        {FieldOfActivityVocabulary, "ASSOCIATIONS INSTITUTIONS ETC MANAGEMENT",
         "management of associations, institutions, etc."},
    };
    for (const Row& r : rows) {
        std::string phrase;
        EXPECT_TRUE(r.look(r.key, phrase)) << r.key;
        EXPECT_EQ(phrase, r.phrase) << r.key;
    }
    std::string phrase;
    EXPECT_FALSE(CorporateTypeVocabulary("BENEFICES ECCLEIASTICAL", phrase));
    EXPECT_TRUE(OccupationVocabulary("BASKETBALL COACHES", 0, phrase));
    EXPECT_EQ(phrase, "basketball coach");
}

// The singular of an English plural, checked on every row of the shipped occupation and
// body-type vocabularies: most rows give the heading in lower case with its last word made
// singular ("ABBOTS" abbot, "ACTUARIES" actuary, "MIDWIVES" midwife, "BUSINESSWOMEN"
// businesswoman), which the rule must give from the heading alone; and no row's own phrase
// is a plural, since every phrase follows "a" or "an".
TEST_F(Note678Phrases, SingularOfEveryVocabularyTerm) {
    struct Table {
        const char* name;
        const VocabularyRow* rows;
        size_t count;
    };
    const Table tables[] = {{"374", kOccupationRows, kOccupationRowsCount}, {"368", kCorporateTypeRows, kCorporateTypeRowsCount}};
    size_t ruled = 0;
    for (const Table& t : tables) {
        for (size_t k = 0; k < t.count; ++k) {
            const std::string key = t.rows[k].Key, phrase = t.rows[k].Phrase;
            EXPECT_EQ(SingularPhrase(phrase), phrase) << t.name << " " << key << ": the vocabulary's own form";
            std::string lower;
            for (char c : key) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            const size_t blank = lower.rfind(' '), phraseBlank = phrase.rfind(' ');
            // The rows worded as the heading with its last word singular: the same words before it.
            const std::string stem = blank == std::string::npos ? "" : lower.substr(0, blank + 1);
            const std::string phraseStem = phraseBlank == std::string::npos ? "" : phrase.substr(0, phraseBlank + 1);
            if (stem != phraseStem || phrase.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ(") != std::string::npos) continue;
            const std::string last = lower.substr(stem.size()), phraseLast = phrase.substr(stem.size());
            // A word worded anew ("AGRICULTURE" agriculturist, "WOMEN" woman) is no row of the rule.
            if (last != phraseLast && (phraseLast.size() < 2 || last.size() < phraseLast.size() || !last.ends_with("s") ||
                                       !last.starts_with(phraseLast.substr(0, phraseLast.size() - 1))))
                continue;
            ++ruled;
            EXPECT_EQ(SingularPhrase(lower), phrase) << t.name << " " << key;
        }
    }
    EXPECT_GE(ruled, 1500u);  // the 374 table alone words 1,377 rows this way
    const struct {
        const char* plural;
        const char* singular;
    } words[] = {{"abbesses", "abbess"},   {"Women", "Woman"},      {"WIVES", "WIFE"},       {"series", "series"},
                 {"physics", "physics"},   {"actress", "actress"},  {"churches", "church"},  {"boxes", "box"},
                 {"heroes", "hero"},       {"nurses", "nurse"},     {"monkeys", "monkey"},   {"children", "child"},
                 {"alumnae", "alumna"},    {"consortia", "consortium"}, {"clergy", "clergy"}, {"movies", "movie"},
                 {"rabbis", "rabbi"},      {"attaches", "attache"}, {"works", "works"}, {"networks", "network"}, {"coaches", "coach"}};
    for (const auto& w : words) EXPECT_EQ(SingularWord(w.plural), w.singular) << w.plural;
}

// "a" or "an" by the sound of the next word, digits read out: "an 18th century painter".
TEST_F(Note678Phrases, ArticleBySound) {
    const struct {
        const char* phrase;
        const char* article;
    } cases[] = {{"abbess", " an "},          {"painter", " a "},           {"18th century painter", " an "},
                 {"16th century painter", " a "}, {"11th century monk", " an "}, {"8th century poet", " an "},
                 {"80th", " an "},            {"1st century", " a "},       {"university librarian", " a "},
                 {"European historian", " a "}, {"honorary consul", " an "}, {"heir", " an "},
                 {"one-man band", " a "},     {"Italian painter", " an "},  {"historian", " a "},
                 {"user experience designer", " a "}, {"", " a "}};
    for (const auto& c : cases) EXPECT_EQ(IndefiniteArticle(c.phrase), c.article) << c.phrase;
}

}  // namespace

