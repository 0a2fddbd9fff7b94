#pragma once

// Small text tests shared by the physical-description rewordings.

#include <string>

namespace description_text {

// Every occurrence of `find` replaced, left to right (exact case).
inline std::string ReplaceEvery(std::string text, const std::string& find, const std::string& with) {
    if (find.empty()) return text;
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + with.size()))
        text.replace(at, find.size(), with);
    return text;
}

}  // namespace description_text
