// Every option set to a value other than its default, saved, and loaded again by the
// start-up reset comes back identical, in each of the three store modes.

#include <gtest/gtest.h>

#include "settings/option_set.h"
#include "settings/reset_properties.h"
#include "settings/saved_settings.h"
#include "settings/skip_lists.h"
#include "settings_test_support.h"
#include "settings_non_default.h"

using namespace PellworthClassCode;

namespace {

// Everything the save writes, as "section/key" -> value, taken through a settings file
// of mode 2 (which holds every key of a full save).
std::map<std::string, std::string> Snapshot(const std::filesystem::path& file) {
    PellworthClassCodeState& s = PellworthState();
    long mode = s.ParameterSaveMode;
    s.ParameterSaveMode = 2;
    std::filesystem::remove(file);
    Preview_SaveSettings(false, file.string());
    s.ParameterSaveMode = mode;
    auto lines = ReadIniLines(file);
    lines.erase("GENERAL/PARAMETERSAVEMODE");
    return lines;
}

// Keys whose saved value is fixed whatever the option holds.
bool FixedKey(const std::string& key) {
    return key == "GENERAL/COMBINECOMBINABLEFIELDS" || key == "GENERAL/MYTEXTSSELECTED_UNUSED";
}

class RoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(RoundTrip, EveryOptionComesBackIdentical) {
    TempConfigHome home;
    const int mode = GetParam();
    ResetProperties("");
    auto defaults = Snapshot(home.Folder() / "defaults.txt");

    SetEverythingNonDefault();
    auto changed = Snapshot(home.Folder() / "changed.txt");
    // The test itself must change every saved value.
    for (const auto& [key, value] : changed) {
        if (FixedKey(key)) continue;
        EXPECT_NE(defaults[key], value) << "not changed by the test: " << key;
    }

    std::string source;
    std::filesystem::path file2 = home.Folder() / "exported.txt";
    if (mode == 2) {
        PellworthState().ParameterSaveMode = 2;
        Preview_SaveSettings(false, file2.string());
        source = file2.string();
    } else {
        ParameterSaveMode_Let(mode);
        Preview_SaveSettings(false, "");
    }
    RecreateEngineState();
    if (mode == 2) PellworthState().ParameterSaveMode = 2;
    ResetProperties(source);
    EXPECT_EQ(PellworthState().ParameterSaveMode, mode);
    auto loaded = Snapshot(home.Folder() / "loaded.txt");
    for (const auto& [key, value] : changed) {
        EXPECT_EQ(loaded[key], value) << key;
    }
    EXPECT_EQ(loaded.size(), changed.size());
    // A few values the save does not show directly.
    const PellworthClassCodeState& s = PellworthState();
    EXPECT_FALSE(s.Calculate046HaveDeathDate);
    EXPECT_TRUE(s.Calculate046AddDeathDate);
    EXPECT_EQ(s.NucSeriesUsage, "DLC");
    EXPECT_EQ(s.WikimediaIdentifiersAlwaysSkip, "\nP214\nP244\n");
    EXPECT_EQ(s.RdaAppendixesSelected, "");
    EXPECT_FALSE(s.PresentRecordPreview);
    EXPECT_EQ(s.FieldsForSubfield2, " 046 370 ");
    EXPECT_EQ(s.Generate678TheFirstWord, " CLUB SOCIETY ");
}

INSTANTIATE_TEST_SUITE_P(StoreModes, RoundTrip, ::testing::Values(0, 1, 2));

TEST(RoundTripFiles, StoreFilesArePrivateAndOutsideTheRealHome) {
    TempConfigHome home;
    ResetProperties("");
    Preview_SaveSettings(false, "");
    auto file = PerUserStoreFile(kSettingsApplication);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(file.string().rfind(home.Folder().string(), 0), 0u);
    auto perms = std::filesystem::status(file).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
