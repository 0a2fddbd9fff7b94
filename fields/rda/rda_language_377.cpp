// 377 associated language from the heading's $l or the source record's languages.
#include <unordered_map>

#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_field_reading.h"
#include "platform/files.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"

namespace RdaAddExtraFields {

namespace {

// A language name's code as looked up in this run; no code is kept as "*".
struct LanguageCode {
    std::string Code;
    bool Collective = false;
};

std::unordered_map<std::string, LanguageCode>& LanguageCache() {
    static std::unordered_map<std::string, LanguageCode> cache;
    return cache;
}

// Older and regional forms that "codes.cfg" does not name.
std::string BuiltInLanguageCode(const std::string& form) {
    static const std::unordered_map<std::string, std::string> kCodes = {
        {"ANGLO NORMAN", "roa"},
        {"COPTIC SAHIDIC", "cop"},
        {"DUTCH MIDDLE DUTCH", "dum"},
        {"ENGLISH MIDDLE ENGLISH", "enm"},
        {"ENGLISH OLD ENGLISH", "ang"},
        {"OLD ENGLISH", "ang"},
        {"FRENCH MIDDLE FRENCH", "frm"},
        {"FRENCH OLD FRENCH", "fro"},
        {"GERMAN MIDDLE HIGH GERMAN", "gmh"},
        {"GERMAN OLD HIGH GERMAN", "goh"},
        {"GREEK ANCIENT GREEK", "grc"},
        {"GREEK BIBLICAL GREEK", "grc"},
        {"GREEK BYZANTINE GREEK", "grc"},
        {"GREEK CLASSICAL GREEK", "grc"},
        {"GREEK MEDIEVAL GREEK", "grc"},
        {"GREEK MODERN GREEK", "gre"},
        {"IRISH MIDDLE IRISH", "mga"},
        {"IRISH OLD IRISH", "sga"},
        {"ITALIAN OLD ITALIAN", "roa"},
        {"NORWEGIAN NYNORSK", "nno"},
        {"RUSSIAN OLD RUSSIAN", "sla"},
        {"SPANISH OLD SPANISH", "roa"},
        {"TURKISH OLD TURKISH", "tut"},
        {"UKRAINIAN OLD UKRAINIAN", "sla"},
    };
    const auto found = kCodes.find(form);
    return found == kCodes.end() ? std::string() : found->second;
}

// The code of a language name in comparison form; Code "*" when it has none.
LanguageCode LookUpLanguage(const std::string& key, const std::string& folder) {
    auto& cache = LanguageCache();
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    const std::filesystem::path file = FindFileNoCase(folder, "codes.cfg");
    const std::string value =
        file.empty() ? std::string() : Ini::ReadIniValueOrEmpty(file.string(), "LanguagesByName", key, 200);
    LanguageCode code;
    if (value.size() == 3) {
        code.Code = value;
        const std::string description = Ini::ReadIniValueOrEmpty(file.string(), "LanguagesByCode", value, 200);
        code.Collective = InStrNoCase(description, "languages") > 0 || InStrNoCase(description, "(other)") > 0;
    } else if (value.size() > 3) {
        code.Code = value.substr(0, 3);
    } else if (value.empty()) {
        code.Code = BuiltInLanguageCode(key);
    }
    if (code.Code.empty()) code.Code = "*";
    // The collective test is kept with the code, so a later record with the same name
    // gets the same 377.
    cache[key] = code;
    return code;
}

}  // namespace

void ClearLanguageCodeCache() { LanguageCache().clear(); }

int Add377(Utf8MarcRecordClass& record, const Utf8MarcRecordClass& source, bool evenIfNoSubfieldL, std::string& languageText,
           const std::string& folder, std::string& addedText, bool makeNoChange) {
    languageText.clear();
    addedText.clear();
    if (HasField(record, "377")) return 0;
    std::string tag;
    std::vector<RdaSubfield> heading;
    const int a = FirstHeading(record, tag, heading) ? FindCode(heading, "a") : -1;
    if (a < 0) return 0;
    const bool bible = VForm(record, heading[static_cast<size_t>(a)].Text) == "BIBLE";
    const int l = FindCode(heading, "l");
    if (l < 0) {
        if (!evenIfNoSubfieldL) return 0;
        std::string text;
        for (const FieldView field : source.FindFields("041")) {
            for (const SubfieldView sub : field.Subfields())
                if (sub.Code == "a") text += Sf('a') + std::string(sub.Text);
            break;
        }
        if (text.empty()) {
            const std::string language = source.Get008Value(35, 3);
            // Blanks and fill characters name no language.
            if (VForm(record, language).find_first_not_of("| ") == std::string::npos) return 0;
            text = Sf('a') + language;
        }
        AddOrReportField(record, "377", "  ", text, makeNoChange);
        return 1;
    }
    std::string name = heading[static_cast<size_t>(l)].Text;
    if (name.find('&') != std::string::npos || name.find(" and ") != std::string::npos ||
        InStrNoCase(name, "polyglot") > 0)
        return 0;
    if (!name.empty() && name.back() == '.') name = TrimBlanks(name.substr(0, name.size() - 1));
    languageText = name;
    const std::string key = VForm(record, name);
    if (folder.empty() || key.empty()) return 0;
    const LanguageCode code = LookUpLanguage(key, folder);
    if (code.Code == "*") return 0;
    if ((code.Code == "grc" || code.Code == "syc") && !bible) return 0;
    std::string text = Sf('a') + code.Code;
    if (code.Collective) text += Sf('l') + name;
    AddOrReportField(record, "377", "  ", text, makeNoChange);
    addedText = RemoveDelimiters(AddSpacesAroundDelimiters(text), "$");
    return 1;
}

}  // namespace RdaAddExtraFields
