#include "engine/heading_words.h"

#include <algorithm>

#include "engine/engine_text.h"
#include "engine/heading_state.h"

namespace {

const char kMarker = '\xff';

// True when the word joins the previous entry of a meeting heading.
bool JoinsPrevious(const std::string& form, const std::string& previous) {
    if (previous.empty()) return false;
    if (form == "TABLE") return previous == "ROUND";
    if (form == "COURSE") return ContainsNonEmpty("SHORT TRAINING", previous);
    if (form == "GROUP") return previous == "STUDY";
    if (form == "SCHOOL") return ContainsNonEmpty("WINTER SUMMER", previous);
    if (form == "STATES" || form == "NATIONS") return previous == "UNITED";
    return Contains(" ANTI TRI ALL INTER ", " " + previous + " ");
}

}  // namespace

void SplitHeadingWords(const std::string& heading, int& count, WordArray& words,
                       std::string& remaining, int maximum) {
    remaining.clear();
    std::string text = TrimBlanks(heading);
    if (FirstChar(text) == kDelimiter) text = TrimBlanks(Mid(text, 3));

    // Blanks around every subfield code, so that each stands as a word.
    for (size_t at = text.find(kDelimiter); at != std::string::npos;
         at = text.find(kDelimiter, at)) {
        text[at] = kMarker;
        if (at + 2 < text.size() && text[at + 2] != ' ') text.insert(at + 2, 1, ' ');
        if (at > 0 && text[at - 1] != ' ') {
            text.insert(at, 1, ' ');
            ++at;
        }
        ++at;
    }
    text = TrimBlanks(text);
    for (char& c : text)
        if (c == kMarker) c = kDelimiter;

    const bool meeting = HeadingState().NewHeadingKind == "11";
    const int limit = std::min(maximum, WordCapacity(words));
    std::string previous = " ";
    while (!text.empty()) {
        if (count >= limit) {
            remaining = text;
            return;
        }
        const size_t blank = text.find(' ');
        const std::string word = blank == std::string::npos ? text : text.substr(0, blank);
        text = blank == std::string::npos ? std::string() : TrimLeadingBlanks(text.substr(blank));
        const std::string form = PersonalNameNormalForm(word);
        if (meeting && count > 0 && JoinsPrevious(form, previous)) {
            WordRecord& entry = words[static_cast<size_t>(count)];
            entry.Text += " " + word;
            entry.Norm += " " + form;
        } else {
            ++count;
            WordRecord& entry = words[static_cast<size_t>(count)];
            entry.Text = word;
            entry.Norm = form;
            entry.EndOfSubfield = LastChar(word) == '.' && FirstChar(text) == kDelimiter;
        }
        if (text.empty()) return;
        if (count >= limit) {
            remaining = text;
            return;
        }
        previous = form;
    }
}
