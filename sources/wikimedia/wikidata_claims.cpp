#include "sources/wikimedia/wikidata_claims.h"
#include "sources/wikimedia/wikidata_json.h"
#include "sources/web/web_answers.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "fields/dates/iso8601_validation.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/config_lists.h"
#include "settings/pellworth_state.h"
#include "sources/wikimedia/wikidata_properties.h"
#include "sources/wikimedia/wikimedia_host.h"
#include "sources/wikimedia/wikimedia_lines.h"
#include "sources/wikimedia/wikidata_time.h"
#include "web/fetch/web_fetch.h"
#include "web/gathered/gathered_elements.h"
#include "web/resources/web_resource_table.h"

namespace {


// The 151 $a of the national library's record for each LCCN met in this run.
std::map<std::string, std::string>& PlaceHeadingByLccn() {
  static std::map<std::string, std::string> headings;
  return headings;
}

// A fetch for the statement at hand, with the progress label saying so; "" when the
// service did not give it (a failure stays in the run's list: the digestion that asked
// is then not used).
std::string SubsidiaryFetch(const std::string& service, const std::string& url, const std::string& what,
                            AnswerForm form) {
  View().SetCaptionOf(kDigestionProgressLabel, "Subsidiary fetch for " + what);
  WebRequest request(service, url, form);
  const WebOutcome answer = FetchOutcome(request);
  return answer.Found() ? answer.Body : "";
}

// The text after `opener` up to the next double quote, searched in [from, to); "" when
// absent.
using JsonAssistant::JsonValue;

// The entity of a fetched entity document; nullptr when the document is not JSON or names
// no entity.
const JsonValue* DocumentEntity(const std::string& doc, JsonValue& parsed) {
  if (!JsonAssistant::ParseJsonAnswer(doc, parsed).empty()) return nullptr;
  return WikidataEntity(parsed);
}

// The LCCN an entity document gives in its P244 statement.
std::string DocumentLccn(const std::string& doc) {
  JsonValue parsed;
  const JsonValue* entity = DocumentEntity(doc, parsed);
  const JsonValue* value = entity ? FirstStatementValue(*entity, "P244") : nullptr;
  return value && value->is_string() ? value->get_ref<const std::string&>() : std::string();
}

// The label of an entity in `language`; "" when it has none.
std::string EntityLabel(const JsonValue& entity, const std::string& language) {
  const JsonValue* labels = JsonAssistant::JsonMember(entity, "labels");
  if (!labels) return "";
  for (const JsonValue& label : JsonAssistant::JsonElements(*labels))
    if (JsonAssistant::JsonString(label, "language") == language) return JsonAssistant::JsonString(label, "value");
  return "";
}

bool IsLccnForm(const std::string& lccn) {
  if (lccn.empty()) return false;
  for (char c : lccn) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// The 151 $a of a name authority by its LCCN, fetched once per run.
std::string PlaceHeading(const std::string& lccnIn) {
  const std::string lccn = RemoveSpaces(lccnIn);
  if (Left(lccn, 1) != "n" || !IsLccnForm(lccn)) return "";
  auto& headings = PlaceHeadingByLccn();
  if (auto found = headings.find(lccn); found != headings.end()) return found->second;
  const std::string xml =
      SubsidiaryFetch("LcLinkedData", WebServiceBase("LcLinkedData") + "/authorities/names/" + lccn + ".marcxml.xml",
                      lccn, AnswerForm::Xml);
  if (xml.empty()) return "";
  Utf8MarcRecordClass spare;
  spare.SetXmlRecordIn(xml);
  std::string heading;
  for (const FieldView field : spare.FindFields("151")) {
    for (const SubfieldView sub : field.Subfields()) {
      if (sub.Code == "a") {
        heading = std::string(sub.Text);
        break;
      }
    }
    break;
  }
  if (!heading.empty()) headings[lccn] = heading;
  return heading;
}

// An item's label: English first, then French, German, Spanish, Italian, Dutch, then any.
std::string ItemLabel(const std::string& doc) {
  JsonValue parsed;
  const JsonValue* entity = DocumentEntity(doc, parsed);
  if (!entity) return "";
  for (const char* language : {"en", "fr", "de", "sp", "it", "nl"})
    if (std::string found = EntityLabel(*entity, language); !found.empty()) return found;
  const JsonValue* labels = JsonAssistant::JsonMember(*entity, "labels");
  if (!labels) return "";
  for (const JsonValue& label : JsonAssistant::JsonElements(*labels))
    if (std::string found = JsonAssistant::JsonString(label, "value"); !found.empty()) return found;
  return "";
}

// Sign set aside, the integer part padded to three digits ("5.1" gives "005.1").
std::string DecimalCoordinatesLeadingZeroes(const std::string& text) {
  std::string sign, rest = TrimBlanks(text);
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
    sign = rest.substr(0, 1);
    rest.erase(0, 1);
  }
  size_t integer = rest.find('.');
  if (integer == std::string::npos) integer = rest.size();
  if (integer < 3) rest.insert(0, 3 - integer, '0');
  return sign + rest;
}

// The first field of the tag in the gathered record, added when there is none.
void FirstFieldOf(Utf8MarcRecordClass& gathered, const std::string& tag) {
  if (!gathered.FldFindFirst(tag, "")) gathered.FldAdd(tag, "  ", "");
}

bool CurrentFieldHas(Utf8MarcRecordClass& record, const std::string& code) {
  const int pointer = record.SfdPointer();
  const bool has = record.SfdFindFirst(code, "");
  record.SetSfdPointer(pointer);
  return has;
}

std::string CurrentFieldFirst(Utf8MarcRecordClass& record, const std::string& code, bool& present) {
  present = record.SfdFindFirst(code, "");
  return present ? record.SfdText() : "";
}

// The label a property gets when the table does not know it: the extra label file (the
// user's, then the shipped one), else the property's own document (kept for next time).
std::string UndefinedPropertyLabel(const std::string& code) {
  CheckWikidataExtraLabelFiles();
  std::string label = Ini::ReadIniValueOrEmpty(kWikimediaExtraLabelFile, "PCodes", code, 500);
  if (label.empty()) {
    const std::string shipped = (std::filesystem::path(ConfigurationFolder()) / kWikimediaExtraLabelFile).string();
    label = Ini::ReadIniValueOrEmpty(shipped, "PCodes", code, 500);
  }
  if (!label.empty()) return label;
  JsonValue parsed;
  const JsonValue* entity = DocumentEntity(FetchWikidataEntityDocument(code), parsed);
  Utf8MarcRecordClass scratch;
  label = entity ? HandleWebResource1::CleanWikidataValue(scratch, EntityLabel(*entity, "en")) : "";
  if (!label.empty()) {
    // One line of the file, whatever the page held.
    std::string line;
    for (char c : label) {
      if (c == '\r' || c == '\n' || c == '\t' || c == '=') line += ' ';
      else if (c != '[' && c != ']') line += c;
    }
    label = TrimBlanks(line);
    if (!label.empty()) Ini::WriteIniValue(kWikimediaExtraLabelFile, "PCodes", code, label);
  }
  return label;
}

const char* const kIgnoredLabels[] = {
    "CATEGORY FOR PEOPLE BORN HERE",     "CATEGORY OF PEOPLE BORN HERE",     "CATEGORY FOR PEOPLE WHO DIED HERE",
    "CATEGORY OF PEOPLE WHO DIED HERE",  "CATEGORY FOR PEOPLE BURIED HERE",  "CATEGORY OF PEOPLE BURIED HERE",
    "CATEGORY FOR THE VIEW OF THE ITEM", "ON FOCUS LIST OF WIKIMEDIA PROJECT", "LOCAL DIALING CODE",
    "DESCRIBED BY SOURCE",               "CATEGORY OF ASSOCIATED PEOPLE"};

// Follows obsolete rows to their replacements; false when the statement gives nothing.
bool ResolveRow(Utf8MarcRecordClass& record, WikidataPropertyRow& row, bool& placeFlag) {
  for (int guard = 0; guard < 20; ++guard) {
    if (!row.UseProperty) return false;
    const std::string form = record.NormString(row.Label, true, "V");
    for (const char* ignored : kIgnoredLabels) {
      if (form == ignored) return false;
    }
    if (StartsWith(form, "DESCRIBED BY SOURCE")) return false;
    if (row.Targets.find("370:##") != std::string::npos) placeFlag = true;
    if (!StartsWith(row.Label, "(OBSOLETE)")) return true;
    const long use = InStr(row.Label, "(use ");
    if (use == 0) return true;
    std::string replacement = TrimBlanks(Mid(row.Label, use + 5));
    if (Right(replacement, 1) == ")") replacement.pop_back();
    if (const size_t blank = replacement.find(' '); blank != std::string::npos) replacement.resize(blank);
    while (!replacement.empty() && !(replacement.back() >= '0' && replacement.back() <= '9')) replacement.pop_back();
    if (replacement.empty()) return true;
    WikidataPropertyRow next;
    HandleWebResource1::LookUpWikidataProperty(replacement, next);
    if (next.NotDefined) return false;
    row = next;
  }
  return true;
}

void AddIdentifierLine(Utf8MarcRecordClass& record, const WikidataPropertyRow& row, const std::string& value,
                       const std::string& propertyCode) {
  WikimediaState& s = Wikimedia();
  const std::string& skip = PellworthState().WikimediaIdentifiersAlwaysSkip;
  if (!row.Label.empty() && ("\n" + skip + "\n").find("\n" + row.Label + "\n") != std::string::npos) return;
  if (s.Record024List.find("\n" + value + "\t" + row.SourceCode + "\n") != std::string::npos) return;
  WikimediaLine line;
  line.Text = "(" + row.Label + ") " + value + (row.SourceCode.empty() ? "" : " $2 " + row.SourceCode);
  line.SortKey = record.NormString(line.Text, true, "V");
  line.Marked = row.DefaultSource;
  line.Identifier = value;
  line.SourceCode = row.SourceCode;
  line.Kind = "(identifier)";
  line.PropertyCode = propertyCode;
  s.IdentifierTab.Append(line);
}

void Identifier(Utf8MarcRecordClass& working, const WikidataPropertyRow& row, bool defined, std::string value,
                const std::string& propertyCode) {
  const PellworthClassCodeState& o = PellworthState();
  if (propertyCode == "P244") {
    std::string lccn;
    bool has010 = false;
    for (const FieldView field : working.FindFields("010")) {
      for (const SubfieldView sub : field.Subfields()) {
        if (sub.Code == "a") {
          lccn = std::string(sub.Text);
          has010 = true;
          break;
        }
      }
      if (has010) break;
    }
    const std::string tail = "\n\nHumbly suggest that you eventually cancel this work and resolve this matter.\n\n"
                             "The LCCN is in the clipboard";
    if (has010 && RemoveSpaces(working.NormString(lccn, true, "V")) == RemoveSpaces(working.NormString(value, true, "V")))
      return;
    if (has010)
      View().ShowMessage("Your record has LCCN " + lccn + " but Wikidata says that the LCCN for this entity is " + value +
                             "." + tail,
                         "Process Wikidata");
    else
      View().ShowMessage("Wikidata says that the LCCN for this entity is " + value + ", but your record has no 010 $a." +
                             tail,
                         "Process Wikidata");
    CurrentWikimediaDialogs().SetClipboardText(value);
  }
  if (!defined) return;
  if (o.WikidataIdentifierOnlyIfURI ? !row.UriPossible : (o.WikidataIdentifierOnlyIf2 && !row.SourceCodeKnown)) return;
  if (o.WikimediaUseHelperPanel)
    AddIdentifierLine(working, row, value, propertyCode);
  else if (o.WikidataIdentifierIn670)
    HandleWebResource1::AddGatheredElement(row.Label, value);
}

void Dates(Utf8MarcRecordClass& gathered, const WikidataClaim& claim, const std::string& label, int mode) {
  if (!claim.After.empty()) HandleWebResource1::AddGatheredElement("after", claim.After);
  if (!claim.Before.empty()) HandleWebResource1::AddGatheredElement("before", claim.Before);
  if (claim.Time.empty()) return;
  std::string time = claim.Time;
  HandleWebResource1::HandleJanuaryFirst(time, mode, label);
  const WikidataTime value = ReadWikidataTime(time, claim.Precision, claim.CalendarModel);
  // The citation says what the value says, never the timestamp: a century is "19th
  // century", not the year the timestamp happens to hold.
  if (const std::string words = WikidataTimeInWords(value); !words.empty())
    HandleWebResource1::AddGatheredElement(label, words);
  const std::string code = label == "date of birth" ? "f" : label == "date of death" ? "g" : "";
  if (code.empty()) return;
  std::string why;
  std::string date = EdtfOfWikidataTime(value, why);
  ISO8601ValidationClass validation;
  if (why.empty() && !validation.ValidateMARC_OneSubfield("046", code, date))
    why = "it is no date of the calendar (" + date + ")";
  if (!why.empty()) {
    View().ShowMessage("The " + label + " " + time + " is not offered as 046 $" + code + ": " + why + ".",
                       "Process Wikidata");
    return;
  }
  // "Consolidate 046 field information": the dates of birth and death share one 046;
  // unticked, each date is a 046 of its own, to be kept or left one by one.
  if (PellworthState().WikimediaConsolidate046) FirstFieldOf(gathered, "046");
  else gathered.FldAdd("046", "  ", "");
  gathered.SfdAdd(code, GuardOutsideText(date));
  // The source code stays last.
  std::string source = "edtf";
  if (gathered.SfdFindFirst("2", "")) {
    source = gathered.SfdText();
    gathered.SfdDelete(false);
  }
  gathered.SfdAdd("2", source);
}

void Coordinates(Utf8MarcRecordClass& gathered, const WikidataClaim& claim) {
  // The precision (in degrees) decides the decimals: a latitude known to a degree is
  // written to the degree.
  auto usable = [&claim](const std::string& raw, std::string& padded) {
    if (raw.empty()) return false;
    padded = DecimalCoordinatesLeadingZeroes(WikidataCoordinateAtPrecision(raw, claim.Precision));
    return padded.find("null") == std::string::npos;
  };
  std::string latitude, longitude;
  const bool hasLatitude = usable(claim.Latitude, latitude);
  const bool hasLongitude = usable(claim.Longitude, longitude);
  if (hasLatitude) HandleWebResource1::AddGatheredElement("latitude", latitude);
  if (hasLongitude) HandleWebResource1::AddGatheredElement("longitude", longitude);
  if (hasLatitude || hasLongitude) {
    // Longitude before latitude, as the field orders them; the source code last.
    FirstFieldOf(gathered, "034");
    for (const auto& [value, codes] : {std::pair{&longitude, "de"}, std::pair{&latitude, "fg"}}) {
      if (value->empty()) continue;
      for (const char* code = codes; *code; ++code) {
        const std::string c(1, *code);
        gathered.SfdAdd(c, GuardOutsideText(HandleWebResource1::CoordinateFor034(*value, c)));
      }
    }
    if (!CurrentFieldHas(gathered, "2")) gathered.SfdAdd("2", "other");
  }
  if (!claim.Altitude.empty() && claim.Altitude.find("null") == std::string::npos)
    HandleWebResource1::AddGatheredElement("altitude", claim.Altitude);
}

bool WikidataInternal024Switch() {
  for (const WebResourceRow& row : WebResourceTable()) {
    if (row.name == "Wikidata" || row.code == "Wikidata") return row.internal024.on;
  }
  return false;
}

// Does a URI pattern ("*", "n*", "!Q*") apply to the value?
bool PatternApplies(std::string pattern, const std::string& value) {
  if (pattern == "*") return true;
  const bool negative = pattern.find('!') != std::string::npos;
  pattern.erase(std::remove(pattern.begin(), pattern.end(), '!'), pattern.end());
  std::string prefix = pattern, suffix;
  if (const size_t star = pattern.find('*'); star != std::string::npos) {
    prefix = pattern.substr(0, star);
    suffix = pattern.substr(star + 1);
  }
  const bool begins = prefix.empty() || StartsWith(value, prefix);
  const bool ends = suffix.empty() || (value.size() >= suffix.size() && value.compare(value.size() - suffix.size(),
                                                                                       suffix.size(), suffix) == 0);
  if (!negative) return begins && ends;
  return (prefix.empty() || !begins) && (suffix.empty() || !ends);
}

}  // namespace

