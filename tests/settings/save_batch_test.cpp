// A full save replaces each settings file once, at its end; the writers in between read
// what the save has written so far.

#include <gtest/gtest.h>

#include <stdexcept>

#include "settings/reset_hooks.h"
#include "settings/saved_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "settings_test_support.h"

using namespace PellworthClassCode;

namespace {

class SaveBatch : public ::testing::Test {
protected:
    void TearDown() override { OptionHooks() = OptionSetHooks{}; }
    TempConfigHome home;
};

TEST_F(SaveBatch, FilesAreWrittenAtTheEndAndReadsSeeThePendingValues) {
    const std::filesystem::path store = PerUserStoreFile(kSettingsApplication);
    PellworthState().MyTextsSelected = " 0 3 ";
    bool onDiskDuringSave = true;
    std::string seenDuringSave;
    OptionHooks().SaveWebResources = [&](const std::string& app) {
        onDiskDuringSave = std::filesystem::exists(store);
        SaveSettingValue(app, "Web", "0", "3TFFF");
        seenDuringSave = GetSettingValue(app, "General", "MyTextsSelected") + "|" +
                         GetSettingValue(app, "Web", "0");
    };
    Preview_SaveSettings(false, "");
    EXPECT_FALSE(onDiskDuringSave);
    EXPECT_EQ(seenDuringSave, "0 3|3TFFF");
    const auto lines = ReadIniLines(store);
    EXPECT_EQ(lines.at("WEB/0"), "3TFFF");
    EXPECT_EQ(lines.at("CHOICESTAB/RETENTION"), RetentionText());
    EXPECT_EQ(std::filesystem::status(store).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(SaveBatch, AWriterRaisingAnErrorLeavesTheKeysBeforeItWritten) {
    OptionHooks().SaveConnectionProfiles = [](const std::string&, bool) {
        throw std::runtime_error("profile list broken");
    };
    PellworthState().MyTextsSelected = "2";
    EXPECT_THROW(Preview_SaveSettings(false, ""), std::runtime_error);
    const auto lines = ReadIniLines(PerUserStoreFile(kSettingsApplication));
    EXPECT_EQ(lines.at("GENERAL/MYTEXTSSELECTED"), "2");
    EXPECT_EQ(lines.count("GENERAL/NACOSYMBOL"), 0u);
}

TEST_F(SaveBatch, ExportReportsAFileThatCannotBeWritten) {
    // The folder of the chosen file is a plain file.
    const std::filesystem::path plain = home.Folder() / "plain";
    ASSERT_TRUE(WriteFileAtomically(plain, "x"));
    EXPECT_FALSE(WriteSettingsToFile((plain / "settings.txt").string()));
    const std::string file = (home.Folder() / "settings.txt").string();
    EXPECT_TRUE(WriteSettingsToFile(file));
    EXPECT_EQ(ReadIniLines(file).count("GENERAL/CONFIGURATIONPATH"), 1u);
}

}  // namespace
