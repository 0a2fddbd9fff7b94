#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "chars/utf8_codec.h"
#include "platform/error.h"
#include "settings/configuration_notices.h"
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
// A sample file or a language file that is there but cannot be read (here a folder in its
// place) is named, not measured as a file of no rows; a language file the list names that
// cannot be read is named once through the configuration notices, the others still offered.
TEST(RomanizationSamples, AFileThatCannotBeReadIsNamed) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("unreadable-samples-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "samples" / "russian.csv");
    fs::create_directories(folder / "config" / "romanization" / "russian.cfg");
    fs::copy_file(fs::path(DARO_CONFIG_DIR) / "romanization" / "greek_modern.cfg",
                  folder / "config" / "romanization" / "greek_modern.cfg");
    std::ofstream(folder / "config" / "RomanizationMaster.cfg")
        << "[Files]\n1=romanization/russian.cfg\n2=romanization/greek_modern.cfg\n";
    const std::string config = (folder / "config").string() + "/";
    try {
        RomanizationSampleAgreement(config, (folder / "samples").string());
        ADD_FAILURE() << "no error";
    } catch (const ProgramError& e) {
        EXPECT_NE(std::string(e.what()).find((folder / "samples" / "russian.csv").string() + " could not be read"),
                  std::string::npos)
            << e.what();
    }
    fs::remove(folder / "samples" / "russian.csv");
    std::ofstream(folder / "samples" / "russian.csv") << "russian,\xD0\x90,A\n";
    EXPECT_THROW(RomanizationSampleAgreement(config, (folder / "samples").string()), ProgramError);

    std::vector<std::string> told;
    ResetConfigurationNotices();
    SetConfigurationNoticeDisplay([&](const std::string&, const std::string& text) { told.push_back(text); });
    RomanizationClass romanization;
    romanization.SetConfigurationFilePath(config);
    EXPECT_EQ(romanization.RomanizationLanguageCount(), 1);
    SetConfigurationNoticeDisplay({});
    ResetConfigurationNotices();
    EXPECT_EQ(told, std::vector<std::string>{"The configuration file " + config + "romanization/russian.cfg" +
                                             " could not be read: Is a directory. Its language is not offered."});
    fs::remove_all(folder);
}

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
// syllables, the Arabic article before an alif with hamza, the doubling sign. Then what the
// Greek and Arabic tables leave to code, read by the program's own steps: the expected forms
// are the samples' (Hellēniko Hidryma, Hadē, aypnous, 13.) or follow the tables' own rules
// (the rough breathing is h before the vowel or diphthong that bears it, οἱ hoi; a numeral
// is its value in digits; the Arabic vowel marks are the vowels the table names, fatḥah a;
// a digit of either Arabic-Indic set is the Western digit).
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
        // Numerals: the letters before the numeral sign, one for each place.
        {"Greek (Classical)", "\xCE\xB9\xCE\xB3\xCD\xB4. \xCE\xA0\xE1\xBF\xB6\xCE\xBB\xCE\xBF\xCE\xBD",
         "13. P\xC5\x8Dlon"},                                                                  // ιγʹ. Πῶλον
        {"Greek (Classical)", "\xCE\xB2\xCE\xB9\xCE\xB2\xCE\xBB\xCE\xAF\xCE\xBF\xCE\xBD \xCE\xB1\xCA\xB9",
         "biblion 1"},                                                                           // βιβλίον αʹ
        {"Greek (Modern)", "\xCD\xB5\xCE\xB1\xCF\xA1\xCF\x9F\xCE\xB7\xCD\xB4", "1998"},  // ͵αϡϟηʹ
        {"Greek (Modern)", "\xCF\x83\xCF\x84\xCA\xB9", "6"},                                // στʹ
        // Not numerals: letters out of order, a word without the sign.
        {"Greek (Classical)", "\xCE\xB1\xCE\xB9\xCA\xB9", "ai\xCA\xB9"},                  // αιʹ
        {"Greek (Classical)", "\xCE\xBB\xCE\xB2", "lb"},                                      // λβ
        // The rough breathing on a diphthong, the iota written beside its vowel, ϋ after α.
        {"Greek (Classical)", "\xCE\xBF\xE1\xBC\xB1 \xCE\xB5\xE1\xBC\xB1\xCE\xBB\xCE\xBF\xCE\xBD",
         "hoi heilon"},                                                                          // οἱ εἷλον
        {"Greek (Classical)", "\xE1\xBC\x8D\xCE\xB9\xCE\xB4\xE1\xBF\x83", "Had\xC4\x93"},   // Ἅιδῃ
        {"Greek (Classical)", "\xE1\xBC\x80\xCE\xB0\xCF\x80\xCE\xBD\xCE\xBF\xCF\x85\xCF\x82",
         "aypnous"},                                                                             // ἀΰπνους
        {"Greek (Modern)", "\xCE\x9C\xCF\x80\xCE\xB9\xCE\xBD\xCF\x84\xCF\x80\xCE\xB1\xCC\x81\xCF\x85\xCC\x88",
         "Bintpay"},                                                                             // Μπιντπάϋ, decomposed
        // The monotonic spelling: the breathing its words take, none where they take none.
        {"Greek (Modern)",
         "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCF\x8C \xCE\x8A\xCE\xB4\xCF\x81\xCF\x85\xCE\xBC\xCE\xB1",
         "Hell\xC4\x93niko Hidryma"},                                                          // Ελληνικό Ίδρυμα
        {"Greek (Modern)", "\xCE\xA5\xCF\x80\xCE\xBF\xCF\x85\xCF\x81\xCE\xB3\xCE\xB5\xCE\xAF\xCE\xBF",
         "Hypourgeio"},                                                                          // Υπουργείο
        {"Greek (Modern)", "\xCE\x97 \xCF\x85\xCE\xB9\xCE\xBF\xCE\xB8\xCE\xB5\xCF\x83\xCE\xAF\xCE\xB1",
         "H\xC4\x93 huiothesia"},                                                              // Η υιοθεσία
        {"Greek (Modern)", "\xCE\xBF\xCE\xB9 \xCE\x86\xCF\x81\xCF\x80\xCF\x85\xCE\xB9\xCE\xB5\xCF\x82",
         "hoi Harpuies"},                                                                        // οι Άρπυιες
        {"Greek (Modern)", "\xCE\xAE \xCE\x95\xCF\x85\xCF\x81\xCF\x8E\xCF\x80\xCE\xB7 \xCE\x95\xCE\xBA\xCE\xBA\xCE\xBB\xCE\xB7\xCF\x83\xCE\xAF\xCE\xB1",
         "\xC4\x93 Eur\xC5\x8Dp\xC4\x93 Ekkl\xC4\x93sia"},                                // ή Ευρώπη Εκκλησία
        {"Greek (Classical)", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAE",
         "Ell\xC4\x93nik\xC4\x93"},  // classical text writes its breathings: none here, no h
        // A capital ντ at a word's start, a word in capitals.
        {"Greek (Modern)", "\xCE\x9D\xCF\x84\xCE\xAF\xCE\xBD\xCE\xB9", "D\xCC\xB2ini"},                    // Ντίνι
        {"Greek (Modern)", "\xCE\x98\xCE\x95\xCE\xA3\xCE\xA3\xCE\x91\xCE\x9B\xCE\x9F\xCE\x9D\xCE\x99\xCE\x9A\xCE\x97",
         "THESSALONIK\xC4\x92"},                                                               // ΘΕΣΣΑΛΟΝΙΚΗ
        {"Greek (Modern)", "\xCE\x9F\xCE\x99 \xCE\x91\xCE\x93\xCE\x93\xCE\x95\xCE\x9B\xCE\x9F\xCE\x99 \xCE\x9F\xCE\xA5\xCE\xA1\xCE\x91\xCE\x9D\xCE\x9F\xCE\xA3",
         "HOI ANGELOI OURANOS"},                                 // ΟΙ ΑΓΓΕΛΟΙ ΟΥΡΑΝΟΣ: the digraphs γγ ng, ου ou
        // Arabic: في alone, ة before the Arabic comma, digits, the hamza inside a word, vowel marks.
        {"Arabic", "\xD9\x81\xD9\x8A \xD8\xA7\xD9\x84\xD8\xB4\xD8\xA7\xD9\x85", "f\xC4\xAB al-sh\xC4\x81m"},  // في الشام
        {"Arabic", "\xD8\xAB\xD9\x82\xD8\xA7\xD9\x81\xD8\xA9\xD8\x8C", "thq\xC4\x81" "fah,"},           // ثقافة،
        {"Arabic", "\xD9\xA2\xD9\xA8\xD9\xA0\xD9\xA0 \xDB\xB1\xDB\xB9", "2800 19"},                        // ٢٨٠٠ ۱۹
        {"Arabic", "\xD9\x81\xD8\xB6\xD8\xA7\xD8\xA1\xD8\xA7\xD8\xAA", "f\xE1\xB8\x8D\xC4\x81\xCA\xBC\xC4\x81t"},  // فضاءات
        {"Arabic", "\xD9\x83\xD9\x8E\xD8\xAA\xD9\x8E\xD8\xA8\xD9\x8E", "kataba"},                         // كَتَبَ
        {"Arabic", "\xD9\x8A\xD9\x8E\xD9\x82\xD9\x8F\xD9\x88\xD9\x84\xD9\x8F", "yaq\xC5\xABlu"},         // يَقُولُ
        {"Arabic", "\xD9\x85\xD9\x8F\xD8\xAD\xD9\x8E\xD9\x85\xD9\x8E\xD9\x91\xD8\xAF", "mu\xE1\xB8\xA5" "ammad"},  // مُحَمَّد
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
        disagreements_ = new std::vector<std::pair<RomanizationSampleRow, std::string>>;
        agreement_ = new std::vector<RomanizationAgreement>(RomanizationSampleAgreement(
            DARO_CONFIG_DIR, DARO_FIXTURES_DIR "/romanization",
            [](const RomanizationSampleRow& row, const std::string& result) { disagreements_->emplace_back(row, result); }));
    }
    static void TearDownTestSuite() {
        delete agreement_;
        agreement_ = nullptr;
        delete disagreements_;
        disagreements_ = nullptr;
    }
    static const RomanizationAgreement* Find(const std::string& key, const std::string& direction) {
        for (const auto& a : *agreement_)
            if (a.Key == key && a.Direction == direction) return &a;
        return nullptr;
    }
    static std::vector<RomanizationAgreement>* agreement_;
    static std::vector<std::pair<RomanizationSampleRow, std::string>>* disagreements_;
};

