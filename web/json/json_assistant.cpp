#include "web/json/json_assistant.h"

#include <unordered_set>
#include <vector>

#include "chars/utf8_char.h"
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

// Yields now and then in the character scans: a long answer keeps the window alive.
inline void YieldEvery(long position) {
  if ((position & 0xFFF) == 0) YieldToEvents();
}

std::string GettyHost() { return JsonAssistant::GettyVocabularyHost(); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The four hexadecimal digits at `at` (0-based), or -1.
long Hex4(const std::string& text, size_t at) {
  if (at + 4 > text.size()) return -1;
  long value = 0;
  for (size_t i = at; i < at + 4; ++i) {
    int digit = HexValue(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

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


long FindMatchingClose(char open, char close, long start, const std::string& text) {
  long depth = 0;
  for (long i = start < 1 ? 1 : start; i <= static_cast<long>(text.size()); ++i) {
    YieldEvery(i);
    const char c = text[static_cast<size_t>(i - 1)];
    if (c == open) {
      ++depth;
    } else if (c == close) {
      if (--depth == 0) return i;
    }
  }
  return 0;
}

long FindTopLevelComma(long start, const std::string& text) {
  long depth = 0;
  for (long i = start < 1 ? 1 : start; i <= static_cast<long>(text.size()); ++i) {
    YieldEvery(i);
    const char c = text[static_cast<size_t>(i - 1)];
    if (c == '{' || c == '[')
      ++depth;
    else if (c == '}' || c == ']')
      --depth;
    else if (c == ',' && depth <= 0)
      return i;
  }
  return 0;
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

std::string DecodeJsonEscapes(const std::string& text) {
  static const std::string kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char e = text[++i];
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        long unit = Hex4(text, i + 1);
        if (unit < 0) {
          out += kReplacement;
          break;
        }
        i += 4;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          long low = i + 2 < text.size() && text[i + 1] == '\\' && text[i + 2] == 'u' ? Hex4(text, i + 3) : -1;
          if (low >= 0xDC00 && low <= 0xDFFF) {
            out += Utf8CharClass::UcsNumericToUtf8(static_cast<int32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
            i += 6;
          } else {
            out += kReplacement;
          }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
          out += kReplacement;
        } else {
          out += Utf8CharClass::UcsNumericToUtf8(static_cast<int32_t>(unit));
        }
        break;
      }
      default:  // not an escape JSON knows: kept as written
        out += '\\';
        out += e;
    }
  }
  return out;
}

std::string JsonStringAt(const std::string& text, long quotePosition, long& endPosition) {
  endPosition = 0;
  if (quotePosition < 1 || quotePosition > static_cast<long>(text.size()) ||
      text[static_cast<size_t>(quotePosition - 1)] != '"')
    return "";
  size_t i = static_cast<size_t>(quotePosition);
  const size_t begin = i;
  for (; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      endPosition = static_cast<long>(i) + 1;
      break;
    }
  }
  const size_t end = endPosition > 0 ? i : text.size();
  return DecodeJsonEscapes(text.substr(begin, end - begin));
}

std::string JsonStringValue(const std::string& text, const std::string& key, long start) {
  const std::string quoted = "\"" + key + "\"";
  for (long at = InStr(text, quoted, start); at > 0; at = InStr(text, quoted, at + 1)) {
    size_t i = static_cast<size_t>(at - 1) + quoted.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    if (i >= text.size() || text[i] != ':') continue;  // the text was a value, not a key
    ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    if (i >= text.size() || text[i] != '"') return "";
    long end = 0;
    return JsonStringAt(text, static_cast<long>(i) + 1, end);
  }
  return "";
}

void GettyConceptRecordType(const std::string& text, std::string& tagTail, std::string& indicators) {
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
  // A URI written with escaped slashes names the same class.
  const std::string decoded = DecodeJsonEscapes(text);
  const std::string host = GettyHost();
  for (const ConceptClass& c : kClasses) {
    if (decoded.find(host + c.path) != std::string::npos) {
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
