#pragma once

// The Wikidata property table ("WikimediaPLabels.3.txt" of the configuration folder):
// one row per property with its label, $2 code, target field and switches, read once
// per run, and the default 024 sources of each heading type.

#include <string>

struct WikidataPropertyRow {
  std::string Targets, Label, SourceCode, PropertyCode;
  bool UseProperty = false, SourceCodeKnown = false, Flag2 = false, NotDefined = true, UriPossible = false,
       DefaultSource = false;
};

inline constexpr const char* kWikimediaPropertyFile = "WikimediaPLabels.3.txt";
inline constexpr const char* kWikimediaExtraLabelFile = "WikimediaPLabels.Extra.cfg";

// The two "WikimediaPLabels.Extra.cfg" (the user's, which the program writes, and the
// configuration folder's), each checked once a state of the file before a label is read
// from it: a damaged row is named with its file and line, through the configuration notices.
void CheckWikidataExtraLabelFiles();

// Forgets the rows read so far (the table is read again on the next lookup).
void ResetWikidataPropertyCache();

namespace HandleWebResource1 {

// Fills `row` for the code: from the cache, else from section "PCodes", else from
// "NotDefinedYet"; DefaultSource is worked out anew for the current heading type.
void LookUpWikidataProperty(const std::string& propertyCode, WikidataPropertyRow& row);
// True when the code is one of the default 024 sources of the current heading type.
bool IsDefaultIdentifierSource(const std::string& sourceCode);
// The same for a given heading type (values as the session's heading type).
bool IsDefaultIdentifierSourceFor(const std::string& sourceCode, int headingType);

}  // namespace HandleWebResource1
