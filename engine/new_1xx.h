#pragma once

#include <string>

// Settles the new heading from the bibliographic record in the working record: a
// title from a 240 or 245 becomes a name/title heading; the source field is found and
// what follows the heading there recorded (series numbering, ISSN); the vernacular
// reference line is built from the linked 880. Returns the heading as the source
// field holds it, or as given (or composed) when the field is not found.
std::string BuildNew1xxFromBib(const std::string& heading, std::string& seriesNumber,
                               std::string& issn);

// Object error raised when a title heading has no 1XX to go with it.
inline constexpr long kNo1xxForTitleError = 1004;
