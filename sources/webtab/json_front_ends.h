#pragma once

// Web-tab front ends of the JSON sources: the pasted text becomes an identifier and a
// request, the answer is digested into the incoming record.

#include <string>

class Utf8MarcRecordClass;
struct WebTabChoices;

namespace HandleWebResource1 {

// MeSH: "D" or "Q" and digits, from an address of the service or the text itself. True
// when a heading was digested; `recordAddress` (the published address without scheme)
// and `vocabularyCode` ("mesh") are for immediate use.
bool DigestMeshRecord(Utf8MarcRecordClass& working, Utf8MarcRecordClass& incoming, const std::string& text,
                      std::string& recordAddress, std::string& vocabularyCode);

// The MeSH identifier of a pasted text, or "" when it has none of the right form.
std::string MeshIdentifierOf(const std::string& text);

// The digits of a Getty identifier: the text after the vocabulary's "/" + code + "/" (any
// case) or the whole text, every other character dropped.
std::string GettyIdentifierOf(const std::string& vocabulary, const std::string& text);
// A Canadian name's identifier: after "/geonames/" or "/unique/" (any case) or the whole
// text, without a format extension; "" unless it is letters and digits only.
std::string CanadianNameIdentifierOf(const std::string& text);

// AAT: a 150 of the concept's label in the incoming record. True when one was made.
bool DigestGettyAat(Utf8MarcRecordClass& working, Utf8MarcRecordClass& incoming, const std::string& text,
                    std::string& recordAddress, std::string& vocabularyCode);
// TGN ("tgn") or ULAN ("ulan"): the entity digested into the incoming record, then the
// Web tab's choices (Texts tab, "Build 670", "Suggest secondary uses"). True when the
// entity was digested.
bool DigestGettyTgnUlan(const std::string& vocabulary, Utf8MarcRecordClass& working, Utf8MarcRecordClass& incoming,
                        const std::string& text, std::string& recordAddress, std::string& vocabularyCode,
                        const WebTabChoices& choices);
// A Canadian geographical name, with the same ending as TGN and ULAN.
bool DigestCanadianGeoName(const std::string& sourceLabel, Utf8MarcRecordClass& working,
                           Utf8MarcRecordClass& incoming, const std::string& text, std::string& recordAddress,
                           std::string& vocabularyCode, const WebTabChoices& choices);

}  // namespace HandleWebResource1
