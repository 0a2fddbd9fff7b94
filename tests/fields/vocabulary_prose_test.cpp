// Expected forms written by hand from each vocabulary's own documentation: the MARC Code
// List for Languages (inverted names, period qualifiers, collective codes "(Other)"), the
// MARC Code List for Geographic Areas and for Countries with LC's qualifiers of place names
// (DCM Z1 and LC-PCC PS 16.2.2: a larger place, or a kind of place, in parentheses), and
// LCSH and LCDGT, whose terms name classes in the plural and join two classes with "and".
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fields/note678/attribute_phrases.h"
#include "fields/note678/related_names.h"
#include "fields/note678/vocabularies.h"
#include "fields/note678/vocabulary_grammar.h"
#include "iso2709_builder.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/config_lists.h"
#include "settings/pellworth_state.h"

namespace {

using namespace Generate678FromAuthority1;

// The names of one section ("[Language]") of a shipped list of code=name lines.
std::vector<std::string> ShippedNames(const std::string& file, const std::string& section) {
    std::ifstream in(std::string(DARO_CONFIG_DIR) + "/" + file);
    std::vector<std::string> names;
    std::string line, current;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("[")) current = line;
        else if (current == section && line.find('=') != std::string::npos) names.push_back(line.substr(line.find('=') + 1));
    }
    return names;
}

