#pragma once

// A Wikidata item into the record under edit: the entity document fetched and read, the
// review panel over its labels, descriptions and identifiers, the marked lines written,
// the item's own 024 and the common review of what was gathered.

#include <string>

#include "sources/web/web_digestion.h"

class Utf8MarcRecordClass;

// "OK" or "CANCEL" as the last dialog of a Wikimedia digestion left it.
std::string& WikimediaDialogResult();

namespace HandleWebResource1 {

// The item ("Q" and digits) a Wikidata URL names: after "/entity/", "/wiki/" or
// "%2Fentity%2F", before any "#", "?" or "&"; "" when there is none.
std::string WikidataItemFromUrl(const std::string& url);
// The record's 024 list: "\n", then $a TAB $2 "\n" for every 024 with a $a.
std::string List024Identifiers(const Utf8MarcRecordClass& record);
// The entry of the Web tab's Wikidata road; an item code alone is taken as its URL.
void DigestWikidataUrl(Utf8MarcRecordClass& working, const std::string& url, int emptyDateMode,
                       const WebTabChoices& choices);
void DigestWikidataEntity(Utf8MarcRecordClass& working, const std::string& url, int emptyDateMode,
                          const WebTabChoices& choices);
void DigestWikimediaJson(Utf8MarcRecordClass& working, Utf8MarcRecordClass& gathered, const std::string& json,
                         int emptyDateMode, const std::string& item);
void OfferSkippedIdentifiers(const std::string& removed);

}  // namespace HandleWebResource1
