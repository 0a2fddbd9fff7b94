#pragma once

// Small reads shared by the JSON digesters.

#include <string>

class Utf8MarcRecordClass;

namespace JsonAssistant {

// Whether the record has a 1XX.
bool RecordHasHeading(Utf8MarcRecordClass& record);
// Today's date as "yyyy-mm-dd".
std::string TodayIso();
// The address to fetch a link of an answer from: only an http or https URL on the host of
// the web service `service` is followed, and it is fetched from that service's answer
// address (setting `service` + "Answers" of "WebServices", else the service's own); ""
// for any other link.
std::string AnswerLinkAddress(const std::string& service, const std::string& url);
// The host of a service address ("https://host/path" gives "host").
std::string ServiceHost(const std::string& service);

}  // namespace JsonAssistant