std::vector<RomanizationAgreement>* ShippedAgreement::agreement_ = nullptr;
std::vector<std::pair<RomanizationSampleRow, std::string>>* ShippedAgreement::disagreements_ = nullptr;

// Every Russian and Greek sample of running text agrees. The rows that may differ, each
// with why, by the start of its source: alphabet lists that follow another table, and rows
// whose expectation contradicts the table and the other samples; of a row of running text
// the part that does agree is checked.
TEST_F(ShippedAgreement, RussianAndGreekRunningTextAgrees) {
    const struct {
        const char* key;
        const char* sourceStart;
        const char* resultStart;  // what of the row must agree ("" for an alphabet list)
    } mayDiffer[] = {
        // Alphabet lists of the generic Cyrillic table's letters, in its forms where the
        // Russian table has its own: Ъ as ʺ̳ (Russian ʺ), « » as << >> (Russian "), Г as H
        // (Russian G), Ӕ as A͡E (Russian Æ); and the digraphs of Љ Њ Џ and the ligatures in
        // capitals (LJ, NJ, DŽ, D͡CH) where the Russian table writes a capital and a small letter.
        {"russian", "\xD0\x90 \xD0\xB0, \xD0\x91", ""},   // А а, Б б, ... Ъ ъ
        {"russian", "\xD3\x94 \xD3\x95 \xD3\x90", ""},    // Ӕ ӕ Ӑ ӑ
        {"russian", " \xD4\xAC \xD4\xAD", ""},              // Ԭ ԭ ... Џ џ
        {"russian", "\xD3\xBE \xD3\xBF", ""},               // Ӿ ӿ ... Г г
        {"russian", " \xD3\x9C \xD3\x9D", ""},              // Ӝ ӝ ... Љ љ
        {"russian", " \xD0\x8A \xD1\x9A", ""},              // Њ њ
        {"russian", " \xD0\xA5\xCC\xB3\xD0\xBE", ""},     // Х̳о ... Ъ ъ « »
        // The numerals agree (32., 27., 13.); the rest of these three expectations writes η
        // as i (tychi, mide) and drops the rough breathing (ē for ἡ, o for ὁ, Ippodromon) and
        // the final stop, against the table and the other samples (Hēsiodou, Hoti, Philēbos ē).
        {"greek_classical", "\xCE\xBB\xCE\xB2\xCA\xB9.", "32. Epei de h\xC4\x93 tych\xC4\x93"},
        {"greek_classical", "\xCE\xBA\xCE\xB6\xCA\xB9.", "27. M\xC4\x93 deutera"},
        {"greek_classical", "\xCE\xB9\xCE\xB3\xCA\xB9.", "13. P\xC5\x8Dlon de ton"},
        // ντε at a word's start: the table writes d̲, as the samples' own Ḏaiēvint and Ḏini
        // have it; this one expects a plain d.
        {"greek_modern", "\xCE\xA3\xCE\xB1\xCF\x81\xCE\xBB", "Sarl Onkoustin d\xCC\xB2" "e Koulomp"},
        // A title in capitals, expected in the cataloguer's capitalization (Hodēgos marketingk
        // Hellados): which words are proper nouns the text does not tell; the capitals stay.
        {"greek_modern", "\xCE\x9F\xCE\x94\xCE\x97\xCE\x93\xCE\x9F\xCE\xA3",
         "HOD\xC4\x92GOS MARKETINGK HELLADOS / Hell\xC4\x93niko Institouto"},
    };
    for (const auto& [row, result] : *disagreements_) {
        if (row.Key != "russian" && row.Key != "greek_classical" && row.Key != "greek_modern") continue;
        const auto* listed = std::find_if(std::begin(mayDiffer), std::end(mayDiffer), [&](const auto& m) {
            return row.Key == m.key && row.Source.rfind(m.sourceStart, 0) == 0;
        });
        if (listed == std::end(mayDiffer)) {
            ADD_FAILURE() << row.Key << ": " << row.Source << "\n  expected " << row.Expected << "\n  result   " << result;
            continue;
        }
        const std::u32string agreeing = RomanizationComparisonForm(listed->resultStart);
        EXPECT_EQ(RomanizationComparisonForm(result).substr(0, agreeing.size()), agreeing) << row.Source << " -> " << result;
    }
    for (const char* key : {"russian", "greek_classical", "greek_modern"}) ASSERT_NE(Find(key, "s2r"), nullptr) << key;
}

