#pragma once

// Reading a Wikidata entity document without a parser: the text is cut at brackets and
// commas into pieces, each with its bracket depth, and the reader takes the labels,
// descriptions, aliases and statements it knows by depth and member name. Brackets and
// commas inside quoted strings are text.

#include <string>
#include <utility>
#include <vector>

class Utf8MarcRecordClass;

using WikidataJsonPiece = std::pair<std::string, int>;  // text, depth

// The pieces of a JSON text in document order.
std::vector<WikidataJsonPiece> CutWikidataJson(const std::string& json);

namespace HandleWebResource1 {

// Reads one piece: labels and aliases go to the alias tab, descriptions to the
// description tab (or the held-back descriptions), each finished statement to the
// claims step. Nothing is reported.
void ReadWikidataJsonPiece(const std::string& piece, int depth, Utf8MarcRecordClass& gathered,
                           Utf8MarcRecordClass& working, int emptyDateMode);

}  // namespace HandleWebResource1
