#include "settings/configuration_notices.h"

#include <set>
#include <vector>

#include "platform/files.h"
#include "platform/service_slots.h"

namespace {

struct ConfigurationNoticesState {
    std::function<void(const std::string&, const std::string&)> display;
    std::set<std::string> told;
    std::vector<std::string> waiting;  // told before a display was installed
};

ConfigurationNoticesState& ConfigurationNoticeState() {
    static ConfigurationNoticesState state;
    return state;
}

}  // namespace

std::string ConfigurationFileProblem(const std::filesystem::path& file, const std::string& reason,
                                     const std::string& without) {
    return "The configuration file " + file.string() + " could not be read: " + reason + ". " + without;
}

void NoteUnreadableConfigurationFile(const std::filesystem::path& file, const std::string& reason,
                                     const std::string& without) {
    ConfigurationNoticesState& s = ConfigurationNoticeState();
    const std::string text = ConfigurationFileProblem(file, reason, without);
    if (!s.told.insert(text).second) return;
    if (s.display)
        s.display(kConfigurationNoticeTitle, text);
    else
        s.waiting.push_back(text);
}

bool ReadConfigurationText(const std::filesystem::path& folder, const std::string& name, std::string& content,
                           const std::string& without) {
    content.clear();
    const std::filesystem::path file = FindFileNoCase(folder, name);
    if (file.empty()) return false;
    std::string reason;
    if (ReadWholeFile(file, content, &reason)) return true;
    // The folder lists the entry, so it is there: a folder, a link that leads nowhere or
    // a file without permission is named.
    content.clear();
    NoteUnreadableConfigurationFile(file, reason, without);
    return false;
}

void SetConfigurationNoticeDisplay(std::function<void(const std::string&, const std::string&)> display) {
    NoteServiceSlot("SetConfigurationNoticeDisplay", static_cast<bool>(display));
    ConfigurationNoticesState& s = ConfigurationNoticeState();
    s.display = std::move(display);
    if (!s.display) return;
    std::vector<std::string> waiting;
    waiting.swap(s.waiting);
    for (const std::string& text : waiting) s.display(kConfigurationNoticeTitle, text);
}

void ResetConfigurationNotices() {
    ConfigurationNoticesState& s = ConfigurationNoticeState();
    s.told.clear();
    s.waiting.clear();
}
