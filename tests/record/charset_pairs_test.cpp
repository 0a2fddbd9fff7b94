// The table of paired MARC-8 and UTF-8 strings (line N of one file is line N of the
// other): every MARC-8 line converts to its UTF-8 line, and back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "marc_record_test_support.h"
#include "record/charset/marc8_text.h"

namespace {

std::vector<std::string> Lines(const std::string& name) {
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/marc8/" + name, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

using marc_test::Hex;

TEST(CharsetPairs, Marc8LinesGiveTheirUtf8Lines) {
    std::vector<std::string> marc8 = Lines("test_marc8.txt");
    std::vector<std::string> utf8 = Lines("test_utf8.txt");
    ASSERT_EQ(marc8.size(), 1515u);
    ASSERT_EQ(utf8.size(), marc8.size());
    int differ = 0;
    for (std::size_t i = 0; i < marc8.size(); ++i) {
        std::string out;
        bool error = false;
        TranslateMarc8TextToUtf8(marc8[i], 'M', out, error);
        if (out != utf8[i]) {
            ++differ;
            ADD_FAILURE() << "line " << i + 1 << "\n got " << Hex(out) << "\nwant " << Hex(utf8[i]);
            if (differ > 10) break;
        }
        EXPECT_FALSE(error) << "line " << i + 1;
    }
}

TEST(CharsetPairs, Utf8LinesComeBackToUtf8ThroughMarc8) {
    std::vector<std::string> marc8 = Lines("test_marc8.txt");
    std::vector<std::string> utf8 = Lines("test_utf8.txt");
    int differ = 0;
    int sameAsTable = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        std::string m8, back, recordSets, fieldSets;
        bool changed = false, error = false;
        TranslateUtf8TextToMarc8("245", utf8[i], 'M', m8, changed, error, recordSets, fieldSets);
        // The last line holds EACC codes beyond LC's tables, which are read but never
        // written: they go out as numeric references and come back from them.
        EXPECT_EQ(error, i + 1 == utf8.size()) << "line " << i + 1;
        sameAsTable += m8 == marc8[i];
        TranslateMarc8TextToUtf8(m8, 'M', back, error);
        if (back != utf8[i]) {
            ++differ;
            ADD_FAILURE() << "line " << i + 1 << "\n got " << Hex(back) << "\nwant " << Hex(utf8[i]);
            if (differ > 10) break;
        }
    }
    std::cout << sameAsTable << " of " << utf8.size() << " lines written as the table's MARC-8\n";
}

}  // namespace