// The shipped language files agree with the sample conversions at least as often as
// the committed baseline says, language by language and direction by direction.
TEST_F(ShippedAgreement, KeepsTheBaseline) {
    std::ifstream in(DARO_FIXTURES_DIR "/romanization/agreement_baseline.tsv");
    ASSERT_TRUE(in) << "no baseline";
    std::map<std::pair<std::string, std::string>, std::pair<int, int>> baseline;
    std::string line;
    // Lines opening with "#" say how the figures were judged; then the header.
    while (std::getline(in, line) && !line.empty() && line[0] == '#') {
    }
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
// rows together; each is the share of rows the named causes leave (the rows are in the
// baseline's last column and, for Russian and Greek, in RussianAndGreekRunningTextAgrees).
TEST_F(ShippedAgreement, KeepsEachTablesFloor) {
    const struct {
        const char* key;
        const char* direction;
        double floor;
        bool consonants;
    } floors[] = {
        // Every row but the 7 alphabet lists in another table's forms: 30 of 37.
        {"russian", "s2r", 81.0, false},
        // Every row but the 3 whose expectation contradicts the table: 23 of 26.
        {"greek_classical", "s2r", 88.0, false},
        // Every row but ντε expected as de and a title in capitals expected in sentence case: 29 of 31.
        {"greek_modern", "s2r", 93.0, false},
        // Korean non-names: three in four, the level a cataloguer can take as a first draft;
        // what stays is ISBD colon spacing, proper nouns outside the file's lists and sound
        // changes that need a dictionary of compounds.
        {"korean_nonames", "s2r", 75.0, false},
        // Korean names: surname, comma, hyphenated given name; only foreign names written in
        // hangul and rare readings may differ.
        {"korean_names", "s2r", 95.0, false},
        // Every row but the 329 with a consonant before an independent vowel and the 110 that
        // expect the line before's result: 3,641 of 4,080 (89.2), less 4 others.
        {"hindi_devanagari", "s2r", 88.0, false},
        // Every row but the 65 with a sixth-order letter at a word's end written bare: 579 of
        // 644 (89.9), less one.
        {"ethiopic", "s2r", 89.0, false},
        // The consonants the script writes: 40 of 94; the others expect a doubling the text
        // does not mark, the construct t of ة, a prefix before an alif with hamza, a tanwīn n.
        {"arabic", "s2r", 42.0, true},
        // Every row but the 4 that write what the Latin does not show: 13 of 17.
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
    // All rows: seven in ten, the level set for the whole (80.6 now: 6,113 of 7,586).
    EXPECT_GE(100.0 * agreeing / rows, 70.0);
}

}  // namespace
