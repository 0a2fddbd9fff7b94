// Thematic catalogue numbers of a composer's works: the composer table, the number
// test with its full-stop repair, and the codes given to 383 fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fields/music/music_fields.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"

namespace {

namespace M = PellworthMusicFieldsEtc;

class ThematicIndex : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("thematic_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        savedFolder_ = PellworthState().FldOrderFolder;
        PellworthState().FldOrderFolder = folder_.string() + "/";
        M::ClearComposerThematicIndexes();
        M::ComposerThematic().ApartComposerText.clear();
        M::ComposerThematic().ApartKeyboardCodeWord.clear();
    }
    void TearDown() override {
        PellworthState().FldOrderFolder = savedFolder_;
        M::ClearComposerThematicIndexes();
        M::ComposerThematic().ApartComposerText.clear();
        M::ComposerThematic().ApartKeyboardCodeWord.clear();
        std::filesystem::remove_all(folder_);
    }
    void WriteTable(const std::string& text) {
        std::ofstream(folder_ / "ComposerThematic.Authorized.txt", std::ios::binary) << text;
        M::ClearComposerThematicIndexes();
    }
    static void Heading(Utf8MarcRecordClass& record, const std::string& name, const std::string& title) {
        std::string text = Sf('a') + name + Sf('d') + "1801-1870.";
        if (!title.empty()) text += Sf('t') + title;
        record.FldAdd("100", "1 ", text, false);
    }
    std::filesystem::path folder_;
    std::string savedFolder_;
};

TEST_F(ThematicIndex, NumbersWithAndWithoutTheFullStop) {
    WriteTable("Vessar, Oskar, 1801-1870\tVW\tVW\nVessar, Oskar, 1801-1870\tVD\tD.\r\n");
    struct Row {
        const char* in;
        bool found;
        const char* code;
        const char* out;
    };
    const Row rows[] = {
        {"VW 12", true, "VW", "VW 12"},
        {"XVW 12", true, "VW", "XVW 12"},  // the prefix anywhere in the text
        {"D12", true, "VD", "D.12"},
        {"D 12", true, "VD", "D. 12"},
        {"D  12 ", true, "VD", "D. 12"},
        {"Q12", false, "", "Q12"},
        {"D.12x", true, "VD", "D.12x"},
        {"Op.12", false, "", "Op.12"},  // digit after a full stop: not repaired
        {"1", false, "", "1"},
        {"", false, "", ""},
        {"12", false, "", "12"},
    };
    for (const Row& r : rows) {
        Utf8MarcRecordClass record;
    Heading(record, "Vessar, Oskar,", "Suite");
        std::string text = r.in, code = "unset", source = "unset";
        EXPECT_EQ(M::FindThematicIndexNumber(text, code, source, record), r.found) << r.in;
        EXPECT_EQ(text, r.out) << r.in;
        EXPECT_EQ(code, r.found ? r.code : "unset") << r.in;
        EXPECT_EQ(source, r.found ? "mlati" : "unset") << r.in;
    }
}

TEST_F(ThematicIndex, FirstCatalogueInFileOrderAndEmptyPrefix) {
    WriteTable("Vessar, Oskar, 1801-1870\tFIRST\tVW\nVessar, Oskar, 1801-1870\tSECOND\tVW 1\n"
               "Tamm, Ilse, 1801-1870\tALL\n");
    Utf8MarcRecordClass record;
    Heading(record, "Vessar, Oskar,", "Suite");
    std::string text = "VW 12", code, source;
    ASSERT_TRUE(M::FindThematicIndexNumber(text, code, source, record));
    EXPECT_EQ(code, "FIRST");
    // One tab only: an empty prefix matches every number of that composer.
    Utf8MarcRecordClass other;
    Heading(other, "Tamm, Ilse.", "Songs");
    text = "anything";
    ASSERT_TRUE(M::FindThematicIndexNumber(text, code, source, other));
    EXPECT_EQ(code, "ALL");
    EXPECT_EQ(M::ComposerThematicEntries("TAMM ILSE 1801 1870").size(), 1u);
    EXPECT_TRUE(M::ComposerThematicEntries("NOBODY").empty());
}

TEST_F(ThematicIndex, UnknownComposerMissingFileAndBlankLines) {
    WriteTable("\n   \nVessar, Oskar, 1801-1870\tVW\tVW\n");
    std::string text = "VW 12", code, source;
    Utf8MarcRecordClass unknown;
    Heading(unknown, "Tamm, Ilse,", "Suite");
    EXPECT_FALSE(M::FindThematicIndexNumber(text, code, source, unknown));
    // Without $t the whole heading is the composer part, which here names no composer.
    Utf8MarcRecordClass noTitle;
    Heading(noTitle, "Vessar, Oskar,", "");
    noTitle.FldAdd("383", "  ", Sf('c') + "VW 12", false);
    EXPECT_TRUE(M::FindThematicIndexNumber(text, code, source, noTitle));  // the dates make it the composer
    Utf8MarcRecordClass noHeading;
    noHeading.FldAdd("383", "  ", Sf('c') + "VW 12", false);
    EXPECT_FALSE(M::FindThematicIndexNumber(text, code, source, noHeading));  // blank lines enter nobody
    EXPECT_FALSE(M::Add383ThematicIndexCode(noHeading));

    std::filesystem::remove(folder_ / "ComposerThematic.Authorized.txt");
    M::ClearComposerThematicIndexes();
    Utf8MarcRecordClass record;
    Heading(record, "Vessar, Oskar,", "Suite");
    EXPECT_FALSE(M::FindThematicIndexNumber(text, code, source, record));
    // The file is tried again at the next call.
    WriteTable("Vessar, Oskar, 1801-1870\tVW\tVW\n");
    EXPECT_TRUE(M::FindThematicIndexNumber(text, code, source, record));
}

