// Links: sources
// Arbitrary text as one row of VIAF's own tags, then as a second row of the same view:
// the fields they add or queue hold no structure from the page, and a title or a field
// of activity met twice is queued or added once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sources/viaf/viaf_class.h"
#include "viaf_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  ViafClassAssistant1::ResetViafElements();
  ViafState().CoauthorsSeen["BAYARD JEAN FRANCOIS ALFRED 1796 1853"] = 1;
  Utf8MarcRecordClass record;
  PrepareScratch(record);
  auto count372 = [&record] {
    int n = 0;
    for (const FieldView field : record.FindFields("372")) n += field.Tag() == "372";
    return n;
  };
  ViafClassAssistant1::ReadViafTagsRow(input, record);
  const size_t queued = ViafState().PendingViafTagFields.size();
  const int activities = count372();
  ViafClassAssistant1::ReadViafTagsRow(input, record);
  if (ViafState().PendingViafTagFields.size() != queued || count372() != activities) __builtin_trap();
  ViafClassAssistant1::AddSortedViafTagFields(record);
  CheckRecordFromPage(record);
  return 0;
}
