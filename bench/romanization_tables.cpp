// Prints every language of a configuration folder as loaded: its settings, then each table's
// groups in order with their first character's group number and every mapping's fields.
//     romanization_tables [CONFIG_DIR]
// A change to the loader that must not change what it loads compares this text before and
// after the change.

#include <iostream>
#include <map>
#include <string>

#include "romanization/romanization_class.h"
#include "driver_options.h"

namespace {

void PrintTable(std::ostream& out, const char* name, const RomanizationTable& table) {
    out << "TABLE " << name << " groups=" << table.Groups.size() << " characters=" << table.FirstCharacterGroup.size()
        << "\n";
    // The index by character, in octet order, from each group's first source.
    std::map<std::string, int> index;
    for (const auto& group : table.Groups) {
        const std::string_view source = group.front().Source;
        const auto lead = static_cast<unsigned char>(source.front());
        const std::string first(source.substr(0, lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1));
        index[first] = table.FirstCharacterGroup.at(first);
    }
    for (const auto& [first, number] : index) out << " F[" << first << "]=" << number << "\n";
    for (size_t g = 0; g < table.Groups.size(); ++g) {
        out << " G" << g + 1 << " n=" << table.Groups[g].size() << "\n";
        for (const RomanizationMapping& m : table.Groups[g])
            out << "  [" << m.Source << "][" << m.Target << "][" << m.ContextForm << "]" << m.HasContextForm << " "
                << m.SourceLengthInCharacters << " " << m.SourceLengthInOctets << " " << m.WordStartOnly
                << m.WordEndOnly << m.InsideWordOnly << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* const kUsage = "usage: romanization_tables [CONFIG_DIR]\n";
    if (argc == 2 && RefusedOption("romanization_tables", argv[1], kUsage)) return 2;
    if (argc > 2) {
        std::cerr << kUsage;
        return 2;
    }
    RomanizationClass romanization;
    romanization.SetConfigurationFilePath(argc > 1 ? argv[1] : DARO_CONFIG_DIR);
    std::ostream& out = std::cout;
    for (int i = 0; i < romanization.RomanizationLanguageCount(); ++i) {
        const RomanizationLanguageRecord& l = *romanization.Language(i);
        out << "LANG " << l.Name << "|" << l.DisplayName << "|" << l.Code << "|" << l.NoRomanization
            << l.DoNotUse880Field << l.AllowCaseVariation << "|" << l.ApostropheCharacters << "|"
            << l.HasApostropheCharacters << l.AllowDefineButton << l.BySyllables << l.RightToLeft << "|"
            << l.R2sFieldsIncluded << "|" << l.R2sSubfieldsAlwaysExcluded << "|" << l.R2sOtherSubfieldsExcludedByTag
            << "|" << l.R2sSubfield6Code << "|" << l.R2sCreateEmpty880s << l.R2sIncludeFormattingCharactersLcPattern
            << "|" << l.S2rFieldsIncluded << "|" << l.S2rSubfieldsAlwaysExcluded << "|"
            << l.S2rOtherSubfieldsExcludedByTag << "|" << l.S2rCreateEmptyFields << "|"
            << l.UppercaseFirstCharacterInSubfield << "|" << l.PersonalNameHandling << "\n";
        PrintTable(out, "R2S", l.RomanToScript);
        PrintTable(out, "S2R", l.ScriptToRoman);
    }
    return 0;
}
