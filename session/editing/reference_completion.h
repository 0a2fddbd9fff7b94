#pragma once

// The words of a text of forenames, each with its matching form, for comparing a
// reference written with initials with the heading's fuller form.

#include <string>
#include <vector>

class Utf8MarcRecordClass;

struct NameWord {
    std::string Word;      // as written, a closing "." or "-" kept
    std::string Matching;  // "+++_" for a word of punctuation only
};

struct NameWords {
    std::vector<NameWord> Words;
    bool HasInitial = false;  // a word (stored or refused) ends in "."
    size_t Count() const { return Words.size(); }
};

// Appends the words of `text` (at most `limit` in all).
void Preview_SplitNameWords(Utf8MarcRecordClass& record, const std::string& text, NameWords& words,
                            size_t limit = 25);
