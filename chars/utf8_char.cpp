#include "chars/utf8_char.h"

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
    // A local copy first: `value` may view utf8Char_ itself.
    std::string character(value.substr(0, static_cast<size_t>(count)));
    utf8Char_.swap(character);
    utf8CharAsc_ = Utf8Asc(utf8Char_);
    utf8CharCategoryKnown_ = false;
    if (syncInProgress_) return;
    syncInProgress_ = true;
    SetUcsChar(Utf82Ucs(utf8Char_));
    syncInProgress_ = false;
}

void Utf8CharClass::SetUcsChar(std::string_view value) {
    switch (value.size()) {
    case 0: ucsChar_.clear(); break;
    case 1:
    case 3: break;  // ignored: the views are re-derived from the unchanged value
    case 2:
    case 4: ucsChar_.assign(std::string(value)); break;
    default: ucsChar_.assign(std::string(value.substr(0, 2))); break;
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
    normalizationScheme_ = letter == 'P' ? "P" : "V";
}

bool Utf8CharClass::Utf8CharNonRoman() const {
    const int64_t a = utf8CharAsc_;
    if (a < 0xCDB0) return false;                      // below U+0370
    if (a >= 0xE281B0 && a <= 0xE2829F) return false;  // U+2070-U+209F
    if (a >= 0xEFB8A0 && a <= 0xEFB8A3) return false;  // U+FE20-U+FE23
    return true;
}
