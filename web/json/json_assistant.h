#pragma once

// Scanning of JSON answers (the Getty vocabularies, MeSH, the Canadian geographical
// names service) without a parser: quoted keys are found by search and structure by
// counting brackets. Positions are 1-based octet positions; 0 means "not found".
// Also the working state of one digestion: the fields added once, and the label
// phrases that become the $b of the closing 670.

#include <map>
#include <string>
#include <utility>

class Utf8MarcRecordClass;

namespace JsonAssistant {

// Position of the `close` that brings the depth back to 0, counting from `start`
// (normally an `open`); quoted texts are not skipped. 0 when there is none.
long FindMatchingClose(char open, char close, long start, const std::string& text);
// Position of the next comma at depth 0 or less ({ and [ deepen, } and ] rise) from
// `start` on; 0 when there is none.
long FindTopLevelComma(long start, const std::string& text);
// U+2018, U+2019, U+201B become "'" and U+201C, U+201D, U+201F become '"'.
std::string StraightenQuotes(const std::string& text);

// The text of a JSON string with its escapes decoded: \" \\ \/ \b \f \n \r \t and
// \uXXXX (a surrogate pair gives one character; a lone surrogate or bad digits give
// U+FFFD). Every value and every URI is decoded before it is tested or written.
std::string DecodeJsonEscapes(const std::string& text);
// The string whose opening quote stands at `quotePosition`: up to the next quote that
// is not escaped, decoded. `endPosition` gets the closing quote's position (0 when the
// string is not closed: then the rest of the text is taken).
std::string JsonStringAt(const std::string& text, long quotePosition, long& endPosition);
// The string value of the first member named `key` at or after `start` ("" when the key
// is absent or its value is not a string).
std::string JsonStringValue(const std::string& text, const std::string& key, long start = 1);

// Sets the heading-tag tail ("00", "10", "50", "51") and indicators by the first Getty
// concept class the (decoded) text names; both stay as given when it names none.
void GettyConceptRecordType(const std::string& text, std::string& tagTail, std::string& indicators);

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
