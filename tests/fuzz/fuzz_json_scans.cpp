// Links: web
// Arbitrary text through the JSON scans: bracket and comma positions must point at
// what they claim, decoding keeps well-formed UTF-8 well formed, straightened quotes
// leave no typographic quote, and nothing of the text becomes record structure when it
// goes into the digestion's fields and its 670. A whole JSON object, array or string
// cut anywhere before its last character is never taken for a whole one, nor is it twice
// over; white space around it changes nothing.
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
#include "web/json/json_check.h"

namespace {

bool WellFormed(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const Utf8Step step = ReadUtf8(s, i);
    if (!step.valid) return false;
    i += step.length;
  }
  return true;
}

void CheckScans(const std::string& text) {
  for (long start : {1L, 2L, static_cast<long>(text.size() / 2)}) {
    const long close = JsonAssistant::FindMatchingClose('{', '}', start, text);
    if (close != 0) {
      if (close < start || text[static_cast<size_t>(close - 1)] != '}') __builtin_trap();
      long depth = 0;
      for (long i = start; i <= close; ++i) depth += text[static_cast<size_t>(i - 1)] == '{' ? 1 : text[static_cast<size_t>(i - 1)] == '}' ? -1 : 0;
      if (depth != 0) __builtin_trap();
    }
    const long comma = JsonAssistant::FindTopLevelComma(start, text);
    if (comma != 0 && (comma < start || text[static_cast<size_t>(comma - 1)] != ',')) __builtin_trap();
  }
  const long quote = InStr(text, "\"");
  long end = 0;
  JsonAssistant::JsonStringAt(text, quote, end);
  if (end != 0 && (end <= quote || text[static_cast<size_t>(end - 1)] != '"')) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  CheckScans(input);
  if (JsonAssistant::IsCompleteJson(input)) {
    const bool mark = input.compare(0, 3, "\xEF\xBB\xBF") == 0;  // the mark stays first
    if (!JsonAssistant::IsCompleteJson((mark ? input : " " + input) + "\n")) __builtin_trap();
    const size_t first = input.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    const size_t last = input.find_last_not_of(" \t\r\n");
    if (first != std::string::npos && (input[first] == '{' || input[first] == '[' || input[first] == '"')) {
      for (size_t cut : {first + 1, (first + last) / 2, last})
        if (cut > first && cut <= last && JsonAssistant::IsCompleteJson(input.substr(0, cut))) __builtin_trap();
      if (JsonAssistant::IsCompleteJson(input + input)) __builtin_trap();
    }
  }
  const std::string decoded = JsonAssistant::DecodeJsonEscapes(input);
  if (WellFormed(input) && !WellFormed(decoded)) __builtin_trap();
  const std::string straight = JsonAssistant::StraightenQuotes(input);
  for (const char* quote : {"\xE2\x80\x98", "\xE2\x80\x99", "\xE2\x80\x9B", "\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\x9F"})
    if (straight.find(quote) != std::string::npos) __builtin_trap();
  std::string tail = "??", indicators = "??";
  JsonAssistant::GettyConceptRecordType(input, tail, indicators);

  Utf8MarcRecordClass record;
  record.NewRecord("z", "n");
  JsonAssistant::ResetGettyRecord(record);
  JsonAssistant::AddUniqueField(record, "151", "  ", Sf('a') + decoded);
  JsonAssistant::AddUniqueField(record, "451", "  ", decoded);
  JsonAssistant::AddLabelPhrase(input.substr(0, 20), decoded, record);
  JsonAssistant::WriteNamesAnd670(record, decoded, input);
  for (const FieldView field : record.Fields()) {
    for (const SubfieldView sub : field.Subfields()) {
      if (sub.Code.size() != 1 || !IsValidSubfieldCode(sub.Code[0])) __builtin_trap();
      for (char c : sub.Text)
        if (c == kDelimiter || c == kEndOfField || c == kEndOfRecord || c == '\0') __builtin_trap();
    }
  }
  return 0;
}
