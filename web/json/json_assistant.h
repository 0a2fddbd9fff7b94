#pragma once

// Shared reads of the JSON answers (the Getty vocabularies, MeSH, the Canadian
// geographical names service), which json_document.h parses. Also the working state of one digestion: the fields added once, and the label
// phrases that become the $b of the closing 670.

#include <map>
#include <string>
#include <utility>

#include "web/json/json_document.h"

class Utf8MarcRecordClass;

namespace JsonAssistant {

// U+2018, U+2019, U+201B become "'" and U+201C, U+201D, U+201F become '"'.
std::string StraightenQuotes(const std::string& text);

// Sets the heading-tag tail ("00", "10", "50", "51") and indicators by the first Getty
// concept class (in the table's order) a string of the document names; both stay as
// given when none names one.
void GettyConceptRecordType(const JsonValue& document, std::string& tagTail, std::string& indicators);

// Starts a digestion: keeps the record's first field, its 008 and 040, deletes the rest;
// empties the dictionaries and the phrases; seeds the URI cache.
void ResetGettyRecord(Utf8MarcRecordClass& record);
// Adds the field unless the same tag and text (or, for a 4XX, the same text as a 1XX)
// was added since the reset; a trailing language tag ("@en") is dropped first.
void AddUniqueField(Utf8MarcRecordClass& record, const std::string& tag, const std::string& indicators,
                    const std::string& fieldText);
// Gathers a value under a label ("birthPlace" reads "birth place"); a value is kept
// once, under the first label it came with; an empty label gathers into slot 0.
void AddLabelPhrase(const std::string& label, const std::string& value, Utf8MarcRecordClass& record);
// Gathers the 1XX as "preferred name" and the 4XXs as "variant", then adds the 670:
// $a the citation, $b the phrases (names first), $u the URL when given.
void WriteNamesAnd670(Utf8MarcRecordClass& record, const std::string& citation, const std::string& url);

// Key: a Getty concept or term URI; item: tag tail, indicators, label and source
// subfield, joined by TAB.
std::map<std::string, std::string>& GettyUriCache();
long LabelPhraseCount();
long LabelPhraseCapacity();
// Label and value of a slot (0 holds the values without a label).
std::pair<std::string, std::string> LabelPhrase(long slot);

}  // namespace JsonAssistant
