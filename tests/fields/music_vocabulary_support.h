#pragma once

// The labels of the genre/form vocabulary, from the fixture copy of its term list
// (identifier TAB label TAB note).

#include <fstream>
#include <set>
#include <string>

inline std::set<std::string> GenreVocabularyLabels() {
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/vocabularies/lcgft.tsv");
    std::set<std::string> labels;
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const size_t end = line.find('\t', tab + 1);
        labels.insert(line.substr(tab + 1, end == std::string::npos ? std::string::npos : end - tab - 1));
    }
    return labels;
}
