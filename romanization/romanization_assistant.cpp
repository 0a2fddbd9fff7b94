#include "romanization/romanization_assistant.h"

namespace RomanizationAssistant {
void SetConfigurationFilePath(const std::string& /*folder*/) {}
int RomanizationLanguageCount() { return 0; }
}  // namespace RomanizationAssistant
