#pragma once

#include <string>

#include "engine/word_runs.h"

// Cuts a heading into word records: every subfield code stands as a word of its
// own (a delimiter and the code), and in meeting headings fixed word pairs of
// conference names stay one entry. Fills at most maximum entries; remaining gets
// the text not split.
void SplitHeadingWords(const std::string& heading, int& count, WordArray& words,
                       std::string& remaining, int maximum);