std::string Field383(Utf8MarcRecordClass& record, int which) {
    bool more = record.FldFindFirst("383", "");
    for (int i = 1; more && i < which; ++i) more = record.FldFindNext("383", "");
    return more ? record.FldText() : "(none)";
}

TEST_F(ThematicIndex, CodesGivenTo383Fields) {
    WriteTable("Vessar, Oskar, 1801-1870\tVW\tVW\n");
    Utf8MarcRecordClass record;
    Heading(record, "Vessar, Oskar,", "Suite");
    record.FldAdd("383", "  ", Sf('c') + "VW 12", false);
    record.FldAdd("383", "  ", Sf('a') + "VW 13", false);
    record.FldAdd("383", "  ", Sf('c') + "VW 14" + Sf('d') + "OTHER", false);
    record.FldAdd("383", "  ", Sf('c') + "VW 15" + Sf('2') + "local", false);
    record.FldAdd("383", "  ", Sf('b') + "op. 3", false);
    record.FldAdd("383", "  ", Sf('c') + "X 16", false);
    ASSERT_TRUE(M::Add383ThematicIndexCode(record));
    EXPECT_EQ(Field383(record, 1), Sf('c') + "VW 12" + Sf('d') + "VW" + Sf('2') + "mlati");
    EXPECT_EQ(Field383(record, 2), Sf('c') + "VW 13" + Sf('d') + "VW" + Sf('2') + "mlati");
    EXPECT_EQ(Field383(record, 3), Sf('c') + "VW 14" + Sf('d') + "OTHER");
    EXPECT_EQ(Field383(record, 4), Sf('c') + "VW 15" + Sf('2') + "local");
    EXPECT_EQ(Field383(record, 5), Sf('b') + "op. 3");
    EXPECT_EQ(Field383(record, 6), Sf('c') + "X 16");

    Utf8MarcRecordClass none;
    Heading(none, "Vessar, Oskar,", "Suite");
    EXPECT_FALSE(M::Add383ThematicIndexCode(none));
    EXPECT_EQ(Field383(none, 1), "(none)");
}

TEST_F(ThematicIndex, ComposerTreatedApart) {
    WriteTable("Vessar, Oskar, 1801-1870\tVW\tVW\nVessar, Oskar, 1801-1870\tVKbd\tVK\n");
    std::string text = "VK 7", code, source;
    Utf8MarcRecordClass record;
    Heading(record, "Vessar, Oskar,", "Sonatas, keyboard instrument");
    // Without the two settings nobody is treated apart.
    ASSERT_TRUE(M::FindThematicIndexNumber(text, code, source, record));
    EXPECT_EQ(code, "VKbd");
    M::ComposerThematic().ApartComposerText = "VESSAR";
    M::ComposerThematic().ApartKeyboardCodeWord = "kbd";
    text = "VW 7";
    ASSERT_TRUE(M::FindThematicIndexNumber(text, code, source, record));
    EXPECT_EQ(code, "VKbd");  // whatever the number says
    Utf8MarcRecordClass songs;
    Heading(songs, "Vessar, Oskar,", "Songs");
    text = "VK 7";
    ASSERT_TRUE(M::FindThematicIndexNumber(text, code, source, songs));
    EXPECT_EQ(code, "VW");
    songs.FldAdd("383", "  ", Sf('c') + "nothing alike", false);
    ASSERT_TRUE(M::Add383ThematicIndexCode(songs));
    EXPECT_EQ(Field383(songs, 1), Sf('c') + "nothing alike" + Sf('d') + "VW" + Sf('2') + "mlati");
}

TEST_F(ThematicIndex, ShippedTableKnowsHandel) {
    PellworthState().FldOrderFolder = std::string(DARO_CONFIG_DIR) + "/";
    M::ClearComposerThematicIndexes();
    Utf8MarcRecordClass record;
    record.FldAdd("100", "1 ", Sf('a') + "Handel, George Frideric," + Sf('d') + "1685-1759." + Sf('t') + "Messiah",
                  false);
    std::string text = "HWV 56", code, source;
    ASSERT_TRUE(M::FindThematicIndexNumber(text, code, source, record));
    EXPECT_EQ(code, "HWV");
    EXPECT_EQ(source, "mlati");
}

}  // namespace
