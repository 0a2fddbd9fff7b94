#include "romanization/romanization_assistant.h"

namespace RomanizationAssistant {
void SetConfigurationFilePath(const std::string& /*folder*/) {}
std::vector<RomanizationLanguage> RomanizationLanguages() { return {}; }
}  // namespace RomanizationAssistant
