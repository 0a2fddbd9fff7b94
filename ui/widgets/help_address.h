#pragma once

#include <string>

// The online documentation's address for an anchor: the host from the setting
// "DocumentationHost" (section "General"), the fixed path, then the anchor. Empty while
// no host is set.
std::string OnlineDocumentationAddress(const std::string& anchor);
// Opens it in the browser (http and https only); false when nothing was opened. A
// failure is not reported to the cataloguer.
bool OpenOnlineDocumentation(const std::string& anchor);
