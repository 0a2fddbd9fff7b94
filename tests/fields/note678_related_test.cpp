#include <gtest/gtest.h>

#include <map>

#include "fields/note678/related_names.h"
#include "iso2709_builder.h"
#include "record/model/utf8_marc_record.h"
#include "settings/config_lists.h"
#include "settings/pellworth_state.h"

namespace {

using namespace Generate678FromAuthority1;

void LoadForRelations(Utf8MarcRecordClass& record, const test_records::Fields& fields) {
    record.SetMarcRecordIn(test_records::BuildRecord("     nz  a22     n  4500", fields));
}

class Note678Related : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = PellworthState();
        PellworthState().Generate678TheOption = 1;
        PellworthState().ReplaceFullStopsWithCommasIn1X1 = true;
        VariantChoices().Count = 0;
        VariantChoices().DisplayList.clear();
    }
    void TearDown() override { PellworthState() = saved_; }
    PellworthClassCodeState saved_;
};

struct Relations {
    std::string predecessors, successors, mergees, products, superiors, founders, tense = "is", associated;
};

Relations Collect(Utf8MarcRecordClass& record) {
    Relations r;
    CollectRelatedNamesAndVariants(record, r.predecessors, r.successors, r.mergees, r.products, r.superiors,
                                   r.founders, r.tense, r.associated);
    return r;
}

TEST_F(Note678Related, RelationsOf5XXFields) {
    // The one list the field fills (none: every list stays empty) and the tense.
    struct Case {
        const char* field;
        const char* list;
        const char* name;
        const char* tense;
    };
    const Case cases[] = {
        {"2 $wb$aLakeport Orchestral Association", "successors", "the Lakeport Orchestral Association", "was"},
        {"2 $wa$aLakeport Orchestra", "predecessors", "the Lakeport Orchestra", "is"},
        {"2 $wr$iPredecessor of split:$aRiverton Guild", "predecessors", "the Riverton Guild", "is"},
        {"2 $wr$iProduct of split:$aRiverton Guild", "", "", "is"},
        {"2 $wr$aRiverton Guild", "", "", "is"},
        {"2 $wt$aRiverton Guild", "", "", "is"},
        {"2 $wr$iSuccessor by merger:$aRiverton Guild", "successors", "the Riverton Guild", "was"},
        {"2 $wr$iMergee:$aRiverton Guild", "mergees", "the Riverton Guild", "is"},
        {"2 $wr$iProduct of a merger:$aRiverton Guild", "products", "the Riverton Guild", "is"},
        {"2 $wr$iCorporate body founder:$aRiverton Guild", "founders", "the Riverton Guild", "is"},
        {"2 $aFriends of the Library", "associated", "the Friends of the Library", "is"},
        {"2 $wr$iHierarchical superior:$aRepublic of Lakeport.$bDepartment of State", "superiors",
         "the Republic of Lakeport, Department of State", "is"},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        LoadForRelations(record, {{"510", c.field}});
        const Relations r = Collect(record);
        const std::map<std::string, std::string> lists = {
            {"predecessors", r.predecessors}, {"successors", r.successors}, {"mergees", r.mergees},
            {"products", r.products},         {"superiors", r.superiors},   {"founders", r.founders},
            {"associated", r.associated}};
        for (const auto& [list, value] : lists) EXPECT_EQ(value, list == c.list ? c.name : "") << c.field << " " << list;
        EXPECT_EQ(r.tense, c.tense) << c.field;
    }
    Utf8MarcRecordClass record;
    LoadForRelations(record, {{"500", "1 $aHalvorsen, Ingrid"}, {"530", " 0$aLakeport anthem"},
                  {"500", "1 $wr$iFounder:$aHalvorsen, Ingrid,$d1900-1980"}});
    const Relations r = Collect(record);
    EXPECT_EQ(r.associated, "");
    EXPECT_EQ(r.founders, "Ingrid Halvorsen");  // a person takes no article, whatever the option (mode 1 here)
}

