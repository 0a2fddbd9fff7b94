#include <gtest/gtest.h>

#include "engine/folder_switch.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_hooks.h"
#include "../settings/settings_test_support.h"

namespace {

TEST(FolderSwitch, SameFolderReloadsNothing) {
    TempConfigHome home;
    InstallConfigurationFolderSwitch();
    int changes = 0;
    std::string last;
    auto saved = OptionHooks().ConfigurationFolderChanged;
    OptionHooks().ConfigurationFolderChanged = [&](const std::string& folder) {
        ++changes;
        last = folder;
        saved(folder);
    };
    PellworthClassCode::FldOrderFolder_Let("/tmp/vessa");
    PellworthClassCode::FldOrderFolder_Let("/tmp/vessa/");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(last, "/tmp/vessa/");
    PellworthClassCode::FldOrderFolder_Let("/tmp/Vessa");
    EXPECT_EQ(changes, 2);
    OptionHooks().ConfigurationFolderChanged = saved;
}

TEST(FolderSwitch, RomanizeMenuCaptions) {
    using L = RomanizationAssistant::RomanizationLanguage;
    EXPECT_EQ(RomanizeMenuCaptions({{"Korean", "Korean", true, true}, {"Lao", "Lao", false, false}, {"Thai", "Thai", false, true}}),
              (std::vector<std::string>{"Korean (L-V V-L)", "Thai (V-L)"}));
    EXPECT_TRUE(RomanizeMenuCaptions({{"Lao", "Lao", false, false}}).empty());
    // More languages than a fixed menu once held: none is dropped, the last keeps its place.
    std::vector<L> many(20, L{"Lang", "Lang", true, false});
    many.back().displayName = "Zulu";
    const auto captions = RomanizeMenuCaptions(many);
    ASSERT_EQ(captions.size(), 20u);
    EXPECT_EQ(captions.back(), "Zulu (L-V)");
}

}  // namespace
