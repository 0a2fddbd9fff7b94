// A settings restore is an operation: a command the window system delivers while the
// restore yields does not run.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/events.h"
#include "settings/settings_file.h"
#include "settings_test_support.h"

using namespace PellworthClassCode;

TEST(BusyRestore, CommandsWaitUntilTheRestoreEnds) {
    TempConfigHome home;
    const std::filesystem::path file = home.Folder() / "restore.txt";
    std::ofstream(file) << "[Batch]\nField1xx=10010Smith, John\nField4xx1=40010Smith, J.\nField4xx2=NONE\n";
    int yields = 0;
    int ran = 0;
    SetYieldToEventsHook([&] {
        ++yields;
        if (TryRunCommand([&] { ++ran; }) == CommandOutcome::Ran) ADD_FAILURE() << "ran while busy";
    });
    RestoreSettingsFromFile(file.string());
    SetYieldToEventsHook(nullptr);
    EXPECT_GT(yields, 0);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(TryRunCommand([&] { ++ran; }), CommandOutcome::Ran);
    EXPECT_EQ(ran, 1);
}
