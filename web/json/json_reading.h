#pragma once

// Small reads shared by the JSON digesters. Positions are 0-based here.

#include <string>

class Utf8MarcRecordClass;

namespace JsonAssistant {

// Whether `"key"` followed by a colon occurs at or after `from`.
bool HasMember(const std::string& text, const std::string& key, size_t from);
// The decoded string value of the first `"key"` member at or after `from` (blanks
// around the colon allowed); `closed` says whether its closing quote was found (when
// not, the value runs to the end of the text). "" when there is none.
std::string MemberString(const std::string& text, const std::string& key, size_t from, bool& closed);
// The object of the first `"key"` member: from its "{" to the matching "}" inclusive;
// "" when a brace is missing.
std::string MemberObject(const std::string& text, const std::string& key);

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
