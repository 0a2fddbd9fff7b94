#include "chars/utf8_char.h"

#include <algorithm>

namespace {

// Octet by octet: a library copy call costs more than the copy of at most four octets.
void AssignShort(std::string& target, const char* octets, size_t length) {
    target.resize(length);
    for (size_t i = 0; i < length; ++i) target[i] = octets[i];
}

}  // namespace

Utf8CharClass::Utf8CharClass()
    : marcDelimiter_("\x1F"),
      marcEndOfField_("\x1E"),
      marcEndOfRecord_("\x1D"),
      marcFill_("\x7C"),
      marcEscape_("\x1B"),
      utf8NonSortBegin_(UcsHex2Utf8("0098")),
      utf8NonSortEnd_(UcsHex2Utf8("009C")),
      marcNonSortEnd_("\x89") {}

void Utf8CharClass::SetUtf8Char(std::string_view value) {
    const int16_t count = Utf8CharOctets(value);
    utf8CharOctetCount_ = count;
    // Copied out first: `value` may view utf8Char_ itself.
    char octets[4];
    const size_t length = std::min(value.size(), static_cast<size_t>(count));
    std::copy_n(value.data(), length, octets);
    AssignShort(utf8Char_, octets, length);
    utf8CharAsc_ = Utf8Asc(utf8Char_);
    utf8CharCategoryKnown_ = false;
    if (syncInProgress_) return;
    syncInProgress_ = true;
    SetUcsChar(Utf82Ucs(utf8Char_));
    syncInProgress_ = false;
}

void Utf8CharClass::SetUcsChar(std::string_view value) {
    // Copied out first: `value` may view ucsChar_ itself.
    char octets[4];
    switch (value.size()) {
    case 0: ucsChar_.clear(); break;
    case 1:
    case 3: break;  // ignored: the views are re-derived from the unchanged value
    case 2:
    case 4:
        std::copy_n(value.data(), value.size(), octets);
        AssignShort(ucsChar_, octets, value.size());
        break;
    default:
        std::copy_n(value.data(), 2, octets);
        AssignShort(ucsChar_, octets, 2);
        break;
    }
    if (syncInProgress_) return;
    syncInProgress_ = true;
    SetUtf8Char(Ucs2Utf8(ucsChar_));
    syncInProgress_ = false;
}

namespace {

std::string OctetsToHex(const std::string& octets) {
    std::string hex;
    hex.reserve(octets.size() * 2);
    for (char octet : octets) hex += Utf8CharClass::Char2Hex(std::string_view(&octet, 1));
    return hex;
}

}  // namespace

std::string Utf8CharClass::UcsHex() const { return OctetsToHex(ucsChar_); }

void Utf8CharClass::SetUcsHex(std::string_view hex) { SetUtf8Char(UcsHex2Utf8(hex)); }

std::string Utf8CharClass::Utf8CharHex() const { return OctetsToHex(utf8Char_); }

void Utf8CharClass::SetNormalizationScheme(std::string_view scheme) {
    const size_t first = scheme.find_first_not_of(' ');
    char letter = first == std::string_view::npos ? '\0' : scheme[first];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    normalizationScheme_.assign(1, letter == 'P' ? 'P' : 'V');
}

bool Utf8CharClass::Utf8CharNonRoman() const {
    const int64_t a = utf8CharAsc_;
    if (a < 0xCDB0) return false;                      // below U+0370
    if (a >= 0xE281B0 && a <= 0xE2829F) return false;  // U+2070-U+209F
    if (a >= 0xEFB8A0 && a <= 0xEFB8A3) return false;  // U+FE20-U+FE23
    return true;
}
