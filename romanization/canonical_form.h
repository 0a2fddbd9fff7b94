#pragma once

// Canonical decomposition and order of UTF-8 text, from the generated Unicode tables:
// what the sample comparison and the Greek conversion read letters and their marks by.

#include <string>
#include <string_view>

// The code points of a UTF-8 text (a broken sequence reads as its lead octet).
std::u32string CodePointsOf(std::string_view text);

// The canonical combining class of a code point (0 for a base character).
unsigned char CanonicalCombiningClass(char32_t cp);

// The text in canonical decomposition and canonical order. With `keepSingletons` a
// character that decomposes to one other character (the Greek numeral sign U+0374 to
// U+02B9, the Greek question mark U+037E to ";") stays as it is: a table may map it.
std::u32string CanonicalDecomposition(std::string_view text, bool keepSingletons = false);

// UTF-8 octets of code points.
std::string Utf8Of(std::u32string_view text);
