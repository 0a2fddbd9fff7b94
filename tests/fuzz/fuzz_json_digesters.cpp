// The Getty, MeSH and Canadian-names readers on arbitrary answers, and the checks of an
// answer's entity and coordinates before them. Every page they fetch (Getty descriptions,
// linked Canadian pages) answers with the second half of the input, so the resolution
// chains read arbitrary text too; nothing leaves the process.
// Links: web

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/http.h"
#include "record/model/utf8_marc_record.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "web/json/json_digesters.h"

namespace {

class FuzzClient : public HttpClient {
 public:
  std::string body;
  HttpResponse Get(const HttpRequest&) override {
    HttpResponse response;
    response.ok = true;
    response.status = 200;
    response.body = body;
    return response;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzClient* client = [] {
    auto made = std::make_unique<FuzzClient>();
    FuzzClient* raw = made.get();
    SetHttpClient(std::move(made));
    SetRequestPacing([](const std::string&) {});
    return raw;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t half = text.size() / 2;
  client->body = text.substr(half);
  const std::string answer = text.substr(0, half);
  Utf8MarcRecordClass record;
  record.SetCharacterSetOut("U");
  record.NewRecord("z", "n");
  // Another entity is a number of digits, never the one asked.
  const std::string other = JsonAssistant::GettyAnswerOtherEntity(text, "ulan", "500099001");
  if (other == "500099001" || other.find_first_not_of("0123456789") != std::string::npos) std::abort();
  (void)JsonAssistant::GettyAnswerCoordinateFault(text);
  (void)JsonAssistant::CanadianGeoNameCoordinateFault(text);
  // A latitude's range lies within a longitude's: a value without a hemisphere letter
  // that passes as a latitude passes as a longitude.
  if (answer.find_first_of("NSEW") == std::string::npos && CoordinateFault(answer, true).empty() &&
      !CoordinateFault(answer, false).empty())
    std::abort();
  (void)JsonAssistant::DigestGettyJson("500099001", "ulan", answer, record, "http://vocab.getty.edu/ulan/500099001");
  (void)JsonAssistant::DigestGettyJson("7099001", "tgn", text, record, "");
  (void)JsonAssistant::DigestMeshJsonLd(text, record);
  (void)JsonAssistant::DigestCanadianGeoNameJson(text, record, "https://geogratis.gc.ca/x");
  (void)record.MarcRecordOut();
  return 0;
}
