#include <algorithm>
#include <set>
#include <vector>

#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"
#include "record/text/text_helpers.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "web/gathered/gathered_elements.h"
#include "web/json/json_assistant.h"
#include "web/json/json_digesters.h"
#include "web/json/json_document.h"
#include "web/json/json_reading.h"

namespace {

using JsonAssistant::GettyUriCache;
using JsonAssistant::GettyVocabularyHost;

// Links followed from one URI before it counts as unresolved.
constexpr int kMaxGettyHops = 6;

// The description of a URI on the vocabulary host, or "" (no fetch) for any other
// address: an answer must not send the program to a host of its choosing.
std::string FetchGettyDescription(const std::string& uri) {
  const std::string address = JsonAssistant::AnswerLinkAddress("Getty", uri);
  if (address.empty()) return "";
  WebRequest request("Getty", address + ".json", AnswerForm::Json);
  // A failure is kept by the web run; the digestion that asked is then not used.
  const WebOutcome outcome = FetchOutcome(request);
  return outcome.Found() ? outcome.Body : std::string();
}

// Splits a cache item into tail, indicators and label; the rest is the source subfield.
std::string FromCacheItem(const std::string& item, std::string& tagTail, std::string& indicators,
                          std::string& sourceSubfield) {
  std::string parts[3];
  size_t from = 0;
  for (std::string& part : parts) {
    const size_t tab = item.find('\t', from);
    if (tab == std::string::npos) {
      part = item.substr(std::min(from, item.size()));
      from = item.size();
      continue;
    }
    part = item.substr(from, tab - from);
    from = tab + 1;
  }
  tagTail = parts[0];
  indicators = parts[1];
  sourceSubfield = item.substr(std::min(from, item.size()));
  return parts[2];
}

// Index of the first field with this tag, or -1.
int FirstField(Utf8MarcRecordClass& record, const std::string& tag) {
  for (const FieldView field : record.Fields())
    if (field.Tag() == tag) return field.Index();
  return -1;
}

int FirstHeading(Utf8MarcRecordClass& record) {
  for (const FieldView field : record.Fields())
    if (!field.Tag().empty() && field.Tag()[0] == '1') return field.Index();
  return -1;
}


bool OneOf(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

// What one binding gives: its value (outside text, guarded), the object URI, and the
// heading kind and source the resolution left.
struct Binding {
  std::string value;
  std::string objectUri;
  std::string tail;
  std::string indicators;
  std::string source;
  std::string text;
};

class GettyDigestion {
 public:
  GettyDigestion(const std::string& vocabulary, Utf8MarcRecordClass& record,
                 const JsonAssistant::ResolveProgress& progress)
      : vocabulary_(vocabulary), record_(record), progress_(progress) {}

  std::string entityTail;
  std::string entityIndicators;
  std::vector<std::string> biographies;

  void Gather(const std::string& label, const std::string& value) {
    JsonAssistant::AddLabelPhrase(label, value, record_);
  }
  void Add(const std::string& tag, const std::string& indicators, const std::string& text) {
    JsonAssistant::AddUniqueField(record_, tag, indicators, text);
  }
  void HeadingRule(const Binding& b) {
    if (JsonAssistant::RecordHasHeading(record_)) {
      Add("4" + b.tail, b.indicators, Sf('a') + b.value);
      return;
    }
    AddHeadingDirectly(b);
  }
  void AddHeadingDirectly(const Binding& b) {
    record_.FldAdd("1" + b.tail, b.indicators, Sf('a') + b.value);
  }
  void Coordinates(const std::string& label, const std::string& value, bool longitude) {
    Gather(label, value);
    const std::string c = GettyCoordinate(value, longitude);
    if (longitude)
      Add("034", "  ", Sf('d') + c + Sf('e') + c);
    else
      Add("034", "  ", Sf('f') + c + Sf('g') + c);
  }
  static std::string GettyCoordinate(const std::string& value, bool longitude) {
    return ConvertDecimalCoordinate(value, longitude ? "d" : "f");
  }
  // The places of table A and table B share their subfields.
  bool Place(const std::string& name, const Binding& b) {
    static const std::pair<const char*, char> kPlaces[] = {
        {"birthPlace", 'a'}, {"deathPlace", 'b'}, {"dissolutionLocation", 'f'}, {"foundationLocation", 'e'}};
    for (const auto& [placeName, code] : kPlaces) {
      if (name != placeName) continue;
      Gather(name, b.value);
      Add("370", "  ", Sf(code) + b.value + b.source);
      return true;
    }
    return false;
  }

  void GettyOntology(const std::string& name, const Binding& b) {
    if (Place(name, b)) return;
    if (OneOf(name, {"agentType", "agentTypeNonPreferred", "agentTypePreferred"})) {
      Gather(name, b.value);
      Add("374", "  ", Sf('a') + b.value + b.source);
    } else if (OneOf(name, {"biography", "biographyNonPreferred", "biographyPreferred"})) {
      Gather(name, b.value);
      Add("678", "  ", Sf('a') + b.value);
    } else if (OneOf(name, {"nationalityNonPreferred", "nationalityPreferred"})) {
      Gather(name, b.value);
      Add("368", "  ", Sf('c') + b.value + b.source);
    } else if (name == "estStart" || name == "estEnd") {
      // Dates of existence of a place or body: 046 $s and $t (046 $a and $b are
      // not defined for authority records).
      const bool start = name == "estStart";
      Gather(start ? "start date" : "end date", b.value);
      Add("046", "  ", Sf(start ? 's' : 't') + b.value);
    } else if (name.rfind("broader", 0) == 0 &&
               OneOf(name, {"broader", "broaderExtended", "broaderGeneric", "broaderGenericExtended",
                            "broaderInstantial", "broaderInstantialExtended", "broaderNonConcept",
                            "broaderNonPreferred", "broaderPartitive", "broaderPartitiveExtended",
                            "broaderPreferred", "broaderPreferredExtended"})) {
      Gather(name, b.value);
      const bool tgn = vocabulary_ == "tgn", ulan = vocabulary_ == "ulan";
      const std::string& uri = b.objectUri;
      if ((tgn && uri.find("/tgn/") != std::string::npos) || (ulan && uri.find("/ulan/") != std::string::npos))
        Add("5" + b.tail, b.indicators, Sf('w') + "g" + Sf('a') + b.value);
      else if (ulan && uri.find("/aat/") != std::string::npos)
        Add("374", "  ", Sf('a') + b.value + b.source);
      else if (ulan && uri.find("/tgn/") != std::string::npos)
        Add("370", "  ", Sf('f') + b.value + b.source);
    } else if (OneOf(name, {"placeType", "placeTypeNonPreferred", "placeTypePreferred", "termDisplay", "termFlag",
                            "termKind", "termType"})) {
      Gather(name, b.value);
    } else if (name == "termPOS") {
      Gather("term part of speech", b.value);
    } else if (name == "qualifier") {
      Gather("qualifier", b.value);
      const int at = FirstField(record_, "150");
      if (at >= 0) {
        record_.SetFldPointer(at);
        record_.SetFldText(record_.FldText() + " (" + b.value + ")");
      }
    } else if (name == "term") {
      HeadingRule(b);
    } else if (name == "prefLabelGVP") {
      const int at = FirstHeading(record_);
      if (at >= 0) {
        record_.SetFldPointer(at);
        const std::string tag = record_.FldTag();
        const std::string indicators = record_.FldInd();
        const std::string text = record_.FldText();
        Add("4" + tag.substr(1, 2), indicators, text);
        record_.SetFldPointer(FirstHeading(record_));
        record_.FldDelete();
      }
      AddHeadingDirectly(b);
    } else {
      for (const char* prefix : {"aat", "tgn", "ulan"}) {
        if (name.rfind(prefix, 0) != 0) continue;
        std::string relationship = name.substr(std::string(prefix).size());
        size_t lead = 0;
        while (lead < relationship.size() && (std::isdigit(static_cast<unsigned char>(relationship[lead])) ||
                                               relationship[lead] == '_'))
          ++lead;
        relationship.erase(0, lead);
        for (char& c : relationship) {
          if (c == '_') c = ' ';
          if (c == '-') c = '/';
        }
        Gather(relationship, b.value);
        Add("5" + b.tail, b.indicators, Sf('w') + "r" + Sf('i') + relationship + Sf('a') + b.value);
        return;
      }
    }
  }

  void WebMarkup(const std::string& name, const Binding& b) {
    if (Place(name, b)) return;
    if (name == "latitude") Coordinates("latitude", b.value, false);
    if (name == "longitude") Coordinates("longitude", b.value, true);
  }

  void Skos(const std::string& name, const Binding& b) {
    if (name == "note") {
      if (b.text.find("/scopeNote/") != std::string::npos)
        Add("678", FirstField(record_, "100") >= 0 ? "0 " : "1 ", Sf('a') + b.value);
    } else if (name == "altLabel") {
      Add("4" + b.tail, b.indicators, Sf('a') + b.value);
    } else if (name == "prefLabel") {
      HeadingRule(b);
    }
  }

  void Geo(const std::string& name, const Binding& b) {
    if (name == "long") Coordinates("longitude", b.value, true);
    if (name == "lat") Coordinates("latitude", b.value, false);
  }

  std::string Resolve(const std::string& uri, Binding& b) {
    return JsonAssistant::ResolveGettyUri(record_, uri, b.tail, b.indicators, b.source, progress_);
  }

 private:
  std::string vocabulary_;
  Utf8MarcRecordClass& record_;
  const JsonAssistant::ResolveProgress& progress_;
};

std::string AfterLast(const std::string& text, char mark) {
  const size_t at = text.rfind(mark);
  return at == std::string::npos ? "" : text.substr(at + 1);
}

using JsonAssistant::JsonValue;

// The bindings of a SPARQL result set: the array of the first "bindings" member; nullptr
// when there is none or it is no array.
const JsonValue* Bindings(const JsonValue& document) {
  const JsonValue* bindings = JsonAssistant::FindJsonMember(document, "bindings");
  return bindings && bindings->is_array() ? bindings : nullptr;
}

// The "value" string of a binding's part ("Subject", "Predicate", "Object"); "" when the
// part or its value is missing or no string.
std::string PartValue(const JsonValue& binding, const char* part) {
  const JsonValue* object = JsonAssistant::JsonMember(binding, part);
  return object ? JsonAssistant::JsonString(*object, "value") : std::string();
}

std::string PartType(const JsonValue& binding, const char* part) {
  const JsonValue* object = JsonAssistant::JsonMember(binding, part);
  return object ? JsonAssistant::JsonString(*object, "type") : std::string();
}

// The Object of the first binding whose Predicate's value contains `predicate`, or nullptr.
const JsonValue* ObjectOf(const JsonValue* bindings, std::string_view predicate) {
  if (!bindings) return nullptr;
  for (const JsonValue& binding : *bindings)
    if (PartValue(binding, "Predicate").find(predicate) != std::string::npos)
      if (const JsonValue* object = JsonAssistant::JsonMember(binding, "Object"); object && object->is_object())
        return object;
  return nullptr;
}

}  // namespace

namespace JsonAssistant {

void ReadObjectTypeAndValue(const JsonValue& binding, std::string& objectType, std::string& objectValue) {
  objectType.clear();
  objectValue.clear();
  const JsonValue* object = JsonMember(binding, "Object");
  if (!object) return;
  const JsonValue* type = JsonMember(*object, "type");
  const JsonValue* value = JsonMember(*object, "value");
  if (!type || !value || !type->is_string() || !value->is_string()) return;
  objectType = type->get_ref<const std::string&>();
  objectValue = value->get_ref<const std::string&>();
}

std::string ResolveGettyUri(const Utf8MarcRecordClass&, const std::string& uri, std::string& tagTail,
                            std::string& indicators, std::string& sourceSubfield, const ResolveProgress& progress) {
  if (uri.find("/rev/") != std::string::npos || uri.find("/bio/") != std::string::npos) return "";
  auto& cache = GettyUriCache();
  if (auto hit = cache.find(uri); hit != cache.end())
    return FromCacheItem(hit->second, tagTail, indicators, sourceSubfield);
  if (progress) progress(uri);
  if (uri.find("/aat") != std::string::npos)
    sourceSubfield = Sf('2') + "aat";
  else if (uri.find("/ulan") != std::string::npos)
    sourceSubfield = Sf('2') + "ulan";
  else if (uri.find("/tgn") != std::string::npos)
    sourceSubfield = Sf('2') + "tgn";
  else
    sourceSubfield.clear();

  std::string key = uri;  // loses "-place" when the place's own description has no label
  JsonValue answer;
  // An answer that is not JSON names nothing: the URI stays unresolved.
  (void)ParseJsonAnswer(FetchGettyDescription(uri), answer);
  std::string linked;
  std::set<std::string> followed = {uri};
  std::string label;
  const std::string host = GettyVocabularyHost();
  for (int hop = 0;; ++hop) {
    YieldToEvents();
    const JsonValue* bindings = Bindings(answer);
    if (key.find("/scopeNote/") != std::string::npos) {
      const JsonValue* object = ObjectOf(bindings, "rdf-syntax-ns#value");
      if (!object || !JsonMember(*object, "value")) return uri;
      label = JsonString(*object, "value");
      break;
    }
    GettyConceptRecordType(answer, tagTail, indicators);
    const JsonValue* object = ObjectOf(bindings, "ontology#prefLabelGVP");
    if (!object) object = ObjectOf(bindings, "rdf-schema#label");
    if (!object && bindings) {
      for (const JsonValue& binding : *bindings)
        if (EndsWith(PartValue(binding, "Predicate"), host + "/ontology#term")) {
          object = JsonMember(binding, "Object");
          if (object && object->is_object()) break;
          object = nullptr;
        }
    }
    if (!object) {
      const std::string kPlace = "-place";
      if (hop < kMaxGettyHops && key.size() > kPlace.size() &&
          key.compare(key.size() - kPlace.size(), kPlace.size(), kPlace) == 0) {
        key.resize(key.size() - kPlace.size());
        if (!followed.insert(key).second) return uri;
        (void)ParseJsonAnswer(FetchGettyDescription(key), answer);
        continue;
      }
      return uri;
    }
    const JsonValue* value = JsonMember(*object, "value");
    if (!value || !value->is_string()) return uri;
    const std::string type = JsonString(*object, "type");
    if (type == "literal") {
      label = value->get_ref<const std::string&>();
      break;
    }
    if (type != "uri") return uri;
    const std::string next = value->get_ref<const std::string&>();
    if (auto hit = cache.find(next); hit != cache.end())
      return FromCacheItem(hit->second, tagTail, indicators, sourceSubfield);
    if (hop >= kMaxGettyHops || !followed.insert(next).second) return uri;
    linked = next;
    (void)ParseJsonAnswer(FetchGettyDescription(next), answer);
  }
  // Read before it is cached: the cache item's parts are separated by TABs.
  label = DecodeOutsideText(StraightenQuotes(label));
  const std::string item = tagTail + "\t" + indicators + "\t" + label + "\t" + sourceSubfield;
  cache.emplace(key, item);
  if (!linked.empty()) cache.emplace(linked, item);
  return label;
}

std::string GettyAnswerOtherEntity(const std::string& answer, const std::string& vocabulary, const std::string& number) {
  JsonValue document;
  if (!ParseJsonAnswer(answer, document).empty()) return "";
  const JsonValue* bindings = Bindings(document);
  if (!bindings) return "";
  const std::string stem = "/" + vocabulary + "/";
  std::string other;
  for (const JsonValue& binding : *bindings) {
    const std::string subject = PartValue(binding, "Subject");
    const size_t path = subject.find(stem);
    if (path == std::string::npos) continue;
    size_t digits = path + stem.size();
    while (digits < subject.size() && subject[digits] >= '0' && subject[digits] <= '9') ++digits;
    // A number ends the value or a node's suffix follows it ("-agent"); "term/..." is none.
    if (digits == path + stem.size() || (digits < subject.size() && subject[digits] != '-')) continue;
    const std::string found = subject.substr(path + stem.size(), digits - path - stem.size());
    if (found == number) return "";
    if (other.empty()) other = found;
  }
  return other;
}

std::string GettyAnswerCoordinateFault(const std::string& answer) {
  static const std::pair<const char*, bool> kPredicates[] = {{"schema.org/latitude", true},
                                                             {"schema.org/longitude", false},
                                                             {"wgs84_pos#lat", true},
                                                             {"wgs84_pos#long", false}};
  JsonValue document;
  if (!ParseJsonAnswer(answer, document).empty()) return "";
  const JsonValue* bindings = Bindings(document);
  if (!bindings) return "";
  for (const auto& [predicate, latitude] : kPredicates) {
    for (const JsonValue& binding : *bindings) {
      if (!EndsWith(PartValue(binding, "Predicate"), predicate)) continue;
      const JsonValue* object = JsonMember(binding, "Object");
      const JsonValue* value = object ? JsonMember(*object, "value") : nullptr;
      if (!value) continue;
      if (std::string fault = CoordinateFault(JsonScalarText(*value), latitude); !fault.empty()) return fault;
    }
  }
  return "";
}

int DigestGettyJson(const std::string& number, const std::string& vocabulary, const std::string& answer,
                    Utf8MarcRecordClass& record, const std::string& url, const ResolveProgress& progress) {
  ResetGettyRecord(record);
  JsonValue document;
  if (!ParseJsonAnswer(answer, document).empty()) return -3;
  GettyDigestion digestion(vocabulary, record, progress);
  digestion.entityTail = vocabulary == "tgn" ? "51" : "00";
  digestion.entityIndicators = vocabulary == "tgn" ? "  " : "1 ";
  GettyConceptRecordType(document, digestion.entityTail, digestion.entityIndicators);

  const JsonValue* found = FindJsonMember(document, "bindings");
  if (!found) return -1;
  const JsonValue* bindings = Bindings(document);
  if (!bindings) return -2;

  const std::string host = GettyVocabularyHost();
  const std::string hostStem = host.substr(0, host.rfind('.') == std::string::npos ? host.size() : host.rfind('.'));
  const std::string entityPath = vocabulary + "/" + number;
  FieldTextGuardReport report;

  for (const JsonValue& binding : *bindings) {
    if (!binding.is_object()) continue;
    Binding b;
    const std::string subject = PartValue(binding, "Subject");
    const std::string predicate = PartValue(binding, "Predicate");
    std::string objectType, objectValue;
    ReadObjectTypeAndValue(binding, objectType, objectValue);
    // What the binding names, for the tests on any of its parts.
    b.text = subject + "\n" + predicate + "\n" + objectValue;
    b.tail = digestion.entityTail;
    b.indicators = digestion.entityIndicators;

    if (!JsonMember(binding, "Subject")) continue;
    if (subject.find(entityPath) == std::string::npos) {
      bool aboutBiography = false;
      for (const std::string& biography : digestion.biographies)
        if (b.text.find(biography) != std::string::npos) aboutBiography = true;
      if (!aboutBiography) continue;
    } else {
      const size_t sub = subject.find("/" + entityPath + "-");
      if (sub != std::string::npos) {
        const std::string suffix = subject.substr(sub + entityPath.size() + 2);
        if (suffix.find('-') != std::string::npos) continue;
        if (suffix == "agent" && predicate.find("ontology#biography") != std::string::npos) {
          if (!objectValue.empty() && std::find(digestion.biographies.begin(), digestion.biographies.end(),
                                                objectValue) == digestion.biographies.end())
            digestion.biographies.push_back(objectValue);
          continue;
        }
      }
    }

    if (PartType(binding, "Predicate") != "uri" || predicate.empty()) continue;
    const bool isUri = objectType == "uri";
    if (predicate.find(hostStem) != std::string::npos) {
      if (objectType.empty()) continue;
      if (!isUri) {
        b.value = StraightenQuotes(objectValue);
      } else {
        if (objectValue.find(host) == std::string::npos) continue;
        b.objectUri = objectValue;
        b.value = digestion.Resolve(objectValue, b);
        if (b.value.empty() || b.value.find(host) != std::string::npos) continue;
      }
      if (predicate.find('#') == std::string::npos) continue;
      b.value = DecodeOutsideText(b.value, OutsideTextForm::kDecoded, report);
      digestion.GettyOntology(AfterLast(predicate, '#'), b);
      continue;
    }
    if (predicate.find("purl.org/iso25964") != std::string::npos) continue;
    if (predicate.find("creativecommons.org/") != std::string::npos) continue;
    // A URI object under the remaining namespaces is written as its resolution gives it.
    auto resolveOther = [&]() -> bool {
      if (!isUri) {
        b.value = objectValue;
        return true;
      }
      if (objectValue.find(host) == std::string::npos) return false;
      b.objectUri = objectValue;
      b.value = digestion.Resolve(objectValue, b);
      return true;
    };
    if (predicate.find("schema.org/") != std::string::npos) {
      if (!resolveOther()) continue;
      const std::string name = AfterLast(predicate, '/');
      if (name.empty()) continue;
      b.value = DecodeOutsideText(b.value, OutsideTextForm::kDecoded, report);
      digestion.WebMarkup(name, b);
      continue;
    }
    if (predicate.find("w3") != std::string::npos) {
      if (!resolveOther()) continue;
      const std::string name = AfterLast(predicate, '#');
      if (name.empty()) continue;
      b.value = DecodeOutsideText(b.value, OutsideTextForm::kDecoded, report);
      if (predicate.find("prov") != std::string::npos) continue;
      if (predicate.find("skos") != std::string::npos) {
        digestion.Skos(name, b);
      } else if (predicate.find("/geo/") != std::string::npos) {
        if (isUri && b.value.find(host) == std::string::npos) continue;
        digestion.Geo(name, b);
      } else if (predicate.find("rdf") != std::string::npos && name == "label") {
        digestion.HeadingRule(b);
      }
    }
  }

  if (!RecordHasHeading(record)) return 0;
  std::string upper = vocabulary;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  WriteNamesAnd670(record, "Getty " + upper + ", " + TodayIso(), url);
  return 1;
}

}  // namespace JsonAssistant
