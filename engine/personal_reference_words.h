#pragma once

// The word lists of the personal-name parse, each word framed by "*".

// The last word of a $c text that makes the $c a title ("D" only after an apostrophe).
extern const char* const kFinalTitleParticles;
// Particles that may stand among the surname words.
extern const char* const kLeadingParticles;
// Words that link two forenames.
extern const char* const kForenameLinkList;
