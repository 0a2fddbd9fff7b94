// Rows of the list sections of the music configuration file as candidate fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fields/music/music650_to_382.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "iso2709_builder.h"

namespace {

using Music650To382::Music650To382Class;

// Writes a small list file to a temporary folder for each test and points the converter at it;
// TearDown deletes the folder again.
class MusicLists : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the folder name, so that tests run in parallel do not
        // overwrite or delete each other's file.
        folder_ = std::filesystem::temp_directory_path() /
                  ("music_lists_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the converter gets its path. ORCHESTRAL_MUSIC_3 is left out on purpose: numbering stops
        // there and entry 4 must not appear.
        std::ofstream(folder_ / "Music6xxTo655.txt", std::ios::binary)
            << "[FileSignature]\nFilePresent=Yes\n"
               "[List3]\nORCHESTRAL_MUSIC_1=655#7\tOrchestral music\tlcgft\n"
               "ORCHESTRAL_MUSIC_2=385##\tChildren {1}\tlcsh\n"
               "ORCHESTRAL_MUSIC_4=655#7\tNever read\tlcgft\n"
               "CAFE_1=655#7\tCaf[U+00E9] music &amp; songs\tlcgft\n"
               "[List6]\nJUVENILE_1=cd//655#7\tChildren's music\tlcgft\n";
        // No file X exists; the lists lie beside it, so the folder part of the path is what leads
        // to them.
        m_.SetParm_Bibliographic655Spreadsheet(folder_.string() + "/X");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
    Music650To382Class m_;
};

// Builds an expected line. Indicators are given as blanks here, where the list file writes #.
std::string ListLine(const std::string& tagInd, const std::string& a, const std::string& source) {
    return tagInd + Sf('a') + a + Sf('2') + source;
}

TEST_F(MusicLists, EntriesUpToTheFirstGapAndTheAudienceRow) {
    Utf8MarcRecordClass record;
    std::string f008(40, ' ');
    // Position 22 of the 008 is the target audience. With d, the {1} row gives "Teenagers" with
    // source lcdgt, replacing both the row's own text and its lcsh.
    f008[22] = 'd';
    record.SetMarcRecordIn(test_records::BuildRecord("00000ncm a2200000 a 4500", {{"008", f008}}));
    std::string out;
    m_.Private_655_TestAndAdd("List3", "ORCHESTRAL MUSIC", record, out);
    EXPECT_EQ(out, ListLine("655 7", "Orchestral music", "lcgft") + "\n" + ListLine("385  ", "Teenagers", "lcdgt"));
    out.clear();
    m_.Private_655_TestAndAdd("List3", "CAFE", record, out);
    // The [U+00E9] notation comes out as the two UTF-8 bytes C3 A9, and &amp; as a plain
    // ampersand.
    EXPECT_EQ(out, ListLine("655 7", "Caf\xC3\xA9 music & songs", "lcgft"));
    out.clear();
    m_.Private_655_TestAndAdd("List3", "NOTHING HERE", record, out);
    EXPECT_EQ(out, "");
}

TEST_F(MusicLists, RecordTypeGate) {
    Utf8MarcRecordClass recording;
    // Leader position 06 is j here and c in the score below. The row's cd// prefix lets the score
    // through and stops the recording; the prefix itself is not part of the output.
    recording.SetMarcRecordIn(test_records::BuildRecord("00000njm a2200000 a 4500", {{"008", std::string(40, ' ')}}));
    std::string out;
    m_.Private_655_TestAndAdd("List6", "JUVENILE", recording, out);
    EXPECT_EQ(out, "");
    Utf8MarcRecordClass score;
    score.SetMarcRecordIn(test_records::BuildRecord("00000ncm a2200000 a 4500", {{"008", std::string(40, ' ')}}));
    m_.Private_655_TestAndAdd("List6", "JUVENILE", score, out);
    EXPECT_EQ(out, ListLine("655 7", "Children's music", "lcgft"));
}

TEST_F(MusicLists, FileSignature) {
    Utf8MarcRecordClass record;
    // A new converter is needed because SetUp has already given m_ a path.
    Music650To382Class fresh;
    EXPECT_FALSE(fresh.Private_655_Initialize(record));  // no path: not checked
    fresh.SetParm_Bibliographic655Spreadsheet(folder_.string() + "/X");
    EXPECT_TRUE(fresh.Private_655_Initialize(record));
    EXPECT_EQ(fresh.StyleQualifiers().size(), 38u);
}

}  // namespace

namespace {

TEST(MusicLanguageCodes, FoundIn008Or041) {
    std::string f008(40, ' ');
    f008.replace(35, 3, "ger");
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(test_records::BuildRecord(
        "00000ncm a2200000 a 4500",
        {{"008", f008}, {"041", "0 $aengfre$aita"}, {"650", " 0$aSongs, French"}}));
    // The current field matters twice: the look-ups must leave the cursor on it, and the message
    // checked at the end quotes its text.
    record.FldFindFirst("650", "");
    const int cursor = record.FldPointer();
    Music650To382::Music650To382Class m;
    EXPECT_TRUE(m.Private_655_TestLanguageCode("ger", "GERMAN", record));
    // One matching code is enough: spa is absent, but fre is the second code in the 041.
    EXPECT_TRUE(m.Private_655_TestLanguageCode("spa fre", "FRENCH", record));
    EXPECT_TRUE(m.Private_655_TestLanguageCode("ita", "ITALIAN", record));
    EXPECT_FALSE(m.Private_655_TestLanguageCode("ngf", "X", record));  // not across the 041 steps
    EXPECT_EQ(record.FldPointer(), cursor);
    EXPECT_FALSE(m.Private_655_TestLanguageCode("spa por", "IBERIAN", record));
    // Only the two failed calls, ngf and "spa por", leave a message.
    ASSERT_EQ(m.GetMessageListCount(), 2);
    // Message indexes start at 1, so 2 is the latest. It names por, the last code of the pair.
    m.SetMessageListIndex(2);
    EXPECT_EQ(m.GetMessageListItem(), "\tCode por from IBERIAN not found in record\t650\t$aSongs, French");
}

}  // namespace

namespace {

TEST(MusicDateSubdivisions, Table) {
    struct Row {
        const char* y;
        std::string line;
    };
    const std::string p = Sf('p');
    // Years are padded to four digits (800 gives 0800) and a final full stop is dropped. A century
    // becomes its leading two digits, one less than its ordinal (20th gives 19, 1st gives 00),
    // without $2. Text that does not fit a form as a whole adds nothing.
    const Row rows[] = {
        {"1500-1600", "046  " + Sf('o') + "1500" + p + "1600" + Sf('2') + "edtf"},
        {"800-1400.", "046  " + Sf('o') + "0800" + p + "1400" + Sf('2') + "edtf"},
        {"20th century", "046  " + Sf('o') + "19"},
        {"1st century", "046  " + Sf('o') + "00"},
        {"To 1800", "046  " + Sf('p') + "1800" + Sf('2') + "edtf"},
        {"0th century", ""},
        {"Middle Ages, 500-1500", ""},
        {"To 180", ""},
        {"1500-16000", ""},
        {"", ""},
    };
    for (const Row& r : rows) {
        // Record, converter and output are new for each row, so no result depends on the rows
        // before it.
        Utf8MarcRecordClass record;
        Music650To382::Music650To382Class m;
        std::string out;
        m.AddDateFromSubdivisionY(record, r.y, out);
        EXPECT_EQ(out, r.line) << r.y;
    }
}

}  // namespace
