#pragma once

// Reading web pages. Every request the program makes comes to one WebOutcome: found,
// not found (the service said so) or failed (no connection, a time-out, an error status,
// an answer that is not what the service sends), with the service's name and the reason.
// Callers act only on "found"; a failure is reported, never taken for "not found".
//
// Inside a web run (WebRunScope: a verification, a Web-tab digestion) the outcomes of
// the run's requests are remembered, and after a service's first failure the rest of the
// run's requests to it are not made ("skipped: the service failed earlier in this run").
//
// The older text reads (FetchWebText, HttpGetText) stay for the few callers that want a
// page whatever its status; they give "" for a failure.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/http.h"

// Section and keys of the fetch settings (section "General").
inline constexpr const char* kWebConnectTimeoutKey = "WebConnectTimeoutSeconds";
inline constexpr const char* kWebTotalTimeoutKey = "WebTotalTimeoutSeconds";
inline constexpr const char* kWebUserAgentKey = "WebUserAgent";
inline constexpr const char* kWebStallTimeoutKey = "WebStallTimeoutSeconds";
inline constexpr const char* kWebAnswerLimitKey = "WebAnswerLimitMB";
inline constexpr const char* kWebRetriesKey = "WebRetries";
inline constexpr const char* kWebCertificateFileKey = "WebCertificateFile";
inline constexpr const char* kDefaultWebUserAgent = "DaroridudAvirad/1.0 (MARC 21 authority cataloguing)";
// Section of the request base URLs, one key per service.
inline constexpr const char* kWebServicesSection = "WebServices";

struct WebFetchSettings {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  std::string userAgent = kDefaultWebUserAgent;
  long stallTimeoutMs = 10000;                   // nothing received for this long: a time-out
  long long maxAnswerBytes = 8LL * 1024 * 1024;  // counted after decoding
  int retries = 2;                               // of an answer 500, 502, 503, 504 or 429
  long retryPauseMs = 1000;                      // before the first retry; doubled for the next
  std::string certificateFile;                   // trusted certificates; "" the system's
};

// The settings as stored (defaults for absent or unreadable values; a time-out is at
// least one second, the answer limit at least 1 MB, retries at most 5).
WebFetchSettings ReadWebFetchSettings();
// The settings every fetch uses; read from the store on first use.
const WebFetchSettings& CurrentWebFetchSettings();
void SetWebFetchSettings(const WebFetchSettings& settings);

// The request base URL of a web service ("LcLinkedData", "LcDomain", "Mesh", "Viaf",
// "Cerl", "Getty", "CanadianNames", "FindAGrave", "Wikidata", "Wikipedia", "GeoNames",
// "Gnis", "Gns", "OpenVivo", "LcPermalink"): the stored value of
// its key in section "WebServices", else the built-in address; "" for an unknown service.
std::string WebServiceBase(const std::string& service);

// The name of a service as the cataloguer knows it ("LcLinkedData" is "LC linked data");
// an unknown key is given back as it is.
std::string WebServiceName(const std::string& service);

enum class WebOutcomeKind { Found, NotFound, Failed };

struct WebOutcome {
  WebOutcomeKind Kind = WebOutcomeKind::Failed;
  std::string Service;  // the service's name ("LC linked data"), or the host asked
  std::string Reason;   // why it failed or was not found ("time-out after 10 s", "HTTP status 404")
  std::string Body;     // the answer when found; the page that said "not found"
  long Status = 0;      // the HTTP status, 0 when nothing arrived
  std::string ContentType;  // the answer's Content-Type header, "" when none
  // The address that gave the answer, after any redirects (a merged record's page
  // answers at its survivor's address); "" when no answer came.
  std::string FinalUrl;
  bool Skipped = false; // not asked: the service failed earlier in this run (or Cancel)
  HttpFailure Transport = HttpFailure::None;  // what the client met, for a failure on the way
  bool Found() const { return Kind == WebOutcomeKind::Found; }
  bool NotFound() const { return Kind == WebOutcomeKind::NotFound; }
  bool Failed() const { return Kind == WebOutcomeKind::Failed; }
  // "LC linked data could not be reached (time-out after 10 s)", "VIAF gave no usable
  // answer (an HTML page instead of XML)"; "" unless failed.
  std::string FailureText() const;
};

// The form an answer must have to be used: a page is any text; JSON and XML are read to
// their end (cut-off, malformed and HTML answers fail).
enum class AnswerForm { Page, Json, Xml };

struct WebRequest {
  WebRequest() = default;
  WebRequest(std::string service, std::string url, AnswerForm form = AnswerForm::Page)
      : service(std::move(service)), url(std::move(url)), form(form) {}
  std::string service;  // key of section "WebServices" ("LcLinkedData"); "" names it by its host
  std::string url;
  AnswerForm form = AnswerForm::Page;
  std::string userAgent;  // "" the setting's
  // Statuses that mean "no such thing" (a record's address); a search that must exist
  // gives none, so that a 404 there is a failure.
  std::vector<long> notFoundStatuses = {404, 410};
  bool paced = true;  // asks the request pacing first
};

// One request, retried a bounded number of times (with the pacing) when the service
// answers 500, 502, 503, 504 or 429. Never throws.
WebOutcome FetchOutcome(const WebRequest& request);

// An answer the caller could not read after all (a document without the parts the
// service always sends): the outcome becomes a failure of the service in the run.
WebOutcome UnreadableAnswer(const WebOutcome& answer, const std::string& reason);

// A found page in UTF-8: as it is when it is UTF-8 (or declares no set), converted from
// the ISO-8859-1 or Windows-1252 it declares; a page in any other set is an unreadable
// answer ("a page in the character set koi8-r, which is not read"). Every reader of web
// pages asks this one, so that all read a page's set alike.
WebOutcome PageInUtf8(WebOutcome answer);

// A web run: the remembered outcomes and the failed services of one verification or
// digestion. Scopes nest; the outermost one starts and ends the run.
class WebRunScope {
 public:
  WebRunScope();
  ~WebRunScope();
  WebRunScope(const WebRunScope&) = delete;
  WebRunScope& operator=(const WebRunScope&) = delete;
};
bool WebRunOpen();

struct WebServiceFailure {
  std::string Service;   // the service's name
  std::string Text;      // the first failure's FailureText()
  int SkippedRequests = 0;
};
// The services that failed in the open run, in the order they failed.
std::vector<WebServiceFailure> WebRunFailures();
// How many requests reached a server (attempts and retries; remembered and skipped ones
// are not counted) since the program started.
long WebRequestsMade();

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
