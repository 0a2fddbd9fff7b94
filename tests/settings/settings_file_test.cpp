/*
 * Takes the settings through a save, an export to a text file and a restore from it, all in a
 * temporary store. The per-user store gets the password in scrambled form, while the exported file
 * must hold neither the password nor its key. The restore then has to bring back the sign-on and
 * the texts, leave the file unchanged and end in save mode 0.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "settings/my_texts.h"
#include "settings/option_set.h"
#include "settings/reset_hooks.h"
#include "settings/reset_properties.h"
#include "settings/saved_settings.h"
#include "settings/settings_file.h"
#include "settings_test_support.h"

using namespace PellworthClassCode;

namespace {

TEST(SettingsFile, ExportHoldsNoPasswordAndRestoreLeavesTheFileAlone) {
    TempConfigHome home;
    OptionHooks().ScramblePassword = [](const std::string& p) { return "scrambled:" + p; };
    // The prefix added above is ten characters long, so `substr(10)` undoes it exactly; a text
    // shorter than that would throw.
    OptionHooks().UnscramblePassword = [](const std::string& p) { return p.substr(10); };
    bool profilesWithPasswords = true;
    OptionHooks().SaveConnectionProfiles = [&](const std::string&, bool withPasswords) {
        profilesWithPasswords = withPasswords;
    };
    ResetProperties("");
    DeviPassword_Let("secret");
    DeviSignon_Let("user");
    MyTexts().Entries = {{"500##$aMine", true}};
    Nuc_Let("DLC");
    Preview_SaveSettings(false, "");
    EXPECT_TRUE(profilesWithPasswords);
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "General", "DeviPassword"), "scrambled:secret");

    std::string file = (home.Folder() / "exported.txt").string();
    ASSERT_TRUE(WriteSettingsToFile(file));
    EXPECT_FALSE(profilesWithPasswords);
    EXPECT_EQ(PellworthState().ParameterSaveMode, 0);
    std::string content;
    ASSERT_TRUE(ReadWholeFile(file, content));
    EXPECT_EQ(content.find("secret"), std::string::npos);
    EXPECT_EQ(content.find("DeviPassword"), std::string::npos);
    EXPECT_NE(content.find("DeviSignon=user"), std::string::npos);

    // Changed after the export, so the old values found below can only have come from the restore.
    DeviSignon_Let("changed");
    MyTexts().Entries.clear();
    RestoreSettingsFromFile(file);
    std::string after;
    ASSERT_TRUE(ReadWholeFile(file, after));
    EXPECT_EQ(after, content);
    EXPECT_EQ(PellworthState().DeviSignon, "user");
    EXPECT_EQ(PellworthState().DeviPassword, "secret");
    ASSERT_EQ(MyTexts().Entries.size(), 1u);
    EXPECT_TRUE(MyTexts().Entries[0].EditBeforeAdd);
    EXPECT_EQ(PellworthState().ParameterSaveMode, 0);
    EXPECT_EQ(GetSettingValue(kSettingsApplication, "MyTexts", "1"), ":T:500##$aMine");
    // The hooks outlive the test, and one of them refers to a local variable, so they are emptied
    // here.
    OptionHooks() = OptionSetHooks{};
}

}  // namespace
