#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "web/gathered/gathered_elements.h"
#include "web/json/json_assistant.h"
#include "web/json/json_digesters.h"
#include "web/json/json_reading.h"

namespace {

bool IsUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    if (c >= 0xF0 && c <= 0xF4)
      extra = 3;
    else if (c >= 0xE0)
      extra = c <= 0xEF ? 2 : 9;
    else if (c >= 0xC2)
      extra = 1;
    else if (c >= 0x80)
      extra = 9;
    if (extra == 9 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += extra;
  }
  return true;
}

// 1-based position of the comma that ends the member read from `position`, skipping
// quoted texts (a comma in a place's description does not end its member); `lastEnd`
// (the object's closing brace) when no comma comes before it.
long MemberEnd(const std::string& text, long position, long lastEnd) {
  long depth = 0;
  bool quoted = false;
  for (long i = position; i < lastEnd && i <= static_cast<long>(text.size()); ++i) {
    const char c = text[static_cast<size_t>(i - 1)];
    if (quoted) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      --depth;
    } else if (c == ',' && depth <= 0) {
      return i;
    }
  }
  return lastEnd;
}

// A text of the answer in the record's form: the service answers in UTF-8; a text that
// is not UTF-8 is read as the Windows character set.
std::string RecordText(const Utf8MarcRecordClass& record, const std::string& text) {
  FieldTextGuardReport report;
  return GuardOutsideText(IsUtf8(text) ? text : record.MsoftAscii2Marc(text), report);
}

// The string member `key` of a further page linked by the member's "href" (only on the
// service's own host); "" when anything is missing.
std::string LinkedPageMember(const std::string& member, const std::string& key) {
  bool closed = false;
  const std::string href = JsonAssistant::MemberString(member, "href", 0, closed);
  if (!closed || href.empty()) return "";
  const std::string address = JsonAssistant::AnswerLinkAddress("CanadianNames", href);
  if (address.empty()) return "";
  WebRequest request("CanadianNames", address + ".json", AnswerForm::Json);
  // A failure is kept by the web run; the digestion that asked is then not used.
  const WebOutcome outcome = FetchOutcome(request);
  if (!outcome.Found()) return "";
  const std::string& page = outcome.Body;
  const std::string value = JsonAssistant::MemberString(page, key, 0, closed);
  return closed ? value : "";
}

bool HasField(Utf8MarcRecordClass& record, const std::string& tag) {
  for (const FieldView field : record.Fields())
    if (field.Tag() == tag) return true;
  return false;
}

}  // namespace

