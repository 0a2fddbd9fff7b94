// The Find a Grave page reader on arbitrary pages, with every field option on.
// Links: sources

#include <cstddef>
#include <cstdint>
#include <string>

#include "record/model/utf8_marc_record.h"
#include "settings/pellworth_state.h"
#include "sources/webtab/find_a_grave.h"
#include "web/gathered/gathered_elements.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string page(reinterpret_cast<const char*>(data), size);
  PellworthState().FindAGraveCreate046 = true;
  PellworthState().FindAGraveCreate370 = true;
  PellworthState().FindAGraveCreate678 = true;
  GatheredElements().Clear();
  Utf8MarcRecordClass record;
  record.SetCharacterSetOut("U");
  record.NewRecord("z", "n");
  (void)HandleWebResource1::ReadFindAGravePage(page, record);
  (void)HandleWebResource1::FindAGraveCanonicalUrl(page);
  (void)HandleWebResource1::FindAGraveDateTo046(page.substr(0, 16));
  (void)HandleWebResource1::FindAGravePlaceTo370(page.substr(0, 80), record);
  (void)record.MarcRecordOut();
  return 0;
}
