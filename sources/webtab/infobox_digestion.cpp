// The infobox of a Wikipedia article, parameter by parameter, into gathered web elements
// and fields of the gathered record.

#include <string>

#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/web_source_utilities.h"
#include "sources/wikimedia/wikipedia_digestion.h"
#include "web/gathered/gathered_elements.h"


namespace {

// The infobox text: everything before the "}}" that closes the "{{" already passed; ""
// without one. Every position is looked at, so "}}}" closes two pairs.
std::string InfoboxBody(const std::string& text) {
  int depth = 1;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 1] == '{') {
      ++depth;
    } else if (text[i] == '}' && text[i + 1] == '}') {
      if (--depth == 0) return text.substr(0, i);
    }
  }
  return "";
}

class InfoboxFields {
 public:
  InfoboxFields(Utf8MarcRecordClass& gathered) : gathered_(gathered) {}
  // A subfield in the first field of the tag (added with blank indicators when none).
  void First(const std::string& tag, const std::string& code, const std::string& value) {
    if (!gathered_.FldFindFirst(tag, "")) gathered_.FldAdd(tag, "  ", "");
    gathered_.SfdAdd(code, GuardOutsideText(value));
  }
  // A latitude ($f $g) or longitude ($d $e) of the 034, the longitude first whichever the
  // infobox gives first, as MARC 21 orders the coordinates.
  void Coordinate(bool latitude, const std::string& value) {
    First("034", latitude ? "f" : "d", value);
    First("034", latitude ? "g" : "e", value);
    if (latitude || !gathered_.FldFindFirst("034", "")) return;
    const std::string text = gathered_.FldText();
    std::string longitude, rest;
    for (size_t at = text.find(kDelim); at != std::string::npos;) {
      const size_t next = text.find(kDelim, at + 1);
      const std::string sub = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
      (sub.size() > 1 && (sub[1] == 'd' || sub[1] == 'e') ? longitude : rest) += sub;
      at = next;
    }
    gathered_.SetFldText(longitude + rest);
  }
  void New(const std::string& tag, const std::string& code, const std::string& value) {
    gathered_.FldAdd(tag, "  ", Sf(code[0]) + GuardOutsideText(value));
  }
  // A 410 of the text, unless its matching form is empty or one of the names listed.
  void Reference(const std::string& text, std::string& namesList) {
    const std::string form = gathered_.NormString(text, true, "V");
    if (form.empty() || namesList.find("\n" + form + "\n") != std::string::npos) return;
    namesList += form + "\n";
    gathered_.FldAdd("410", "2 ", Sf('a') + GuardOutsideText(text));
  }

 private:
  Utf8MarcRecordClass& gathered_;
};

// "IBM" gives "I.B.M.": a full stop after every character.
std::string Initialism(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    const bool lastOctet = i + 1 == text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80;
    if (lastOctet) out += '.';
  }
  return out;
}

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (key == k) return true;
  return false;
}

// "dist", "photo" with nothing or digits after them, and "location" with digits after it,
// name parameters of a map or a picture.
bool IsUngatheredLabel(const std::string& label) {
  for (const std::string prefix : {"dist", "photo", "location"}) {
    if (label.rfind(prefix, 0) != 0) continue;
    const std::string rest = label.substr(prefix.size());
    if ((rest.empty() && prefix != "location") || AllDigits(rest)) return true;
  }
  return false;
}

}  // namespace

