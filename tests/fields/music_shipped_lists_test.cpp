// The shipped "Music6xxTo655.txt": what its rows give, and that every genre/form term it
// sends out with source lcgft is one of LC's labels.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fields/music/music650_to_382.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "iso2709_builder.h"
#include "fields/music_vocabulary_support.h"

namespace {

using Music650To382::Music650To382Class;

std::string ShippedLine(const std::string& tagInd, const std::string& a, const std::string& source) {
    return tagInd + Sf('a') + a + Sf('2') + source;
}

TEST(MusicShippedLists, RowsGiveTheirFields) {
    Music650To382Class m;
    m.SetParm_Bibliographic655Spreadsheet(std::string(DARO_CONFIG_DIR) + "/Deriving bibliographic 655 etc.xlsx");
    Utf8MarcRecordClass record;
    std::string f008(40, ' ');
    f008[22] = 'c';
    record.SetMarcRecordIn(test_records::BuildRecord("00000ncm a2200000 a 4500", {{"008", f008}}));
    struct Row {
        const char* list;
        const char* key;
        std::string lines;
    };
    const Row rows[] = {
        {"List3", "SONATAS", ShippedLine("655 7", "Sonatas", "lcgft")},
        {"List3", "MINUETS", ShippedLine("655 7", "Minuets (Music)", "lcgft")},
        {"List6", "SCORES AND PARTS",
         ShippedLine("655 7", "Scores", "lcgft") + "\n" + ShippedLine("655 7", "Parts (Music)", "lcgft")},
        {"List6", "JUVENILE", ShippedLine("385  ", "Preteens", "lcdgt")},
        {"List2", "SONGSVJUVENILE", ShippedLine("655 7", "Songs", "lcgft")},
        {"List3", "NO SUCH HEADING", ""},
    };
    for (const Row& r : rows) {
        Music650To382Class fresh;
        fresh.SetParm_Bibliographic655Spreadsheet(std::string(DARO_CONFIG_DIR) + "/X");
        std::string out;
        fresh.Private_655_TestAndAdd(r.list, r.key, record, out);
        EXPECT_EQ(out, r.lines) << r.list << " " << r.key;
    }
    EXPECT_TRUE(m.Private_655_Initialize(record));
}

TEST(MusicShippedLists, GenreTermsAreLabels) {
    const std::set<std::string> labels = GenreVocabularyLabels();
    ASSERT_GT(labels.size(), 2000u);
    std::ifstream in(std::string(DARO_CONFIG_DIR) + "/Music6xxTo655.txt");
    std::string line, section;
    int rows = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') section = line;
        if (section != "[List2]" && section != "[List3]" && section != "[List5]" && section != "[List6]") continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string row = line.substr(eq + 1);
        const size_t tab1 = row.find('\t'), tab2 = row.find('\t', tab1 + 1);
        ASSERT_NE(tab2, std::string::npos) << line;
        if (row.substr(tab2 + 1) != "lcgft") continue;
        ++rows;
        const std::string term = UtliMiscNonUtf8::ExpandUnicodeEscapes(row.substr(tab1 + 1, tab2 - tab1 - 1));
        EXPECT_EQ(labels.count(term), 1u) << line;
    }
    EXPECT_GT(rows, 700);
}

}  // namespace
