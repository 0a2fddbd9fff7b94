#include "sources/gazetteers/gns_file.h"

#include <fstream>
#include <vector>

#include "chars/utf8_codec.h"
#include "platform/events.h"
#include "platform/files.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "session/session_view.h"
#include "sources/web/web_digestion.h"
#include "web/gathered/gathered_elements.h"

namespace {

bool WellFormedUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const Utf8Step step = ReadUtf8(text, i);
    if (!step.valid) return false;
    i += step.length;
  }
  return true;
}

std::vector<std::string> CsvColumns(std::string line) {
  std::vector<std::string> columns;
  while (!line.empty()) {
    std::string field;
    UtliMiscNonUtf8::SplitCsvField(line, field);
    columns.push_back(field);
  }
  return columns;
}

struct KnownName {
  std::string name, form;
  bool isNew = false;
};

std::string FirstOf(const FieldView& field, char code) {
  for (const SubfieldView sub : field.Subfields()) {
    if (sub.Code.size() == 1 && sub.Code[0] == code) return std::string(sub.Text);
  }
  return "";
}

bool HasAny(const FieldView& field, const std::string& codes) {
  for (const SubfieldView sub : field.Subfields()) {
    if (codes.find(sub.Code) != std::string::npos) return true;
  }
  return false;
}

bool Has(const FieldView& field, char code) { return HasAny(field, std::string(1, code)); }

const char* FeatureClass(const std::string& code) {
  static const char* const kClasses[][2] = {
      {"A", "A [administrative region]"}, {"H", "H [hydrographic]"},   {"L", "L [locality or area]"},
      {"P", "P [populated place]"},       {"R", "R [street, highway, road or railroad]"},
      {"S", "S [spot]"},                  {"T", "T [hypsographic]"},   {"U", "U [undersea]"},
      {"V", "V [vegetation]"}};
  for (const auto& entry : kClasses) {
    if (code == entry[0]) return entry[1];
  }
  return nullptr;
}

}  // namespace

