#include "web/fetch/web_fetch.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iomanip>
#include <map>
#include <sstream>
#include <optional>
#include <thread>
#include <unordered_map>

#include "platform/events.h"
#include "platform/service_slots.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "settings/settings_store.h"
#include "web/fetch/answer_checks.h"
#include "web/xml/markup_page.h"
#include "web/json/json_document.h"
#include "web/pacing/wait_till_ready.h"
#include "web/xml/xml_check.h"

namespace {

// Found answers kept for a run are bounded: beyond this many octets they are fetched again.
constexpr size_t kRememberedAnswerOctets = 32u * 1024 * 1024;

struct WebRunState {
  int depth = 0;
  std::unordered_map<std::string, WebOutcome> remembered;  // key: RememberKey()
  size_t rememberedOctets = 0;
  std::vector<WebServiceFailure> failures;
};

struct WebFetchState {
  std::unique_ptr<HttpClient> client;
  std::optional<WebFetchSettings> settings;
  std::function<void(const std::string&)> pacing;
  Field024ConfigurationReader field024Configuration;
  WebRunState run;
  long requestsMade = 0;
};

WebFetchState& State() {
  static WebFetchState state;
  return state;
}

std::string GeneralSetting(const char* key) {
  return PellworthClassCode::GetSettingValueOrDefault(kSettingsApplication, "General", key, "");
}

long TimeoutMs(const char* key, long fallbackSeconds) {
  long seconds = SettingsText::LeadingInteger32(GeneralSetting(key));
  if (seconds <= 0) seconds = fallbackSeconds;
  return seconds * 1000;
}

HttpRequest RequestOf(const std::string& url, const std::string& userAgent) {
  const WebFetchSettings& settings = CurrentWebFetchSettings();
  HttpRequest request{url, userAgent.empty() ? settings.userAgent : userAgent, settings.connectTimeoutMs,
                      settings.totalTimeoutMs};
  request.stallTimeoutMs = settings.stallTimeoutMs;
  request.maxBodyBytes = settings.maxAnswerBytes;
  request.certificateFile = settings.certificateFile;
  return request;
}

HttpResponse Get(const std::string& url, const std::string& userAgent) {
  ++State().requestsMade;
  HttpResponse response = CurrentHttpClient().Get(RequestOf(url, userAgent));
  YieldToEvents();
  return response;
}

std::string Fetch(const std::string& url, const std::string& userAgent) {
  HttpResponse response = Get(url, userAgent);
  return response.ok ? response.body : std::string();
}

// The host (and port) of an address, for a service without a key.
std::string HostOf(const std::string& url) {
  std::string rest = url;
  const size_t scheme = rest.find("://");
  if (scheme != std::string::npos) rest = rest.substr(scheme + 3);
  const size_t end = rest.find_first_of("/?#");
  if (end != std::string::npos) rest.resize(end);
  const size_t user = rest.rfind('@');
  return user == std::string::npos ? rest : rest.substr(user + 1);
}

// The seconds a Retry-After value asks for: a number of seconds, or an HTTP date
// ("Wed, 21 Oct 2015 07:28:00 GMT") counted from now; -1 for none or an unreadable one.
long RetryAfterSeconds(const std::string& value) {
  const std::string text = TrimBlanks(value);
  if (text.empty()) return -1;
  if (text.find_first_not_of("0123456789") == std::string::npos)
    return text.size() > 9 ? 999999999L : std::stol(text);
  std::tm when{};
  std::istringstream in(text);
  in >> std::get_time(&when, "%a, %d %b %Y %H:%M:%S");
  if (in.fail()) return -1;
  const std::time_t at = timegm(&when);
  const long seconds = static_cast<long>(at - std::time(nullptr));
  return seconds < 0 ? 0 : seconds;
}

// What the service said in its answer, as a short line: the text of the page without
// its markup, blanks folded, at most 200 octets, nothing of it record structure.
std::string ServiceWords(const std::string& body) {
  std::string folded;
  for (char c : TextOfMarkup(body)) folded += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  folded = TrimBlanks(folded);
  if (folded.size() > 200) {
    size_t cut = 200;
    while (cut > 0 && (static_cast<unsigned char>(folded[cut]) & 0xC0) == 0x80) --cut;
    folded = folded.substr(0, cut) + "...";
  }
  return folded;
}

bool Retryable(long status) { return status == 500 || status == 502 || status == 503 || status == 504 || status == 429; }

// A pause before a retry, in short steps that yield to the window and end on Cancel.
void PauseBeforeRetry(long ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until && !CancelRequested()) {
    YieldToEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(50L, ms)));
  }
}

