#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Whether any octet of `text` is from 0x80 on; eight at a time.
inline bool HasOctetFrom0x80(const std::string& text) {
    const char* at = text.data();
    size_t left = text.size();
    for (; left >= 8; at += 8, left -= 8) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        if (word & 0x8080808080808080ULL) return true;
    }
    for (; left > 0; ++at, --left)
        if (static_cast<unsigned char>(*at) >= 0x80) return true;
    return false;
}
