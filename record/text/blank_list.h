#pragma once

// Lists written as blank-separated words ("600 610 611"), as the tables of tags and codes
// of the commands are.

#include <string>
#include <string_view>

// Whether a word (a tag, a code) is one of the list's words.
inline bool InBlankList(const std::string& word, std::string_view list) {
    if (word.empty()) return false;
    for (size_t at = list.find(word); at != std::string_view::npos; at = list.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' ')) return true;
    }
    return false;
}
