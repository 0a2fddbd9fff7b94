#pragma once

#include <string>

// The see references of a new record once its 1XX is settled: 245 and 246 variants of
// a name/title, the series name/title line, and for every heading kind the reference
// generator's lines. Returns the reference lines joined by "|>".
std::string FormulateTitleHeading(const std::string& heading, std::string& variantPhrases,
                                  std::string& otherTitles, std::string& sourceForm670b);
