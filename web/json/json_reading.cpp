#include "web/json/json_reading.h"

#include <ctime>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "web/fetch/web_fetch.h"
#include "web/json/json_assistant.h"

namespace {

// The position of the value after the colon of the first `"key":` at or after `from`,
// or npos.
size_t ValueStart(const std::string& text, const std::string& key, size_t from) {
  const std::string quoted = "\"" + key + "\"";
  for (size_t at = text.find(quoted, from); at != std::string::npos; at = text.find(quoted, at + 1)) {
    size_t i = at + quoted.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    if (i >= text.size() || text[i] != ':') continue;
    ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    return i;
  }
  return std::string::npos;
}

}  // namespace

namespace JsonAssistant {

bool HasMember(const std::string& text, const std::string& key, size_t from) {
  return ValueStart(text, key, from) != std::string::npos;
}

std::string MemberString(const std::string& text, const std::string& key, size_t from, bool& closed) {
  closed = false;
  const size_t at = ValueStart(text, key, from);
  if (at == std::string::npos || at >= text.size() || text[at] != '"') return "";
  long end = 0;
  std::string value = JsonStringAt(text, static_cast<long>(at) + 1, end);
  closed = end > 0;
  return value;
}

std::string MemberObject(const std::string& text, const std::string& key) {
  const size_t at = text.find("\"" + key + "\"");
  if (at == std::string::npos) return "";
  const size_t open = text.find('{', at);
  if (open == std::string::npos) return "";
  const long close = FindMatchingClose('{', '}', static_cast<long>(open) + 1, text);
  if (close == 0) return "";
  return text.substr(open, static_cast<size_t>(close) - open);
}

bool RecordHasHeading(Utf8MarcRecordClass& record) {
  for (const FieldView field : record.Fields())
    if (!field.Tag().empty() && field.Tag()[0] == '1') return true;
  return false;
}

std::string TodayIso() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

std::string ServiceHost(const std::string& service) {
  std::string base = WebServiceBase(service);
  const size_t scheme = base.find("://");
  if (scheme != std::string::npos) base.erase(0, scheme + 3);
  const size_t slash = base.find('/');
  if (slash != std::string::npos) base.resize(slash);
  return base;
}

std::string AnswerLinkAddress(const std::string& service, const std::string& url) {
  std::string rest;
  if (url.rfind("http://", 0) == 0)
    rest = url.substr(7);
  else if (url.rfind("https://", 0) == 0)
    rest = url.substr(8);
  else
    return "";
  const std::string host = ServiceHost(service);
  if (host.empty() || rest.compare(0, host.size(), host) != 0) return "";
  const std::string path = rest.substr(host.size());
  if (!path.empty() && path[0] != '/') return "";  // a longer host that merely begins like the service's
  std::string base = WebServiceBase(service + "Answers");
  if (base.empty()) {
    base = WebServiceBase(service);
    const size_t scheme = base.find("://");
    const size_t slash = base.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (slash != std::string::npos) base.resize(slash);
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

}  // namespace JsonAssistant
