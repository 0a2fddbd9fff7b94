// Links: sources
// Arbitrary text as a UNIMARC record view of a contributing source: the reader turns
// a record that holds no structure from the page and survives its own ISO 2709 form.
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
  ViafClassAssistant1::ReadUnimarcSourceView(input, record);
  CheckRecordFromPage(record);
  return 0;
}
