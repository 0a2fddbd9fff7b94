#pragma once

// Reading web pages as text. Every failure gives "": callers tell an error page from
// content by marker texts in the page. The HTTP status is never passed back.

#include <functional>
#include <memory>
#include <string>

#include "platform/http.h"

// Section and keys of the fetch settings (section "General").
inline constexpr const char* kWebConnectTimeoutKey = "WebConnectTimeoutSeconds";
inline constexpr const char* kWebTotalTimeoutKey = "WebTotalTimeoutSeconds";
inline constexpr const char* kWebUserAgentKey = "WebUserAgent";
inline constexpr const char* kDefaultWebUserAgent = "DaroridudAvirad/1.0 (MARC 21 authority cataloguing)";
// Section of the request base URLs, one key per service.
inline constexpr const char* kWebServicesSection = "WebServices";

struct WebFetchSettings {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  std::string userAgent = kDefaultWebUserAgent;
};

// The settings as stored (defaults for absent or unreadable values; a time-out is at
// least one second).
WebFetchSettings ReadWebFetchSettings();
// The settings every fetch uses; read from the store on first use.
const WebFetchSettings& CurrentWebFetchSettings();
void SetWebFetchSettings(const WebFetchSettings& settings);

// The request base URL of a web service ("LcLinkedData", "LcDomain", "Mesh", "Viaf",
// "Cerl", "Getty", "CanadianNames", "FindAGrave", "Wikidata", "Wikipedia", "GeoNames",
// "Gnis", "Gns", "OpenVivo", "LcPermalink"): the stored value of
// its key in section "WebServices", else the built-in address; "" for an unknown service.
std::string WebServiceBase(const std::string& service);

// The client behind every fetch (libcurl unless a test installed another).
HttpClient& CurrentHttpClient();
void SetHttpClient(std::unique_ptr<HttpClient> client);

// Asked with the URL before every request: decides about pacing and waits when it must.
// Tests put their own in place; an empty function restores the library pacing.
void SetRequestPacing(std::function<void(const std::string& url)> pacing);

class Utf8MarcRecordClass;

// The web verifier's configuration reader ("URIsAndMore.cfg"): (record, stanza, element,
// default) -> the element's value in the stanza, or the default. The verifier installs
// it when it is created; an empty function removes it.
using Field024ConfigurationReader = std::function<std::string(
    const Utf8MarcRecordClass* record, const std::string& stanza, const std::string& element,
    const std::string& defaultValue)>;
void SetField024ConfigurationReader(Field024ConfigurationReader reader);
bool HasField024ConfigurationReader();

namespace WebVerificationAssistant1 {

// Method 0 takes the URL as given and sends the default User-Agent; method 1 prefixes
// "http://" to a URL without "://" (blanks trimmed, written back into `url`) and sends
// `userAgent`, or the default when it is empty. Any other method fetches nothing.
std::string FetchWebText(int method, std::string& url, const std::string& userAgent = "");
// Method 1 on a copy of the URL, with the default User-Agent.
std::string HttpGetText(const std::string& url);
// Fetches the page (method = the number in `method`) and judges it: only the source
// "musicb" can answer True, and only for a page that is neither missing nor empty.
bool FetchPageAndDetectMissing(const std::string& method, const std::string& url,
                               const std::string& userAgent, const std::string& sourceCode);
// 2 an authority of the linked-data service, 1 a code list of it, 4 MeSH, else 0.
int VocabularyServiceKind(const std::string& code);
// The verifier's configuration value (the default while no verifier is installed).
std::string SupplyField024Configuration(const Utf8MarcRecordClass* record, const std::string& stanza,
                                        const std::string& element, const std::string& defaultValue);

}  // namespace WebVerificationAssistant1
