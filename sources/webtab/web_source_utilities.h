#pragma once

// Small pieces the Web tab's digesters share: the 024 switches of the source being
// digested, the 024 identifiers a record already has, and the reading of an infobox's
// parameters.

#include <string>

class Utf8MarcRecordClass;

namespace HandleWebResource1 {

// The service's address from the settings without its final "/", for paths to follow.
std::string ServiceBaseWithoutSlash(const std::string& service);

// The 024 switches the digesters read for the source being digested.
struct Web024Switches {
  bool add024ForSource = false;     // an 024 for the source itself ("024?")
  bool add024ForDataFound = false;  // 024s for identifiers found in the data
};
Web024Switches& CurrentWeb024Switches();

// Makes the switches of the web-resource entry with this short code current; nothing
// changes when no entry has it.
void SelectWebSourceByName(const std::string& code);

// "\n" followed by "$a text TAB first $2 text LF" for every 024 with a $a, in record order.
std::string List024Identifiers(Utf8MarcRecordClass& record);

// Consumes one logical line of an infobox (a line and the "*" lines that continue it):
// `key` before its first "=", `value` after it. `heldLine` carries the line read ahead.
void NextInfoboxParameter(std::string& text, std::string& key, std::string& value, std::string& heldLine);

// The value without its "{{cite ...}}" templates; an unclosed one cuts the value there.
std::string RemoveCiteTemplates(const std::string& value);

// An infobox (`text`: the wikitext from just after its opening "{{") into gathered web
// elements and fields of the gathered record (034, 046, 368, 370-374, 410), after
// starting the digestion with the working record, the note (a 678 with `url` in $u when
// not empty) and the names list, to which new 410 names are added. `separator` stands for
// a line break inside a value.
void DigestInfoboxText(const std::string& text, Utf8MarcRecordClass& working, Utf8MarcRecordClass& gathered,
                       const std::string& noteText, const std::string& url, std::string& namesList,
                       const std::string& separator);

}  // namespace HandleWebResource1
