/*
 * Checks where the settings store puts a value and what it gives back when there is none.
 * ParameterSaveMode picks the place: 0 is a file per application name, 1 a place shared by all
 * names, 2 the file whose path is passed as the name, and 5 leads nowhere. The mode is part of the
 * engine state and holds until it is changed.
 */
#include <gtest/gtest.h>

#include "settings/option_set.h"
#include "settings_test_support.h"

using namespace PellworthClassCode;

namespace {

TEST(SettingsStore, ModeZeroReadsUnderTheProgramName) {
    TempConfigHome home;
    SaveSettingValue("OtherApp", "General", "Key", "other");
    SaveSettingValue(kSettingsApplication, "General", "Key", "own");
    // In mode 0 this call reads under the program's own name whatever name it is given, while
    // GetSettingValueOrDefault goes by the name passed.
    EXPECT_EQ(GetSettingValue("OtherApp", "General", "Key"), "own");
    EXPECT_EQ(GetSettingValueOrDefault("OtherApp", "General", "Key", "x"), "other");
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "GENERAL", "key"), "own");
    // A name that would leave the store folder stays inside it.
    SaveSettingValue("../../evil", "General", "Key", "v");
    EXPECT_FALSE(std::filesystem::exists(home.Folder().parent_path() / "evil.ini"));
    EXPECT_EQ(PerUserStoreFile("../../evil").parent_path(), home.Folder() / kSettingsApplication);
}

TEST(SettingsStore, AbsentEmptySentinelAndCut) {
    TempConfigHome home;
    SaveSettingValue(kSettingsApplication, "General", "Empty", "");
    EXPECT_EQ(GetSettingValueOrDefault(kSettingsApplication, "General", "Empty", "fb"), "");
    EXPECT_EQ(GetSettingValueOrDefault(kSettingsApplication, "General", "Absent", "fb"), "fb");
    // A stored text equal to the sentinel reads as absent and gives the fallback, whereas a stored
    // empty text is returned as it is.
    SaveSettingValue(kSettingsApplication, "General", "Sentinel", kAbsentSentinel);
    EXPECT_EQ(GetSettingValueOrDefault(kSettingsApplication, "General", "Sentinel", "fb"), "fb");
    SaveSettingValue(kSettingsApplication, "General", "Edges", " padded ");
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "General", "Edges"), " padded ");
    SaveSettingValue(kSettingsApplication, "General", "Quoted", "\"q\"");
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "General", "Quoted"), "\"q\"");

    PellworthState().ParameterSaveMode = 1;
    std::string longValue(6000, 'x');
    SaveSettingValue("any", "General", "Long", longValue);
    // Written under "any" and found under "other", as mode 1 ignores the name; of the 6000
    // characters 4999 come back.
    EXPECT_EQ(GetSettingValue("other", "General", "Long").size(), 4999u);
    EXPECT_TRUE(std::filesystem::exists(home.Folder() / "RIVEZOZ"));
    PellworthState().ParameterSaveMode = 5;
    SaveSettingValue("any", "General", "Nowhere", "v");
    // With no store to read, the result is empty and even the fallback is not used.
    EXPECT_EQ(GetSettingValueOrDefault("any", "General", "Long", "fb"), "");
    PellworthState().ParameterSaveMode = 0;
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "General", "Long"), "");
}

TEST(SettingsStore, ModeTwoUsesTheGivenFile) {
    TempConfigHome home;
    std::string file = (home.Folder() / "export.txt").string();
    PellworthState().ParameterSaveMode = 2;
    SaveSettingValue(file, "General", "DefaultTab", "3");
    EXPECT_EQ(GetSettingValue(file, "general", "DEFAULTTAB"), "3");
    EXPECT_EQ(GetSettingValue(file, "General", "Missing"), "");
    PellworthState().ParameterSaveMode = 0;
    // Writing to a given file must not create the per-user store as a side effect.
    EXPECT_FALSE(std::filesystem::exists(PerUserStoreFile(kSettingsApplication)));
}

}  // namespace
