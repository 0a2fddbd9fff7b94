#pragma once

// Web-tab front ends of the JSON sources: the pasted text becomes an identifier and a
// request, the answer is digested into the incoming record.

#include <string>

class Utf8MarcRecordClass;

namespace HandleWebResource1 {

// MeSH: "D" or "Q" and digits, from an address of the service or the text itself. True
// when a heading was digested; `recordAddress` (the published address without scheme)
// and `vocabularyCode` ("mesh") are for immediate use.
bool DigestMeshRecord(Utf8MarcRecordClass& working, Utf8MarcRecordClass& incoming, const std::string& text,
                      std::string& recordAddress, std::string& vocabularyCode);

// The MeSH identifier of a pasted text, or "" when it has none of the right form.
std::string MeshIdentifierOf(const std::string& text);

}  // namespace HandleWebResource1
