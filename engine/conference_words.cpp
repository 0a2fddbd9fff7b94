#include "engine/conference_words.h"

#include <unordered_set>

namespace {

struct ConferenceWordsModule {
    bool loaded = false;
    std::unordered_set<std::string> words;
};

ConferenceWordsModule& Module() {
    static ConferenceWordsModule module;
    return module;
}

void AddConferenceWord(const std::string& name) { Module().words.insert(name); }

}  // namespace

void LoadConferenceWords() {
    ConferenceWordsModule& m = Module();
    if (m.loaded) return;
    m.loaded = true;
    m.words.reserve(static_cast<size_t>(kConferenceWordCount));
    for (int i = 0; i < kConferenceWordCount; ++i) AddConferenceWord(kConferenceWordList[i]);
}

bool TestConferenceWords(const std::string& text) {
    LoadConferenceWords();
    return Module().words.count(text) != 0;
}

int ConferenceWordsLoaded() { return static_cast<int>(Module().words.size()); }