std::string RememberKey(const WebRequest& request) {
  return std::to_string(static_cast<int>(request.form)) + "\n" + request.userAgent + "\n" + request.url;
}

void NoteFailure(const WebOutcome& outcome) {
  WebRunState& run = State().run;
  if (run.depth == 0) return;
  for (WebServiceFailure& failure : run.failures) {
    if (failure.Service != outcome.Service) continue;
    if (outcome.Skipped) ++failure.SkippedRequests;
    return;
  }
  run.failures.push_back({outcome.Service, outcome.FailureText(), 0});
}

bool FailedEarlier(const std::string& service) {
  for (const WebServiceFailure& failure : State().run.failures)
    if (failure.Service == service) return true;
  return false;
}

WebOutcome Failure(const std::string& service, const std::string& reason, HttpFailure transport = HttpFailure::Other) {
  WebOutcome outcome;
  outcome.Kind = WebOutcomeKind::Failed;
  outcome.Service = service;
  outcome.Reason = reason;
  outcome.Transport = transport;
  return outcome;
}

// What a complete answer comes to.
WebOutcome Classify(const WebRequest& request, const std::string& service, HttpResponse& response) {
  WebOutcome outcome;
  outcome.Service = service;
  outcome.Status = response.status;
  outcome.ContentType = response.contentType;
  if (response.status >= 200 && response.status < 300) {
    // The text is read in the set its media type names before anything looks at it; a
    // page's own declarations are read later (PageInUtf8), but a UTF-16 page here, as its
    // octets are no text to any reader before.
    const bool structured = request.form == AnswerForm::Json || request.form == AnswerForm::Xml;
    const std::string_view mark = std::string_view(response.body).substr(0, 2);
    const bool utf16Header = LowerAscii(response.contentType).find("utf-16") != std::string::npos;
    if (structured || utf16Header || mark == "\xFF\xFE" || mark == "\xFE\xFF")
      if (const std::string unread = AnswerTextInUtf8(
              response.body, structured || utf16Header ? response.contentType : "charset=utf-16",
              request.form == AnswerForm::Xml);
          !unread.empty())
        return Failure(service, unread);
    std::string wrong;
    // An answer not in UTF-8 is named so by the checks below rather than by the parser.
    std::string jsonFault, xmlFault;
    if (request.form == AnswerForm::Json) {
      JsonAssistant::JsonValue document;
      jsonFault = JsonAssistant::ParseJsonAnswer(response.body, document);
      if (!jsonFault.empty() && OpensAsHtml(response.body))
        wrong = "an HTML page instead of JSON";
      else if (IsWellFormedUtf8(response.body))
        wrong = jsonFault;
    } else if (request.form == AnswerForm::Xml) {
      const XmlDocumentCheck check = CheckXmlDocument(response.body);
      if (check == XmlDocumentCheck::Html) wrong = "an HTML page instead of XML";
      // No service of ours declares entities: what such a document's references stand for
      // is the document's own word, and none of it may reach a record.
      if (check == XmlDocumentCheck::DeclaresEntities) wrong = "the XML answer declares entities of its own";
      // The parser refuses what the checks below name more closely (another character set,
      // structure characters, a reference no table resolves): they speak first.
      if (check == XmlDocumentCheck::Incomplete)
        xmlFault = TrimBlanks(response.body).empty() ? "an empty answer" : "the XML answer is cut short or malformed";
    }
    // No page, JSON or XML answer holds these octets as they are (XML forbids them, JSON
    // escapes them); one that does is no answer, and none of them may reach a record.
    if (wrong.empty() && response.body.find_first_of(std::string("\x1D\x1E\x1F\0", 4)) != std::string::npos)
      wrong = "the answer holds record structure characters";
    // A JSON or XML answer is no page: only its header can declare a set, and its text is
    // not read again as HTML to look for one.
    const bool page = request.form != AnswerForm::Json && request.form != AnswerForm::Xml;
    if (wrong.empty())
      wrong = EscapedTextFault(response.body, request.form == AnswerForm::Json, request.form == AnswerForm::Xml,
                               DeclaredCharset(response.contentType, page ? response.body : std::string()));
    if (wrong.empty()) wrong = jsonFault;
    if (wrong.empty()) wrong = xmlFault;
    if (!wrong.empty()) return Failure(service, wrong);
    outcome.Kind = WebOutcomeKind::Found;
    outcome.Body = std::move(response.body);
    outcome.FinalUrl = response.finalUrl.empty() ? request.url : response.finalUrl;
    return outcome;
  }
  const std::string status = "HTTP status " + std::to_string(response.status);
  if (std::find(request.notFoundStatuses.begin(), request.notFoundStatuses.end(), response.status) !=
      request.notFoundStatuses.end()) {
    outcome.Kind = WebOutcomeKind::NotFound;
    outcome.Reason = status;
    outcome.Body = std::move(response.body);
    return outcome;
  }
  WebOutcome failed = Failure(service, status);
  failed.Status = response.status;
  return failed;
}

