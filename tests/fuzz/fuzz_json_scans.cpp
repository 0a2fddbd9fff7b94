// Links: web
// Arbitrary text through the JSON reader (ParseJsonAnswer): no exception leaves it; a
// refused answer keeps nothing and names why; a read one is one whole document whose
// strings are well-formed UTF-8, written out and read again it is the same document, white
// space around it changes nothing, and cut before its last character or given twice over
// it is never taken for a whole one. Its strings, the straightened quotes and the concept
// class go into the digestion's fields and its 670 and none becomes record structure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "chars/utf8_codec.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "web/json/json_assistant.h"
#include "web/json/json_document.h"

namespace {

using JsonAssistant::JsonValue;

bool WellFormed(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const Utf8Step step = ReadUtf8(s, i);
    if (!step.valid) return false;
    i += step.length;
  }
  return true;
}

bool Reads(const std::string& text) {
  JsonValue document;
  return JsonAssistant::ParseJsonAnswer(text, document).empty();
}

// The strings of a document (members' names and values), in document order.
void Strings(const JsonValue& value, std::string& out) {
  if (value.is_string()) out += value.get_ref<const std::string&>() + "\n";
  if (value.is_object())
    for (auto member = value.begin(); member != value.end(); ++member) out += member.key() + "\n";
  for (const JsonValue& inner : JsonAssistant::JsonElements(value)) Strings(inner, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  JsonValue document;
  const std::string reason = JsonAssistant::ParseJsonAnswer(input, document);
  std::string strings;
  if (!reason.empty()) {
    if (!document.is_null()) __builtin_trap();
  } else {
    Strings(document, strings);
    if (!WellFormed(strings)) __builtin_trap();
    JsonValue again;
    if (!JsonAssistant::ParseJsonAnswer(document.dump(), again).empty() || again != document) __builtin_trap();
    const bool mark = input.compare(0, 3, "\xEF\xBB\xBF") == 0;  // the mark stays first
    if (!Reads((mark ? input : " " + input) + "\n")) __builtin_trap();
    const size_t first = input.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    const size_t last = input.find_last_not_of(" \t\r\n");
    if (first != std::string::npos && (input[first] == '{' || input[first] == '[' || input[first] == '"')) {
      for (size_t cut : {first + 1, (first + last) / 2, last})
        if (cut > first && cut <= last && Reads(input.substr(0, cut))) __builtin_trap();
      if (Reads(input + input)) __builtin_trap();
    }
  }
  const std::string straight = JsonAssistant::StraightenQuotes(strings);
  for (const char* quote : {"\xE2\x80\x98", "\xE2\x80\x99", "\xE2\x80\x9B", "\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\x9F"})
    if (straight.find(quote) != std::string::npos) __builtin_trap();
  std::string tail = "??", indicators = "??";
  JsonAssistant::GettyConceptRecordType(document, tail, indicators);

  Utf8MarcRecordClass record;
  record.NewRecord("z", "n");
  JsonAssistant::ResetGettyRecord(record);
  JsonAssistant::AddUniqueField(record, "151", "  ", Sf('a') + strings);
  JsonAssistant::AddUniqueField(record, "451", "  ", strings);
  JsonAssistant::AddLabelPhrase(input.substr(0, 20), strings, record);
  JsonAssistant::WriteNamesAnd670(record, strings, input);
  for (const FieldView field : record.Fields()) {
    for (const SubfieldView sub : field.Subfields()) {
      if (sub.Code.size() != 1 || !IsValidSubfieldCode(sub.Code[0])) __builtin_trap();
      for (char c : sub.Text)
        if (c == kDelimiter || c == kEndOfField || c == kEndOfRecord || c == '\0') __builtin_trap();
    }
  }
  return 0;
}
