#pragma once

// The romanization assistant as the record operations and the folder switch call it:
// its configuration folder and its languages. The tables join later; until then it
// knows no language.

#include <string>

namespace RomanizationAssistant {

void SetConfigurationFilePath(const std::string& folder);
int RomanizationLanguageCount();

}  // namespace RomanizationAssistant
