#include "engine/folder_switch.h"

#include "fields/rda/rda_assistant.h"
#include "platform/service_slots.h"
#include "settings/reset_hooks.h"
#include "web/verification/web_verifier.h"

namespace {

struct FolderSwitchModule {
    std::function<void(const std::vector<std::string>&)> menu;
};

FolderSwitchModule& FolderSwitchState() {
    static FolderSwitchModule module;
    return module;
}

}  // namespace

std::vector<std::string> RomanizeMenuCaptions(const std::vector<RomanizationAssistant::RomanizationLanguage>& languages) {
    std::vector<std::string> captions;
    for (const auto& language : languages) {
        std::string direction;
        if (language.romanizedToVernacular) direction = "L-V";
        if (language.vernacularToRomanized) direction = direction.empty() ? "V-L" : direction + " V-L";
        if (direction.empty()) continue;
        captions.push_back(language.displayName + " (" + direction + ")");
    }
    return captions;
}

void SetRomanizeMenuHook(std::function<void(const std::vector<std::string>&)> hook) {
    NoteServiceSlot("SetRomanizeMenuHook", static_cast<bool>(hook));
    FolderSwitchState().menu = std::move(hook);
}

void InstallConfigurationFolderSwitch() { OptionHooks().ConfigurationFolderChanged = ConfigurationFolderChanged; }

void ConfigurationFolderChanged(const std::string& folder) {
    RomanizationAssistant::SetConfigurationFilePath(folder);
    WebVerification::SetConfigurationFilePath(folder);
    RdaAssistant::SetFldOrderFolder(folder);
    // The language files are read only when a Romanize menu shows them.
    if (!FolderSwitchState().menu) return;
    const auto languages = RomanizationAssistant::RomanizationLanguages();
    if (languages.empty()) return;
    FolderSwitchState().menu(RomanizeMenuCaptions(languages));
}
