/*
 * Builds the web address of a documentation page from a stored host setting and hands it to the
 * browser, or tells the user which setting to fill in when it is blank.
 */
#include "ui/widgets/help_address.h"

#include "record/text/text_helpers.h"
#include "settings/settings_store.h"
#include "ui/widgets/message_boxes.h"

std::string OnlineDocumentationAddress(const std::string& anchor) {
    std::string host =
        TrimBlanks(PellworthClassCode::GetSettingValue(kSettingsApplication, "General", "DocumentationHost"));
    if (host.empty()) return {};
    while (!host.empty() && host.back() == '/') host.pop_back();
    // The host has lost its trailing slashes by now, since the fixed path brings its own; the
    // anchor is appended unchanged.
    return host + "/public/devi/documentation/" + anchor;
}

bool OpenOnlineDocumentation(const std::string& anchor) {
    const std::string address = OnlineDocumentationAddress(anchor);
    if (address.empty()) {
        // The path only adds a hint to the message: when it is empty, its brackets are dropped
        // too.
        const std::string file = SettingsFileFor(kSettingsApplication, true).string();
        ShowMessageBox(nullptr,
                       "No address is set for the online documentation.\n\nSet it as \"DocumentationHost\" in section "
                       "\"General\" of the program's settings" +
                           (file.empty() ? std::string() : " (" + file + ")") +
                           ", for example DocumentationHost=https://www.example.org",
                       "Online documentation");
        return false;
    }
    return OpenWebAddress(address);
}
