#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "record/charset/vernacular.h"
#include "record/model/utf8_marc_record.h"
#include "romanization/canonical_form.h"
#include "romanization/romanization_class.h"
#include "romanization/romanization_samples.h"
#include "romanization/romanize_field.h"

namespace {

using Subfields = std::vector<std::pair<char, std::string>>;

struct XmlField {
    std::string tag, indicators;
    Subfields subfields;
};

std::string Unescape(std::string s) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"},
                                   {"&quot;", "\""}, {"&apos;", "'"}}) {
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
    }
    return s;
}

// The value of an attribute in an element's opening text, or "".
std::string Attribute(const std::string& tagText, const std::string& name) {
    const size_t at = tagText.find(" " + name + "=\"");
    if (at == std::string::npos) return "";
    const size_t start = at + name.size() + 3;
    return tagText.substr(start, tagText.find('"', start) - start);
}

// The element name without its namespace prefix, at "<" position `at`.
std::string LocalName(const std::string& xml, size_t at) {
    size_t end = xml.find_first_of(" >/", at + 1);
    std::string name = xml.substr(at + 1, end - at - 1);
    const size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The data fields of each record of a MARCXML file (enough for the fixtures read here).
std::vector<std::vector<XmlField>> ReadMarcXml(const std::string& path) {
    std::ifstream in(path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string xml = buffer.str();
    std::vector<std::vector<XmlField>> records;
    for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
        const std::string name = LocalName(xml, at);
        const size_t close = xml.find('>', at);
        if (close == std::string::npos) break;
        const std::string tagText = xml.substr(at, close - at);
        if (name == "record") {
            records.emplace_back();
        } else if (name == "datafield" && !records.empty()) {
            const std::string ind1 = Attribute(tagText, "ind1"), ind2 = Attribute(tagText, "ind2");
            records.back().push_back({Attribute(tagText, "tag"), (ind1.empty() ? " " : ind1) + (ind2.empty() ? " " : ind2), {}});
        } else if (name == "subfield" && !records.empty() && !records.back().empty()) {
            const size_t end = xml.find('<', close);
            const std::string code = Attribute(tagText, "code");
            if (!code.empty())
                records.back().back().subfields.emplace_back(code[0], Unescape(xml.substr(close + 1, end - close - 1)));
        }
    }
    return records;
}

bool HoldsNonLatinLetter(const std::string& text) { return !NonLatinCharactersIn(text).empty(); }

// The form in which a romanized reference is taken to stand for a heading or another
// reference of its record: each subfield NACO-normalized (case, marks, modifier letters such
// as the soft sign ʹ, punctuation) and without its blanks (romanizations divide words
// differently: Sha shi bi ya, Shashibiya), or in `RomanizationConsonantForm` for a script
// that writes no short vowels. Only the subfields the romanized field has count: the
// vernacular form carries no dates where the romanized one does (Шекспир, Вильям against
// Shekspir, Vilʹi͡am, 1564-1616); a subfield it has that the other lacks makes them differ.
bool StandsFor(const Subfields& romanized, const Subfields& other, bool consonantsOnly) {
    Utf8MarcRecordClass record;
    const auto form = [&](const std::string& text) {
        if (consonantsOnly) return Utf8Of(RomanizationConsonantForm(text));
        std::string out;
        for (char c : record.NormString(text, true, "V"))
            if (c != ' ') out += c;
        return out;
    };
    size_t compared = 0;
    for (const auto& [code, text] : romanized) {
        if (code == 'w' || std::isdigit(static_cast<unsigned char>(code))) continue;
        bool found = false;
        for (const auto& [otherCode, otherText] : other)
            if (otherCode == code && !found) found = form(otherText) == form(text);
        if (!found) return false;
        ++compared;
    }
    return compared > 0;
}

TEST(RomanizeHeadingField, ConvertsEachSubfieldThatHasATableAndKeepsTheRest) {
    RomanizationClass r;
    r.SetConfigurationFilePath(DARO_CONFIG_DIR);
    ASSERT_GT(r.RomanizationLanguageCount(), 100);
    const auto f = RomanizeHeadingField(r, "100", "1 ", {{'a', "Твен, Марк,"}, {'d', "1835-1910"}}, "Russian");
    EXPECT_EQ(f.Tag, "400");
    EXPECT_EQ(f.Indicators, "1 ");
    ASSERT_EQ(f.Subfields.size(), 2u);
    EXPECT_EQ(f.Subfields[0].second, "Tven, Mark,");
    EXPECT_EQ(f.Subfields[1].second, "1835-1910");
    EXPECT_TRUE(f.VernacularToLatin);
    // A field that goes to Latin keeps its subfields already in Latin; a Latin field goes
    // to the script.
    const auto mixed = RomanizeHeadingField(r, "100", "1 ", {{'a', "Твен, Марк,"}, {'c', "Sir"}, {'t', "MMI"}}, "Russian");
    ASSERT_EQ(mixed.Subfields.size(), 3u);
    EXPECT_EQ(mixed.Subfields[1].second, "Sir");
    EXPECT_EQ(mixed.Subfields[2].second, "MMI");
    const auto latin = RomanizeHeadingField(r, "400", "1 ", {{'a', "Tven, Mark"}}, "Russian");
    EXPECT_EQ(latin.Subfields[0].second, "Твен, Марк");
    EXPECT_FALSE(latin.VernacularToLatin);
    EXPECT_TRUE(RomanizeHeadingField(r, "670", "  ", {{'a', "Твен"}}, "Russian").Tag.empty());
    const auto unknown = RomanizeHeadingField(r, "151", "  ", {{'a', "Москва"}}, "russian");
    EXPECT_EQ(unknown.Subfields[0].second, "Москва");
    EXPECT_FALSE(unknown.VernacularToLatin);
    EXPECT_TRUE(f.UnconvertedReport.empty());
    // What the table cannot convert stays in the script, and the field and subfield are named.
    const auto arabic = RomanizeHeadingField(r, "110", "2 ", {{'a', "\xD9\xB1\xD9\x84\xD9\x85\xD8\xB1\xD9\x83\xD8\xB2"}, {'b', "1950"}},
                                             "Arabic");  // ٱلمركز: the alif with waṣlah
    EXPECT_EQ(arabic.UnconvertedReport,
              "The Latin form of the 110 field keeps characters that the Arabic table does not romanize; they are "
              "left in the script: $a \xD9\xB1");
    EXPECT_NE(arabic.Subfields[0].second.find("\xD9\xB1"), std::string::npos);
    const struct {
        std::string text, left;
    } scripts[] = {
        {"al-\xCA\xBBIr\xC4\x81q \xE1\xB8\xA5\xE1\xB9\xAD T\xEF\xB8\xA0S\xEF\xB8\xA1 \xE2\x80\x9C\xE2\x84\x96\xE2\x80\x9D", ""},  // al-ʻIrāq ḥṭ T︠S︡ “№”
        {"\xD8\xA9, \xD8\xA1 \xD8\xA9 \xD9\xA2", "\xD8\xA9 \xD8\xA1 \xD9\xA2"},  // ة, ء ة ٢
        {"a\xCE\xB3 \xE4\xB8\x80 \xEA\xB0\x80", "\xCE\xB3 \xE4\xB8\x80 \xEA\xB0\x80"},  // aγ 一 가
    };
    for (const auto& c : scripts) EXPECT_EQ(NonLatinCharactersIn(c.text), c.left) << c.text;
    EXPECT_EQ(RomanizeCaptionLanguage("Greek (modern) (L-V V-L)"), "Greek (modern)");
    EXPECT_EQ(RomanizedFieldPanelCaption("451"), "Latin form as new 451 field");
}

// Romanized references as LC's headings and the ALA-LC tables write them.
TEST(RomanizeHeadingField, ChineseAndArabicAsLcWritesThem) {
    RomanizationClass r;
    r.SetConfigurationFilePath(DARO_CONFIG_DIR);
    const struct {
        const char* fault;
        const char* tag;
        const char* language;
        const char* text;
        const char* latin;
    } rows[] = {
        // LC's Chinese personal names: surname, comma, the given name as one word.
        {"Chinese name as syllables", "100", "Chinese (Hanzi)", "劉序公", "Liu, Xugong"},
        {"simplified characters", "400", "Chinese (Hanzi)", "刘序公", "Liu, Xugong"},
        {"given name of one syllable", "400", "Chinese (Hanzi)", "黄海", "Huang, Hai"},
        {"compound surname", "400", "Chinese (Hanzi)", "欧阳修", "Ouyang, Xiu"},
        {"apostrophe inside the given name", "400", "Chinese (Hanzi)", "王吉安", "Wang, Ji'an"},
        // The particle 了 is le; the verb (了解) is liao.
        // (the table reads a text syllable by syllable; the cataloguer joins its words).
        {"particle le", "130", "Chinese (Hanzi)", "我们走了", "Wo men zou le"},
        {"verb liao", "130", "Chinese (Hanzi)", "了解", "Liao jie"},
        // The Arabic article stays lower case inside a heading (ALA-LC Arabic, rule 16).
        {"article al- in lower case", "151", "Arabic", "الرباط", "al-Rba\xCC\x84t\xCC\xA3"},
        // The conjunction wa- joined to the article by hyphens, the article kept (ALA-LC
        // Arabic; LC "wa-al-Qaḍāʼīyah", here its skeleton without short vowels).
        {"conjunction wa- before the article", "430", "Arabic", "والقضائية",
         "wa-al-Qd\xCC\xA3" "a\xCC\x84\xCA\xBCiyah"},
        // ALA-LC Chinese: a name of another people written in characters with a middle dot
        // between its parts keeps its order, each part one word; a surname keyed apart from
        // the given name by an ideographic space is the surname.
        {"katakana middle dot", "400", "Chinese (Hanzi)", "丹尼尔・莱昂斯", "Danni'er Lai'angsi"},
        {"Latin middle dot", "400", "Chinese (Hanzi)", "丹尼尔·莱昂斯", "Danni'er Lai'angsi"},
        {"hyphenation point", "400", "Chinese (Hanzi)", "丹尼尔\xE2\x80\xA7莱昂斯", "Danni'er Lai'angsi"},
        {"ideographic space", "400", "Chinese (Hanzi)", "沈\xE3\x80\x80国良", "Shen, Guoliang"},
        {"two characters", "400", "Chinese (Hanzi)", "刘宁", "Liu, Ning"},
    };
    for (const auto& row : rows) {
        const auto f = RomanizeHeadingField(r, row.tag, "1 ", {{'a', row.text}}, row.language);
        ASSERT_EQ(f.Subfields.size(), 1u) << row.fault;
        EXPECT_EQ(f.Subfields[0].second, row.latin) << row.fault;
        EXPECT_EQ(f.SkeletonNotice.empty(), std::string(row.language) != "Arabic") << row.fault;
    }
    // Japanese written with kanji and kana, or from a Japanese source record, is outside the
    // Chinese table: a notice says so (林屋 辰三郎 is LC's "Hayashiya, Tatsusaburō", which the
    // Chinese readings Lin Wu Chen san lang are not).
    const struct {
        const char* text;
        const char* source;
        bool notice;
    } outside[] = {
        {"林屋 辰三郎", "jpn", true},
        {"林屋 辰三郎", "chi", false},
        {"林屋 辰三郎", "", false},
        {"はやしや たつさぶろう", "", true},
        {"村上春樹の", "", true},
        {"丹尼尔・莱昂斯", "", false},
        {"김대중 金大中", "kor", true},
    };
    for (const auto& c : outside) {
        const auto f = RomanizeHeadingField(r, "400", "1 ", {{'a', c.text}}, "Chinese (Hanzi)", c.source);
        EXPECT_EQ(!f.OutsideTableNotice.empty(), c.notice) << c.text << " " << c.source;
    }
    EXPECT_EQ(RomanizeHeadingField(r, "100", "1 ", {{'a', "林屋 辰三郎"}}, "Chinese (Hanzi)", "jpn eng").OutsideTableNotice,
              "The 100 field is Japanese by what its record or source record says (kana in the record, or 008/35-37 or "
              "041 jpn), which the Chinese (Hanzi) table does not cover: its characters are read as Chinese in the Latin "
              "form offered next, not by their Japanese readings. Romanize the name by the Japanese reading instead.");
    // The script writes no short vowels: the Latin form is a skeleton, and the message says so.
    const auto skeleton = RomanizeHeadingField(r, "151", " 0", {{'a', "الرباط"}}, "Arabic");
    EXPECT_EQ(skeleton.SkeletonNotice,
              "The Arabic script of the 151 field writes no short vowels, so its Latin form is a skeleton of consonants "
              "and long vowels: supply the short vowels as the words are read ($a al-Rba\xCC\x84t\xCC\xA3).");
    // A vocalized text (الرِّباط) gives its vowels and no message.
    const auto vocalized = RomanizeHeadingField(r, "151", " 0", {{'a', "الرِّباط"}}, "Arabic");
    EXPECT_TRUE(vocalized.SkeletonNotice.empty()) << vocalized.Subfields[0].second;
}

// The weak letters as the ALA-LC Arabic table reads them where the script writes no short
// vowels: ي and و open a word as the consonants y and w, and after a consonant are the long
// vowels ī and ū; an inverted personal name gives its given name a capital too. The Latin
// forms are the samples' (ياسين Yāsīn, إبراهيم Ibrāhīm, أنيس Anīs, البوتاني al-Būtānī, علي
// ʻAlī, تاريخ Tārīkh) and LC's heading "Yāsīn, Qays" (قيس written with its vowel marks,
// since the diphthong ay is not written: bare, قيس is read Qīs).
TEST(RomanizeHeadingField, ArabicWeakLettersAndInvertedNames) {
    RomanizationClass r;
    r.SetConfigurationFilePath(DARO_CONFIG_DIR);
    const struct {
        const char* fault;
        const char* tag;
        const char* text;
        const char* latin;
    } rows[] = {
        {"ي opening a word, ī after a consonant, the given name's capital", "400", "ياسين، قَيْس",
         "Ya\xCC\x84si\xCC\x84n, Qays"},
        {"ī after a consonant in both names", "100", "إبراهيم، أنيس", "Ibra\xCC\x84hi\xCC\x84m, Ani\xCC\x84s"},
        {"ū and a final ī; the capital after the ʻayn", "400", "البوتاني، علي",
         "al-Bu\xCC\x84ta\xCC\x84ni\xCC\x84, \xCA\xBB" "Ali\xCC\x84"},
        {"a heading that is no personal name", "130", "تاريخ", "Ta\xCC\x84ri\xCC\x84kh"},
        {"no comma: one capital", "400", "ياسين", "Ya\xCC\x84si\xCC\x84n"},
    };
    for (const auto& row : rows) {
        const auto f = RomanizeHeadingField(r, row.tag, "0 ", {{'a', row.text}}, "Arabic");
        ASSERT_EQ(f.Subfields.size(), 1u) << row.fault;
        EXPECT_EQ(f.Subfields[0].second, row.latin) << row.fault;
    }
    // A weak letter before an alif is the consonant (siyāsah): ī never stands before ā.
    const std::string politics = r.RomanizeText("A", "150", "a", "سياسة", "Arabic");
    EXPECT_NE(politics.find("ya\xCC\x84"), std::string::npos) << politics;
    // A subfield other than $a, and a corporate name, keep the comma's word as it comes.
    EXPECT_EQ(r.RomanizeText("A", "410", "a", "ياسين، قَيْس", "Arabic"),
              "Ya\xCC\x84si\xCC\x84n, qays");
}

// Every non-Latin 4XX of the real authority records, romanized by each language that
// converts it whole, against its heading and the record's Latin references: LC records carry
// the romanized form of a vernacular reference as a reference of its own (400 Shekspir,
// Vilʹi͡am beside 400 Шекспир, Вильям), so a right romanization stands for one of them.
TEST(RomanizeHeadingField, NonLatinReferencesOfRealRecordsAgainstTheirHeading) {
    RomanizationClass r;
    r.SetConfigurationFilePath(DARO_CONFIG_DIR);
    int references = 0, romanized = 0, matching = 0, matchingConsonants = 0;
    for (const char* file : {"/records/evergreen-auth_lc.xml", "/web/n79021164.marcxml.xml",
                             "/web/n78095332.marcxml.xml", "/records/n2015013824.marcxml.xml"}) {
        for (const auto& record : ReadMarcXml(std::string(DARO_FIXTURES_DIR) + file)) {
            std::vector<const XmlField*> latin;  // the heading and the Latin references
            for (const auto& f : record) {
                if (f.tag.size() != 3 || (f.tag[0] != '1' && f.tag[0] != '4')) continue;
                bool nonLatin = false;
                for (const auto& s : f.subfields) nonLatin = nonLatin || HoldsNonLatinLetter(s.second);
                if (!nonLatin) latin.push_back(&f);
            }
            if (latin.empty() || latin.front()->tag[0] != '1') continue;
            for (const auto& f : record) {
                if (f.tag.size() != 3 || f.tag[0] != '4' ||
                    std::find(latin.begin(), latin.end(), &f) != latin.end())
                    continue;
                ++references;
                bool converted = false, matched = false, consonants = false;
                for (int16_t i = 0; i < r.RomanizationLanguageCount() && !matched; ++i) {
                    r.SetRomanizationLanguageIndex(i);
                    if (!r.RomanizationLanguageVernacularToRomanized()) continue;
                    const auto out = RomanizeHeadingField(r, f.tag, f.indicators, f.subfields,
                                                          r.RomanizationLanguageDisplayName());
                    ASSERT_EQ(out.Subfields.size(), f.subfields.size());
                    bool left = false;
                    for (const auto& s : out.Subfields) left = left || HoldsNonLatinLetter(s.second);
                    if (left) continue;
                    converted = true;
                    for (const XmlField* other : latin) {
                        matched = matched || StandsFor(out.Subfields, other->subfields, false);
                        consonants = consonants || StandsFor(out.Subfields, other->subfields, true);
                    }
                }
                romanized += converted;
                matching += matched;
                matchingConsonants += matched || consonants;
            }
        }
    }
    std::cout << "non-Latin 4XX: " << references << ", romanized whole by some language: " << romanized
              << ", standing for their heading or a Latin reference: " << matching
              << ", in their consonants: " << matchingConsonants << "\n";
    ::testing::Test::RecordProperty("NonLatinReferences", references);
    ::testing::Test::RecordProperty("MatchingTheirHeading", matching);
    // 124 references: 79 Hebrew ones, which no language file converts; the 40 the files
    // convert are 23 Arabic, 11 Chinese, 5 Cyrillic and 1 Korean. A right romanization
    // stands for every one whose romanized form the record holds: the 5 Cyrillic
    // (Shekspir, Vilʹi͡am; Tven, Mark), 3 Chinese (Shashibiya; Make Tuwen), the Korean
    // (T'ŭwein, Mak'ŭ) and, in their consonants, 21 Arabic (Shikisbīr, Wilyam); the other 2
    // Arabic (شكسبير، و.) and 8 Chinese (the name with 威廉) have no romanized form there.
    EXPECT_EQ(references, 124);
    EXPECT_GE(romanized, 40);
    EXPECT_GE(matching, 9);
    EXPECT_GE(matchingConsonants, 30);
}

}  // namespace
