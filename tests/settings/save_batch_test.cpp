// A full save replaces each settings file once, at its end; the writers in between read
// what the save has written so far.

#include <gtest/gtest.h>

#include <stdexcept>

#include "file_faults.h"
#include "record/text/ini.h"
#include "settings/reset_hooks.h"
#include "settings/saved_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "settings_test_support.h"

using namespace PellworthClassCode;

namespace {

// Hooks are global, so TearDown clears them even when a test stops at a failed ASSERT. It runs
// before the home member is destroyed, so no hook is left behind with a folder that is gone.
class SaveBatch : public ::testing::Test {
protected:
    void TearDown() override { OptionHooks() = OptionSetHooks{}; }
    TempConfigHome home;
};

TEST_F(SaveBatch, FilesAreWrittenAtTheEndAndReadsSeeThePendingValues) {
    const std::filesystem::path store = PerUserStoreFile(kSettingsApplication);
    PellworthState().MyTextsSelected = " 0 3 ";
    // Starts as true, so the false expected below also proves that the hook ran.
    bool onDiskDuringSave = true;
    std::string seenDuringSave;
    // Runs in the middle of the save. It reads back a key the save wrote earlier and one it has
    // just written itself, while the file does not exist yet. The blanks around " 0 3 " are
    // already trimmed.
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

// The error reaches the caller, yet the pending keys are still written out. NacoSymbol comes after
// the profiles hook in the save, so it is absent.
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

// The earlier file holds a key that a save does not write, which tells an untouched file from a
// replaced one.
TEST_F(SaveBatch, AnExportThatFailsLeavesTheEarlierFileByteForByte) {
    const std::filesystem::path file = home.Folder() / "settings.txt";
    const std::string earlier = "[General]\nNacoSymbol=Earlier\nOnlyInTheOldFile=1\n";
    ASSERT_TRUE(WriteFileAtomically(file, earlier));
    const long mode = PellworthState().ParameterSaveMode;
    // The size limit applies to a whole process, so it is set in a child and the test's own writes
    // stay unlimited. The exit code names the failed check: 3 for an export that succeeded, 4 for
    // another reason, 5 for a changed store mode.
    const auto end = file_faults::RunInChild([&] {
        file_faults::LimitFileSize(256, false);
        std::string reason;
        if (WriteSettingsToFile(file.string(), &reason)) return 3;
        if (reason != "File too large") return 4;
        // The store mode is back, whatever failed.
        return PellworthState().ParameterSaveMode == mode ? 0 : 5;
    });
    // The code means something only if the child ended by itself.
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0);
    std::string content;
    ASSERT_TRUE(ReadWholeFile(file, content));
    EXPECT_EQ(content, earlier);
    // A complete export replaces the file whole: the old file's own keys are gone.
    ASSERT_TRUE(WriteSettingsToFile(file.string()));
    const auto lines = ReadIniLines(file);
    EXPECT_EQ(lines.count("GENERAL/ONLYINTHEOLDFILE"), 0u);
    EXPECT_EQ(lines.count("GENERAL/CONFIGURATIONPATH"), 1u);
    std::string reason;
    // The target is an existing folder, so the export fails and passes on the system's own
    // message.
    EXPECT_FALSE(WriteSettingsToFile(home.Folder().string(), &reason));
    EXPECT_EQ(reason, "Is a directory");
}

}  // namespace