namespace HandleWebResource1 {

std::string FormatGnsDms(const std::string& text) {
  std::string rest = text, degrees, minutes, seconds;
  UtliMiscNonUtf8::SplitAtFirst(rest, degrees, ":");
  UtliMiscNonUtf8::SplitAtFirst(rest, minutes, ":");
  UtliMiscNonUtf8::SplitAtFirst(rest, seconds, ":");
  return LeftPad(degrees, 3) + LeftPad(minutes, 2) + LeftPad(seconds, 2);
}

void AddGnsCoordinates034(bool decimal, Utf8MarcRecordClass& working, const std::string& latitude,
                          const std::string& longitude, const std::string& sourceCode) {
  if (latitude.empty() && longitude.empty()) return;
  auto form = [&](const std::string& value, char minus, char plus) {
    if (decimal) return value;
    const bool negative = !value.empty() && value[0] == '-';
    return std::string(1, negative ? minus : plus) + FormatGnsDms(negative ? value.substr(1) : value);
  };
  const std::string lat = latitude.empty() ? "" : form(latitude, 'S', 'N');
  const std::string lon = longitude.empty() ? "" : form(longitude, 'W', 'E');
  const std::string prefix = decimal ? "decimal " : "";
  auto sourceFits = [&](const FieldView& field) { return !Has(field, '2') || FirstOf(field, '2') == sourceCode; };
  if (!lat.empty() && !lon.empty()) {
    AddGatheredElement(prefix + "latitude/longitude", latitude + "/" + longitude);
    for (const FieldView field : working.FindFields("034")) {
      if (FirstOf(field, 'd') != lon || FirstOf(field, 'e') != lon || FirstOf(field, 'f') != lat ||
          FirstOf(field, 'g') != lat || !sourceFits(field))
        continue;
      if (Has(field, '2')) return;
      if (!HasAny(field, "jkmnprstxyz0123678")) {
        working.SetFldPointer(field.Index());
        working.SfdAdd("2", sourceCode);
        return;
      }
    }
    working.FldAdd("034", "  ", Sf('d') + GuardOutsideText(lon) + Sf('e') + GuardOutsideText(lon) + Sf('f') + GuardOutsideText(lat) + Sf('g') +
                                    GuardOutsideText(lat) + Sf('2') + sourceCode);
    return;
  }
  const bool isLatitude = !lat.empty();
  const std::string& value = isLatitude ? lat : lon;
  AddGatheredElement(prefix + (isLatitude ? "latitude" : "longitude"), isLatitude ? latitude : longitude);
  const char first = isLatitude ? 'f' : 'd', other = isLatitude ? 'd' : 'f';
  for (const FieldView field : working.FindFields("034")) {
    if (sourceFits(field) && Has(field, first) && !Has(field, other) && FirstOf(field, first) == value) return;
  }
  working.FldAdd("034", "  ", Sf(first) + GuardOutsideText(value) + Sf(isLatitude ? 'g' : 'e') + GuardOutsideText(value) + Sf('2') +
                                  sourceCode);
}

void ImportGnsFile(Utf8MarcRecordClass& working, Utf8MarcRecordClass& gathered, const std::string& path) {
  std::string names;
  PrepareWebDigestion(working, gathered, "GNS", "", "", names, false, false);
  std::string qualifier;
  std::vector<KnownName> known;
  bool has151 = false;
  for (const FieldView field : working.FindFields("151 451")) {
    const bool heading = field.Tag() == "151";
    if (heading && has151) continue;
    if (!heading && !has151) continue;
    const std::string a = FirstOf(field, 'a');
    const size_t paren = a.find('(');
    if (heading) {
      has151 = true;
      if (paren != std::string::npos) qualifier = " " + a.substr(paren);
    }
    const std::string name = paren == std::string::npos ? a : a.substr(0, paren);
    known.push_back({name, working.NormString(name, true, "V"), false});
  }
  if (!has151) {
    View().ShowMessage("You can only apply GNS data to an authority record if the record contains a 151 field", "");
    return;
  }
  std::string content, reason;
  if (!ReadWholeRegularFile(path, content, &reason)) {
    View().ShowMessage("The GNS file could not be opened: " + path + ": " + reason + ".", "GNS");
    return;
  }
  // An export that is not UTF-8 is read as Windows Latin-1.
  if (!WellFormedUtf8(content)) content = working.MsoftAscii2Marc(content);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  if (lines.size() < 2) return;
  std::vector<std::string> header = CsvColumns(lines[0]);
  for (std::string& name : header) {
    if (name.rfind("\xEF\xBB\xBF", 0) == 0) name.erase(0, 3);
  }
  std::string nameType, variants, latDms, lonDms, latDd, lonDd;
  int variantCount = 0;
  bool changed = false;
  for (size_t l = 1; l < lines.size(); ++l) {
    if (lines[l].empty()) continue;
    std::vector<std::string> values = CsvColumns(lines[l]);
    values.resize(std::max(values.size(), header.size()));
    for (size_t c = 0; c < header.size(); ++c) {
      if (header[c] == "nt") {
        nameType = values[c];
        break;
      }
    }
    if (nameType.empty()) nameType = "N";
    const bool approved = nameType == "N";
    for (size_t c = 0; c < header.size(); ++c) {
      YieldToEvents();
      const std::string& column = header[c];
      const std::string value = TrimBlanks(values[c]);
      if (value.empty()) continue;
      if (!approved && column != "full_name") continue;
      static const char* const kElements[][2] = {
          {"adm1", "first-level administrative division"}, {"cc_ft", "country code for the feature"},
          {"cc_nm", "country code for the name"},         {"desig_cd", "feature designation code"},
          {"dialect_cd", "dialect code"},                 {"efctv_dt", "effective date for the feature"},
          {"gis_notes", "GIS notes"},                     {"lang_cd", "language code"},
          {"mgrs", "military grid reference system"},     {"script_cd", "script code"},
          {"term_dt_f", "termination date for the feature"}, {"term_dt_n", "termination date for the name"},
          {"transl_cd", "transliteration code"},          {"ufi", "unique feature identifier"}};
      bool done = false;
      for (const auto& entry : kElements) {
        if (column == entry[0]) {
          AddGatheredElement(entry[1], value);
          done = true;
        }
      }
      if (done) continue;
      if (column == "fc") {
        const char* spelled = FeatureClass(value);
        AddGatheredElement("feature classification code", spelled ? spelled : value);
      } else if (column == "nt") {
        if (value == "N") AddGatheredElement("name type code", "N [approved]");
      } else if (column == "lat_dd") {
        latDd = value;
      } else if (column == "lat_dms") {
        latDms = value;
      } else if (column == "long_dd") {
        lonDd = value;
      } else if (column == "long_dms") {
        lonDms = value;
      } else if (column == "full_name") {
        if (nameType == "N") {
          AddGatheredElement("authorized name", value);
        } else if (nameType == "V") {
          ++variantCount;
          variants += (variants.empty() ? "" : ", ") + value;
        } else {
          AddGatheredElement("full name", value);
          continue;
        }
        const std::string form = working.NormString(value, true, "V");
        bool seen = false;
        for (const KnownName& k : known) seen |= k.form == form;
        if (!seen) known.push_back({value, form, true});
      }
    }
  }
  if (variantCount == 1) AddGatheredElement("variant name", variants);
  if (variantCount > 1) AddGatheredElement("variant names", variants);
  for (const KnownName& k : known) {
    if (!k.isNew) continue;
    working.FldAdd("451", "  ", Sf('a') + GuardOutsideText(k.name + qualifier));
    changed = true;
  }
  const int before = working.FldCount();
  AddGnsCoordinates034(false, working, latDms, lonDms, "geonet");
  AddGnsCoordinates034(true, working, latDd, lonDd, "geonet");
  changed |= working.FldCount() != before;
  if (!GatheredElements().Empty()) {
    WebTabChoices choices;
    choices.suggestSecondaryUses = true;
    ReviewGatheredElements("GNS", working, gathered, 1, choices);
  } else if (changed) {
    // The names and coordinates reach the record also when nothing else was found.
    FinishWebDigestion(working, 4, "");
  }
}

}  // namespace HandleWebResource1
