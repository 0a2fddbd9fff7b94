// Links: sources
// Arbitrary text as a Wikidata entity document: the JSON reader's document walked by the
// entity reader and the claims step leaves only well-formed fields in the gathered
// record, whatever the document says; a text that is not JSON is read as the empty
// document. Every fetch fails at once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"
#include "sources/wikimedia/wikidata_json.h"
#include "sources/wikimedia/wikimedia_lines.h"
#include "web/fetch/web_fetch.h"

namespace {

// Every fetch fails at once.
class NoWeb final : public HttpClient {
 public:
  HttpResponse Get(const HttpRequest&) override { return {}; }
};

void CheckFields(const Utf8MarcRecordClass& record) {
  for (const FieldView field : record.Fields()) {
    for (const SubfieldView sub : field.Subfields()) {
      if (sub.Code.size() != 1 || !IsValidSubfieldCode(sub.Code[0])) __builtin_trap();
      for (char c : sub.Text)
        if (c == kDelimiter || c == kEndOfField || c == kEndOfRecord || c == '\0') __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    SetHttpClient(std::make_unique<NoWeb>());
    SetRequestPacing([](const std::string&) {});
    PellworthState().FldOrderFolder = DARO_CONFIG_DIR;
    PellworthState().WikimediaUseHelperPanel = true;
    return true;
  }();
  (void)ready;
  const std::string input(reinterpret_cast<const char*>(data), size);
  JsonAssistant::JsonValue document;
  (void)JsonAssistant::ParseJsonAnswer(input, document);
  Wikimedia() = WikimediaState{};
  Utf8MarcRecordClass gathered, working;
  gathered.NewRecord("z", "m");
  working.NewRecord("z", "n");
  HandleWebResource1::ReadWikidataJson(document, gathered, working, 1);
  CheckFields(gathered);
  const std::string clean = HandleWebResource1::CleanWikidataValue(gathered, input);
  (void)clean;
  return 0;
}
