#pragma once

// The built-in texts of the options (option_defaults.cpp).

namespace PellworthClassCode {

// The built-in word lists of the 678 article rule.
extern const char* const kGenerate678WordListA;
extern const char* const kGenerate678WordListB;
extern const char* const kMeshSearchingPrefixDefault;
extern const char* const kMeshUserAgentDefault;
extern const char* const kDefaultIndicatorsForNewFieldsDefault;
extern const char* const kVerificationTagsDefault;
extern const char* const kFieldsForSubfield2Default;

}  // namespace PellworthClassCode
