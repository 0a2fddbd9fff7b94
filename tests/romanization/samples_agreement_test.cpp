#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "chars/utf8_codec.h"
#include "romanization/romanization_class.h"
#include "romanization/romanization_samples.h"

namespace {

std::string Utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

TEST(RomanizationSamples, ReadsQuotedFieldsAndAByteOrderMark) {
    const auto rows = ReadRomanizationSamples("\xEF\xBB\xBFru,\"a, \"\"b\"\"\",c\r\nru,x,y,r2s,\"{\"\"capitalize\"\": \"\"first\"\"}\"\n\nlone\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Key, "ru");
    EXPECT_EQ(rows[0].Source, "a, \"b\"");
    EXPECT_EQ(rows[0].Expected, "c");
    EXPECT_EQ(rows[1].Direction, "r2s");
    EXPECT_EQ(rows[1].Options, "{\"capitalize\": \"first\"}");
}

// The forms a result and an expectation are compared in: one text for the composed and
// decomposed spellings and for the two encodings of the ligature; the consonant form
// without vowels, weak letters, marks above and punctuation; a Korean name in natural
// order as a heading.
TEST(RomanizationSamples, ComparisonForms) {
    const struct {
        std::string a, b;
        bool same;
    } comparisons[] = {
        {"\xC3\xAB", "e\xCC\x88", true},                                // ë, e + diaeresis
        {"\xE1\xB8\xA5", "h\xCC\xA3", true},                            // ḥ, h + dot below
        {"o\xCC\xA3\xCC\x84", "o\xCC\x84\xCC\xA3", true},               // marks in either order
        {"T\xEF\xB8\xA0S\xEF\xB8\xA1", "T\xCD\xA1S", true},             // T︠S︡ and T͡S
        {"  Moskva ", "Moskva", true},
        {"e\xCC\x88", "e", false},
        {"o\xCC\x84\xCC\x81", "o\xCC\x81\xCC\x84", false},              // two marks above keep their order
    };
    for (const auto& c : comparisons)
        EXPECT_EQ(RomanizationComparisonForm(c.a) == RomanizationComparisonForm(c.b), c.same) << c.a << " / " << c.b;

    const struct {
        std::string text, consonants;
    } consonants[] = {
        {"al-Qur\xCA\xBC\xC4\x81n", "lqr\xCA\xBCn"},                   // al-Qurʼān
        {"Mu\xE1\xB8\xA5\x61mmad", "mh\xCC\xA3mmd"},                     // Muḥammad: the dot below kept
        {"siy\xC4\x81s\xC4\xAByah, wa-", "ssh"},                       // siyāsīyah: y, w and marks above out
        {"\xCA\xBE\x41li \xCA\xBFUmar", "\xCA\xBCl\xCA\xBBmr"},        // ʾAli ʿUmar: ʼ and ʻ
        {"", ""},
    };
    for (const auto& c : consonants) EXPECT_EQ(Utf8(RomanizationConsonantForm(c.text)), c.consonants) << c.text;

    const struct {
        std::string name, heading;
    } names[] = {
        {"Kang Kam-ch'an", "Kang, Kam-ch'an"},
        {"Kang, Kam-ch'an", "Kang, Kam-ch'an"},
        {" Namgung Min ", "Namgung, Min"},
        {"Kanggamch'an", "Kanggamch'an"},
    };
    for (const auto& c : names) EXPECT_EQ(KoreanNameHeadingForm(c.name), c.heading) << c.name;
}

// What the shipped language files carry of the tables' rules, one case for each: a
// word-end form before the unmarked one, accents dropped, the nukta letters, Ethiopic
// syllables, the Arabic article before an alif with hamza, the doubling sign.
TEST(RomanizationSamples, ShippedFilesCarryTheTablesRules) {
    RomanizationClass r;
    r.SetConfigurationFilePath(DARO_CONFIG_DIR);
    const struct {
        std::string language, text, expected;
    } cases[] = {
        {"Greek (Modern)", "\xCE\x93\xCE\xBA\xCE\xAD\xCF\x84\xCE\xB5\xCE\xBC\xCF\x80\xCE\xBF\xCF\x81\xCE\xB3\xCE\xBA",
         "Gketemporgk"},  // Γκέτεμποργκ: γκ at a word's end and start gk, inside nk
        {"Greek (Modern)", "\xCE\xAD\xCE\xBA\xCE\xB8\xCE\xB5\xCF\x83\xCE\xB7", "ekthes\xC4\x93"},  // έκθεση
        {"Hindi (Devanagari)", "\xE0\xA4\xAA\xE0\xA5\x80\xE0\xA4\xA1\xE0\xA4\xBC\xE0\xA4\xBE",
         "p\xC4\xAB\xE1\xB9\x9B\xC4\x81"},  // पीड़ा (ड + nukta): pīṛā
        {"Ethiopic (Generic)", "\xE1\x88\x80\xE1\x88\x81", "hahu"},  // ሀሁ
        {"Arabic", "\xD8\xA7\xD9\x84\xD8\xA3\xD8\xB3\xD8\xAA\xD8\xA7\xD8\xB0",
         "al-ast\xC4\x81" "dh"},  // الأستاذ: the hamza of the noun's first letter is not written
        {"Arabic", "\xD9\x85\xD8\xAD\xD9\x85\xD9\x91\xD8\xAF", "m\xE1\xB8\xA5mmd"},  // محمّد: مّ mm
        {"Arabic", "\xD9\x85\xD8\xB1\xD9\x83\xD8\xB2", "mrkz"},                      // مركز
        {"Russian", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "Moskva"},
    };
    for (const auto& c : cases) {
        const std::string result = r.RomanizeText("A", "410", "c", c.text, c.language);
        EXPECT_EQ(RomanizationComparisonForm(result), RomanizationComparisonForm(c.expected))
            << c.language << ": " << c.text << " -> " << result;
    }
}

class ShippedAgreement : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        agreement_ = new std::vector<RomanizationAgreement>(
            RomanizationSampleAgreement(DARO_CONFIG_DIR, DARO_FIXTURES_DIR "/romanization"));
    }
    static void TearDownTestSuite() {
        delete agreement_;
        agreement_ = nullptr;
    }
    static const RomanizationAgreement* Find(const std::string& key, const std::string& direction) {
        for (const auto& a : *agreement_)
            if (a.Key == key && a.Direction == direction) return &a;
        return nullptr;
    }
    static std::vector<RomanizationAgreement>* agreement_;
};

