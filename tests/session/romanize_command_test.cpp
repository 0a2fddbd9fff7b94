#include <filesystem>
#include <fstream>

#include "editing_test_support.h"
#include "romanization/romanization_assistant.h"
#include "session/editing/editing_commands.h"

namespace editing_test {
namespace {

class RomanizeTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("daro_romanize_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "g.cfg") << "[GENERAL]\nName=Greek\nDisplayName=Greek\n[ROMANTOSCRIPT]\na=\xCE\xB1\nb=\xCE\xB2\n"
                                         "[SCRIPTTOROMAN]\n\xCE\xB1=a\n\xCE\xB2=b\n";
        std::ofstream(dir_ / "RomanizationMaster.cfg") << "[Files]\n1=g.cfg\n";
        RomanizationAssistant::SetConfigurationFilePath(dir_.string());
    }
    void TearDown() override {
        RomanizationAssistant::SetConfigurationFilePath("");
        std::filesystem::remove_all(dir_);
        EditingTest::TearDown();
    }
    std::filesystem::path dir_;
};

TEST_F(RomanizeTest, LatinToScriptIsAddedAtOnce) {
    OpenFields({{"151", "  $aab$zb"}, {"670", "  $aab"}});
    ScriptedPanel panel(nullptr);
    Preview_RomanizeField(SlotPointer("151"), "Greek (L-V V-L)");
    EXPECT_EQ(panel.shown, 0);
    EXPECT_EQ(SlotFields("451"), (std::vector<std::string>{"451   $a\xCE\xB1\xCE\xB2$z\xCE\xB2"}));
    Preview_RomanizeField(SlotPointer("670"), "Greek (L-V V-L)");  // no heading: nothing
    EXPECT_EQ(SlotFields("451"), (std::vector<std::string>{"451   $a\xCE\xB1\xCE\xB2$z\xCE\xB2"}));
    EXPECT_TRUE(SlotFields("470").empty());
}

TEST_F(RomanizeTest, ScriptToLatinGoesThroughThePanel) {
    OpenFields({{"100", "1 $aAaa"}, {"400", "1 $a\xCE\xB1\xCE\xB2"}});
    ScriptedPanel panel([](frmChangeField& p) { p.Command(0); });
    Preview_RomanizeField(SlotPointer("400"), "Greek (L-V V-L)");
    ASSERT_EQ(panel.shown, 1);
    EXPECT_EQ(panel.captions[0], "Latin form as new 400 field");
    EXPECT_EQ(SlotFields("400"), (std::vector<std::string>{"400 1 $aab", "400 1 $a\xCE\xB1\xCE\xB2"}));
}

}  // namespace
}  // namespace editing_test
