#pragma once

// The arithmetic of reading eight octets as one 64-bit word: every routine that looks at
// eight or sixteen octets at a time builds its tests from these. A "mask" has the high
// bit (0x80) of an octet set where that octet passes a test and every other bit clear.
// Octet i of a loaded word is the octet i places after the load's start: its bits 8i to
// 8i+7 on a little-endian machine, where the lane functions (FirstMarkedLane, TailMask,
// the lanes of several octets) apply; a routine that needs them reads octet by octet on
// any other machine.

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The eight octets from `at` on as one word, in memory order (any alignment).
inline std::uint64_t EightOctetsAt(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}

// The word with `octet` in each of its eight octets.
constexpr std::uint64_t EachOctet(unsigned char octet) { return 0x0101010101010101ULL * octet; }

// The word with `pair` in each of its four lanes of two octets.
constexpr std::uint64_t EachTwoOctets(std::uint16_t pair) { return 0x0001000100010001ULL * pair; }

// The word with `four` in each of its two lanes of four octets.
constexpr std::uint64_t EachFourOctets(std::uint32_t four) { return 0x0000000100000001ULL * four; }

// The mask of the octets from 0x80 on.
constexpr std::uint64_t OctetsFrom0x80(std::uint64_t word) { return word & EachOctet(0x80); }

// The mask of the zero octets, every one exact (no carry or borrow crosses an octet).
constexpr std::uint64_t ZeroOctetMask(std::uint64_t word) {
    constexpr std::uint64_t lows = EachOctet(0x7F);
    return ~(((word & lows) + lows) | word | lows);
}

// A mask nonzero exactly when the word holds a zero octet, whose first marked octet is the
// first zero one on a little-endian machine; octets after that one may be marked though
// they are not zero, as the borrow from it runs on. One step fewer than ZeroOctetMask, for
// a search that stops at the first.
constexpr std::uint64_t FirstZeroOctetMask(std::uint64_t word) {
    return (word - EachOctet(0x01)) & ~word & EachOctet(0x80);
}

// The mask of the octets equal to `octet`, every one exact.
constexpr std::uint64_t OctetsEqual(std::uint64_t word, unsigned char octet) {
    return ZeroOctetMask(word ^ EachOctet(octet));
}

// The mask of the octets below `bound` (1 to 0x80), every one exact.
constexpr std::uint64_t OctetsBelow(std::uint64_t word, unsigned char bound) {
    // With each octet's high bit set first, no subtraction borrows from the next octet.
    return ~((word | EachOctet(0x80)) - EachOctet(bound)) & ~word & EachOctet(0x80);
}

// The mask of the octets from `bound` (1 to 0x80) on, every one exact.
constexpr std::uint64_t OctetsFrom(std::uint64_t word, unsigned char bound) {
    // Of an octet's low seven bits, the sum reaches 0x80 from `bound` on and never carries out.
    return (((word & EachOctet(0x7F)) + EachOctet(static_cast<unsigned char>(0x80 - bound))) | word) &
           EachOctet(0x80);
}

// The place (0 to 7) of the first marked octet of a nonzero mask.
constexpr std::size_t FirstMarkedLane(std::uint64_t mask) {
    return static_cast<std::size_t>(std::endian::native == std::endian::little ? std::countr_zero(mask)
                                                                               : std::countl_zero(mask)) /
           8;
}

// All bits of the octets from place `lane` (0 to 7) on, on a little-endian machine: a
// mask ANDed with it sets aside the octets before that place.
constexpr std::uint64_t TailMask(std::size_t lane) {
    assert(lane < 8);
    return ~0ULL << (8 * lane);
}
