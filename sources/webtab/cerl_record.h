#pragma once

// The CERL Thesaurus from the Web tab: a UNIMARC authority record read through the
// thesaurus's SRU service (as MARCXML), converted to MARC 21 and reviewed like any other
// gathered web data.

#include <string>

class Utf8MarcRecordClass;
struct WebTabChoices;

namespace HandleWebResource1 {

// The CERL identifier of a pasted text: the "cn..." of a record page's "?rid=", a text
// that begins "cn", or digits ("123" gives "cnl00000123"). "" when the text is none of
// these or the identifier is not "cn", a letter and digits.
std::string CerlIdentifierOf(const std::string& text);

// Fetches the record the text names and reviews its converted fields. `recordAddress`
// (the request without scheme and format) is for immediate use; CERL gives no
// vocabulary code. False when nothing was reviewed.
bool DigestCerlRecord(Utf8MarcRecordClass& working, Utf8MarcRecordClass& gathered, const std::string& text,
                      std::string& recordAddress, std::string& vocabularyCode, const WebTabChoices& choices);

// The gathered web elements of a converted CERL record.
void GatherCerlElements(Utf8MarcRecordClass& record);

}  // namespace HandleWebResource1
