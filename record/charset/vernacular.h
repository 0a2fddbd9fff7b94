#pragma once

#include <string>

// True when the text holds a character of a non-Latin script: a character at or
// above U+0370 other than the superscripts and subscripts (U+2070-U+209F) and the
// combining half marks (U+FE20-U+FE23). Subfield delimiters and ASCII never count.
bool VernacularDataPresent(const std::string& text);