void AskPacing(const std::string& url) {
  if (State().pacing)
    State().pacing(url);
  else
    WaitTillReady1::PaceRequest(url);
}

// The request-object path's scheme rule.
std::string WithScheme(const std::string& url) {
  if (Contains(url, "://")) return url;
  return "http://" + TrimBlanks(url);
}

}  // namespace

WebFetchSettings ReadWebFetchSettings() {
  WebFetchSettings settings;
  settings.connectTimeoutMs = TimeoutMs(kWebConnectTimeoutKey, 10);
  settings.totalTimeoutMs = TimeoutMs(kWebTotalTimeoutKey, 30);
  settings.stallTimeoutMs = TimeoutMs(kWebStallTimeoutKey, 10);
  const long megabytes = SettingsText::LeadingInteger32(GeneralSetting(kWebAnswerLimitKey));
  settings.maxAnswerBytes = (megabytes >= 1 ? megabytes : 8) * 1024LL * 1024;
  const std::string retries = TrimBlanks(GeneralSetting(kWebRetriesKey));
  if (!retries.empty() && retries.find_first_not_of("0123456789") == std::string::npos)
    settings.retries = std::min(5, static_cast<int>(SettingsText::LeadingInteger32(retries)));
  settings.certificateFile = TrimBlanks(GeneralSetting(kWebCertificateFileKey));
  std::string agent = PellworthClassCode::GetSettingValueOrDefault(kSettingsApplication, "General",
                                                                   kWebUserAgentKey, "");
  if (!TrimBlanks(agent).empty()) settings.userAgent = agent;
  return settings;
}

const WebFetchSettings& CurrentWebFetchSettings() {
  if (!State().settings) State().settings = ReadWebFetchSettings();
  return *State().settings;
}

void SetWebFetchSettings(const WebFetchSettings& settings) { State().settings = settings; }

std::string WebServiceBase(const std::string& service) {
  static const std::map<std::string, std::string> builtIn = {
      {"LcLinkedData", "https://id.loc.gov"},
      {"LcDomain", "loc.gov"},
      {"LcPermalink", "https://lccn.loc.gov"},
      {"Mesh", "https://id.nlm.nih.gov/mesh"},
      {"Viaf", "https://viaf.org"},
      {"Cerl", "https://data.cerl.org"},
      {"CerlSru", "https://sru.cerl.org"},  // the thesaurus's search and retrieve service
      {"Getty", "https://vocab.getty.edu"},
      // Where the links of an answer are fetched from; "" is the service's own host.
      {"GettyAnswers", ""},
      {"CanadianNamesAnswers", ""},
      {"CanadianNames", "https://geogratis.gc.ca"},
      {"CanadianNamesSite", "https://geonames.nrcan.gc.ca"},  // the service's own pages
      {"FindAGrave", "https://www.findagrave.com"},
      {"Wikidata", "https://www.wikidata.org"},
      {"Wikipedia", "https://en.wikipedia.org"},
      {"GeoNames", "https://www.geonames.org"},
      {"Gnis", "https://edits.nationalmap.gov"},
      {"Gns", "https://geonames.nga.mil"},
      {"OpenVivo", "http://openvivo.org"},
  };
  auto found = builtIn.find(service);
  if (found == builtIn.end()) return "";
  std::string stored = PellworthClassCode::GetSettingValueOrDefault(kSettingsApplication, kWebServicesSection,
                                                                    service, "");
  return TrimBlanks(stored).empty() ? found->second : TrimBlanks(stored);
}

