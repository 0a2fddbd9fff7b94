// Links: sources web
// Arbitrary text as a GeoNames RDF page: the reader fills only its own keys, each once,
// and the identifier check lets nothing but digits and hyphens through.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "sources/gazetteers/geonames_rdf.h"
#include "web/xml/markup_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const MarkupPage page = ReadXmlAnswer(input, "the fuzz answer");
  GeoNamesFeature feature;
  for (const MarkupNode& node : page.Root.Children) WfrGnisOrUsgsSearch::ParseGeoNamesRdf(node, feature);
  static const std::set<std::string> kKeys = {"NAME",    "ALTERNATENAME", "FEATURECODE", "COUNTRYCODE",
                                              "LAT",     "LONG",          "PARENTCOUNTRY", "PARENTADM1",
                                              "PARENTADM2", "WIKIPEDIAARTICLE"};
  std::set<std::string> seen;
  for (const auto& [key, value] : feature) {
    if (!kKeys.count(key) || !seen.insert(key).second) __builtin_trap();
  }
  std::string identifier;
  if (GeoNamesIdentifier(input, identifier) &&
      identifier.find_first_not_of("-0123456789") != std::string::npos)
    __builtin_trap();
  return 0;
}
