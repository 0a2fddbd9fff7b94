#include "web/json/json_assistant.h"

#include <unordered_set>
#include <vector>

#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "web/fetch/web_fetch.h"
#include "web/json/json_digesters.h"

namespace {

struct JsonAssistantState {
  std::map<std::string, std::string> gettyUriCache;
  std::unordered_set<std::string> addedFieldKeys;
  std::unordered_set<std::string> seenPhraseValues;
  std::map<std::string, long> labelPhraseIndex;
  std::vector<std::pair<std::string, std::string>> labelPhrases;  // slot 0 = no label
  long labelPhraseCount = 0;
  long capacity = 0;
};

JsonAssistantState& State() {
  static JsonAssistantState state;
  return state;
}

constexpr long kSlotStep = 25;

std::string GettyHost() { return JsonAssistant::GettyVocabularyHost(); }

// The field's subfield texts joined by single blanks, trimmed.
std::string NameText(const FieldView& field) {
  std::string text;
  for (const SubfieldView sub : field.Subfields()) {
    text += ' ';
    text += sub.Text;
  }
  return TrimBlanks(RemoveRepeatedCharacters(text, " "));
}

// "birthPlace" -> "birth place"; " non " -> " non-".
std::string CasedLabel(std::string label) {
  for (long i = static_cast<long>(label.size()); i >= 2; --i) {
    const char c = label[static_cast<size_t>(i - 1)];
    if (c >= 'A' && c <= 'Z' && label[static_cast<size_t>(i - 2)] != ' ')
      label = Left(label, i - 1) + " " + LCaseFirstWord(true, Mid(label, i));
  }
  const size_t non = label.find(" non ");
  if (non != std::string::npos) label[non + 4] = '-';
  return label;
}

}  // namespace

