/*
 * Checks the engine's program mode and the life of its Nuc symbol through start, save and restart.
 * The symbol set on one engine reaches the next one through the settings store: SaveProperties
 * writes it and ResetProperties reads it.
 */
#include <gtest/gtest.h>

#include "engine/authority_gen_class.h"
#include "platform/error.h"
#include "settings/option_set.h"
#include "settings/ui_sink.h"
#include "settings/settings_store.h"
#include "../settings/settings_test_support.h"
#include "silent_option_ui_sink.h"

namespace {

// Counts the two calls that Display is expected to make once each.
class PaneSink : public SilentOptionUiSink {
public:
    int cleared = 0;
    int lists = 0;
    void ClearRecordPanes() override { ++cleared; }
    void ShowMainWindowLists(const MainWindowLists&) override { ++lists; }
};

TEST(AuthorityGenClass, ProgramModeIsStoredBeforeItIsChecked) {
    TempConfigHome home;
    AuthorityGenClassUtf8 engine;
    EXPECT_NO_THROW(engine.SetProgramMode(0));
    EXPECT_NO_THROW(engine.SetProgramMode(1));
    try {
        engine.SetProgramMode(-1);
        FAIL();
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.Number(), 380);
        EXPECT_EQ(e.Source(), "Authority quillane");
        EXPECT_EQ(e.Text(), "OperatingMode property < 0");
    }
    // The setter throws, yet the rejected value is kept, so a caller that catches the error still
    // finds -1 in the property.
    EXPECT_EQ(engine.ProgramMode(), -1);
    try {
        engine.SetProgramMode(2);
        FAIL();
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.Text(), "OperatingMode property > 1");
    }
    EXPECT_EQ(engine.ProgramMode(), 2);
}

TEST(AuthorityGenClass, StartUpSequence) {
    TempConfigHome home;
    PellworthClassCode::SetProgramFolder(DARO_CONFIG_DIR);
    AuthorityGenClassUtf8 engine;
    EXPECT_EQ(engine.Nuc(), "???");
    engine.ResetProperties();
    EXPECT_EQ(engine.Nuc(), PellworthClassCode::kNucPlaceholder);
    engine.SetNuc("DLC");
    engine.SaveProperties();
    EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "General", "NacoSymbol"), "DLC");
    engine.SetProgramMode(1);
    PaneSink sink;
    SetOptionUiSink(&sink);
    engine.Display();
    // The sink is a local object, so its pointer is taken back before it goes out of scope.
    SetOptionUiSink(nullptr);
    EXPECT_EQ(sink.cleared, 1);
    EXPECT_EQ(sink.lists, 1);
    engine.SetNuc("");
    EXPECT_EQ(engine.Nuc(), "???");

    AuthorityGenClassUtf8 restarted;
    restarted.ResetProperties();
    EXPECT_EQ(restarted.Nuc(), "DLC");
    PellworthClassCode::SetProgramFolder("");
}

}  // namespace
