#pragma once

// Find a Grave memorial pages: name, dates and places of birth and death, burial,
// biography and family become gathered web elements; 046, 370 and 678 may go into the
// working record (options "FindAGraveCreate046", "FindAGraveCreate370",
// "FindAGraveCreate678").

#include <string>

class Utf8MarcRecordClass;
struct WebTabChoices;

namespace HandleWebResource1 {

// What reading a page found besides the gathered elements.
struct FindAGraveReading {
  bool personFound = false;  // the page has the person's division
  bool garbled = false;      // a value held characters with no Windows-1252 form
};

// The text between the first ">" at or after `position` (1-based) and the next "<";
// "" when either is missing. Sets `garbled` (never clears it) for a garbled text.
std::string TagTextAfterMarker(const std::string& text, long position, bool& garbled);
// "Springfield, Sangamon County, Illinois, USA" gives "Springfield (Ill.)"; "" for a
// place of other than three or four parts.
std::string FindAGravePlaceTo370(const std::string& place, Utf8MarcRecordClass& record);
// A page date in 046 form: a year stays; "12 Mar 1890" gives "1890-03-12", "Mar 1890"
// "1890-03"; "" when it cannot be read.
std::string FindAGraveDateTo046(const std::string& text);
// Reads the page into the gathered web elements and the working record's fields.
FindAGraveReading ReadFindAGravePage(const std::string& page, Utf8MarcRecordClass& working);
// The canonical address a saved page names ("" when none).
std::string FindAGraveCanonicalUrl(const std::string& page);

// The whole digestion: `text` is the page's address, or with `textIsPage` its HTML.
// Where a memorial page's published address is asked for: the path at the service the
// setting "FindAGrave" names (the published host by default); another address as it is.
std::string FindAGraveFetchAddress(const std::string& url);
void DigestFindAGrave(const std::string& text, bool textIsPage, const WebTabChoices& choices);

}  // namespace HandleWebResource1
