// Where the configuration folder is when no "ConfigurationPath" is stored.

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/config_lists.h"
#include "settings/option_set.h"
#include "settings/reset_properties.h"
#include "settings_test_support.h"

using namespace PellworthClassCode;
namespace fs = std::filesystem;

namespace {

// A program folder of the test's own, put back when the test ends.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = home.Folder() / "bin";
        fs::create_directories(program_);
        SetProgramFolder(program_.string());
    }
    void TearDown() override { SetProgramFolder(""); }

    TempConfigHome home;
    fs::path program_;
};

TEST_F(ProgramFolderTest, WithoutAStoredPathTheShippedFolderIsUsed) {
    // Nothing beside the program: the configuration folder of the source tree.
    const std::string shipped = std::string(DARO_CONFIG_DIR) + "/";
    ResetProperties("");
    EXPECT_EQ(PellworthState().FldOrderFolder, shipped);
    EXPECT_EQ(PellworthState().RecordObjects.FldOrderFolder, shipped);
    // The shipped lists load from there out of the box.
    Preview_LoadLanguageCodes();
    EXPECT_FALSE(ConfigLists().MarcLanguageNames.empty());
    std::string country = "Canada";
    EXPECT_EQ(Preview_GacForCountry(country, ""), "CANADA");
}

TEST_F(ProgramFolderTest, AConfigFolderBesideTheProgramComesFirst) {
    fs::create_directories(program_ / "config");
    FldOrderFolder_Let("");
    EXPECT_EQ(PellworthState().FldOrderFolder, (program_ / "config").string() + "/");
    // A stored path always wins.
    FldOrderFolder_Let("  /opt/daro/config ");
    EXPECT_EQ(PellworthState().FldOrderFolder, "/opt/daro/config/");
}

}  // namespace