std::vector<RomanizationAgreement>* ShippedAgreement::agreement_ = nullptr;

// The shipped language files agree with the sample conversions at least as often as
// the committed baseline says, language by language and direction by direction.
TEST_F(ShippedAgreement, KeepsTheBaseline) {
    std::ifstream in(DARO_FIXTURES_DIR "/romanization/agreement_baseline.tsv");
    ASSERT_TRUE(in) << "no baseline";
    std::map<std::pair<std::string, std::string>, std::pair<int, int>> baseline;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string key, direction, rows, agreeing, percent, consonants;
        std::getline(s, key, '\t');
        std::getline(s, direction, '\t');
        std::getline(s, rows, '\t');
        std::getline(s, agreeing, '\t');
        std::getline(s, percent, '\t');
        std::getline(s, consonants, '\t');
        baseline[{key, direction}] = {std::stoi(agreeing), std::stoi(consonants)};
    }
    ASSERT_GT(baseline.size(), 100u);
    for (const auto& a : *agreement_) {
        const auto b = baseline.find({a.Key, a.Direction});
        if (b == baseline.end()) continue;
        EXPECT_GE(a.Agreeing, b->second.first) << a.Key << " " << a.Direction;
        EXPECT_GE(a.ConsonantsAgreeing, b->second.second) << a.Key << " " << a.Direction << " (consonants)";
    }
}

// A floor for each table the work was measured on, in percent of its rows, and for all
// rows together: the goal where the tables reach it, else the figure reached (the rules
// that stand in the way are in the baseline's last column).
TEST_F(ShippedAgreement, KeepsEachTablesFloor) {
    const struct {
        const char* key;
        const char* direction;
        double floor;
        bool consonants;
    } floors[] = {
        {"russian", "s2r", 81.0, false},           // alphabet lists against the table's own map
        {"greek_modern", "s2r", 67.0, false},      // breathing of unaccented words, all capitals
        // Korean non-names: three in four, the level a cataloguer can take as a first draft;
        // what stays is ISBD colon spacing, proper nouns outside the file's lists and sound
        // changes that need a dictionary of compounds.
        {"korean_nonames", "s2r", 75.0, false},
        // Korean names: surname, comma, hyphenated given name; only foreign names written in
        // hangul and rare readings may differ.
        {"korean_names", "s2r", 95.0, false},
        {"hindi_devanagari", "s2r", 80.0, false},
        {"ethiopic", "s2r", 80.0, false},
        {"greek_classical", "s2r", 76.0, false},
        {"arabic", "s2r", 42.0, true},             // the consonants the script writes
        {"arabic", "r2s", 76.0, false},
    };
    for (const auto& f : floors) {
        const RomanizationAgreement* a = Find(f.key, f.direction);
        ASSERT_NE(a, nullptr) << f.key;
        ASSERT_GT(a->Rows, 0) << f.key;
        const double percent = 100.0 * (f.consonants ? a->ConsonantsAgreeing : a->Agreeing) / a->Rows;
        EXPECT_GE(percent, f.floor) << f.key << " " << f.direction << (f.consonants ? " (consonants)" : "");
    }
    int rows = 0, agreeing = 0;
    for (const auto& a : *agreement_) {
        rows += a.Rows;
        agreeing += a.Agreeing;
    }
    EXPECT_GT(rows, 7000);
    EXPECT_GE(100.0 * agreeing / rows, 70.0);
}

}  // namespace
