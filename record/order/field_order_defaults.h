#pragma once

// The built-in field and subfield orders: the rules of the authority, bibliographic,
// holdings and other families (the same rules the shipped order files give), and the
// codes of the ordering methods the rules name.

#include <cstdint>
#include <span>

namespace FieldOrderDefaults {

inline constexpr int16_t kMethodLcri = 1;
inline constexpr int16_t kMethodGeneric = 2;
inline constexpr int16_t kMethodIndicator2 = 3;
inline constexpr int16_t kMethodLocal = 4;
inline constexpr int16_t kMethodReference = 5;
inline constexpr int16_t kMethodTag = 6;
inline constexpr int16_t kMethodSfd8 = 7;
inline constexpr int16_t kMethodPaired = 8;
inline constexpr int16_t kMethodUnordered = 9;
inline constexpr int16_t kMethodPairedLc = 10;
inline constexpr int16_t kMethodIndicator1 = 11;
inline constexpr int16_t kMethodRda33x = 12;
inline constexpr int16_t kMethodSubfieldC = 13;
inline constexpr int16_t kMethodSfd2 = 14;

// A subfield order and the tags (blank-separated) it applies to.
struct DefaultPattern {
    const char* pattern;
    const char* tags;
};

// A range of tags and its ordering method.
struct DefaultRule {
    const char* begin;
    const char* end;
    int16_t method;
};

std::span<const DefaultRule> AuthorityFieldOrder();
std::span<const DefaultRule> BibliographicFieldOrder();
std::span<const DefaultRule> HoldingsFieldOrder();
std::span<const DefaultRule> OtherFieldOrder();

std::span<const DefaultPattern> AuthoritySubfieldOrder();
std::span<const DefaultPattern> BibliographicSubfieldOrder();
// Holdings and the other family: every code in code order.
std::span<const DefaultPattern> SingleSubfieldOrder();

}  // namespace FieldOrderDefaults
