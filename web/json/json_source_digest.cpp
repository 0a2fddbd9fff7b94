/*
 * Turns the answers for MeSH descriptors and Canadian geographical names into record fields, and
 * checks these and Getty answers for values that may not be taken. Each public check and digester
 * parses the answer text for itself, so they share no state. The checks return a reason as text,
 * and "" also for an answer that does not parse, so "" does not prove that the answer is JSON. The
 * digesters reset the record before they parse, so even a failed digestion has changed it. The one
 * for Canadian names may also fetch further pages while it walks the answer.
 */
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

using JsonAssistant::JsonValue;

// A text of the answer as a field takes it (JSON is UTF-8: the fetch and the parser
// refuse any other answer).
std::string RecordText(const std::string& text) {
  FieldTextGuardReport report;
  return DecodeOutsideText(text, OutsideTextForm::kDecoded, report);
}

// The first object of `value`: itself when it is one, else an array's first object
// element; nullptr for anything else.
const JsonValue* FirstObject(const JsonValue* value) {
  // Null is taken so that the result of JsonMember can be passed in without a test.
  if (!value) return nullptr;
  if (value->is_object()) return value;
  if (value->is_array())
    for (const JsonValue& element : *value)
      if (element.is_object()) return &element;
  return nullptr;
}

// The string member `key` of a further page linked by the member's "href" (only on the
// service's own host); "" when anything is missing.
std::string LinkedPageMember(const JsonValue& member, const std::string& key) {
  // A member that is no object gives "" here as well, so callers need not check its type.
  const std::string href = JsonAssistant::JsonString(member, "href");
  if (href.empty()) return "";
  const std::string address = JsonAssistant::AnswerLinkAddress("CanadianNames", href);
  if (address.empty()) return "";
  WebRequest request("CanadianNames", address + ".json", AnswerForm::Json);
  // A failure is kept by the web run; the digestion that asked is then not used.
  const WebOutcome outcome = FetchOutcome(request);
  if (!outcome.Found()) return "";
  JsonValue page;
  if (!JsonAssistant::ParseJsonAnswer(outcome.Body, page).empty()) return "";
  // Takes the first member of that name at any depth; when that one is no string the result is "",
  // even if a later one is.
  const JsonValue* value = JsonAssistant::FindJsonMember(page, key);
  return value && value->is_string() ? value->get_ref<const std::string&>() : std::string();
}

bool HasField(Utf8MarcRecordClass& record, const std::string& tag) {
  for (const FieldView field : record.Fields())
    if (field.Tag() == tag) return true;
  return false;
}

// The two numbers of a position's "coordinates" (longitude first) as texts; false when
// the position has no such pair.
bool PositionPair(const JsonValue& position, std::string& longitude, std::string& latitude) {
  const JsonValue* coordinates = JsonAssistant::FindJsonMember(position, "coordinates");
  // Only the first two elements count, and a third is ignored. True promises that there are two,
  // not that they are numbers: a null or a nested array gives an empty text.
  if (!coordinates || !coordinates->is_array() || coordinates->size() < 2) return false;
  longitude = JsonAssistant::JsonScalarText((*coordinates)[0]);
  latitude = JsonAssistant::JsonScalarText((*coordinates)[1]);
  return true;
}

}  // namespace