namespace JsonAssistant {

int DigestMeshJsonLd(const std::string& answer, Utf8MarcRecordClass& record) {
  ResetGettyRecord(record);
  const size_t graph = answer.find("\"@graph\"");
  if (graph == std::string::npos) return -1;
  const size_t open = answer.find('{', graph);
  if (open == std::string::npos) return -2;
  const long close = FindMatchingClose('{', '}', static_cast<long>(open) + 1, answer);
  if (close == 0) return -3;
  const std::string first = RemoveRepeatedCharacters(answer.substr(open, static_cast<size_t>(close) - open));
  if (!HasMember(first, "label", 0)) return -2;
  const size_t labelAt = first.find("\"label\"");
  const size_t labelOpen = first.find('{', labelAt);
  if (labelOpen == std::string::npos) return -2;
  const long labelClose = FindMatchingClose('{', '}', static_cast<long>(labelOpen) + 1, first);
  if (labelClose == 0) return -3;
  const std::string label = first.substr(labelOpen, static_cast<size_t>(labelClose - 1) - labelOpen);
  if (!HasMember(label, "@value", 0)) return -2;
  bool closed = false;
  const std::string value = TrimBlanks(MemberString(label, "@value", 0, closed));
  if (value.empty()) return -2;  // no heading is better than an empty one
  FieldTextGuardReport report;
  record.FldAdd("150", "  ", Sf('a') + GuardOutsideText(value, report));
  return 1;
}

std::string CanadianGeoNameCoordinateFault(const std::string& answer) {
  const size_t position = answer.find("\"position\"");
  if (position == std::string::npos) return "";
  const size_t coordinates = answer.find("\"coordinates\"", position);
  const size_t from = coordinates == std::string::npos ? coordinates : answer.find('[', coordinates);
  const size_t to = from == std::string::npos ? from : answer.find(']', from);
  if (to == std::string::npos) return "";
  const std::string pair = answer.substr(from + 1, to - from - 1);
  const size_t separator = pair.find(',');
  if (separator == std::string::npos) return "";
  if (std::string fault = CoordinateFault(pair.substr(0, separator), false); !fault.empty()) return fault;
  return CoordinateFault(pair.substr(separator + 1), true);
}

int DigestCanadianGeoNameJson(const std::string& answer, Utf8MarcRecordClass& record, const std::string& url) {
  ResetGettyRecord(record);
  std::string tail = "51", indicators = "  ";
  GettyConceptRecordType(answer, tail, indicators);
  const size_t open = answer.find('{');
  if (open == std::string::npos) return 0;
  const long objectClose = FindMatchingClose('{', '}', static_cast<long>(open) + 1, answer);
  // 1-based: the reading position, and the end of the object's last member.
  long position = static_cast<long>(open) + 2;
  const long lastEnd = objectClose > 0 ? objectClose : static_cast<long>(answer.size()) + 1;
  std::string typeCode;
  while (position < lastEnd) {
    YieldToEvents();
    const long comma = MemberEnd(answer, position, lastEnd);
    std::string member = answer.substr(static_cast<size_t>(position - 1), static_cast<size_t>(comma - position));
    position = comma + 1;
    for (char& c : member)
      if (c == '\n' || c == '\r') c = ' ';
    member = TrimBlanks(RemoveRepeatedCharacters(member));
    if (member.empty() || member[0] != '"') continue;
    const size_t keyEnd = member.find('"', 1);
    if (keyEnd == std::string::npos) continue;
    const std::string key = member.substr(1, keyEnd - 1);
    bool closed = false;
    if (key == "name") {
      const std::string value = MemberString(member, "name", 0, closed);
      if (!closed) continue;
      const std::string text = RecordText(record, value);
      AddLabelPhrase("name", text, record);
      record.FldAdd("1" + tail, indicators, Sf('a') + text);
    } else if (key == "equivalent") {
      const std::string value = MemberString(member, "name", keyEnd, closed);
      if (!closed) continue;
      const std::string text = RecordText(record, value);
      AddLabelPhrase("variant", text, record);
      record.FldAdd("4" + tail, indicators, Sf('a') + text);
    } else if (key == "concise") {
      const std::string value = MemberString(member, "code", 0, closed);
      if (closed) typeCode = RecordText(record, value);
    } else if (key == "generic") {
      const std::string term = LinkedPageMember(member, "term");
      if (term.empty()) continue;
      AddLabelPhrase("type", RecordText(record, term), record);
      typeCode.clear();
    } else if (key == "location") {
      if (member.find(": null") != std::string::npos || member.find(":null") != std::string::npos) continue;
      const std::string value = MemberString(member, "location", 0, closed);
      if (closed && !value.empty()) AddLabelPhrase("location", RecordText(record, value), record);
    } else if (key == "province") {
      const std::string province = LinkedPageMember(member, "description");
      if (!province.empty()) AddLabelPhrase("province", RecordText(record, province), record);
    } else if (key == "bbox") {
      const size_t from = member.find('[');
      const size_t to = from == std::string::npos ? from : member.find(']', from);
      if (to == std::string::npos) continue;
      AddLabelPhrase("bounding box", RecordText(record, member.substr(from + 1, to - from - 1)), record);
    } else if (key == "position") {
      if (HasField(record, "034")) continue;
      const size_t coordinates = member.find("\"coordinates\"");
      if (coordinates == std::string::npos) continue;
      const size_t from = member.find('[', coordinates);
      const size_t to = from == std::string::npos ? from : member.find(']', from);
      if (to == std::string::npos) continue;
      const std::string pair = member.substr(from + 1, to - from - 1);
      const size_t separator = pair.find(',');
      if (separator == std::string::npos) continue;
      // Both halves trimmed: a blank after the comma is layout, not part of the latitude.
      const std::string longitude = RecordText(record, ConvertDecimalCoordinate(TrimBlanks(pair.substr(0, separator)), "d"));
      const std::string latitude = RecordText(record, ConvertDecimalCoordinate(TrimBlanks(pair.substr(separator + 1)), "f"));
      record.FldAdd("034", "  ", Sf('d') + longitude + Sf('e') + longitude + Sf('f') + latitude + Sf('g') + latitude);
    }
  }
  if (!typeCode.empty()) AddLabelPhrase("type", typeCode, record);
  if (!RecordHasHeading(record)) return 0;
  WriteNamesAnd670(record, "Canadian geographic database, " + TodayIso(), url);
  return 1;
}

}  // namespace JsonAssistant
