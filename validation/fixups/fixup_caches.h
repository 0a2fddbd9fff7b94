#pragma once

// What the authority fix-ups keep for the lifetime of the validator.

#include <string>
#include <unordered_set>

#include "fields/dates/iso8601_validation.h"

struct FixupCaches {
    // The comparison forms of the lines of "ConferenceWords.txt", read the first time a
    // heading needs them; the single key "***" when the file could not be read.
    bool ConferenceWordsLoaded = false;
    std::unordered_set<std::string> ConferenceWords;
    // The validator's own date validator (the 3XX $s and $t dates).
    ISO8601ValidationClass Dates;
};
