#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "record/charset/vernacular.h"
#include "romanization/romanization_class.h"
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

// Letters and digits only, ASCII lower-cased: the form in which a romanized heading
// is taken to match the heading it stands for.
std::string MatchForm(const Subfields& subfields) {
    std::string out;
    for (const auto& [code, text] : subfields)
        for (unsigned char c : text)
            if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
    return out;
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
    EXPECT_EQ(RomanizeCaptionLanguage("Greek (modern) (L-V V-L)"), "Greek (modern)");
    EXPECT_EQ(RomanizedFieldPanelCaption("451"), "Latin form as new 451 field");
}

// Every non-Latin 4XX of the real authority records, romanized by each language that
// can take it from its script, compared with the record's 1XX; the count is reported.
TEST(RomanizeHeadingField, NonLatinReferencesOfRealRecordsAgainstTheirHeading) {
    RomanizationClass r;
    r.SetConfigurationFilePath(DARO_CONFIG_DIR);
    int references = 0, romanized = 0, matching = 0;
    for (const char* file : {"/records/evergreen-auth_lc.xml", "/web/n79021164.marcxml.xml",
                             "/web/n78095332.marcxml.xml", "/records/n2015013824.marcxml.xml"}) {
        for (const auto& record : ReadMarcXml(std::string(DARO_FIXTURES_DIR) + file)) {
            const XmlField* heading = nullptr;
            for (const auto& f : record)
                if (f.tag.size() == 3 && f.tag[0] == '1') heading = &f;
            if (!heading) continue;
            for (const auto& f : record) {
                if (f.tag.size() != 3 || f.tag[0] != '4') continue;
                bool vernacular = false;
                for (const auto& s : f.subfields) vernacular = vernacular || VernacularDataPresent(s.second);
                if (!vernacular) continue;
                ++references;
                bool converted = false, matched = false;
                for (int16_t i = 0; i < r.RomanizationLanguageCount() && !matched; ++i) {
                    r.SetRomanizationLanguageIndex(i);
                    if (!r.RomanizationLanguageVernacularToRomanized()) continue;
                    const auto out = RomanizeHeadingField(r, f.tag, f.indicators, f.subfields,
                                                          r.RomanizationLanguageDisplayName());
                    ASSERT_EQ(out.Subfields.size(), f.subfields.size());
                    bool left = false;
                    for (const auto& s : out.Subfields) left = left || VernacularDataPresent(s.second);
                    if (left) continue;
                    converted = true;
                    matched = MatchForm(out.Subfields) == MatchForm(heading->subfields);
                }
                romanized += converted;
                matching += matched;
            }
        }
    }
    std::cout << "non-Latin 4XX: " << references << ", romanized fully by some language: " << romanized
              << ", matching their 1XX: " << matching << "\n";
    ::testing::Test::RecordProperty("NonLatinReferences", references);
    ::testing::Test::RecordProperty("MatchingTheirHeading", matching);
    EXPECT_GT(references, 10);
    EXPECT_GT(romanized, 0);  // the Cyrillic ones at least
    EXPECT_LE(matching, romanized);
}

}  // namespace