TEST_F(Note678Related, VariantCandidatesOf4XXFields) {
    Utf8MarcRecordClass record;
    LoadForRelations(record, {
                     {"400", "1 $aBrown, Anna,$cDame"},
                     {"400", "1 $aBrown, Anna,$cDame"},
                     {"410", "2 $aLakeport Symphony Orchestra (1891- )"},
                     {"411", "2 $aSymposium on X$n(5th :$d1990 :$cParis, France)"},
                     {"410", "2 $aLakeport Players)"},
                     {"410", "2 $wnna$aLakeport Old Name"},
                     {"410", "2 $aArt Institute of Lakeport.$bRyerson Library"},
                     {"410", "2 $aRepublic of Lakeport$bState Department"},
                     {"510", "2 $wr$iHierarchical superior:$aArt Institute of Lakeport"},
                     {"510", "2 $wr$iHierarchical superior:$aRepublic of Lakeport.$bDepartment of State"},
                 });
    Collect(record);
    const VariantChoiceState& choices = VariantChoices();
    std::vector<std::string> notes;
    for (int n = 0; n < choices.Count; ++n) notes.push_back(choices.Candidates[static_cast<size_t>(n)].NoteText);
    const std::vector<std::string> expected = {"Anna Brown",       "Anna Brown, Dame", "Dame Anna Brown",
                                               "Lakeport Symphony Orchestra", "Symposium on X",
                                               "Lakeport Players)", "Republic of Lakeport State Department"};
    EXPECT_EQ(notes, expected);
    EXPECT_EQ(choices.DisplayList.substr(0, 30), "<RIVEZOZ>Anna Brown<RIVEZOZ>An");
    EXPECT_EQ(choices.Candidates[0].Tag, "400");
    EXPECT_EQ(choices.Candidates[0].Indicators, "1 ");
}

TEST_F(Note678Related, TableGrowsByTenKeepingItsEntries) {
    test_records::Fields fields;
    for (int k = 0; k < 11; ++k) fields.push_back({"410", "2 $aBody " + std::to_string(k)});
    Utf8MarcRecordClass record;
    LoadForRelations(record, fields);
    Collect(record);
    EXPECT_EQ(VariantChoices().Count, 11);
    EXPECT_EQ(VariantChoices().Candidates.size(), 20u);
    EXPECT_EQ(VariantChoices().Candidates[0].NoteText, "Body 0");
    EXPECT_EQ(VariantChoices().Candidates[10].NoteText, "Body 10");
}

TEST_F(Note678Related, LanguagesPseudonymsAndNotes) {
    ConfigLists().MarcLanguageNames = {"English -- eng", "French -- fre", "Greek, Modern (1453- ) -- gre"};
    Utf8MarcRecordClass record;
    LoadForRelations(record, {{"377", "  $aeng$aeng"}, {"377", "  $afre$agre$aqqq$lEnglish"}});
    std::string languages;
    LanguagesFrom377(record, languages);
    EXPECT_EQ(languages, "English, French and Greek");

    struct Case {
        test_records::Fields fields;
        const char* pseudonyms;
        const char* real;
        bool several;
    };
    const Case cases[] = {
        {{{"500", "1 $iReal identity:$aHalvorsen, Ingrid"}}, "", "Ingrid Halvorsen", false},
        {{{"500", "1 $iAlternate identity:$aBrown, Anna"}, {"500", "1 $iAlternate identity:$aGrey, Ann"}},
         "Anna Brown{COM}Ann Grey", "", true},
        {{{"663", "  $aJoint pseudonym of A and B. For works of these authors see$bA$bB"}},
         "Joint pseudonym of A and B.", "", false},
        {{{"368", "  $cPseudonym"}, {"500", "1 $aBrown, Anna"}, {"500", "1 $aGrey, Ann"}}, "Anna Brown{COM}Ann Grey", "", true},
        {{{"500", "1 $aBrown, Anna"}}, "", "", false},
    };
    for (const Case& c : cases) {
        LoadForRelations(record, c.fields);
        std::string pseudonyms, real;
        bool several = false;
        PseudonymLinksFrom500(record, pseudonyms, real, several);
        EXPECT_EQ(pseudonyms, c.pseudonyms) << c.fields[0].second;
        EXPECT_EQ(real, c.real) << c.fields[0].second;
        EXPECT_EQ(several, c.several) << c.fields[0].second;
    }

    LoadForRelations(record,
                     {{"663", "  $aFor works see$bLakeport Guild"}, {"665", "  $aFirst part.$aSUBJECT entry$aLast part."}});
    std::string text663, text665;
    Get663665Text(record, text663, text665);
    EXPECT_EQ(text663, "For works see Lakeport Guild");
    EXPECT_EQ(text665, "First part.");
}

}  // namespace
