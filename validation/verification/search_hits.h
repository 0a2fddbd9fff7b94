#pragma once

// The hits of the linked-data service's search results page, read by the HTML reader: the
// term search and the code-list searches walk the same rows.

#include <string>
#include <vector>

struct MarkupNode;
struct MarkupPage;

// A hit: a result row's link into the searched vocabulary.
struct SearchHit {
    const MarkupNode* Row;
    const MarkupNode* Link;
    std::string Path;  // the link's address from the vocabulary's path on
};

// Every link of a result row (a "tr" of the page's tables) whose address holds `idPath`,
// in the page's order; a link of a table nested in a row counts once.
std::vector<SearchHit> SearchHits(const MarkupPage& page, const std::string& idPath);
