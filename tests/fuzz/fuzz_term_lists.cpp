// Links: settings
// The term lists of the configuration folder on arbitrary file contents: the language
// codes, the media of performance, the geographic area codes, the relationship
// designators, the fixed-field definitions and the content types. Every list must load,
// each index must name an entry of its list, and loading again must give the same lists.
// Input: the first octet picks the file, the rest is its content.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "config_fuzz_support.h"
#include "settings/config_lists.h"
#include "settings/pellworth_state.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"lang.cfg", "MusicMedium.Lcmpt.txt", "gacs.2.cfg", "RdaRelationships.cfg", "DidIvar.cfg",
                              "RdaCodes.cfg"};

template <typename Index, typename List>
void CheckIndex(const Index& index, const List& list) {
    for (const auto& [key, at] : index)
        if (at < 1 || static_cast<size_t>(at) > list.size()) __builtin_trap();
}

void LoadAll() {
    Preview_LoadLanguageCodes();
    Preview_LoadMusicMediums();
    Preview_LoadGacs();
    Preview_LoadRdaRelationships();
    ConfigLists().FixedFieldDefinitions.clear();
    ConfigLists().FixedFieldValueLists.clear();
    Preview_LoadFixedFieldDefinitions();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 20000) return 0;
    static const fs::path folder = config_fuzz::RunFolder("terms");
    for (const char* name : kFiles) fs::remove(folder / name);
    const char* name = kFiles[data[0] % (sizeof kFiles / sizeof kFiles[0])];
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::ofstream(folder / name, std::ios::binary) << content;
    PellworthClassCodeState& state = PellworthState();
    state.FldOrderFolder = folder.string();
    state.RdaAppendixesSelected = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    state.Field510ITexts.clear();
    LoadAll();
    const ConfigListsState first = ConfigLists();
    CheckIndex(state.MarcLanguageIndex, first.MarcLanguageNames);
    CheckIndex(state.Iso639LanguageIndex, first.Iso639LanguageNames);
    CheckIndex(state.MusicMediumIndex, first.MusicMediumTerms);
    if (first.MusicMediumTerms.size() != first.MusicMediumValues.size()) __builtin_trap();
    if (static_cast<size_t>(state.MarcLanguageCount) != first.MarcLanguageNames.size()) __builtin_trap();
    if (static_cast<size_t>(state.GacCount) != first.GacEntries.size()) __builtin_trap();
    for (const auto& [number, list] : first.FixedFieldValueLists)
        for (const std::string& value : list.Values)
            if (value.size() != 1) __builtin_trap();
    for (const std::string& choice : ContentTypeChoices())
        if (choice.empty() || choice.back() != ')') __builtin_trap();
    // A country name from the file's own text.
    std::string country = content.substr(0, content.find('\n')).substr(0, 80);
    (void)Preview_GacForCountry(country);
    LoadAll();
    const ConfigListsState& second = ConfigLists();
    if (second.MarcLanguageNames != first.MarcLanguageNames || second.Iso639LanguageNames != first.Iso639LanguageNames ||
        second.MusicMediumTerms != first.MusicMediumTerms || second.GacEntries != first.GacEntries ||
        second.RelationshipReciprocals != first.RelationshipReciprocals ||
        second.Relationship510ITexts.size() != first.Relationship510ITexts.size() ||
        second.FixedFieldDefinitions.size() != first.FixedFieldDefinitions.size())
        __builtin_trap();
    return 0;
}
