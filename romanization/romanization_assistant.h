#pragma once

// The romanization assistant as the record operations and the folder switch call it:
// its configuration folder and its languages.

#include <string>
#include <vector>

class RomanizationClass;

namespace RomanizationAssistant {

// The one assistant of the program.
RomanizationClass& Shared();

struct RomanizationLanguage {
    std::string name;  // the options' key of the language
    std::string displayName;
    bool romanizedToVernacular = false;
    bool vernacularToRomanized = false;
};

void SetConfigurationFilePath(const std::string& folder);
// The languages of the master file of the configuration folder, in its order.
std::vector<RomanizationLanguage> RomanizationLanguages();

}  // namespace RomanizationAssistant
