/*
 * Hands out one shared romanization assistant, refreshed from the option set at each access, so
 * the folder switch and the language listing act on the same loaded languages.
 */
#include "romanization/romanization_assistant.h"

#include "romanization/romanization_class.h"
#include "settings/pellworth_state.h"

namespace RomanizationAssistant {

RomanizationClass& Shared() {
    static RomanizationClass assistant;
    // The option set keeps these values; the assistant takes them whenever it is reached.
    const PellworthClassCodeState& options = PellworthState();
    assistant.SetUseDoubleWidthDiacritics(options.Romanization.UseDoubleWidthDiacritics);
    assistant.SetKoreanUseRevisedScheme(options.RomanizationKoreanUseRevisedScheme);
    return assistant;
}

// A different folder drops the loaded languages; they are read again on next use.
void SetConfigurationFilePath(const std::string& folder) { Shared().SetConfigurationFilePath(folder); }

std::vector<RomanizationLanguage> RomanizationLanguages() {
    RomanizationClass& r = Shared();
    const int16_t selected = r.RomanizationLanguageIndex();
    std::vector<RomanizationLanguage> out;
    for (int16_t i = 0; i < r.RomanizationLanguageCount(); ++i) {
        // The getters below answer for the selected language, so each index is selected in turn.
        r.SetRomanizationLanguageIndex(i);
        out.push_back({r.RomanizationLanguageName(), r.RomanizationLanguageDisplayName(),
                       r.RomanizationLanguageRomanizedToVernacular(),
                       r.RomanizationLanguageVernacularToRomanized()});
    }
    // Puts the earlier selection back; -1 (none selected) stays -1.
    r.SetRomanizationLanguageIndex(selected);
    return out;
}

}  // namespace RomanizationAssistant
