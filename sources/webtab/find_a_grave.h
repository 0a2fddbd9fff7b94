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
  std::string problem;       // why the page was not read at all ("the Find a Grave page is no HTML page")
};

// "Springfield, Sangamon County, Illinois, USA" gives "Springfield (Ill.)"; "" for a
// place of other than three or four parts.
std::string FindAGravePlaceTo370(const std::string& place, Utf8MarcRecordClass& record);
// A page date in 046 form: a year stays; "12 Mar 1890" gives "1890-03-12", "Mar 1890"
// "1890-03"; "" when it cannot be read.
std::string FindAGraveDateTo046(const std::string& text);
// Reads the page (libxml2's HTML reader) into the gathered web elements and the working
// record's fields. The person's division is the last "div" written with attributes that
// holds the element of class "bio-name"; the biography's holds id "fullBio", the family's
// class "overview-panel data-family". Each value is the text its element shows, markup
// inside it read as text and references read; a page the reader refuses gives nothing.
FindAGraveReading ReadFindAGravePage(const std::string& page, Utf8MarcRecordClass& working);
// The canonical address a saved page names ("" when none).
std::string FindAGraveCanonicalUrl(const std::string& page);

// The whole digestion: `text` is the page's address, or with `textIsPage` its HTML.
// Where a memorial page's published address is asked for: the path at the service the
// setting "FindAGrave" names (the published host by default); another address as it is.
std::string FindAGraveFetchAddress(const std::string& url);
// The memorial page at that address, in UTF-8; false (the failure said) when there is none.
bool FetchFindAGravePage(const std::string& url, std::string& page);
void DigestFindAGrave(const std::string& text, bool textIsPage, const WebTabChoices& choices);

}  // namespace HandleWebResource1
