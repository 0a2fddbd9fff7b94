#pragma once

// The configuration folder switch as the engine completes it: when the folder really
// changes, the web verifier, the romanization assistant and the RDA assistant take it,
// and the Romanize submenu is rebuilt from the romanization languages of the folder.

#include <functional>
#include <string>
#include <vector>

#include "romanization/romanization_assistant.h"

// The captions of the submenu's entries, from entry 0 on without gaps: the display
// name with " (L-V)", " (V-L)" or " (L-V V-L)"; a language with no direction gets no
// entry. The menu grows with the list: every language with a direction has its entry.
std::vector<std::string> RomanizeMenuCaptions(const std::vector<RomanizationAssistant::RomanizationLanguage>& languages);

// The main window's part: shows the captions (an empty list hides the menu). Not
// called when the folder offers no language at all. Installed by the composition root.
void SetRomanizeMenuHook(std::function<void(const std::vector<std::string>& captions)> hook);

// Runs what the engine does when the folder changes.
void ConfigurationFolderChanged(const std::string& folder);
// Installs ConfigurationFolderChanged as the option set's hook (the composition root
// calls it before the folder is first switched).
void InstallConfigurationFolderSwitch();
