#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "chars/entity_lookup.h"
#include "chars/norm_tables.h"
#include "chars/utf8_char.h"

namespace {

template <typename Row>
const Row* FindRow(const Row* rows, std::size_t count, char32_t codePoint) {
    const Row* end = rows + count;
    const Row* row = std::lower_bound(
        rows, end, codePoint, [](const Row& r, char32_t cp) { return r.codePoint < cp; });
    return row != end && row->codePoint == codePoint ? row : nullptr;
}

}  // namespace

const EntityRow* FindEntityRow(std::string_view name) {
    const EntityRow* end = kEntityRows + kEntityRowCount;
    const EntityRow* row = std::lower_bound(
        kEntityRows, end, name,
        [](const EntityRow& r, std::string_view n) { return std::string_view(r.name) < n; });
    return row != end && std::string_view(row->name) == name ? row : nullptr;
}

const EntityRow* FindEntityRowByDecimalKey(char32_t codePoint) {
    if (codePoint == 0) return nullptr;
    static const auto* byKey = [] {
        auto* map = new std::unordered_map<char32_t, const EntityRow*>();
        for (const EntityRow& row : kEntityRows)
            if (row.decimalKey != 0) map->emplace(row.decimalKey, &row);
        return map;
    }();
    const auto found = byKey->find(codePoint);
    return found == byKey->end() ? nullptr : found->second;
}

char32_t Utf8CharClass::NormCodePoint() const {
    const std::string& u = utf8Char_;
    if (u.empty()) return 0;
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(u[i])); };
    switch (u.size()) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

std::string Utf8CharClass::Utf8CharNorm(std::string_view sScheme) {
    if (!utf8CharCategoryKnown_) Utf8CharCategory();
    const std::string& category = utf8CharCategory_;
    if (category.size() != 2) return std::string();
    const char major = category[0];
    const char minor = category[1];
    switch (major) {
    case 'C':
        if (minor == 'c') return NacoNormControl();
        return std::string();  // Cf, Co, Cs
    case 'L':
        if (minor == 'l') return NacoNormLowercaseLetter();
        if (minor == 'u') return NacoNormUppercaseLetter();
        if (minor == 'o' || minor == 't') return utf8Char_;
        return std::string();  // Lm
    case 'M':
        if (minor == 'c' || minor == 'e') return utf8Char_;
        return std::string();  // Mn
    case 'N':
        if (minor == 'd' || minor == 'l' || minor == 'o') return utf8Char_;
        return std::string();
    case 'P':
        switch (minor) {
        case 'c': return NacoNormConnectorPunctuation();
        case 'd': return NacoNormDashPunctuation();
        case 'e': return NacoNormClosePunctuation();
        case 'f':
        case 'i': return utf8Char_;
        case 'o': return NacoNormOtherPunctuation(sScheme);
        case 's': return NacoNormOpenPunctuation();
        default: return std::string();
        }
    case 'S':
        switch (minor) {
        case 'c': return " ";
        case 'k': return NacoNormModifierSymbol();
        case 'm': return NacoNormMathSymbol();
        case 'o': return NacoNormOtherSymbol();
        default: return std::string();
        }
    case 'Z':
        if (minor == 'l' || minor == 'p') return utf8Char_;
        if (minor == 's') return " ";
        if (minor == 'Z') return NacoNormSpecialCategory();
        return std::string();
    default:
        return std::string();
    }
}

std::string Utf8CharClass::NacoNormLowercaseLetter() const {
    const char32_t cp = NormCodePoint();
    const NormLetterRow* row = FindRow(kNormLowercaseRows, kNormLowercaseRowCount, cp);
    if (!row) row = FindRow(kNormExtraRows, kNormExtraRowCount, cp);
    if (!row) return std::string();
    return row->piece ? std::string(row->piece) : utf8Char_;
}

std::string Utf8CharClass::NacoNormUppercaseLetter() const {
    const char32_t cp = NormCodePoint();
    const NormLetterRow* row = FindRow(kNormUppercaseRows, kNormUppercaseRowCount, cp);
    if (!row) row = FindRow(kNormExtraRows, kNormExtraRowCount, cp);
    if (!row) return utf8Char_;
    return row->piece ? std::string(row->piece) : utf8Char_;
}

std::string Utf8CharClass::NacoNormConnectorPunctuation() const {
    return NormCodePoint() == U'_' ? " " : utf8Char_;
}

std::string Utf8CharClass::NacoNormDashPunctuation() const {
    return NormCodePoint() == U'-' ? " " : utf8Char_;
}

std::string Utf8CharClass::NacoNormOpenPunctuation() const {
    switch (NormCodePoint()) {
    case U'(':
    case U'{':
    case 0x3008: return " ";
    case U'[': return std::string();
    default: return utf8Char_;
    }
}

std::string Utf8CharClass::NacoNormClosePunctuation() const {
    switch (NormCodePoint()) {
    case U')':
    case U'}':
    case 0x3009: return " ";
    case U']': return std::string();
    default: return utf8Char_;
    }
}

std::string Utf8CharClass::NacoNormOtherPunctuation(std::string_view sScheme) const {
    switch (NormCodePoint()) {
    case U'!':
    case U'"':
    case U'%':
    case U'*':
    case U',':
    case U'.':
    case U'/':
    case U':':
    case U';':
    case U'?':
    case U'\\':
    case 0xA1:
    case 0xBF: return " ";
    case U'#': return "#";
    case U'&': return "&";
    case U'\'':
    case 0xB7: return std::string();
    case U'@': return sScheme == "P" ? "@" : " ";
    default: return utf8Char_;
    }
}