namespace HandleWebResource1 {

void DigestInfoboxText(const std::string& text, Utf8MarcRecordClass& working, Utf8MarcRecordClass& gathered,
                       const std::string& noteText, const std::string& url, std::string& namesList,
                       const std::string& separator) {
  std::string infobox = InfoboxBody(text);
  infobox = ReplaceAll(ReplaceAll(ReplaceAll(infobox, "&lt;", "<"), "&gt;", ">"), "\xE2\x80\x93", "-");
  PrepareWebDigestion(working, gathered, "Wikipedia", noteText, url, namesList, true, true);
  infobox = ReplaceAll(ReplaceAll(infobox, "[[", ""), "]]", "");
  InfoboxFields fields(gathered);
  std::string rawKey, value, held;
  while (!infobox.empty() || !held.empty()) {
    YieldToEvents();
    NextInfoboxParameter(infobox, rawKey, value, held);
    value = TrimBlanks(CleanInfoboxValue(working.XmlUnconditionText(TrimBlanks(value))));
    value = RemoveCiteTemplates(value);
    if (value.rfind("{{plainlist,", 0) == 0) value = TrimBlanks(value.substr(12));
    if (value.empty() || value.find("name={{wikidata , property") != std::string::npos) continue;
    if (value == ";") continue;
    if (const size_t underscore = rawKey.find('_'); underscore != std::string::npos) {
      const std::string head = TrimBlanks(working.NormString(rawKey.substr(0, underscore), true, "V"));
      if (IsOneOf(head, {"IMAGE", "SHIELD", "PUSHPIN", "MAP", "LEADER", "POPULATION", "BLANK", "BLANK1", "BLANK2",
                         "BLANK3"}))
        continue;
    }
    const std::string key = TrimBlanks(working.NormString(rawKey, true, "V"));
    const std::string label = LowerAscii(key);
    auto gather = [](const std::string& l, const std::string& v) { AddGatheredElement(l, v); };
    if (key == "NAME") {
      gather("name", value);
    } else if (key == "OS GRID REFERENCE") {
      gather("OS grid reference", value);
    } else if (key == "COUNTRY") {
      gather("country", value);
      fields.First("370", "c", value);
    } else if (key == "LATITUDE" || key == "LONGITUDE") {
      const bool latitude = key == "LATITUDE";
      gather(label, value);
      fields.Coordinate(latitude, value);
    } else if (key == "SETTLEMENT TYPE") {
      gather("settlement type", value);
      fields.New("368", "b", value);
    } else if (IsOneOf(key, {"LATD", "LATM", "LATS", "LONGD", "LONGM", "LONGS"})) {
      const std::string unit = key.back() == 'D' ? "degrees" : key.back() == 'M' ? "minutes" : "seconds";
      gather(std::string(key.rfind("LAT", 0) == 0 ? "latitude " : "longitude ") + unit, value);
    } else if (key == "COOR PINPOINT") {
      gather("pinpoint coordinates", value);
    } else if (key == "COORDINATES REGION") {
      gather("region coordinates", value);
    } else if (IsOneOf(key, {"SUBDIVISION NAME", "SUBDIVISION NAME1", "SUBDIVISION NAME2"})) {
      gather(key == "SUBDIVISION NAME" ? "subdivision of" : "subdivision " + key.substr(16) + " of", value);
    } else if (IsOneOf(key, {"NATIVE NAME", "ROMANIZED NAME", "FORMER NAME", "TRADED AS", "OTHER NAME", "NICKNAME",
                             "OFFICIAL NAME", "SCOTS NAME", "GAELIC NAME", "FATE", "PRECEDESSOR", "PREDECESSORS",
                             "SUCCESSOR", "SUCCESSORS", "PRODUCTS", "SERVICES", "SEAT", "OWNER", "PARENT",
                             "DIVISIONS", "FOUNDER", "FOUNDERS", "COORDINATES", "BIRTH NAME"})) {
      gather(label, value);
    } else if (key == "SUBSID") {
      gather("subsidiary", value);
    } else if (key == "WEBSITE") {
      std::string site = value;
      if (site.front() == '[') site.erase(0, 1);
      if (!site.empty() && site.back() == ']') site.pop_back();
      gather("website", site);
      fields.New("371", "m", site);
    } else if (key == "TYPE") {
      // Each separator starts a further $a; the element lists the parts.
      std::string field, element, rest = value;
      for (;;) {
        const size_t at = separator.empty() ? std::string::npos : rest.find(separator);
        const std::string part = rest.substr(0, at);
        field += Sf('a') + GuardOutsideText(part);
        element += (element.empty() ? "" : "; ") + part;
        if (at == std::string::npos) break;
        rest = rest.substr(at + separator.size());
      }
      gather("type", element);
      gathered.FldAdd("368", "  ", field);
    } else if (key == "ABBREVIATION") {
      gather("abbreviation", value);
      fields.Reference(value, namesList);
      if (value == UpperAscii(value) && value.find('.') == std::string::npos) fields.Reference(Initialism(value), namesList);
    } else if (key == "INDUSTRY" || key == "FIELD" || key == "TRAINING") {
      gather(label, key == "INDUSTRY" ? value : InfoboxDateTemplateToText(value));
      fields.New(key == "TRAINING" ? "373" : "372", "a", value);
    } else if (key == "GENRE") {
      gather("genre", value);
      fields.New("368", "a", value);
    } else if (IsOneOf(key, {"HQ LOCATION", "HQ LOCATION CITY", "HEADQUARTERS", "LOCATION"})) {
      gather(key.rfind("HQ", 0) == 0 ? "HQ" + label.substr(2) : label, value);
      fields.New("370", "e", value);
    } else if (key == "HQ LOCATION COUNTRY" || key == "REGION SERVED") {
      gather("HQ location country", value);
      fields.New("370", "c", value);
    } else if (key == "BIRTH DATE" || key == "DEATH DATE") {
      const std::string iso = InfoboxDateTemplateToIso(value);
      if (iso.empty()) continue;
      gather(label, iso);
      fields.First("046", key == "BIRTH DATE" ? "f" : "g", iso);
    } else if (IsOneOf(key, {"FOUNDED", "FORMATION", "ESTABLISHED DATE", "DEFUNCT", "EXTINCTION", "EXTINCT DATE"})) {
      // A body's founding and ending dates: the date a template gives, as element and 046.
      const std::string iso = InfoboxDateTemplateToIso(value);
      if (iso.empty()) continue;
      gather(label, iso);
      fields.First("046", IsOneOf(key, {"FOUNDED", "FORMATION", "ESTABLISHED DATE"}) ? "s" : "t", iso);
    } else if (key == "BIRTH PLACE" || key == "DEATH PLACE") {
      gather(label, InfoboxDateTemplateToText(value));
      fields.New("370", key == "BIRTH PLACE" ? "a" : "b", value);
    } else if (key == "OCCUPATION") {
      gather(label, InfoboxDateTemplateToText(value));
      fields.New("374", "a", value);
    } else if (IsOneOf(key, {"YEARS ACTIVE", "NATIONALITY", "EDUCATION", "MOVEMENT", "AWARDS"})) {
      gather(label, InfoboxDateTemplateToText(value));
    } else if (IsOneOf(key, {"IMAGE", "BGCOLOR", "BGCOLOUR", "IMAGESIZE", "CAPTION", "SPACING", "BORDER", "COLOR",
                             "SIZE", "DISPLAY", "FORCE NATIONAL MAP", "POP YEAR", "POPRANK", "AREA FOOTNOTES",
                             "DENSITY", "DENSITY FOOTNOTES", "MAXTEMP", "MINTEMP", "RINFALL"})) {
      continue;
    } else if (!IsUngatheredLabel(label)) {
      gather(label, InfoboxDateTemplateToText(value));
    }
  }
}

}  // namespace HandleWebResource1
