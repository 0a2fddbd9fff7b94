// Links: sources
// Arbitrary bytes as a GNS export: the import leaves only well-formed fields in the
// record, whatever the file holds (any encoding, quotes, short or long lines).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/session_state.h"
#include "sources/gazetteers/gns_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("fuzz_gns_" + std::to_string(getpid()) + ".csv")).string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Each input starts from a fresh session: the review pushes the record onto the undo
  // list, which only an opening clears, and the list grew with every input.
  ResetSessionState();
  Utf8MarcRecordClass heading;
  heading.NewRecord("z", "n");
  heading.FldAdd("151", "  ", Sf('a') + "Aa (Bb)");
  Session().SessionSlots[0].SetRecordText(heading.MarcRecordOut());
  Utf8MarcRecordClass working, gathered;
  HandleWebResource1::ImportGnsFile(working, gathered, path);
  for (const FieldView field : working.Fields()) {
    for (const SubfieldView sub : field.Subfields()) {
      if (sub.Code.size() != 1 || !IsValidSubfieldCode(sub.Code[0])) __builtin_trap();
      for (char c : sub.Text)
        if (c == kDelimiter || c == kEndOfField || c == kEndOfRecord || c == '\0') __builtin_trap();
    }
  }
  std::filesystem::remove(path);
  return 0;
}
