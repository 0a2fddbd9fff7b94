#pragma once

// A GeoNames feature into a geographic-name record: its RDF description and its
// parents' names become gathered elements, names the record lacks become 451s qualified
// like the 151, and the coordinates a 034.

#include <string>
#include <utility>
#include <vector>

struct MarkupNode;
class Utf8MarcRecordClass;

// Keys in the order first stored, values joined by line feeds where appended.
using GeoNamesFeature = std::vector<std::pair<std::string, std::string>>;

// The feature number of a pasted text ("5122432", a page or semantic-web address);
// false when it holds anything but digits and hyphens.
bool GeoNamesIdentifier(const std::string& input, std::string& identifier);

namespace WfrGnisOrUsgsSearch {

void ParseGeoNamesRdf(const MarkupNode& node, GeoNamesFeature& feature);

}  // namespace WfrGnisOrUsgsSearch

namespace HandleWebResource1 {

bool DigestGeoNamesRdf(const std::string& input);

}  // namespace HandleWebResource1
