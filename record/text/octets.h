#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Whether any octet of `text` is from 0x80 on; eight at a time.
inline bool HasOctetFrom0x80(std::string_view text) {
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
inline bool HasOctetFrom0x80(const std::string& text) { return HasOctetFrom0x80(std::string_view(text)); }

// The position of the first octet from 0x80 on at or after `at`; the text's size when
// there is none. Runs of ASCII are passed over sixteen octets at a time, and the octet
// is found in its word without a second look at the octets before it.
inline size_t NextOctetFrom0x80(std::string_view text, size_t at) {
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    const char* const data = text.data();
    const size_t size = text.size();
    for (; at + 16 <= size; at += 16) {
        uint64_t first, second;
        std::memcpy(&first, data + at, 8);
        std::memcpy(&second, data + at + 8, 8);
        if (((first | second) & kHighs) != 0) break;
    }
    for (; at + 8 <= size; at += 8) {
        uint64_t word;
        std::memcpy(&word, data + at, 8);
        const uint64_t highs = word & kHighs;
        // The octet at `at` is the word's lowest on a little-endian machine, its highest
        // on a big-endian one.
        if (highs != 0)
            return at + static_cast<size_t>(std::endian::native == std::endian::little ? std::countr_zero(highs)
                                                                                         : std::countl_zero(highs)) /
                            8;
    }
    while (at < size && static_cast<unsigned char>(data[at]) < 0x80) ++at;
    return at < size ? at : size;
}

// Whether the eight octets from `at` on are all digits. For the lowest octet that is no
// digit (the octets below it, digits, lend and carry nothing) one of the two sums sets its
// high bit: the first for one below "0", the second for one above "9".
inline bool EightDigitsAt(const char* at) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    uint64_t word;
    std::memcpy(&word, at, 8);
    return (((word - 0x30 * kOnes) | (word + 0x46 * kOnes)) & (0x80 * kOnes)) == 0;
}

// How many times `octet` occurs in the `size` octets from `text` on. For an octet that is
// seldom there (a record's field terminators): a library search from one to the next is
// quick and its code is shared, where a loop of its own here was unrolled into each caller.
inline size_t CountOctet(const char* text, size_t size, char octet) {
    size_t count = 0;
    const char* const end = text + size;
    while (text < end) {
        const void* found = std::memchr(text, octet, static_cast<size_t>(end - text));
        if (found == nullptr) break;
        ++count;
        text = static_cast<const char*>(found) + 1;
    }
    return count;
}

// The position of the first `octet` at or after `from` in the `size` octets from `text`
// on; npos when there is none. Eight at a time in the text itself: field and subfield
// texts are short, and a library search costs more there than the few words it reads.
// The octets after the last whole word are read as the last eight of the text, those
// before `from` set aside, so that a text of eight or more is never searched octet by octet.
inline size_t FindOctet(const char* text, size_t size, char octet, size_t from = 0) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL;
        const uint64_t spread = 0x0101010101010101ULL * static_cast<unsigned char>(octet);
        if (size >= 8 && from < size) {
            for (; from + 8 <= size; from += 8) {
                uint64_t word;
                std::memcpy(&word, text + from, 8);
                const uint64_t x = word ^ spread;  // a zero octet where `octet` stands
                // The high bit of the first zero octet is exact (a borrow reaches only later ones).
                const uint64_t zero = (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL;
                if (zero != 0) return from + static_cast<size_t>(std::countr_zero(zero)) / 8;
            }
            if (from == size) return std::string_view::npos;
            const size_t last = size - 8;  // from - last is 1 to 7
            uint64_t word;
            std::memcpy(&word, text + last, 8);
            const uint64_t x = word ^ spread;
            // The high bit of every zero octet, exactly (no borrow): octets below `from` are
            // set aside, and one of them may be zero.
            const uint64_t zero = ~(((x & kLows) + kLows) | x | kLows) & (~0ULL << (8 * (from - last)));
            return zero != 0 ? last + static_cast<size_t>(std::countr_zero(zero)) / 8 : std::string_view::npos;
        }
    }
    for (; from < size; ++from)
        if (text[from] == octet) return from;
    return std::string_view::npos;
}
