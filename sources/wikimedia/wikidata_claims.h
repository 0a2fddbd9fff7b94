#pragma once

// One Wikidata statement into the digestion: a candidate field of the gathered record,
// a gathered element or an identifier line, by the property table and the data type.

#include <string>

class Utf8MarcRecordClass;
struct WikidataClaim;

// The address of an entity document ("Q42", "P214") at the Wikidata service.
std::string WikidataEntityAddress(const std::string& code);
// The entity document of an item or property code from the Wikidata service; "" for a
// code of another form or a document the service did not give (a failure is kept in
// the web run's list, see WebRunFailures).
std::string FetchWikidataEntityDocument(const std::string& code);
// True for "Q" or "P" (as `letters` allows) followed by digits only.
bool IsWikidataCode(const std::string& code, const std::string& letters = "QP");

namespace HandleWebResource1 {

void WikidataClaimToFields(Utf8MarcRecordClass& gathered, Utf8MarcRecordClass& working, const WikidataClaim& claim,
                           int emptyDateMode);
// Mode 1 turns the first "-01-01" into "-00-00"; mode 2 asks first.
void HandleJanuaryFirst(std::string& date, int mode, const std::string& label);
// A text value into the row's target field of the gathered record (with the place and
// country headings found for a place item).
void WriteWikidataValueToTarget(Utf8MarcRecordClass& gathered, const std::string& targets, std::string value,
                                const std::string& propertyCode, const std::string& placeHeading,
                                const std::string& countryHeading);
// The URI subfields ($ + code + URI, joined) that the 024 configuration gives the value
// of source `code` from property `propertyCode`.
// With an empty property code every rule group of the source serves, for the rules whose
// tag pattern fits `headingTag`.
std::string Field024UriSubfields(const std::string& code, const std::string& propertyCode, const std::string& value,
                                 const std::string& headingTag);

}  // namespace HandleWebResource1
