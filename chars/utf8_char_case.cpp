/*
 * Gives the lower-case or upper-case form of the held character. The lookup key is the number its
 * UTF-8 octets spell, not its code point, and the row found gives the result in the same form.
 */
#include <algorithm>

#include "chars/unicode_tables.h"
#include "chars/utf8_char.h"

namespace {

using unicode_tables::CaseRow;

// The octets of a UTF-8 value (its leading zero octets dropped).
std::string OctetsOfValue(uint32_t value) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto octet = static_cast<unsigned char>((value >> shift) & 0xFF);
        // Zero octets are dropped only before the first non-zero one: 0x0000C3A9 gives C3 A9.
        if (octet != 0 || !out.empty()) out.push_back(static_cast<char>(octet));
    }
    return out;
}

std::string LookUp(const CaseRow* rows, int count, int64_t key, const std::string& unchanged) {
    if (key <= 0 || key > 0xFFFFFFFF) return unchanged;
    const CaseRow* end = rows + count;
    const CaseRow* row = std::lower_bound(
        rows, end, static_cast<uint32_t>(key),
        [](const CaseRow& r, uint32_t k) { return r.key < k; });
    // lower_bound stops at the first key not below the wanted one, so equality still has to be
    // checked.
    if (row == end || row->key != key) return unchanged;
    return OctetsOfValue(row->result);
}

}  // namespace

std::string Utf8CharClass::Utf8CharLCase() const {
    return LookUp(unicode_tables::kLowerCaseRows, unicode_tables::kLowerCaseRowCount, utf8CharAsc_,
                  utf8Char_);
}

std::string Utf8CharClass::Utf8CharUCase() const {
    return LookUp(unicode_tables::kUpperCaseRows, unicode_tables::kUpperCaseRowCount, utf8CharAsc_,
                  utf8Char_);
}
