// The music fields of real records: every term that goes out with an LC source is one
// of LC's labels, the name/title headings with a medium give their 382, and Handel's
// catalogue numbers give their 383.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fields/music/music650_to_382.h"
#include "fields/music/music_fields.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/xml/marcxml_collection.h"
#include "settings/pellworth_state.h"
#include "fields/music_382_support.h"
#include "fields/music_vocabulary_support.h"

namespace {

using Music650To382::Music650To382Class;

std::set<std::string> MediumLabels() {
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/vocabularies/lcmpt.tsv");
    std::set<std::string> labels;
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        labels.insert(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
    }
    return labels;
}

struct RecordLines {
    std::string heading;  // the record's first 1XX, "$" for delimiters
    std::vector<std::string> lines;
};

std::vector<RecordLines> LinesOf(const std::string& relativePath) {
    // The composers' catalogues are read from the configuration folder.
    const std::string savedFolder = PellworthState().FldOrderFolder;
    PellworthState().FldOrderFolder = std::string(DARO_CONFIG_DIR) + "/";
    PellworthMusicFieldsEtc::ClearComposerThematicIndexes();
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/" + relativePath, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    Music650To382Class converter;
    converter.SetParm_InstrumentNameConfigurationFile(std::string(DARO_CONFIG_DIR) + "/MusicMedium.Lcmpt.txt");
    converter.SetParm_Subfield2Code("lcmpt");
    converter.SetParm_Music382TargetRecordIsAuthority(true);
    converter.SetParm_Bibliographic655Spreadsheet(std::string(DARO_CONFIG_DIR) + "/X");
    converter.SetLookupsAllowed(false);
    std::vector<RecordLines> out;
    for (const std::string& xml : MarcXmlRecordTexts(buffer.str())) {
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(DARO_CONFIG_DIR);
        record.SetXmlRecordIn(xml);
        RecordLines r;
        if (record.FldFindFirst("1", "")) r.heading = Readable(record.FldText());
        for (const std::string& line : PellworthMusicFieldsEtc::MusicFieldLines(record, converter))
            r.lines.push_back(Readable(line));
        out.push_back(std::move(r));
    }
    PellworthState().FldOrderFolder = savedFolder;
    Music650To382Class::RecordId().clear();
    PellworthMusicFieldsEtc::ClearComposerThematicIndexes();
    return out;
}

// The texts of one code in a "$"-written line.
std::vector<std::string> SubfieldTexts(const std::string& line, char code) {
    std::vector<std::string> texts;
    for (size_t p = line.find(std::string("|") + code); p != std::string::npos; p = line.find(std::string("|") + code, p + 2))
        texts.push_back(line.substr(p + 2, line.find('|', p + 2) - p - 2));
    return texts;
}

TEST(MusicFixtureRecords, SourcedTermsAreLabels) {
    const std::set<std::string> media = MediumLabels();
    const std::set<std::string> genres = GenreVocabularyLabels();
    ASSERT_GT(media.size(), 800u);
    int sourced = 0;
    for (const char* file : {"engine/evergreen-auth_concerto.xml", "records/three-records-second-bad.xml",
                             "records/utf8.xml", "engine/evergreen-auth_lc.xml"})
        for (const RecordLines& r : LinesOf(file))
            for (const std::string& line : r.lines) {
                if (line.starts_with("382") && line.ends_with("|2lcmpt")) {
                    ++sourced;
                    for (char code : {'a', 'b'})
                        for (const std::string& term : SubfieldTexts(line, code))
                            EXPECT_EQ(media.count(term), 1u) << term << " in " << line << " of " << r.heading;
                }
                if (line.starts_with("655") && line.find("|2lcgft") != std::string::npos) {
                    for (const std::string& term : SubfieldTexts(line, 'a'))
                        EXPECT_EQ(genres.count(term), 1u) << term << " in " << line;
                }
            }
    EXPECT_GE(sourced, 4);
}

TEST(MusicFixtureRecords, NameTitleHeadingsWithAMedium) {
    const std::vector<RecordLines> records = LinesOf("engine/evergreen-auth_concerto.xml");
    int withMedium = 0, hwv = 0;
    for (const RecordLines& r : records) {
        bool has382 = false, has383 = false;
        for (const std::string& line : r.lines) {
            has382 = has382 || line.starts_with("382");
            has383 = has383 || (line.starts_with("383") && line.find("|dHWV|2mlati") != std::string::npos);
        }
        if (r.heading.find("|nHWV") != std::string::npos) {
            ++hwv;
            EXPECT_TRUE(has383) << r.heading;
        }
        if (r.heading.find("|t") == std::string::npos || r.heading.find("|m") == std::string::npos) continue;
        // Arrangements keep the original medium in the heading, and "Vocal score" names
        // no medium.
        if (r.heading.find("|o") != std::string::npos || r.heading.find("|mVocal score") != std::string::npos) {
            EXPECT_FALSE(has382) << r.heading;
            continue;
        }
        ++withMedium;
        EXPECT_TRUE(has382) << r.heading;
    }
    EXPECT_EQ(withMedium, 6);
    EXPECT_EQ(hwv, 7);
}

TEST(MusicFixtureRecords, TheirFields) {
    const std::vector<RecordLines> records = LinesOf("engine/evergreen-auth_concerto.xml");
    std::vector<std::string> lines;
    for (const RecordLines& r : records)
        if (r.heading.find("Suites,|mharpsichord,|nHWV 430") != std::string::npos ||
            r.heading.find("Sonatas,|mvioloncello, piano") != std::string::npos ||
            r.heading.find("Concertos,|morgan, orchestra") != std::string::npos ||
            r.heading.find("Concertos,|mpiano,|nno. 2") != std::string::npos)
            lines.insert(lines.end(), r.lines.begin(), r.lines.end());
    // "violoncello" is the vocabulary's "cello"; the organ is the soloist of the concerto; a
    // piano concerto is for piano and orchestra, the orchestra counted in ensembles.
    EXPECT_EQ(lines, (std::vector<std::string>{"382 0 |acello|n1|apiano|n1|s2|2lcmpt", "382 0 |bpiano|n1|aorchestra|e1|2lcmpt",
                                               "382 0 |borgan|n1|aorchestra|2lcmpt", "382 0 |aharpsichord|n1|s1|2lcmpt",
                                               "383   |cHWV 430|dHWV|2mlati"}));
}

}  // namespace