std::string LastWordOf(const std::string& text) {
    const size_t blank = text.find_last_of(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

// An English plural as a reader sees it; the words ending in -s that are no plurals are
// named here, apart from the program's own rules.
bool ReadsPlural(std::string word) {
    for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    while (!word.empty() && (word.back() == ')' || word.back() == ',' || word.back() == '.')) word.pop_back();
    for (const char* singular : {"arts", "news", "series", "species", "corps", "works", "headquarters", "savings",
                                 "means", "physics", "politics", "ethics", "economics", "mathematics", "athletics",
                                 "gymnastics", "linguistics", "statistics", "graphics", "ceramics", "electronics",
                                 "aeronautics", "dynamics", "mechanics", "robotics", "genetics", "logistics", "optics",
                                 "acoustics", "semantics", "phonetics", "aerobics", "forensics", "metaphysics",
                                 "economics", "sales", "sports", "jesus", "yes"})
        if (word == singular) return false;
    if (word == "children" || word == "people" || word == "women" || word == "men") return true;
    if (word.ends_with("men") && word.size() > 5 && !word.ends_with("specimen")) return true;
    if (word.size() < 3 || !word.ends_with("s")) return false;
    return !(word.ends_with("ss") || word.ends_with("us") || word.ends_with("is") || word.ends_with("'s"));
}

class VocabularyProse : public ::testing::Test {
protected:
    void SetUp() override { saved_ = PellworthState(); PellworthState().LowercaseFirstWordIn368Etc = true; }
    void TearDown() override { PellworthState() = saved_; }
    PellworthClassCodeState saved_;
};

TEST_F(VocabularyProse, LanguageNamesInNaturalOrder) {
    struct Case {
        const char* listName;
        const char* prose;
    };
    const Case cases[] = {
        {"English", "English"},
        {"English, Old (ca. 450-1100)", "Old English"},
        {"English, Middle (1100-1500)", "Middle English"},
        {"German, Middle High (ca. 1050-1500)", "Middle High German"},
        {"Greek, Ancient (to 1453)", "Ancient Greek"},
        {"Greek, Modern (1453- )", "Greek"},
        {"Turkish, Ottoman", "Ottoman Turkish"},
        {"Syriac, Modern", "Modern Syriac"},
        {"Old Persian (ca. 600-400 B.C.)", "Old Persian"},
        {"Occitan (post-1500)", "Occitan"},
        {"Klingon (Artificial language)", "Klingon"},
        {"Afroasiatic (Other)", "an Afroasiatic language"},
        {"Artificial (Other)", "an artificial language"},
        {"Bantu (Other)", "a Bantu language"},
        {"Apache languages", "an Apache language"},
        {"Sign languages", "a sign language"},
        {"Creoles and Pidgins (Other)", "a creole or pidgin"},
        {"Creoles and Pidgins, English-based (Other)", "an English-based creole or pidgin"},
        {"Multiple languages", "multiple languages"},
        {"Norwegian (Bokmål)", "Norwegian (Bokmål)"},
        {"Ndebele (South Africa)", "Ndebele (South Africa)"},
    };
    for (const Case& c : cases) EXPECT_EQ(TermInProse(Vocabulary::MarcLanguage, c.listName), c.prose) << c.listName;

    // Every name of the shipped list: none left inverted, none with its period or "(Other)",
    // no plural after an article.
    const std::vector<std::string> names = ShippedNames("lang.cfg", "[Language]");
    ASSERT_GT(names.size(), 400u);
    for (const std::string& name : names) {
        const std::string prose = TermInProse(Vocabulary::MarcLanguage, name);
        EXPECT_EQ(prose.find(", "), std::string::npos) << name << " -> " << prose;
        EXPECT_EQ(prose.find("Other"), std::string::npos) << name << " -> " << prose;
        EXPECT_EQ(prose.find_first_of("0123456789"), std::string::npos) << name << " -> " << prose;
        if (prose.starts_with("a ") || prose.starts_with("an ")) {
            EXPECT_FALSE(ReadsPlural(LastWordOf(prose))) << prose;
        }
    }
}

TEST_F(VocabularyProse, LanguagesOf377InTheNote) {
    ConfigLists().MarcLanguageNames = {"English -- eng", "English, Old (ca. 450-1100) -- ang",
                                       "Bantu (Other) -- bnt"};
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(
        test_records::BuildRecord("     nz  a22     n  4500", {{"100", "1 $aHalvorsen, Ingrid"}, {"377", "  $aang$aeng$abnt"}}));
    std::string languages;
    LanguagesFrom377(record, languages);
    EXPECT_EQ(languages, "Old English, English and a Bantu language");
    ConfigLists().MarcLanguageNames.clear();
}

TEST_F(VocabularyProse, PlacesAsASentenceWritesThem) {
    struct Case {
        const char* name;
        const char* prose;
    };
    const Case cases[] = {
        {"Harran (Extinct city)", "Harran"},
        {"Logroño (Spain)", "Logroño, Spain"},
        {"Springfield (Ill.)", "Springfield, Ill."},
        {"Korea (South)", "South Korea"},
        {"Germany (East)", "East Germany"},
        {"Armenia (Republic)", "Armenia"},
        {"Jupiter (Planet)", "Jupiter"},
        {"Québec (Province)", "Québec"},
        {"New York (State)", "New York State"},
        {"Macau (China : Special Administrative Region)", "Macau, China"},
        {"China (Republic : 1949- )", "Taiwan"},
        {"Congo (Democratic Republic)", "the Democratic Republic of the Congo"},
        {"Europe, Eastern", "Eastern Europe"},
        {"Africa, Sub-Saharan", "Sub-Saharan Africa"},
        {"Antilles, Lesser", "the Lesser Antilles"},
        {"Bengal, Bay of", "the Bay of Bengal"},
        {"Siberia, Eastern (Russia)", "Eastern Siberia, Russia"},
        {"Denali, Mount (Alaska)//151//sh85082617", "Mount Denali, Alaska"},
        {"Paris, France", "Paris, France"},
        {"United States", "the United States"},
        {"Philippines", "the Philippines"},
        {"Japan", "Japan"},
    };
    for (const Case& c : cases) EXPECT_EQ(TermInProse(Vocabulary::Place, c.name), c.prose) << c.name;

    // Every name of the shipped geographic areas and countries: no qualifier left in
    // parentheses (but the one the name itself holds), no modifier left after a comma.
    std::vector<std::string> names = ShippedNames("gacs.2.cfg", "[GACs]");
    const std::vector<std::string> countries = ShippedNames("country.cfg", "[Country]");
    ASSERT_GT(names.size(), 500u);
    ASSERT_GT(countries.size(), 300u);
    names.insert(names.end(), countries.begin(), countries.end());
    for (const std::string& name : names) {
        const std::string prose = TermInProse(Vocabulary::Place, name);
        if (name.find("Cocos (Keeling) Islands") == std::string::npos) {
            EXPECT_EQ(prose.find('('), std::string::npos) << name << " -> " << prose;
        }
        EXPECT_EQ(prose.find_first_of("[]/"), std::string::npos) << name << " -> " << prose;
        const size_t comma = prose.find(", ");
        if (comma == std::string::npos) continue;
        const std::string after = prose.substr(comma + 2);
        for (const char* modifier : {"Eastern", "Western", "Northern", "Southern", "Central", "North", "South",
                                     "East", "West", "Lesser", "Greater", "New", "Sub-Saharan"})
            EXPECT_NE(after, modifier) << name << " -> " << prose;
        EXPECT_FALSE(after.ends_with(" of")) << name << " -> " << prose;
    }
}

TEST_F(VocabularyProse, ClassTermsAfterAnArticle) {
    struct Case {
        const char* heading;
        const char* prose;
    };
    const Case cases[] = {
        {"Colleges and universities", "college or university"},
        {"Bands (Music)", "band"},
        {"Royal houses", "royal house"},
        {"Savings and loan associations", "savings and loan association"},
    };
    for (const Case& c : cases) EXPECT_EQ(TermInProse(Vocabulary::Lcsh, SafeLCase(true, c.heading)), c.prose) << c.heading;
    // A person of a compound class of persons holds both.
    const Case occupations[] = {
        {"Librarians", "librarian"},
        {"Women", "woman"},
        {"Chemists.", "chemist"},
        {"Actors and actresses", "actor and actress"},
        {"Conductors (Music)", "conductor"},
    };
    for (const Case& c : occupations)
        EXPECT_EQ(TermInProse(Vocabulary::Occupation, SafeLCase(true, c.heading)), c.prose) << c.heading;
    EXPECT_EQ(TermInProse(Vocabulary::Occupation, "Chemists"), "Chemist");

    // The 368 of a body, through the note's own reading.
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(test_records::BuildRecord(
        "     nz  a22     n  4500",
        {{"110", "2 $aCatholic University of Ireland"}, {"368", "  $aColleges and universities$2lcsh"}}));
    std::string types, other;
    CorporateTypePhrases368("110", record, types, other);
    EXPECT_EQ(types, "college or university");

    // Every term of the built-in corporate-type and occupation vocabularies: no plural
    // where it follows "a", and a body of a compound of two plural classes is one or the other.
    auto check = [](const char* key, const std::string& phrase, bool body) {
        // "a Friends of the Library group": Friends is the group's name, not the plural head.
        if (std::string(key).starts_with("FRIENDS OF ")) return;
        // The head of the phrase: its last word before " of " or a parenthesis.
        const std::string head = phrase.substr(0, std::min(phrase.find(" of "), phrase.find(" (")));
        EXPECT_FALSE(ReadsPlural(LastWordOf(head))) << key << " -> " << phrase;
        // "UNIVERSITIES AND COLLEGES", "PRIVATE UNIVERSITIES AND COLLEGES": two classes.
        const std::string k = key;
        const size_t at = k.find(" AND ");
        if (!body || at == std::string::npos || k.find(' ', at + 5) != std::string::npos) return;
        if (ReadsPlural(LastWordOf(k.substr(0, at))) && ReadsPlural(k.substr(at + 5))) {
            EXPECT_EQ(phrase.find(" and "), std::string::npos) << key << " -> " << phrase;
        }
    };
    for (size_t k = 0; k < kCorporateTypeRowsCount; ++k) {
        std::string display = kCorporateTypeRows[k].Key;
        display = SafeLCase(true, display);
        check(kCorporateTypeRows[k].Key,
              HexDisplay2Marc(record, CorporateTypeWord368(record, kCorporateTypeRows[k].Key, display)), true);
    }
    for (size_t k = 0; k < kOccupationRowsCount; ++k) {
        const std::string display = SafeLCase(true, kOccupationRows[k].Key);
        check(kOccupationRows[k].Key,
              HexDisplay2Marc(record, OccupationNoun(record, display, kOccupationRows[k].Key, 0)), false);
    }
}

}  // namespace
