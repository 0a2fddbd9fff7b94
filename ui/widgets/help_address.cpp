#include "ui/widgets/help_address.h"

#include "record/text/text_helpers.h"
#include "settings/settings_store.h"
#include "ui/widgets/message_boxes.h"

std::string OnlineDocumentationAddress(const std::string& anchor) {
    std::string host =
        TrimBlanks(PellworthClassCode::GetSettingValue(kSettingsApplication, "General", "DocumentationHost"));
    if (host.empty()) return {};
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/public/devi/documentation/" + anchor;
}

bool OpenOnlineDocumentation(const std::string& anchor) {
    const std::string address = OnlineDocumentationAddress(anchor);
    if (address.empty()) return false;
    return OpenWebAddress(address);
}