std::string WebServiceName(const std::string& service) {
  static const std::map<std::string, std::string> names = {
      {"LcLinkedData", "LC linked data"},
      {"LcDomain", "The LC web site"},
      {"MarcFormatPages", "The LC web site"},
      {"LcPermalink", "The LCCN permalink service"},
      {"Mesh", "MeSH"},
      {"Viaf", "VIAF"},
      {"Cerl", "The CERL Thesaurus"},
      {"CerlSru", "The CERL Thesaurus"},
      {"Getty", "The Getty vocabularies"},
      {"GettyAnswers", "The Getty vocabularies"},
      {"CanadianNames", "Canadian geographical names"},
      {"CanadianNamesAnswers", "Canadian geographical names"},
      {"CanadianNamesSite", "Canadian geographical names"},
      {"FindAGrave", "Find a Grave"},
      {"Wikidata", "Wikidata"},
      {"Wikipedia", "Wikipedia"},
      {"GeoNames", "GeoNames"},
      {"Gnis", "GNIS"},
      {"Gns", "GNS"},
      {"OpenVivo", "OpenVIVO"},
  };
  auto found = names.find(service);
  return found == names.end() ? service : found->second;
}

std::string WebOutcome::FailureText() const {
  if (Kind != WebOutcomeKind::Failed) return "";
  const bool unreachable = Transport == HttpFailure::NoConnection || Transport == HttpFailure::TimedOut ||
                           Transport == HttpFailure::Certificate || Transport == HttpFailure::Cancelled;
  return Service + (unreachable ? " could not be reached (" : " gave no usable answer (") + Reason + ")";
}

WebOutcome FetchOutcome(const WebRequest& request) {
  const std::string service = request.service.empty() ? HostOf(request.url) : WebServiceName(request.service);
  WebFetchState& state = State();
  WebRunState& run = state.run;
  if (CancelRequested()) {
    WebOutcome cancelled = Failure(service, "cancelled", HttpFailure::Cancelled);
    cancelled.Skipped = true;
    NoteFailure(cancelled);
    return cancelled;
  }
  if (run.depth > 0 && FailedEarlier(service)) {
    WebOutcome skipped = Failure(service, "skipped: the service failed earlier in this run", HttpFailure::None);
    skipped.Skipped = true;
    NoteFailure(skipped);
    return skipped;
  }
  const std::string key = RememberKey(request);
  if (run.depth > 0) {
    auto remembered = run.remembered.find(key);
    if (remembered != run.remembered.end()) return remembered->second;
  }
  const WebFetchSettings& settings = CurrentWebFetchSettings();
  WebOutcome outcome;
  long retryAfterMs = -1;  // what the service asked for before the next try, -1 nothing
  for (int attempt = 0;; ++attempt) {
    if (attempt > 0) PauseBeforeRetry(std::max(retryAfterMs, settings.retryPauseMs << (attempt - 1)));
    retryAfterMs = -1;
    if (request.paced) AskPacing(request.url);
    HttpResponse response = Get(request.url, request.userAgent);
    if (!response.ok) {
      // Nothing arrived: a second try would only wait as long again.
      // A client that says nothing of why stands for no connection.
      const HttpFailure failure = response.failure == HttpFailure::None ? HttpFailure::NoConnection : response.failure;
      outcome = Failure(service, response.error.empty() ? "no connection" : response.error, failure);
      break;
    }
    if (Retryable(response.status) && attempt < settings.retries && !CancelRequested()) {
      const long asked = RetryAfterSeconds(response.retryAfter);
      if (asked > WaitTillReady1::kLongestPauseSeconds) {
        // Longer than the pacing ever waits: no retry, and the service's own words say why.
        const std::string words = ServiceWords(response.body);
        outcome = Failure(service,
                          "HTTP status " + std::to_string(response.status) + "; it asks to be asked again in " +
                              std::to_string(asked) + " s" + (words.empty() ? "" : ": \"" + words + "\""),
                          HttpFailure::Other);
        outcome.Status = response.status;
        break;
      }
      if (asked >= 0) retryAfterMs = asked * 1000;
      continue;
    }
    outcome = Classify(request, service, response);
    break;
  }
  if (outcome.Failed()) {
    NoteFailure(outcome);
  } else if (run.depth > 0 && run.rememberedOctets + outcome.Body.size() <= kRememberedAnswerOctets) {
    run.rememberedOctets += outcome.Body.size();
    run.remembered[key] = outcome;
  }
  return outcome;
}

