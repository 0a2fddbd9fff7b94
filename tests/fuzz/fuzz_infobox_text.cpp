// Links: sources
// Arbitrary wikitext as an infobox: reading ends whatever the text holds, and the
// gathered record holds only well-formed fields, however the values are written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/session_state.h"
#include "sources/webtab/web_source_utilities.h"
#include "web/gathered/gathered_elements.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // Each input starts from a fresh session: the review pushes the record onto the undo
  // list, which only an opening clears, and the list grew with every input.
  ResetSessionState();
  Utf8MarcRecordClass heading;
  heading.NewRecord("z", "n");
  heading.FldAdd("110", "2 ", Sf('a') + "Aa Bb");
  Session().SessionSlots[0].SetRecordText(heading.MarcRecordOut());
  Utf8MarcRecordClass working, gathered;
  std::string names;
  HandleWebResource1::DigestInfoboxText(input, working, gathered, "", "https://en.wikipedia.org/wiki/X", names,
                                        "&lt;br&gt;");
  for (const FieldView field : gathered.Fields()) {
    if (field.IsControl()) continue;
    for (const SubfieldView sub : field.Subfields()) {
      if (sub.Code.size() != 1 || !IsValidSubfieldCode(sub.Code[0])) __builtin_trap();
      for (char c : sub.Text)
        if (c == kDelimiter || c == kEndOfField || c == kEndOfRecord || c == '\0') __builtin_trap();
    }
  }
  (void)gathered.MarcRecordOut();
  GatheredElements().Clear();
  return 0;
}
