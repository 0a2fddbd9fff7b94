#include "web/fetch/web_fetch.h"

#include <map>
#include <optional>

#include "platform/events.h"
#include "platform/service_slots.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "settings/settings_store.h"
#include "web/pacing/wait_till_ready.h"

namespace {

struct WebFetchState {
  std::unique_ptr<HttpClient> client;
  std::optional<WebFetchSettings> settings;
  std::function<void(const std::string&)> pacing;
  Field024ConfigurationReader field024Configuration;
};

WebFetchState& State() {
  static WebFetchState state;
  return state;
}

long TimeoutMs(const char* key, long fallbackSeconds) {
  std::string text = PellworthClassCode::GetSettingValueOrDefault(kSettingsApplication, "General", key, "");
  long seconds = SettingsText::LeadingInteger32(text);
  if (seconds <= 0) seconds = fallbackSeconds;
  return seconds * 1000;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string Fetch(const std::string& url, const std::string& userAgent) {
  const WebFetchSettings& settings = CurrentWebFetchSettings();
  HttpRequest request{url, userAgent.empty() ? settings.userAgent : userAgent, settings.connectTimeoutMs,
                      settings.totalTimeoutMs};
  HttpResponse response = CurrentHttpClient().Get(request);
  YieldToEvents();
  return response.ok ? response.body : std::string();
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
  std::string copy = url;
  std::string page = FetchWebText(static_cast<int>(SettingsText::LeadingInteger32(method)), copy, userAgent);
  if (sourceCode != "musicb") return false;
  // A failed fetch and an empty page prove nothing about the identifier.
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
