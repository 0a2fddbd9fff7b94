#pragma once

// 382 texts written with "|" for the subfield delimiter, both ways.

#include <string>

#include "record/text/text_helpers.h"

inline std::string D(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '|') c = kDelimiter;
    return out;
}

inline std::string Readable(std::string text) {
    for (char& c : text)
        if (c == kDelimiter) c = '|';
    return text;
}
