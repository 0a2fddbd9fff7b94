#pragma once

#include <string>

// The online documentation's address for an anchor: the host from the setting
// "DocumentationHost" (section "General"), the fixed path, then the anchor. Empty while
// no host is set.
std::string OnlineDocumentationAddress(const std::string& anchor);
// Opens it in the browser (http and https only); false when nothing was opened. With no
// host set a message box says where to set it; a failed launch is said too.
bool OpenOnlineDocumentation(const std::string& anchor);
