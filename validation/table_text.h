#pragma once

// Small readers shared by the validator's table loaders.

#include <string>
#include <vector>

// The lines of a section as the INI service returns it (lines joined by tabs).
std::vector<std::string> SectionLines(const std::string& section);

// The leading whole number of a text: leading blanks skipped, an optional sign, digits;
// 0 when there are none. Values beyond 16 bits are kept so that callers can refuse them.
long LeadingNumber(const std::string& text);
