/*
 * Checks that the shared romanization assistant follows the program-wide option values and lists
 * the languages of the configuration folder it is given. Options are written through
 * PellworthState() and read back through Shared(), so both flags are saved first and put back
 * before the test turns to the folder.
 */
#include <gtest/gtest.h>

#include "romanization/romanization_assistant.h"
#include "romanization/romanization_class.h"
#include "settings/pellworth_state.h"

namespace {

TEST(SharedRomanizationAssistant, TakesTheOptionValuesAndListsTheFolder) {
    PellworthClassCodeState& options = PellworthState();
    const bool korean = options.RomanizationKoreanUseRevisedScheme;
    const bool doubleWidth = options.Romanization.UseDoubleWidthDiacritics;
    options.RomanizationKoreanUseRevisedScheme = false;
    options.Romanization.UseDoubleWidthDiacritics = true;
    EXPECT_FALSE(RomanizationAssistant::Shared().KoreanUseRevisedScheme());
    EXPECT_TRUE(RomanizationAssistant::Shared().UseDoubleWidthDiacritics());
    // Only the option changes here, so the next check shows that Shared() passes on later changes
    // too.
    options.RomanizationKoreanUseRevisedScheme = true;
    EXPECT_TRUE(RomanizationAssistant::Shared().KoreanUseRevisedScheme());
    options.RomanizationKoreanUseRevisedScheme = korean;
    options.Romanization.UseDoubleWidthDiacritics = doubleWidth;

    RomanizationAssistant::SetConfigurationFilePath(DARO_CONFIG_DIR);
    const auto languages = RomanizationAssistant::RomanizationLanguages();
    ASSERT_EQ(languages.size(), static_cast<size_t>(RomanizationAssistant::Shared().RomanizationLanguageCount()));
    bool korean_found = false;
    // The flag stays false both when no entry has this name and when the entry also offers the
    // reverse direction.
    for (const auto& l : languages)
        if (l.displayName == "&Korean") korean_found = l.vernacularToRomanized && !l.romanizedToVernacular;
    EXPECT_TRUE(korean_found);
    RomanizationAssistant::SetConfigurationFilePath("");
    EXPECT_TRUE(RomanizationAssistant::RomanizationLanguages().empty());
}

}  // namespace
