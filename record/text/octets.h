#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "record/text/octet_words.h"

// Whether any octet of `text` is from 0x80 on; eight at a time.
inline bool HasOctetFrom0x80(std::string_view text) {
    const char* at = text.data();
    size_t left = text.size();
    for (; left >= 8; at += 8, left -= 8)
        if (OctetsFrom0x80(EightOctetsAt(at)) != 0) return true;
    for (; left > 0; ++at, --left)
        if (static_cast<unsigned char>(*at) >= 0x80) return true;
    return false;
}
inline bool HasOctetFrom0x80(const std::string& text) { return HasOctetFrom0x80(std::string_view(text)); }

// The position of the first octet from 0x80 on at or after `at`; the text's size when
// there is none. Runs of ASCII are passed over sixteen octets at a time, and the octet
// is found in its word without a second look at the octets before it.
inline size_t NextOctetFrom0x80(std::string_view text, size_t at) {
    const char* const data = text.data();
    const size_t size = text.size();
    for (; at + 16 <= size; at += 16)
        if (OctetsFrom0x80(EightOctetsAt(data + at) | EightOctetsAt(data + at + 8)) != 0) break;
    for (; at + 8 <= size; at += 8) {
        const uint64_t highs = OctetsFrom0x80(EightOctetsAt(data + at));
        if (highs != 0) return at + FirstMarkedLane(highs);
    }
    while (at < size && static_cast<unsigned char>(data[at]) < 0x80) ++at;
    return at < size ? at : size;
}

// The position of the first control octet (below 0x20, or DEL) at or after `at`, ESC not
// counted (MARC-8 text opens and closes its other character sets with it); the text's size
// when there is none. Eight octets a step; octets from 0x80 on are no control octets.
inline size_t NextControlOctetButEscape(std::string_view text, size_t at) {
    const char* const data = text.data();
    const size_t size = text.size();
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + 8 <= size; at += 8) {
            const uint64_t word = EightOctetsAt(data + at);
            const uint64_t controls = (OctetsBelow(word, 0x20) & ~OctetsEqual(word, 0x1B)) | OctetsEqual(word, 0x7F);
            if (controls != 0) return at + FirstMarkedLane(controls);
        }
    }
    for (; at < size; ++at) {
        const auto c = static_cast<unsigned char>(data[at]);
        if ((c < 0x20 && c != 0x1B) || c == 0x7F) return at;
    }
    return size;
}

// Whether the eight octets from `at` on are all digits. For the lowest octet that is no
// digit (the octets below it, digits, lend and carry nothing) one of the two sums sets its
// high bit: the first for one below "0", the second for one above "9".
inline bool EightDigitsAt(const char* at) {
    const uint64_t word = EightOctetsAt(at);
    return OctetsFrom0x80((word - EachOctet('0')) | (word + EachOctet(0x80 - ':'))) == 0;
}

// Whether one of the eight octets from `at` on is a structure octet (0x1D to 0x1F).
inline bool StructureOctetAmongEight(const char* at) {
    const uint64_t word = EightOctetsAt(at);
    return (OctetsFrom(word, 0x1D) & OctetsBelow(word, 0x20)) != 0;
}

// Whether the eight octets from `at` on are all characters (0x20 to 0x7E).
inline bool EightCharacterOctetsAt(const char* at) {
    const uint64_t word = EightOctetsAt(at);
    return (OctetsBelow(word, 0x20) | OctetsFrom(word, 0x7F)) == 0;
}

// A 64-bit sum for telling a changed or damaged file. Each word of eight octets (octet i
// at bits 8i to 8i+7, the last word filled with zeros), then the text's length, takes one
// step: FNV-1a's (xor, times its prime), then the sum's high half folded into its low half,
// and a closing mix makes every bit reach every other. Without the fold a product carries
// only upwards: changes in the top octets of two words cancelled (the top bit of any two
// did, always). Each step is one-to-one in the sum so far, so a change within one word
// always changes the sum. Eight times fewer steps than FNV-1a over octets, whose steps each
// wait for the one before (a start sums the tag-table cache, 79 KB).
inline std::uint64_t EightOctetWordSum(std::string_view text) {
    std::uint64_t h = 14695981039346656037ULL;
    auto step = [&h](std::uint64_t word) {
        h = (h ^ word) * 1099511628211ULL;
        h ^= h >> 32;
    };
    const char* at = text.data();
    size_t left = text.size();
    if constexpr (std::endian::native == std::endian::little)
        for (; left >= 8; at += 8, left -= 8) step(EightOctetsAt(at));
    while (left > 0) {
        const size_t count = std::min<size_t>(left, 8);
        std::uint64_t word = 0;
        for (size_t i = 0; i < count; ++i) word |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
        step(word);
        at += count;
        left -= count;
    }
    step(text.size());
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
}

// The number of UTF-8 characters of a text: its octets but the continuation ones. A plain
// loop: the compiler reads it many octets at a time itself, faster than a count of words
// (bench_octet_words.cpp).
inline size_t Utf8CharacterCount(std::string_view text) {
    size_t continuations = 0;
    for (const char c : text) continuations += (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    return text.size() - continuations;
}

// How many times `octet` occurs in the `size` octets from `text` on. A plain loop, which
// the compiler reads many octets at a time; one copy of it (text_helpers.cpp), not unrolled
// into each caller. A library search from one to the next cost more: each call's set-up
// outweighs the few octets of a field it passes over (bench_octet_words.cpp).
size_t CountOctet(const char* text, size_t size, char octet);

// The position of the first `octet` at or after `from` in the `size` octets from `text`
// on; npos when there is none. Eight at a time in the text itself: field and subfield
// texts are short, and a library search costs more there than the few words it reads.
// The octets after the last whole word are read as the last eight of the text, those
// before `from` set aside, so that a text of eight or more is never searched octet by octet.
inline size_t FindOctet(const char* text, size_t size, char octet, size_t from = 0) {
    if constexpr (std::endian::native == std::endian::little) {
        const uint64_t spread = EachOctet(static_cast<unsigned char>(octet));
        if (size >= 8 && from < size) {
            for (; from + 8 <= size; from += 8) {
                const uint64_t found = FirstZeroOctetMask(EightOctetsAt(text + from) ^ spread);
                if (found != 0) return from + FirstMarkedLane(found);
            }
            if (from == size) return std::string_view::npos;
            const size_t last = size - 8;  // from - last is 1 to 7
            // Every octet equal to `octet`, exactly: those before `from` are set aside, and
            // one of them may be equal.
            const uint64_t found = OctetsEqual(EightOctetsAt(text + last), static_cast<unsigned char>(octet)) &
                                   TailMask(from - last);
            return found != 0 ? last + FirstMarkedLane(found) : std::string_view::npos;
        }
    }
    for (; from < size; ++from)
        if (text[from] == octet) return from;
    return std::string_view::npos;
}