namespace JsonAssistant {

std::string GettyVocabularyHost() {
  std::string base = WebServiceBase("Getty");
  size_t at = base.find("://");
  if (at != std::string::npos) base.erase(0, at + 3);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}


std::string StraightenQuotes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xE2 &&
        static_cast<unsigned char>(text[i + 1]) == 0x80) {
      const unsigned char last = static_cast<unsigned char>(text[i + 2]);
      if (last == 0x98 || last == 0x99 || last == 0x9B) {
        out += '\'';
        i += 2;
        continue;
      }
      if (last == 0x9C || last == 0x9D || last == 0x9F) {
        out += '"';
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

void GettyConceptRecordType(const JsonValue& document, std::string& tagTail, std::string& indicators) {
  struct ConceptClass {
    const char* path;
    const char* tail;
    const char* indicators;
  };
  static const ConceptClass kClasses[] = {
      {"/ontology#PersonConcept", "00", "1 "},       {"/ontology#AdminPlace", "51", "  "},
      {"/ontology#Concept", "50", "  "},             {"/ontology#GroupConcept", "10", "2 "},
      {"/ontology#PhysAdminPlaceConcept", "51", "  "}, {"/ontology#PhysPlaceConcept", "51", "  "},
      {"/ontology#UnknownPersonConcept", "00", "0 "},
  };
  const std::string host = GettyHost();
  for (const ConceptClass& c : kClasses) {
    if (AnyJsonStringContains(document, host + c.path)) {
      tagTail = c.tail;
      indicators = c.indicators;
      return;
    }
  }
}

void ResetGettyRecord(Utf8MarcRecordClass& record) {
  {
    std::vector<int> doomed;
    bool first = true;
    for (const FieldView field : record.Fields()) {
      if (!first && field.Tag() != "008" && field.Tag() != "040") doomed.push_back(field.Index());
      first = false;
    }
    RecordCursorGuard guard(record);
    for (int index : doomed) {
      record.SetFldPointer(index);
      record.FldDelete();
    }
  }
  JsonAssistantState& s = State();
  s.gettyUriCache.clear();
  s.addedFieldKeys.clear();
  s.seenPhraseValues.clear();
  s.labelPhraseIndex.clear();
  s.labelPhraseCount = 0;
  if (s.capacity == 0) {
    s.capacity = kSlotStep;
    s.labelPhrases.assign(static_cast<size_t>(kSlotStep + 1), {});
  }
  s.labelPhrases[0].second.clear();
  s.gettyUriCache["http://" + GettyHost() + "/ulan/500000002"] = std::string("50\t  \tPersons, Artists\t") +
                                                                   kDelim + "2ulan";
}

void AddUniqueField(Utf8MarcRecordClass& record, const std::string& tag, const std::string& indicators,
                    const std::string& fieldText) {
  std::string text = fieldText;
  if (text.size() >= 3 && text[text.size() - 3] == '@') text.resize(text.size() - 3);
  JsonAssistantState& s = State();
  if (s.addedFieldKeys.count(tag + text)) return;
  if (!tag.empty() && tag[0] == '4' && s.addedFieldKeys.count("1" + Mid(tag, 2, 2) + text)) return;
  s.addedFieldKeys.insert(tag + text);
  FieldTextGuardReport report;
  record.FldAdd(tag, indicators, GuardFieldText(text, report));
}

void AddLabelPhrase(const std::string& label, const std::string& value, Utf8MarcRecordClass&) {
  JsonAssistantState& s = State();
  if (s.capacity == 0) {
    s.capacity = kSlotStep;
    s.labelPhrases.assign(static_cast<size_t>(kSlotStep + 1), {});
  }
  if (!s.seenPhraseValues.insert(value).second) return;
  const std::string cased = CasedLabel(label);
  if (cased.empty()) {
    std::string& unlabelled = s.labelPhrases[0].second;
    if (!unlabelled.empty()) unlabelled += "; ";
    unlabelled += value;
    return;
  }
  auto found = s.labelPhraseIndex.find(cased);
  if (found != s.labelPhraseIndex.end()) {
    s.labelPhrases[static_cast<size_t>(found->second)].second += "; " + value;
    return;
  }
  ++s.labelPhraseCount;
  if (s.labelPhraseCount > s.capacity) {
    s.capacity += kSlotStep;
    s.labelPhrases.resize(static_cast<size_t>(s.capacity + 1));
  }
  s.labelPhrases[static_cast<size_t>(s.labelPhraseCount)] = {cased, value};
  s.labelPhraseIndex[cased] = s.labelPhraseCount;
}

void WriteNamesAnd670(Utf8MarcRecordClass& record, const std::string& citation, const std::string& url) {
  JsonAssistantState& s = State();
  const long oldCount = s.labelPhraseCount;
  bool headingSeen = false;
  std::vector<std::string> variants;
  std::string heading;
  for (const FieldView field : record.Fields()) {
    if (!headingSeen) {
      if (!field.Tag().empty() && field.Tag()[0] == '1') {
        headingSeen = true;
        heading = NameText(field);
      }
    } else if (!field.Tag().empty() && field.Tag()[0] == '4') {
      variants.push_back(NameText(field));
    }
  }
  if (headingSeen) {
    AddLabelPhrase("preferred name", heading, record);
    for (const std::string& variant : variants) {
      YieldToEvents();
      AddLabelPhrase("variant", variant, record);
    }
  }
  std::string phrases;
  auto append = [&](long slot) {
    const auto& [label, value] = s.labelPhrases[static_cast<size_t>(slot)];
    phrases += "; " + label + ": " + value;
  };
  for (long slot = oldCount + 1; slot <= s.labelPhraseCount; ++slot) append(slot);
  if (!s.labelPhrases[0].second.empty()) phrases += "; " + s.labelPhrases[0].second;
  for (long slot = 1; slot <= oldCount; ++slot) append(slot);

  FieldTextGuardReport report;
  std::string field = Sf('a') + GuardOutsideText(citation, report);
  if (phrases.size() > 2) {
    if (phrases[0] == ';') phrases.erase(0, 1);
    field += Sf('b') + GuardOutsideText("(" + TrimBlanks(phrases) + ")", report);
  }
  if (!url.empty()) field += Sf('u') + GuardOutsideText(url, report);
  record.FldAdd("670", "  ", field);
}

std::map<std::string, std::string>& GettyUriCache() { return State().gettyUriCache; }
long LabelPhraseCount() { return State().labelPhraseCount; }
long LabelPhraseCapacity() { return State().capacity; }

std::pair<std::string, std::string> LabelPhrase(long slot) {
  const JsonAssistantState& s = State();
  if (slot < 0 || slot >= static_cast<long>(s.labelPhrases.size())) return {};
  return s.labelPhrases[static_cast<size_t>(slot)];
}

}  // namespace JsonAssistant
