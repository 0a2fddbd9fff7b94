#include <algorithm>

#include "chars/unicode_tables.h"
#include "chars/utf8_char.h"

namespace {

using unicode_tables::CategoryRow;

// The rows are sorted and never cross the seams between the sub-tables of the
// category table, so one search over all rows finds what a search inside the key's
// sub-table would.
const char* CategoryOfKey(int64_t key) {
    if (key < 0 || key > 0xFFFFFFFF) return "";
    const CategoryRow* begin = unicode_tables::kCategoryRows;
    const CategoryRow* end = begin + unicode_tables::kCategoryRowCount;
    const CategoryRow* row = std::upper_bound(
        begin, end, static_cast<uint32_t>(key),
        [](uint32_t k, const CategoryRow& r) { return k < r.first; });
    if (row == begin) return "";
    --row;
    if (key > row->last) return "";
    return unicode_tables::kCategoryCodes[row->code];
}

struct DigitBlock {
    uint32_t first;  // UTF-8 value of the first digit
    uint32_t last;
    uint32_t zero;   // UTF-8 value that counts as 0
};

// Within each block the UTF-8 value rises by one from digit to digit.
constexpr DigitBlock kDigitBlocks[] = {
    {0x30, 0x39, 0x30},                  // ASCII
    {0xD9A0, 0xD9A9, 0xD9A0},            // Arabic-Indic
    {0xDBB0, 0xDBB9, 0xDBB0},            // Extended Arabic-Indic
    {0xE0A5A6, 0xE0A5AF, 0xE0A5A6},      // Devanagari
    {0xE0A7A6, 0xE0A7AF, 0xE0A7A6},      // Bengali
    {0xE0A9A6, 0xE0A9AF, 0xE0A9A6},      // Gurmukhi
    {0xE0ABA6, 0xE0ABAF, 0xE0ABA6},      // Gujarati
    {0xE0ADA6, 0xE0ADAF, 0xE0ADA6},      // Oriya
    {0xE0AFA6, 0xE0AFAF, 0xE0AFA6},      // Tamil
    {0xE0B1A6, 0xE0B1AF, 0xE0B1A6},      // Telugu
    {0xE0B3A6, 0xE0B3AF, 0xE0B3A6},      // Kannada
    {0xE0B5A6, 0xE0B5AF, 0xE0B5A6},      // Malayalam
    {0xE0B990, 0xE0B999, 0xE0B990},      // Thai
    {0xE0BB90, 0xE0BB99, 0xE0BB90},      // Lao
    {0xE0BCA0, 0xE0BCA9, 0xE0BCA0},      // Tibetan
    {0xE18180, 0xE18189, 0xE18180},      // Myanmar
    {0xE18DA9, 0xE18DB1, 0xE18DA8},      // Ethiopic: no digit zero, U+1369 is one
    {0xE19FA0, 0xE19FA9, 0xE19FA0},      // Khmer
    {0xE1A090, 0xE1A099, 0xE1A090},      // Mongolian
};

}  // namespace

std::string Utf8CharClass::Utf8CharCategory() {
    if (utf8CharCategoryKnown_) return utf8CharCategory_;
    utf8CharCategoryKnown_ = true;
    utf8CharCategory_ = CategoryOfKey(utf8CharAsc_);
    return utf8CharCategory_;
}

int16_t Utf8CharClass::Utf8CharVal(std::string_view sChar) {
    if (sChar != utf8Char_) SetUtf8Char(sChar);
    if (Utf8CharCategory() != "Nd") return 0;
    for (const DigitBlock& block : kDigitBlocks) {
        if (utf8CharAsc_ >= block.first && utf8CharAsc_ <= block.last)
            return static_cast<int16_t>(utf8CharAsc_ - block.zero);
    }
    return 0;
}
