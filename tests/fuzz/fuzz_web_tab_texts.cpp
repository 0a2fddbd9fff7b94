// The Web tab's readers of pasted texts and answers on arbitrary input: the LC page and
// identifier reader, the VIAF search-by-ISNI answer, ORCIDs, Getty and Canadian
// identifiers, the kinds of pasted text, the immediate-use text and the skip list.
// Links: sources

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sources/viaf/viaf_class.h"
#include "sources/webtab/identifier_sources.h"
#include "sources/webtab/json_front_ends.h"
#include "sources/webtab/lc_linked_data.h"
#include "sources/webtab/skipped_identifiers.h"
#include "sources/webtab/web_resource_kind.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace HandleWebResource1;
  const std::string text(reinterpret_cast<const char*>(data), size);
  HandleWebResource1::LcLinkedDataPage page;
  (void)ReadLcLinkedDataText(text, page);
  const std::string cluster = ViafClusterFromIsniAnswer(text);
  // A cluster found is always an address on VIAF's own host.
  if (!cluster.empty() && cluster.rfind(ViafBase() + "/", 0) != 0) __builtin_trap();
  (void)OrcidFromOpenvivo(text);
  for (const char* vocabulary : {"aat", "tgn", "ulan"}) {
    const std::string digits = GettyIdentifierOf(vocabulary, text);
    if (digits.find_first_not_of("0123456789") != std::string::npos) __builtin_trap();
  }
  (void)CanadianNameIdentifierOf(text);
  (void)WebSourceTypeOfText(text, ClassifyWebResource(text));
  for (int option : {0, 1, 10, kImmediate4xx, kImmediate5xx}) (void)ImmediateUseText(option, text);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size() && lines.size() < 8) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  (void)TakeBackSkippedIdentifiers(text, lines);
  return 0;
}
