// Links: romanization
// Arbitrary text as a language file and a subfield text (split at the first NUL): the
// file is read without failing, the summary the language list reads from its layout
// gives the names and directions of the whole reading, and converting the text in both directions, as Korean
// too, gives a text without runs of blanks (or, with no table for its direction, the
// text unchanged). The text also goes through the shipped Greek and Arabic files (the
// Greek steps: numerals, breathings, capitals) and the report of characters left.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "romanization/romanization_class.h"
#include "romanization/romanize_field.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string file = input.substr(0, nul);
    const std::string text = nul == std::string::npos ? "" : input.substr(nul + 1);
    RomanizationClass r;
    RomanizationLanguageRecord language = RomanizationClass::ParseLanguageFile(file, 1);
    const RomanizationLanguageSummary summary = RomanizationClass::ReadLanguageSummary(file, 1);
    if (summary.Name != language.Name || summary.DisplayName != language.DisplayName ||
        summary.RomanToScript == language.RomanToScript.Groups.empty() ||
        summary.ScriptToRoman == language.ScriptToRoman.Groups.empty())
        std::abort();
    language.DisplayName = "Fuzz";
    RomanizationLanguageRecord korean = language;
    korean.DisplayName = "&Korean";
    korean.ScriptToRoman.Add({"\xEA\xB0\x80", "ka", "", false, 1, 3, false, false, false});
    r.AppendLanguage(language);
    r.AppendLanguage(korean);
    for (const char* name : {"Fuzz", "&Korean"}) {
        for (const char* tag : {"100", "151"}) {
            const std::string out = r.RomanizeText("A", tag, "a", text, name);
            if (out != text && out.find("  ") != std::string::npos) std::abort();
        }
    }
    static RomanizationClass* shipped = [] {
        auto* loaded = new RomanizationClass;
        loaded->SetConfigurationFilePath(DARO_CONFIG_DIR);
        return loaded;
    }();
    for (const char* name : {"Greek (Modern)", "Greek (Classical)", "Arabic"}) {
        const std::string out = shipped->RomanizeText("A", "100", "a", text, name);
        if (out != text && out.find("  ") != std::string::npos) std::abort();
        (void)NonLatinCharactersIn(out);
    }
    return 0;
}
