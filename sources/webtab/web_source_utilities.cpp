#include "sources/webtab/web_source_utilities.h"

#include "platform/events.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "web/fetch/web_fetch.h"
#include "web/resources/web_resource_table.h"

namespace HandleWebResource1 {

std::string ServiceBaseWithoutSlash(const std::string& service) {
  std::string base = WebServiceBase(service);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

Web024Switches& CurrentWeb024Switches() {
  static Web024Switches switches;
  return switches;
}

void SelectWebSourceByName(const std::string& code) {
  for (const WebResourceRow& row : WebResourceTable()) {
    if (row.code != code) continue;
    CurrentWeb024Switches().add024ForSource = row.add024.on;
    CurrentWeb024Switches().add024ForDataFound = row.internal024.on;
    return;
  }
}

std::string List024Identifiers(Utf8MarcRecordClass& record) {
  std::string list = "\n";
  for (const FieldView field : record.Fields()) {
    if (field.Tag() != "024") continue;
    bool hasA = false, has2 = false;
    std::string a, source;
    for (const SubfieldView sub : field.Subfields()) {
      if (sub.Code == "a" && !hasA) {
        hasA = true;
        a = std::string(sub.Text);
      } else if (sub.Code == "2" && !has2) {
        has2 = true;
        source = std::string(sub.Text);
      }
    }
    if (hasA) list += a + "\t" + source + "\n";
  }
  return list;
}

void NextInfoboxParameter(std::string& text, std::string& key, std::string& value, std::string& heldLine) {
  auto splitLine = [&text]() {
    const size_t feed = text.find('\n');
    std::string line = text.substr(0, feed);
    text = feed == std::string::npos ? "" : text.substr(feed + 1);
    return line;
  };
  std::string line;
  if (!heldLine.empty()) {
    line = heldLine;
    heldLine.clear();
  } else {
    line = splitLine();
  }
  while (!text.empty()) {
    YieldToEvents();
    const std::string next = splitLine();
    if (!next.empty() && next[0] == '*') {
      line += " " + TrimBlanks(next.substr(1));
    } else {
      heldLine = next;
      break;
    }
  }
  const size_t equals = line.find('=');
  key = line.substr(0, equals);
  value = equals == std::string::npos ? "" : line.substr(equals + 1);
}

std::string RemoveCiteTemplates(const std::string& value) {
  if (value.find("{{") == std::string::npos) return value;
  std::string text = value;
  for (size_t cite = text.find("{{cite"); cite != std::string::npos; cite = text.find("{{cite")) {
    YieldToEvents();
    const size_t close = text.find("}}", cite);
    if (close == std::string::npos) return TrimBlanks(text.substr(0, cite));
    text = TrimBlanks(text.erase(cite, close + 2 - cite));
  }
  return text;
}

}  // namespace HandleWebResource1