WebOutcome UnreadableAnswer(const WebOutcome& answer, const std::string& reason) {
  WebOutcome failed = Failure(answer.Service, reason);
  failed.Status = answer.Status;
  NoteFailure(failed);
  return failed;
}

WebOutcome PageInUtf8(WebOutcome answer) {
  if (!answer.Found()) return answer;
  const std::string charset = DeclaredCharset(answer.ContentType, answer.Body);
  if (!ReadAsUtf8(answer.Body, charset))
    return UnreadableAnswer(answer, "a page in the character set " + charset + ", which is not read");
  return answer;
}

WebRunScope::WebRunScope() {
  WebRunState& run = State().run;
  if (run.depth++ == 0) {
    run.remembered.clear();
    run.rememberedOctets = 0;
    run.failures.clear();
  }
}

WebRunScope::~WebRunScope() {
  WebRunState& run = State().run;
  if (--run.depth > 0) return;
  run.remembered.clear();
  run.rememberedOctets = 0;
  run.failures.clear();
}

bool WebRunOpen() { return State().run.depth > 0; }

std::vector<WebServiceFailure> WebRunFailures() { return State().run.failures; }

long WebRequestsMade() { return State().requestsMade; }

HttpClient& CurrentHttpClient() {
  if (!State().client) State().client = MakeCurlHttpClient();
  return *State().client;
}

void SetHttpClient(std::unique_ptr<HttpClient> client) {
  NoteServiceSlot("SetHttpClient", client != nullptr);
  State().client = std::move(client);
}

void SetRequestPacing(std::function<void(const std::string& url)> pacing) {
  NoteServiceSlot("SetRequestPacing", static_cast<bool>(pacing));
  State().pacing = std::move(pacing);
}

void SetField024ConfigurationReader(Field024ConfigurationReader reader) {
  NoteServiceSlot("SetField024ConfigurationReader", static_cast<bool>(reader));
  State().field024Configuration = std::move(reader);
}

bool HasField024ConfigurationReader() { return static_cast<bool>(State().field024Configuration); }

namespace WebVerificationAssistant1 {

std::string FetchWebText(int method, std::string& url, const std::string& userAgent) {
  AskPacing(url);
  if (method == 0) return Fetch(url, "");
  if (method != 1) return "";
  url = WithScheme(url);
  return Fetch(url, userAgent);
}

std::string HttpGetText(const std::string& url) {
  std::string target = WithScheme(url);
  AskPacing(target);
  return Fetch(target, "");
}

bool FetchPageAndDetectMissing(const std::string& method, const std::string& url, const std::string& userAgent,
                               const std::string& sourceCode) {
  const int number = static_cast<int>(SettingsText::LeadingInteger32(method));
  WebRequest request;
  request.url = number == 1 ? WithScheme(url) : url;
  request.userAgent = number == 1 ? userAgent : "";
  request.notFoundStatuses = {400, 404, 410};
  if (number != 0 && number != 1) {
    AskPacing(url);
    return false;
  }
  const WebOutcome outcome = FetchOutcome(request);
  if (sourceCode != "musicb") return false;
  // A page that could not be had, and an empty one, prove nothing about the identifier;
  // a page the site says is missing (by its status or its markers) proves it absent.
  if (!outcome.Found()) return false;
  const std::string& page = outcome.Body;
  if (page.empty()) return false;
  if (Contains(page, "Not Found")) return !(Contains(page, "Sorry, we could not") || Contains(page, "Sorry, the page"));
  return !Contains(page, "Bad Request");
}

int VocabularyServiceKind(const std::string& code) {
  static const std::map<std::string, int> kinds = {
      {"afset", 2}, {"lcdgt", 2}, {"lcgft", 2}, {"lcmpt", 2}, {"lcsh", 2}, {"lcshac", 2},
      {"naf", 2},   {"marcgac", 1}, {"rdacontent", 1}, {"mesh", 4},
  };
  auto found = kinds.find(code);
  return found == kinds.end() ? 0 : found->second;
}

std::string SupplyField024Configuration(const Utf8MarcRecordClass* record, const std::string& stanza,
                                        const std::string& element, const std::string& defaultValue) {
  if (!State().field024Configuration) return defaultValue;
  return State().field024Configuration(record, stanza, element, defaultValue);
}

}  // namespace WebVerificationAssistant1
