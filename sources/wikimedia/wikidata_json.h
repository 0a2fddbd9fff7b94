#pragma once

// Reading a Wikidata entity document parsed by the JSON reader (web/json/json_document.h):
// the reader walks the document's objects with their depth (the outermost object is 1,
// arrays add none) and takes the labels, descriptions, aliases and statements it knows by
// depth and member name.

#include <string>

#include "web/json/json_document.h"

class Utf8MarcRecordClass;

// The first entity of an entity document (the first object among the members of its
// "entities"), or nullptr.
const JsonAssistant::JsonValue* WikidataEntity(const JsonAssistant::JsonValue& document);
// The datavalue's "value" of the main snak of the first statement of `property` of an
// entity, or nullptr.
const JsonAssistant::JsonValue* FirstStatementValue(const JsonAssistant::JsonValue& entity, const std::string& property);

namespace HandleWebResource1 {

// Reads the document: labels and aliases go to the alias tab, descriptions to the
// description tab (or the held-back descriptions), each finished statement to the claims
// step. Nothing is reported.
void ReadWikidataJson(const JsonAssistant::JsonValue& document, Utf8MarcRecordClass& gathered,
                      Utf8MarcRecordClass& working, int emptyDateMode);

}  // namespace HandleWebResource1
