/*
 * Looks for a heading in a record, gives the local date as text, and turns a link found in an
 * answer into the address to fetch it from, keeping the link's path but taking scheme and host
 * from the service's settings.
 */
#include "web/json/json_reading.h"

#include <ctime>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "web/fetch/web_fetch.h"

namespace JsonAssistant {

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
  // Compares only the beginning, so "host.example" also matches here; the test on the path below
  // refuses it.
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
