#include "sources/webtab/json_front_ends.h"

#include <cctype>

#include "record/model/utf8_marc_record.h"
#include "sources/web/web_digestion.h"
#include "web/fetch/web_fetch.h"
#include "web/json/json_digesters.h"
#include "web/json/json_reading.h"

namespace HandleWebResource1 {

std::string MeshIdentifierOf(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const size_t at = lower.find("/mesh/");
  const std::string rest = at == std::string::npos ? text : text.substr(at + 6);
  std::string identifier;
  for (char c : rest)
    if (c == 'D' || c == 'Q' || std::isdigit(static_cast<unsigned char>(c))) identifier += c;
  // Only its own form goes into the request: one letter, then digits.
  if (identifier.size() < 2 || (identifier[0] != 'D' && identifier[0] != 'Q') ||
      identifier.find_first_not_of("0123456789", 1) != std::string::npos)
    return "";
  return identifier;
}

bool DigestMeshRecord(Utf8MarcRecordClass& working, Utf8MarcRecordClass& incoming, const std::string& text,
                      std::string& recordAddress, std::string& vocabularyCode) {
  vocabularyCode = "mesh";
  const std::string identifier = MeshIdentifierOf(text);
  if (identifier.empty()) return false;
  std::string base = WebServiceBase("Mesh");
  while (!base.empty() && base.back() == '/') base.pop_back();
  const std::string request = base + "/" + identifier;
  recordAddress = JsonAssistant::ServiceHost("Mesh") + "/mesh/" + identifier;
  std::string namesList;
  PrepareWebDigestion(working, incoming, "MeSH", "", request, namesList, false, true);
  const std::string answer = WebVerificationAssistant1::HttpGetText(request + ".json");
  return JsonAssistant::DigestMeshJsonLd(answer, incoming) == 1;
}

}  // namespace HandleWebResource1
