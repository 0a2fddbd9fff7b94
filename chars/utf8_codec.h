#pragma once

// The one UTF-8 encoder of the program, and the reading of one character back. Values
// are taken as they come: checking a code point (a surrogate, a value beyond U+10FFFF)
// is the caller's rule, as each caller's substitution differs.

#include <cstddef>
#include <string>
#include <string_view>

// Appends the UTF-8 octets of a code point: one to three octets up to U+FFFF (a
// surrogate value gets its three octets like any other), four above.
inline void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads the character at `pos`: its code point and octet count. A stray octet or a
// cut sequence reads as that one octet, with `valid` false and the octet as value.
// Only the lead and continuation pattern is checked, not the shortest form.
struct Utf8Step {
    char32_t cp;
    std::size_t length;
    bool valid;
};
inline Utf8Step ReadUtf8(std::string_view s, std::size_t pos) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(pos);
    if (c < 0x80) return {c, 1, true};
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (n == 0 || pos + n > s.size()) return {c, 1, false};
    char32_t cp = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(pos + i) & 0xC0) != 0x80) return {c, 1, false};
        cp = (cp << 6) | (b(pos + i) & 0x3F);
    }
    return {cp, n, true};
}
