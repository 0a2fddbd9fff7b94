#pragma once

// Text procedures of the 670 citation that need no record.

#include <string>

// The title of the cited record as the 670 $a quotes it.
std::string NewBuild670Title(const std::string& title);

// The 670 $b fallback: without a 670 $b text the create operation is to run again
// without one (result code 2), unless it already runs so. Always the empty text.
std::string Resolve670bText();