std::string Utf8CharClass::NacoNormModifierSymbol() const {
    switch (NormCodePoint()) {
    case U'^':
    case U'`': return " ";
    case 0x2B9:
    case 0x2BA: return std::string();
    default: return utf8Char_;
    }
}

std::string Utf8CharClass::NacoNormMathSymbol() const {
    switch (NormCodePoint()) {
    case U'+': return "+";
    case U'|':
    case 0x2228: return std::string();
    case 0x266F: return utf8Char_;
    default: return " ";  // "<", "=", ">", "~", the not and plus-minus signs among them
    }
}

std::string Utf8CharClass::NacoNormOtherSymbol() const {
    switch (NormCodePoint()) {
    case 0xA9:
    case 0xAE:
    case 0x2117: return " ";
    case 0xB0: return "0";
    default: return utf8Char_;
    }
}

std::string Utf8CharClass::NacoNormControl() const {
    if (normalizationScheme_ == "P" && utf8CharAsc_ == 0x1F) return utf8Char_;
    return std::string();
}

std::string Utf8CharClass::NacoNormSpecialCategory() const {
    const char32_t cp = NormCodePoint();
    switch (cp) {
    case 0xB9: return "1";
    case 0xB2: return "2";
    case 0xB3: return "3";
    case 0x2070: return "0";
    case 0x2113: return "L";
    case 0x207A:
    case 0x207B:
    case 0x207D:
    case 0x207E:
    case 0x208A:
    case 0x208B:
    case 0x208D:
    case 0x208E: return " ";
    default: break;
    }
    if (cp >= 0x2074 && cp <= 0x2079) return std::string(1, static_cast<char>('0' + (cp - 0x2070)));
    if (cp >= 0x2080 && cp <= 0x2089) return std::string(1, static_cast<char>('0' + (cp - 0x2080)));
    return std::string();
}

namespace {

// The table rows for the 16-bit value `unit` of `sInputChar`; `sReturnChar` holds a
// copy of the input on entry.
bool SubstituteUnit(char32_t unit, std::string_view sInputChar, std::string& sReturnChar) {
    if (const SubstitutionRow* row = FindRow(kSubstitutionRows, kSubstitutionRowCount, unit))
        sReturnChar.assign(row->replacement, row->length);
    if (sReturnChar != sInputChar) return true;
    if (sInputChar.size() == 3) {
        if (const SubstitutionRow* row = FindRow(kPrivateUseRows, kPrivateUseRowCount, unit)) {
            sReturnChar.assign(row->replacement, row->length);
            return true;
        }
    }
    return false;
}

}  // namespace

bool Utf8CharClass::SubstituteUtf8Char(std::string_view sInputChar, std::string& sReturnChar) {
    sReturnChar.assign(sInputChar);
    if (sInputChar.size() < 2) return false;
    SetUtf8Char(sInputChar);
    // Four-octet characters have a surrogate-pair UcsHex and match no row.
    if (ucsChar_.size() != 2) return false;
    const char32_t cp = (static_cast<char32_t>(static_cast<unsigned char>(ucsChar_[0])) << 8) |
                        static_cast<unsigned char>(ucsChar_[1]);
    return SubstituteUnit(cp, sInputChar, sReturnChar);
}

char32_t Utf8CharClass::Utf8CharUnit(std::string_view sChar) {
    if (sChar.empty()) return kNoUtf8CharUnit;
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(sChar[i])); };
    const char32_t lead = b(0);
    std::size_t count = 1;
    if ((lead & 0xC0) == 0xC0) count = !(lead & 0x20) ? 2 : (lead & 0x10) ? 4 : 3;
    switch (std::min(count, sChar.size())) {
    case 1: return lead;
    case 2: return ((lead & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((lead & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return kNoUtf8CharUnit;
    }
}

bool Utf8CharClass::MaySubstituteUnit(char32_t unit) {
    // One bit for each 16-bit value with a row in either table, so that text whose
    // characters have none is passed over without a search for each.
    static const std::vector<bool> kHasRow = [] {
        std::vector<bool> bits(0x10000, false);
        for (std::size_t i = 0; i < kSubstitutionRowCount; ++i)
            if (kSubstitutionRows[i].codePoint < 0x10000) bits[kSubstitutionRows[i].codePoint] = true;
        for (std::size_t i = 0; i < kPrivateUseRowCount; ++i)
            if (kPrivateUseRows[i].codePoint < 0x10000) bits[kPrivateUseRows[i].codePoint] = true;
        return bits;
    }();
    return unit < 0x10000 && kHasRow[unit];
}

const std::array<bool, 256>& Utf8CharClass::LeadsOfSubstitutedUnits() {
    static const std::array<bool, 256> kLeads = [] {
        std::array<bool, 256> leads{};
        const auto mark = [&](char32_t unit) {
            if (unit >= 0x80 && unit < 0x800) leads[0xC0 | (unit >> 6)] = true;
            else if (unit >= 0x800 && unit < 0x10000) leads[0xE0 | (unit >> 12)] = true;
        };
        for (std::size_t i = 0; i < kSubstitutionRowCount; ++i) mark(kSubstitutionRows[i].codePoint);
        for (std::size_t i = 0; i < kPrivateUseRowCount; ++i) mark(kPrivateUseRows[i].codePoint);
        return leads;
    }();
    return kLeads;
}

bool Utf8CharClass::SubstituteUtf8Octets(std::string_view sInputChar, std::string& sReturnChar) {
    sReturnChar.assign(sInputChar);
    if (sInputChar.size() < 2) return false;
    const char32_t unit = Utf8CharUnit(sInputChar);
    if (unit == kNoUtf8CharUnit) return false;
    return SubstituteUnit(unit, sInputChar, sReturnChar);
}
