#pragma once

// The digesters of the Web tab's JSON sources: a Getty vocabulary entity (TGN place,
// ULAN person or body) with the resolution of the URIs its answer names, a MeSH
// descriptor's JSON-LD, and a name of the Canadian geographical names service. Each
// starts with `ResetGettyRecord` on the working record and builds its fields there.

#include <functional>
#include <string>

#include "web/json/json_document.h"

class Utf8MarcRecordClass;

namespace JsonAssistant {

// Told the URI being looked up (a progress caption).
using ResolveProgress = std::function<void(const std::string& uri)>;

// The object's type and value of one binding ("uri"/"literal" and its text); both empty
// when the binding's "Object" lacks either or either is no string.
void ReadObjectTypeAndValue(const JsonValue& binding, std::string& objectType, std::string& objectValue);

// The label of a Getty URI, fetched from the service (and cached for the digestion);
// `tagTail`, `indicators` and `sourceSubfield` get the related concept's heading kind
// and "$2aat"/"$2ulan"/"$2tgn". The URI itself when it cannot be resolved (also when its
// host is not the vocabulary host); "" for revision and biography URIs.
std::string ResolveGettyUri(const Utf8MarcRecordClass& record, const std::string& uri, std::string& tagTail,
                            std::string& indicators, std::string& sourceSubfield,
                            const ResolveProgress& progress = {});

// 1 heading and 670 made; 0 no heading; -1 no "bindings"; -2 "bindings" is no array;
// -3 the answer is not JSON (nothing is added). `vocabulary` is "tgn" or "ulan".
int DigestGettyJson(const std::string& number, const std::string& vocabulary, const std::string& answer,
                    Utf8MarcRecordClass& record, const std::string& url, const ResolveProgress& progress = {});

// The number of the entity a Getty answer is about when that is not `number`: its
// bindings' subjects name entities of `vocabulary` ("http://vocab.getty.edu/ulan/500099001",
// or a node of one, ".../500099001-agent"), and none of them is the one asked for. ""
// when one of them is, or when no subject names an entity of the vocabulary.
std::string GettyAnswerOtherEntity(const std::string& answer, const std::string& vocabulary, const std::string& number);

// Why the coordinates of a Getty answer (its latitude and longitude bindings) may not go
// into the 034 (CoordinateFault); "" when each may.
std::string GettyAnswerCoordinateFault(const std::string& answer);

// Why the coordinates of a Canadian geographical name (its "position", longitude first)
// may not go into the 034 (CoordinateFault); "" when they may.
std::string CanadianGeoNameCoordinateFault(const std::string& answer);

// Why a Canadian geographical name's answer may not be taken: a member the reader takes of
// another JSON type than it reads ("id", "name", "location", "concise", "position", "bbox",
// the names and codes inside "equivalent" and "concise"), or an answer about another
// name than `identifier` (AnswerIdentifierFault); "" when it may.
std::string CanadianGeoNameAnswerFault(const std::string& answer, const std::string& identifier);

// Why a Getty answer (SPARQL results) holds a value of another JSON type than its readers
// take: "results" an object, "bindings" an array of objects, each variable an object whose
// "type" and "value" are texts; "" when none does.
std::string GettyAnswerTypeFault(const std::string& answer);

// The same of a MeSH descriptor's answer: "@graph" an array, its first object's "@id",
// "identifier" texts, its "label" an object whose "@value" is a text, and the descriptor
// the one asked for.
std::string MeshAnswerFault(const std::string& answer, const std::string& identifier);

// 1 a 150 made of the first graph object's label; -1 no "@graph"; -2 no graph object,
// or its label or the label's "@value" missing or blank; -3 the answer is not JSON.
int DigestMeshJsonLd(const std::string& answer, Utf8MarcRecordClass& record);

// 1 heading and 670 made; 0 no heading, the answer no JSON object (nothing is added).
int DigestCanadianGeoNameJson(const std::string& answer, Utf8MarcRecordClass& record, const std::string& url);

// The vocabulary host the answers name ("vocab.getty.edu").
std::string GettyVocabularyHost();

}  // namespace JsonAssistant