bool IsWikidataCode(const std::string& code, const std::string& letters) {
  if (code.size() < 2 || letters.find(code[0]) == std::string::npos) return false;
  for (size_t i = 1; i < code.size(); ++i) {
    if (code[i] < '0' || code[i] > '9') return false;
  }
  return true;
}

std::string WikidataEntityAddress(const std::string& code) {
  return WebServiceBase("Wikidata") + "/wiki/Special:EntityData/" + code + ".json";
}

std::string FetchWikidataEntityDocument(const std::string& code) {
  if (!IsWikidataCode(code)) return "";
  return SubsidiaryFetch("Wikidata", WikidataEntityAddress(code), code, AnswerForm::Json);
}

namespace HandleWebResource1 {

void HandleJanuaryFirst(std::string& date, int mode, const std::string& label) {
  const size_t at = date.find("-01-01");
  if (at == std::string::npos) return;
  if (mode == 1 ||
      (mode == 2 && CurrentWikimediaDialogs().AskYesNo("Should the quillane ignore the 'January 1' part of this date (" +
                                                       label + "): " + date +
                                                       "?\n\n(In Wikimedia dates, '-01-01' often means 'unknown.')",
                                                       "")))
    date.replace(at, 6, "-00-00");
}

std::string Field024UriSubfields(const std::string& code, const std::string& propertyCode, const std::string& value,
                                 const std::string& headingTag) {
  using WebVerificationAssistant1::SupplyField024Configuration;
  const std::string stanza = "Field024Subfield2ToURI";
  std::string collected;
  const bool quitOnFirst = IsTrue(SupplyField024Configuration(nullptr, stanza, code + "_QuitOnFirst", "False"));
  for (int n = 1; n < 100; ++n) {
    const std::string group = code + "_" + std::to_string(n);
    if (!propertyCode.empty()) {
      const std::string pcode = SupplyField024Configuration(nullptr, stanza, group + "_PCode", "");
      if (pcode.empty()) return "";
      if (pcode != propertyCode) continue;
    } else if (SupplyField024Configuration(nullptr, stanza, group + "_1", "").empty()) {
      return collected;
    }
    for (int m = 1; m < 100; ++m) {
      std::string line = SupplyField024Configuration(nullptr, stanza, group + "_" + std::to_string(m), "");
      if (line.empty()) break;
      std::string check, pattern, tagPattern, subfieldWord;
      UtliMiscNonUtf8::SplitAtFirst(line, check, " ");
      UtliMiscNonUtf8::SplitAtFirst(line, pattern, " ");
      UtliMiscNonUtf8::SplitAtFirst(line, tagPattern, " ");
      UtliMiscNonUtf8::SplitAtFirst(line, subfieldWord, " ");
      const std::string& uriTemplate = line;
      if (subfieldWord.size() != 2 || !PatternApplies(pattern, value)) continue;
      if (propertyCode.empty() && !TagFitsMaskOfThree(headingTag, tagPattern)) continue;
      const size_t star = uriTemplate.find('*');
      const std::string uri = star == std::string::npos
                                  ? uriTemplate + UrlEncode(value)
                                  : uriTemplate.substr(0, star) + UrlEncode(value) + uriTemplate.substr(star + 1);
      if (IsTrue(check) && !WebVerificationAssistant1::FetchPageAndDetectMissing("0", uri, "", code)) continue;
      collected += Sf(subfieldWord[1]) + uri;
      if (quitOnFirst) return collected;
    }
    if (!propertyCode.empty()) return collected;
  }
  return collected;
}

void WriteWikidataValueToTarget(Utf8MarcRecordClass& gathered, const std::string& targets, std::string value,
                                const std::string& propertyCode, const std::string& placeHeading,
                                const std::string& countryHeading) {
  WikimediaState& s = Wikimedia();
  const std::string tag = Mid(targets, 1, 3);
  std::string indicators = Mid(targets, 5, 2);
  for (char& c : indicators) {
    if (c == '#') c = ' ';
  }
  std::string code = Mid(targets, 9, 1);
  std::string extra = Mid(targets, 11);
  for (char& c : extra) {
    if (c == '$') c = kDelimiter;
  }
  if (tag.size() != 3 || code.empty()) return;
  const bool extraIs2 = Mid(extra, 2, 1) == "2";
  const std::string extraCode = Mid(extra, 2, 1);
  const std::string extraSource = Mid(extra, 3);
  bool valid046 = false;
  if (tag == "024") {
    if (extra.find("2viaf") != std::string::npos)
      s.ViafFollowUp = "VIAF " + value;
    else if (extra.find("2isni") != std::string::npos && s.ViafFollowUp.empty())
      s.ViafFollowUp = "ISNI " + value;
    if (!WikidataInternal024Switch()) return;
  } else if (tag == "046") {
    const int type = Session().SessionHeadingType;
    if (type == 0 || type == 1 || type == 5 || type == 7) {
      if (code == "e") code = "s";
      else if (code == "f") code = "t";
    } else if (type == 2 || type == 3 || type == 6) {
      if (code == "e") code = "k";
      else if (code == "f") code = "l";
    }
    ISO8601ValidationClass validation;
    valid046 = validation.ValidateMARC_OneSubfield("046", code, value);
  } else if (tag == "370" && value == "United States of America") {
    value = "United States";
  } else if (tag == "377" && code == "l") {
    const std::string file = (std::filesystem::path(ConfigurationFolder()) / "codes.cfg").string();
    const std::string language =
        Ini::ReadIniValueOrEmpty(file, "LanguagesByName", gathered.NormString(value, true, "V"), 200);
    if (!language.empty()) {
      value = language;
      code = "a";
    }
  }
  value = GuardOutsideText(value);
  auto appendExtra = [&] {
    if (!extra.empty() && !CurrentFieldHas(gathered, extraCode)) gathered.SetFldText(gathered.FldText() + extra);
  };
  if (tag[0] == '4') {
    gathered.FldAdd(tag, indicators, "");
    gathered.SfdAdd(code, value);
    appendExtra();
    return;
  }
  if (tag == "024" && extraIs2) {
    const std::string uris = Field024UriSubfields(extraSource, propertyCode, value, "");
    if (!uris.empty()) {
      gathered.FldAdd(tag, indicators, Sf('a') + value + uris);
      gathered.SfdAdd("2", extraSource);
      s.WikidataFieldByTag.emplace(tag, gathered.FldPointer());
      return;
    }
  }
  auto found = s.WikidataFieldByTag.find(tag);
  if (found == s.WikidataFieldByTag.end()) {
    bool already = false;
    for (const FieldView field : gathered.FindFields(tag)) {
      for (const SubfieldView sub : field.Subfields()) {
        if (sub.Code == code && sub.Text == value) already = true;
      }
    }
    if (already) return;
    gathered.FldAdd(tag, indicators, "");
    s.WikidataFieldByTag[tag] = gathered.FldPointer();
  } else {
    gathered.SetFldPointer(found->second);
    bool has2 = false;
    const std::string current2 = CurrentFieldFirst(gathered, "2", has2);
    const bool newField = (extraIs2 && (!has2 || current2 != extraSource)) || (!extra.empty() && !extraIs2 && has2);
    if (extraIs2 && has2 && current2 == extraSource) extra.clear();
    if (newField) gathered.FldAdd(tag, indicators, "");
  }
  gathered.SfdAdd(code, value);
  if (!placeHeading.empty())
    gathered.SfdAdd(code, GuardOutsideText("WIKI1:" + placeHeading));
  else if (!countryHeading.empty())
    gathered.SfdAdd(code, GuardOutsideText("WIKI2:" + countryHeading));
  appendExtra();
  if (valid046 && !CurrentFieldHas(gathered, "2")) gathered.SfdAdd("2", "edtf");
}

void WikidataClaimToFields(Utf8MarcRecordClass& gathered, Utf8MarcRecordClass& working, const WikidataClaim& claim,
                           int emptyDateMode) {
  const PellworthClassCodeState& o = PellworthState();
  const std::string& code = claim.PropertyCode;
  WikidataPropertyRow row;
  LookUpWikidataProperty(code, row);
  bool placeFlag = false;
  std::string label;
  const bool defined = !row.NotDefined;
  if (!defined) {
    label = UndefinedPropertyLabel(code);
  } else {
    if (!ResolveRow(gathered, row, placeFlag)) return;
    label = row.Label;
  }
  const std::string& type = claim.DataType;
  std::string value, placeHeading, countryHeading;
  if (type == "string" || type == "url" || type == "monolingualtext") {
    value = CleanWikidataValue(gathered, type == "monolingualtext" && !claim.Text.empty() ? claim.Text : claim.Value);
    if (code == "P213") value = RemoveSpaces(value);
    AddGatheredElement(label, value);
  } else if (type == "external-id") {
    value = CleanWikidataValue(gathered, claim.Value);
    if (code == "P213") value = RemoveSpaces(value);
    Identifier(working, row, defined, value, code);
    return;
  } else if (type == "time") {
    Dates(gathered, claim, label, emptyDateMode);
    return;
  } else if (type == "wikibase-item") {
    if (claim.NumericId.empty()) return;
    const std::string doc = FetchWikidataEntityDocument("Q" + claim.NumericId);
    if (placeFlag && o.WikidataFollowUpLCCN) {
      placeHeading = PlaceHeading(DocumentLccn(doc));
      if (placeHeading.empty()) {
        JsonValue parsed;
        const JsonValue* entity = DocumentEntity(doc, parsed);
        const JsonValue* country = entity ? FirstStatementValue(*entity, "P17") : nullptr;
        const std::string countryCode = country ? JsonAssistant::JsonString(*country, "id") : "";
        if (IsWikidataCode(countryCode, "Q")) countryHeading = PlaceHeading(DocumentLccn(FetchWikidataEntityDocument(countryCode)));
      }
    }
    value = CleanWikidataValue(gathered, ItemLabel(doc));
    if (value.empty()) return;
    AddGatheredElement(label, value);
  } else if (type == "globe-coordinate" || type == "globecoordinates") {
    Coordinates(gathered, claim);
    return;
  } else if (type == "commonsMedia") {
    return;
  } else {
    if (!claim.Value.empty()) AddGatheredElement(label + " (" + code + "?)", CleanWikidataValue(gathered, claim.Value));
    return;
  }
  if (!row.Targets.empty() && !value.empty())
    WriteWikidataValueToTarget(gathered, row.Targets, value, code, placeHeading, countryHeading);
}

}  // namespace HandleWebResource1
