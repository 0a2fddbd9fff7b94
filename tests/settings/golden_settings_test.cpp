// The save of an option set with every option away from its default writes the
// committed settings files byte for byte, in each store mode, and a settings file
// restored and exported again is the same file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/files.h"
#include "settings/my_texts.h"
#include "settings/option_set.h"
#include "settings/reset_properties.h"
#include "settings/saved_settings.h"
#include "settings/settings_file.h"
#include "settings_non_default.h"
#include "settings_test_support.h"

using namespace PellworthClassCode;

namespace {

const std::filesystem::path kGolden = std::filesystem::path(DARO_FIXTURES_DIR) / "settings" / "golden";

std::string Content(const std::filesystem::path& file) {
    std::string text;
    ReadWholeFile(file, text);
    return text;
}

// DARO_WRITE_GOLDEN=1 writes the files instead of comparing (only when the save is
// meant to change).
void ExpectGolden(const std::filesystem::path& written, const std::string& name) {
    ASSERT_TRUE(std::filesystem::exists(written)) << written;
    const char* regenerate = std::getenv("DARO_WRITE_GOLDEN");
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        std::filesystem::copy_file(written, kGolden / name,
                                   std::filesystem::copy_options::overwrite_existing);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(kGolden / name)) << name;
    EXPECT_EQ(Content(written), Content(kGolden / name)) << name;
}

void PrepareNonDefault() {
    ResetProperties("");
    MyTexts() = MyTextsState{};
    SetEverythingNonDefault();
}

TEST(GoldenSettings, StoreMode0WritesThePerUserStore) {
    TempConfigHome home;
    PrepareNonDefault();
    ParameterSaveMode_Let(0);
    Preview_SaveSettings(false, "");
    ExpectGolden(PerUserStoreFile(kSettingsApplication), "mode0_store.ini");
}

TEST(GoldenSettings, StoreMode1WritesTheIniFileAndMirrorsTheEarlyKeys) {
    TempConfigHome home;
    PrepareNonDefault();
    ParameterSaveMode_Let(1);
    Preview_SaveSettings(false, "");
    ExpectGolden(RivezozFile(), "mode1_rivezoz.ini");
    ExpectGolden(PerUserStoreFile(kSettingsApplication), "mode1_store.ini");
}

TEST(GoldenSettings, StoreMode2WritesTheSettingsFile) {
    TempConfigHome home;
    PrepareNonDefault();
    const std::filesystem::path file = home.Folder() / "saved.txt";
    PellworthState().ParameterSaveMode = 2;
    Preview_SaveSettings(false, file.string());
    ExpectGolden(file, "mode2_file.txt");
}

TEST(GoldenSettings, ExportAndRestoreKeepTheFile) {
    TempConfigHome home;
    PrepareNonDefault();
    const std::filesystem::path exported = home.Folder() / "exported.txt";
    ASSERT_TRUE(WriteSettingsToFile(exported.string()));
    ExpectGolden(exported, "exported.txt");

    RecreateEngineState();
    ResetProperties("");
    RestoreSettingsFromFile((kGolden / "exported.txt").string());
    const std::filesystem::path again = home.Folder() / "again.txt";
    ASSERT_TRUE(WriteSettingsToFile(again.string()));
    // The "MyTexts" section follows the texts loaded, not the options.
    auto options = [](const std::string& text) { return text.substr(0, text.find("[MyTexts]")); };
    EXPECT_EQ(options(Content(again)), options(Content(kGolden / "exported.txt")));
}

}  // namespace

namespace {

// The defaults, as the save writes them, on a first run and on a later one.
class GoldenDefaults : public ::testing::TestWithParam<bool> {};

TEST_P(GoldenDefaults, TheDefaultsSaveAsBefore) {
    TempConfigHome home;
    const bool firstRun = GetParam();
    ResetOptionDefaults(firstRun);
    const std::filesystem::path file = home.Folder() / "defaults.txt";
    PellworthState().ParameterSaveMode = 2;
    Preview_SaveSettings(false, file.string());
    // The default configuration folder depends on where the program was built.
    std::string text = Content(file);
    const std::string folder = DefaultConfigurationFolder();
    for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder)) {
        text.replace(at, folder.size(), "<configuration folder>/");
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    ExpectGolden(file, firstRun ? "defaults_first_run.txt" : "defaults_later_run.txt");
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenDefaults, ::testing::Bool());

}  // namespace
