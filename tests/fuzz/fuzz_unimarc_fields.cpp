// Links: sources
// Arbitrary lines as UNIMARC fields (tag, two indicators, field text): the converted
// record holds only well-formed fields and writes out as ISO 2709.
#include <cstddef>
#include <cstdint>
#include <string>

#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "sources/unimarc/unimarc_conversion.h"

// Every line is converted into the one `target`, and `pending` is handed from call to call, so the
// checks wait until the last line is in.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  Utf8MarcRecordClass target;
  target.NewRecord("z", "n");
  std::string pending;
  size_t start = 0;
  while (start < input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(start, end - start);
    start = end + 1;
    // The three cuts below need five octets: "2001 " gives tag "200", indicators "1 " and empty
    // text, while `substr(5)` on a shorter line would throw.
    if (line.size() < 5) continue;
    UnimarcConversion::UnimarcToMarc21(line.substr(0, 3), line.substr(3, 2), line.substr(5), target, pending);
  }
  for (const FieldView field : target.Fields()) {
    for (const SubfieldView sub : field.Subfields()) {
      // The size test comes first so that `Code[0]` is read only from a one-octet code; control
      // fields are exempt.
      if (!field.IsControl() && (sub.Code.size() != 1 || !IsValidSubfieldCode(sub.Code[0]))) __builtin_trap();
      for (char c : sub.Text)
        if (c == kDelimiter || c == kEndOfField || c == kEndOfRecord) __builtin_trap();
    }
  }
  (void)target.MarcRecordOut();
  return 0;
}
