#pragma once

// The term lists read from the configuration folder: languages, media of performance,
// geographic areas, relationship designators and the fixed-field definitions, and the
// standard form of a country name. A file that cannot be read leaves its list empty.

#include <map>
#include <string>
#include <vector>

struct RelationshipText {
    std::string Text;
    bool Selected = false;
};

struct FixedFieldDefinition {
    std::string Tag;
    int Position = 0;   // 1-based in the field (the leader's as the file gives it)
    int Length = 0;
    bool Editable = false;
    int ValueList = 0;
    std::string AllowedValues;
};

// A value list of the fixed-field editor: its values and the definition it serves.
struct FixedFieldValueList {
    std::vector<std::string> Values;
    std::string Tag;  // the definition's number in the table, in decimal
};

struct ConfigListsState {
    std::vector<std::string> MarcLanguageNames;   // "name -- code"
    std::vector<std::string> Iso639LanguageNames;
    std::vector<std::string> MusicMediumTerms;    // lower case
    std::vector<std::string> MusicMediumValues;
    std::vector<std::string> GacEntries;          // "name -- code"
    std::map<std::string, std::string> RelationshipReciprocals;
    // The options dialog's list lst510ITexts: the relationship texts, chosen ones selected.
    std::vector<RelationshipText> Relationship510ITexts;
    std::vector<FixedFieldDefinition> FixedFieldDefinitions;
    std::map<int, FixedFieldValueList> FixedFieldValueLists;
};

ConfigListsState& ConfigLists();

// The configuration folder (the option FldOrderFolder).
std::string ConfigurationFolder();

void Preview_LoadLanguageCodes();
void Preview_LoadMusicMediums();
void Preview_LoadGacs();
void Preview_LoadRdaRelationships();
void Preview_LoadFixedFieldDefinitions();
// "DidIvar.cfg" read for its damaged rows alone, named as the loader names them: the
// window shows them when it fills its lists, before a record's display or the fixed-field
// editor reads the file.
void Preview_CheckFixedFieldDefinitions();

// The standard form of a country name for comparison; may rewrite the name to one of
// five standard spellings. An unknown name gives "" and is left as it was. `folder`
// empty means the configuration folder.
std::string Preview_GacForCountry(std::string& countryName, const std::string& folder = "");

// The content types of "RdaCodes.cfg" section "Field336" as "term (code)", in key order;
// the 23 built-in ones when the file gives none.
std::vector<std::string> ContentTypeChoices();
extern const char* const kBuiltInContentTypes[23];

// The comparison form of a text (upper case, no diacritics, blanks collapsed): the
// working record's local matching form, trimmed.
std::string ComparisonForm(const std::string& text);
