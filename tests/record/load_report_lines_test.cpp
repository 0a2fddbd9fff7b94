// The fields of a MARCXML record element that reading decomposes are found before it is
// read (XmlFieldsDecomposed); most pieces are passed over in place. This holds it to the
// NFD of the characters and to the loop that translates and decomposes every piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "record/model/load_report_lines.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"

namespace {

// Every piece from one tag attribute to the next translated and decomposed.
std::vector<std::string> EveryPieceDecomposed(Utf8MarcRecordClass& record, const std::string& element) {
    std::vector<std::string> tags;
    const std::string attribute = "tag=\"";
    for (size_t at = element.find(attribute); at != std::string::npos;) {
        const size_t next = element.find(attribute, at + 1);
        const std::string tag = element.substr(at + attribute.size(), 3);
        const std::string piece = element.substr(at, next == std::string::npos ? std::string::npos : next - at);
        bool changed = false;
        if (tag >= "010") record.DecomposeUnicodeCharactersInString(ReadCharacterReferences(piece), changed);
        if (changed && std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
        at = next;
    }
    return tags;
}

std::string Field(const std::string& tag, const std::string& text) {
    return "<datafield tag=\"" + tag + "\" ind1=\" \" ind2=\"0\"><subfield code=\"a\">" + text + "</subfield></datafield>";
}

std::string Element(const std::string& fields) {
    return "<record><leader>00000nz  a2200000n  4500</leader>"
           "<controlfield tag=\"008\">850503n| acannaabn          |a aaa      </controlfield>" +
           fields + "</record>";
}

TEST(XmlFieldsDecomposed, NamesTheFieldsHoldingPrecomposedCharacters) {
    const std::string eAcute = "\xC3\xA9";           // U+00E9, e and U+0301 in NFD
    const std::string eThenAcute = "e\xCC\x81";      // already decomposed
    const std::string aRing = "\xC3\xA5";            // U+00E5
    struct Case {
        std::string element;
        std::vector<std::string> tags;
    } const cases[] = {
        {Element(Field("100", "Smith, John")), {}},
        {Element(Field("100", "Ren" + eAcute + ", Jean")), {"100"}},
        {Element(Field("100", "Ren" + eThenAcute + ", Jean")), {}},
        // A character written as a reference is the character.
        {Element(Field("245", "Caf&#xE9;")), {"245"}},
        {Element(Field("245", "Caf&#233;")), {"245"}},
        {Element(Field("245", "Tom &amp; Jerry &lt;1&gt;")), {}},
        {Element(Field("245", "Caf&#x65;&#x301;")), {}},
        // A control field is not decomposed.
        {"<record><controlfield tag=\"001\">Caf" + eAcute + "</controlfield>" + Field("500", "plain") + "</record>",
         {}},
        // Found in the element's order, each tag once.
        {Element(Field("670", "H" + aRing + "kon") + Field("100", "plain") + Field("400", eAcute) +
                 Field("670", "&#xE5;")),
         {"670", "400"}},
        {Element(Field("500", "plain") + Field("550", "B" + eAcute + "la")), {"550"}},
    };
    Utf8MarcRecordClass record;
    for (const Case& c : cases) {
        EXPECT_EQ(XmlFieldsDecomposed(record, c.element), c.tags) << c.element;
        EXPECT_EQ(EveryPieceDecomposed(record, c.element), c.tags) << c.element;
    }
}

TEST(XmlFieldsDecomposed, FindsWhatEveryPieceDecomposedFindsInEveryMarcXmlFixture) {
    Utf8MarcRecordClass record;
    size_t files = 0;
    size_t named = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DARO_FIXTURES_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.size() < 4 || name.substr(name.size() - 4) != ".xml") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string whole = text.str();
        ++files;
        const std::vector<std::string> expected = EveryPieceDecomposed(record, whole);
        named += expected.size();
        EXPECT_EQ(XmlFieldsDecomposed(record, whole), expected) << entry.path();
    }
    EXPECT_GE(files, 40u);
    // The fixtures hold precomposed text and references, so the comparison sees fields named.
    EXPECT_GT(named, 0u);
}

}  // namespace
