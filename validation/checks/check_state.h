#pragma once

// What the structural and coded-value checks keep in the validator: caches that live as
// long as the validator, and the state of one field or one run.

#include <string>
#include <unordered_map>
#include <vector>

struct StructuralCheckState {
    // One field: subfields to add after its test (delimiter, code, text each), the URI
    // base that asks for the 043 conversion, and the $i rewrites made in the record
    // (old and new subfield, delimiter and code included) that a corrected copy of the
    // field must carry too when it is written back.
    std::string SubfieldsToAdd;
    std::string Subfield0UriBase;
    std::vector<std::pair<std::string, std::string>> RecordRewrites;

    // For the life of the validator.
    std::string GacCache;
    bool ControlListsRead = false;
    std::string Authority4xxW[4];
    std::string Authority7xxW;
    std::unordered_map<std::string, std::string> LanguageCodeCache;

    // One run.
    std::string LanguagePrefix;
    std::string RecordLanguages;
    std::string GeographicNameList;
};
