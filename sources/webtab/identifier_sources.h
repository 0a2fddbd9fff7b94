#pragma once

// Web-tab front ends of the sources that work by identifier: a VIAF cluster (the VIAF
// digestion does the work), a VIAF cluster found by its ISNI, an ORCID in an openvivo
// profile address, and a DEVI bibliographic record fetched over Z39.50.

#include <functional>
#include <string>

class Utf8MarcRecordClass;

namespace HandleWebResource1 {

// The VIAF digestion on the session's authority record, with its messages and finish.
void DigestViafInformation(Utf8MarcRecordClass& working, Utf8MarcRecordClass& scratch, const std::string& viafIdOrUrl);

// The VIAF search by ISNI, and the reading of its answer: the address of the one cluster
// found, "" when none or more than one was found or the link is not VIAF's own.
std::string ViafIsniSearchAddress(const std::string& isni);
std::string ViafClusterFromIsniAnswer(const std::string& answer);
// An ISNI not of its form is not searched for, and a cluster found whose number is not
// of its form is not taken: either is named in the message list.
std::string FindViafClusterByIsni(const std::string& isni);

// Whether an identifier the cataloguer typed or pasted into the Web tab's box is of its
// scheme's form (the schemes of IdentifierFormFault); one that is not is named in a box
// ("The box holds an ORCID that is not of its form: ...; nothing was looked up.") and
// false is returned.
bool TypedIdentifierOfItsForm(const std::string& scheme, const std::string& identifier);

// The ORCID at the end of an openvivo profile address; "" when there is none.
std::string OrcidFromOpenvivo(const std::string& text);
// Adds the ORCID as a 024 and finishes the change; `recordAddress` is always emptied.
// False when the text holds no ORCID, or one not of its form (named in a box).
bool AddOrcidFromOpenvivo(Utf8MarcRecordClass& working, const std::string& text, std::string& recordAddress);

// The DEVI connection, kept for the whole run and renewed after nine retrievals.
struct DeviConnectionState {
  bool open = false;
  int counter = 0;
  int connects = 0;    // connections opened, for the record of what happened
  int reconnects = 0;  // renewals
};
DeviConnectionState& DeviConnection();
// Closes the connection and forgets the counts.
void ResetDeviConnection();
// The server: setting "Devi" of "WebServices" as "host[:port][/database]" (port 210 and
// database "WorldCat" unless given).
struct DeviServer {
  std::string host;
  long port = 210;
  std::string database = "WorldCat";
};
DeviServer DeviServerSetting();

// Fetches the record with the DEVI number into `incoming` and offers it on the Texts tab
// as the additional record. False after a message.
bool RetrieveDeviRecord(Utf8MarcRecordClass& incoming, const std::string& text);

}  // namespace HandleWebResource1