namespace JsonAssistant {

int DigestMeshJsonLd(const std::string& answer, Utf8MarcRecordClass& record) {
  ResetGettyRecord(record);
  JsonValue document;
  if (!ParseJsonAnswer(answer, document).empty()) return -3;
  const JsonValue* graph = FindJsonMember(document, "@graph");
  if (!graph) return -1;
  const JsonValue* first = FirstObject(graph);
  if (!first) return -2;
  // The label may be an object or an array of them, and of several the first is used.
  // MeshAnswerFault is stricter and accepts only an object.
  const JsonValue* label = FirstObject(JsonMember(*first, "label"));
  if (!label) return -2;
  const std::string value = TrimBlanks(RecordText(JsonString(*label, "@value")));
  if (value.empty()) return -2;  // no heading is better than an empty one
  record.FldAdd("150", "  ", Sf('a') + value);
  return 1;
}

std::string CanadianGeoNameCoordinateFault(const std::string& answer) {
  JsonValue document;
  if (!ParseJsonAnswer(answer, document).empty()) return "";
  const JsonValue* position = FindJsonMember(document, "position");
  std::string longitude, latitude;
  if (!position || !PositionPair(*position, longitude, latitude)) return "";
  // The flag tells the two apart: false for the longitude, true for the latitude. The latitude is
  // judged only when the longitude has no fault, so one reason at most is returned.
  if (std::string fault = CoordinateFault(longitude, false); !fault.empty()) return fault;
  return CoordinateFault(latitude, true);
}

// Why a member's value is not of the JSON type the reader takes ("\"name\" is a number where
// a text was expected"); "" when it is absent, null or of that type.
const char* JsonTypeInWords(const JsonValue& value) {
  if (value.is_string()) return "a text";
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  if (value.is_boolean()) return "true or false";
  return value.is_number() ? "a number" : "null";
}

std::string WrongType(const JsonValue& within, const char* member, JsonValue::value_t expected) {
  const JsonValue* value = JsonMember(within, member);
  // Null counts as absent. The types must match exactly, and the library has several number types,
  // so this suits the texts, objects and arrays asked for here but would split hairs over numbers.
  if (!value || value->is_null() || value->type() == expected) return "";
  // An empty value of the expected type is made just to get its name in words. A "name" of 7
  // gives: a value of the wrong type: "name" is a number where a text was expected.
  return "a value of the wrong type: \"" + std::string(member) + "\" is " + JsonTypeInWords(*value) + " where " +
         JsonTypeInWords(JsonValue(expected)) + " was expected";
}

std::string CanadianGeoNameAnswerFault(const std::string& answer, const std::string& identifier) {
  JsonValue document;
  if (!ParseJsonAnswer(answer, document).empty()) return "";
  if (!document.is_object()) return "an answer that is no JSON object";
  using Type = JsonValue::value_t;
  for (const auto& [member, type] : {std::pair{"id", Type::string}, std::pair{"name", Type::string},
                                     std::pair{"location", Type::string}, std::pair{"concise", Type::object},
                                     std::pair{"position", Type::object}, std::pair{"bbox", Type::array}})
    if (std::string fault = WrongType(document, member, type); !fault.empty()) return fault;
  for (const char* member : {"equivalent", "concise"}) {
    const JsonValue* value = JsonMember(document, member);
    if (!value) continue;
    // A lone value is wrapped into an array of one, so both shapes go through the same loop. In
    // practice only "equivalent" can be an array here, because the loop above has refused a
    // "concise" that is one. Elements that are no objects are passed over.
    for (const JsonValue& element : value->is_array() ? *value : JsonValue::array({*value}))
      if (element.is_object())
        for (const char* inner : {"name", "code"})
          if (std::string fault = WrongType(element, inner, Type::string); !fault.empty()) return fault;
  }
  const std::string own = JsonString(document, "id");
  // An answer without an "id" passes, since there is nothing to compare with the name asked for.
  return own.empty() ? "" : AnswerIdentifierFault(identifier, own);
}

std::string GettyAnswerTypeFault(const std::string& answer) {
  JsonValue document;
  if (!ParseJsonAnswer(answer, document).empty()) return "";
  if (!document.is_object()) return "an answer that is no JSON object";
  using Type = JsonValue::value_t;
  if (std::string fault = WrongType(document, "results", Type::object); !fault.empty()) return fault;
  const JsonValue* results = JsonMember(document, "results");
  if (!results) return "";
  if (std::string fault = WrongType(*results, "bindings", Type::array); !fault.empty()) return fault;
  const JsonValue* bindings = JsonMember(*results, "bindings");
  // A null "bindings" gets past this test, but walking over null visits nothing, so it ends as no
  // fault.
  if (!bindings) return "";
  // Each binding names its variables, each an object whose "type" and "value" are texts.
  for (const JsonValue& binding : *bindings) {
    // Stricter than WrongType: a null binding, or a null variable below, is a fault, because only
    // an object can hold the "type" and "value" looked for.
    if (!binding.is_object()) return "a value of the wrong type: a binding is " + std::string(JsonTypeInWords(binding)) +
                                     " where an object was expected";
    for (auto variable = binding.begin(); variable != binding.end(); ++variable) {
      if (!variable.value().is_object())
        return "a value of the wrong type: \"" + variable.key() + "\" is " + JsonTypeInWords(variable.value()) +
               " where an object was expected";
      for (const char* member : {"type", "value"})
        if (std::string fault = WrongType(variable.value(), member, Type::string); !fault.empty())
          return fault + " (in \"" + variable.key() + "\")";
    }
  }
  return "";
}

std::string MeshAnswerFault(const std::string& answer, const std::string& identifier) {
  JsonValue document;
  if (!ParseJsonAnswer(answer, document).empty()) return "";
  if (!document.is_object()) return "an answer that is no JSON object";
  using Type = JsonValue::value_t;
  if (std::string fault = WrongType(document, "@graph", Type::array); !fault.empty()) return fault;
  // A null or empty "@graph", or one without objects, gives no first object and so no fault here;
  // DigestMeshJsonLd answers that case with -2.
  const JsonValue* first = FirstObject(JsonMember(document, "@graph"));
  if (!first) return "";
  for (const auto& [member, type] : {std::pair{"@id", Type::string}, std::pair{"identifier", Type::string},
                                     std::pair{"label", Type::object}})
    if (std::string fault = WrongType(*first, member, type); !fault.empty()) return fault;
  if (const JsonValue* label = JsonMember(*first, "label"))
    if (std::string fault = WrongType(*label, "@value", Type::string); !fault.empty()) return fault;
  // The descriptor names itself by its identifier, and by "mesh:" and it as its @id.
  std::string own = JsonString(*first, "identifier");
  // The @id is used only when "identifier" is missing or empty. "mesh:D000001" is compared as
  // "D000001", and an @id without the prefix is compared whole.
  if (own.empty()) {
    own = JsonString(*first, "@id");
    if (own.rfind("mesh:", 0) == 0) own.erase(0, 5);
  }
  return own.empty() ? "" : AnswerIdentifierFault(identifier, own);
}

int DigestCanadianGeoNameJson(const std::string& answer, Utf8MarcRecordClass& record, const std::string& url) {
  ResetGettyRecord(record);
  JsonValue document;
  if (!ParseJsonAnswer(answer, document).empty() || !document.is_object()) return 0;
  // Settled before the walk because the heading and the variant share them: a tail of "51" makes a
  // 151 and a 451.
  std::string tail = "51", indicators = "  ";
  GettyConceptRecordType(document, tail, indicators);
  std::string typeCode;
  // Members are taken in the answer's order, so the fields and phrases are added in that order
  // too. ParseJsonAnswer refuses a repeated member, so each branch runs at most once for an
  // answer.
  for (auto member = document.begin(); member != document.end(); ++member) {
    YieldToEvents();
    const std::string& key = member.key();
    const JsonValue& value = member.value();
    if (key == "name") {
      if (!value.is_string()) continue;
      const std::string text = RecordText(value.get_ref<const std::string&>());
      AddLabelPhrase("name", text, record);
      record.FldAdd("1" + tail, indicators, Sf('a') + text);
    } else if (key == "equivalent") {
      // Only the first name found inside is used: an array naming A and then B gives a single 4XX,
      // for A.
      const JsonValue* name = FindJsonMember(value, "name");
      if (!name || !name->is_string()) continue;
      const std::string text = RecordText(name->get_ref<const std::string&>());
      AddLabelPhrase("variant", text, record);
      record.FldAdd("4" + tail, indicators, Sf('a') + text);
    } else if (key == "concise") {
      const JsonValue* code = FindJsonMember(value, "code");
      // The code is held back until the walk is over, because a term from "generic" is preferred
      // to it.
      if (code && code->is_string()) typeCode = RecordText(code->get_ref<const std::string&>());
    } else if (key == "generic") {
      const std::string term = LinkedPageMember(value, "term");
      if (term.empty()) continue;
      AddLabelPhrase("type", RecordText(term), record);
      // The term takes the place of a code read before it, so the type is not written a second
      // time after the loop. When the linked page gives no term, the code is kept.
      typeCode.clear();
    } else if (key == "location") {
      if (value.is_string() && !value.get_ref<const std::string&>().empty())
        AddLabelPhrase("location", RecordText(value.get_ref<const std::string&>()), record);
    } else if (key == "province") {
      const std::string province = LinkedPageMember(value, "description");
      if (!province.empty()) AddLabelPhrase("province", RecordText(province), record);
    } else if (key == "bbox") {
      if (!value.is_array()) continue;
      std::string box;
      // The corners are joined in the answer's order: [-75.9, 45.2, -75.2, 45.5] gives "-75.9,
      // 45.2, -75.2, 45.5".
      for (const JsonValue& corner : value) box += (box.empty() ? "" : ", ") + JsonScalarText(corner);
      AddLabelPhrase("bounding box", RecordText(box), record);
    } else if (key == "position") {
      if (HasField(record, "034")) continue;
      std::string longitudeText, latitudeText;
      if (!PositionPair(value, longitudeText, latitudeText)) continue;
      const std::string longitude = RecordText(ConvertDecimalCoordinate(longitudeText, "d"));
      const std::string latitude = RecordText(ConvertDecimalCoordinate(latitudeText, "f"));
      // A 034 describes a box by its west, east, north and south edges. A position is a single
      // point, so the longitude fills both $d and $e and the latitude both $f and $g.
      record.FldAdd("034", "  ", Sf('d') + longitude + Sf('e') + longitude + Sf('f') + latitude + Sf('g') + latitude);
    }
  }
  if (!typeCode.empty()) AddLabelPhrase("type", typeCode, record);
  // Can be asked only after the loop, since "name" may be the last member. Without a heading no
  // 670 is written.
  if (!RecordHasHeading(record)) return 0;
  WriteNamesAnd670(record, "Canadian geographic database, " + TodayIso(), url);
  return 1;
}

}  // namespace JsonAssistant
