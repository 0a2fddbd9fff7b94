#pragma once

// The word lists of the personal-name parse, each word framed by "*".

// The last word of a $c text that makes the $c a title ("D" only after an apostrophe).
extern const char* const kFinalTitleParticles;
// Particles that may stand among the surname words.
extern const char* const kLeadingParticles;
// Words that link two forenames.
extern const char* const kForenameLinkList;

#include <string>

// A personal name written in direct order (no comma in its $a) that holds numeration
// ($b), which MARC 21 gives forename entries only ("John Paul$bII,$cPope"): a forename
// whatever its first indicator says.
bool NumberedNameInDirectOrder(const std::string& heading);
