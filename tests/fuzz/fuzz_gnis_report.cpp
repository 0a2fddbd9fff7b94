// Links: sources
// Arbitrary text as a GNIS summary report: reading ends whatever the text holds, the
// coordinate conversion never grows a text by more than its padding, and only
// well-formed candidate fields reach the review.
#include <cstddef>
#include <cstdint>
#include <string>

#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/session_state.h"
#include "sources/gazetteers/gnis_report.h"
#include "sources/web/web_digestion.h"

namespace {

struct Checking : WebDigestionViaf {
  void GatherRecordElements(Utf8MarcRecordClass& record, int row, bool, bool) override {
    if (row <= 0) return;
    for (const FieldView field : record.Fields()) {
      for (const SubfieldView sub : field.Subfields()) {
        if (sub.Code.size() != 1 || !IsValidSubfieldCode(sub.Code[0])) __builtin_trap();
        for (char c : sub.Text)
          if (c == kDelimiter || c == kEndOfField || c == kEndOfRecord || c == '\0') __builtin_trap();
      }
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Checking checking;
  SetWebDigestionViaf(&checking);
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (bool decimal : {true, false}) {
    if (HandleWebResource1::GnisCoordinateTo034(input, decimal).size() > input.size() + 8) __builtin_trap();
  }
  // Each input starts from a fresh session: the review pushes the record onto the undo
  // list, which only an opening clears, and the list grew with every input.
  ResetSessionState();
  Utf8MarcRecordClass heading;
  heading.NewRecord("z", "n");
  heading.FldAdd("151", "  ", Sf('a') + "Aa (Bb)");
  Session().SessionSlots[0].SetRecordText(heading.MarcRecordOut());
  HandleWebResource1::DigestGnisSummaryText("Feature ID\t" + input);
  SetWebDigestionViaf(nullptr);
  return 0;
}
