#include "romanization/romanize_field.h"

#include "record/charset/vernacular.h"
#include "record/text/text_helpers.h"
#include "romanization/romanization_class.h"

RomanizedHeadingField RomanizeHeadingField(RomanizationClass& assistant, const std::string& tag,
                                           const std::string& indicators,
                                           const std::vector<std::pair<char, std::string>>& subfields,
                                           const std::string& displayName) {
    RomanizedHeadingField out;
    if (tag.size() != 3 || (tag[0] != '1' && tag[0] != '4')) return out;
    out.Tag = "4" + tag.substr(1);
    out.Indicators = indicators;
    int16_t language = -1;
    for (int16_t i = 0; i < assistant.RomanizationLanguageCount() && language < 0; ++i) {
        assistant.SetRomanizationLanguageIndex(i);
        if (assistant.RomanizationLanguageDisplayName() == displayName) language = i;
    }
    assistant.SetRomanizationLanguageIndex(language);
    // A field that holds the script goes to Latin as a whole: its subfields already in Latin
    // script ("1950-", "Sir", "and others") are left as they are, not turned into the script.
    bool toLatin = false;
    if (language >= 0 && assistant.RomanizationLanguageVernacularToRomanized())
        for (const auto& subfield : subfields) toLatin = toLatin || VernacularDataPresent(subfield.second);
    for (const auto& [code, text] : subfields) {
        const bool vernacular = VernacularDataPresent(text);
        const bool convert = language >= 0 && (vernacular ? assistant.RomanizationLanguageVernacularToRomanized()
                                                           : !toLatin && assistant.RomanizationLanguageRomanizedToVernacular());
        if (!convert) {
            out.Subfields.emplace_back(code, text);
            continue;
        }
        out.Subfields.emplace_back(code, assistant.RomanizeText("A", tag, std::string(1, code), text, displayName));
        out.VernacularToLatin = out.VernacularToLatin || assistant.MostRecentRomanizationWasVernacularToLatin();
    }
    return out;
}

std::string RomanizeCaptionLanguage(const std::string& caption) {
    const size_t open = caption.rfind('(');
    return TrimBlanks(open == std::string::npos ? caption : caption.substr(0, open));
}

std::string RomanizedFieldPanelCaption(const std::string& tag) { return "Latin form as new " + tag + " field"; }
