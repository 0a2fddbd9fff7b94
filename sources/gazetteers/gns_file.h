#pragma once

// A GNS export file (comma-separated, one line per name of a feature) into a
// geographic-name record: approved and variant names become 451s, the coordinates 034s,
// the other columns gathered elements for the 670.

#include <string>

class Utf8MarcRecordClass;

namespace HandleWebResource1 {

void ImportGnsFile(Utf8MarcRecordClass& working, Utf8MarcRecordClass& gathered, const std::string& path);
void AddGnsCoordinates034(bool decimal, Utf8MarcRecordClass& working, const std::string& latitude,
                          const std::string& longitude, const std::string& sourceCode);
// "38:53:42" gives "0385342".
std::string FormatGnsDms(const std::string& text);

}  // namespace HandleWebResource1
