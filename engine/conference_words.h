#pragma once

// The dictionary of meeting names: whether the last $b of a 110 names a meeting
// (a conference, congress, synod, exhibition ...) so that the heading counts as a
// collective conference heading.

#include <string>

// The built-in names, in ascending order.
extern const char* const kConferenceWordList[];
extern const int kConferenceWordCount;

// True when the text, already in its local matching form, is one of the names. The
// comparison is exact: no trimming, folding or normalizing here.
bool TestConferenceWords(const std::string& text);

// Builds the dictionary on the first question; later calls do nothing.
void LoadConferenceWords();

// The number of names the dictionary holds (0 before it is loaded).
int ConferenceWordsLoaded();
