#include "romanization/canonical_form.h"

#include <algorithm>

#include "chars/utf8_codec.h"
#include "romanization/canonical_tables.h"

namespace {

const CanonicalDecompositionRow* DecompositionRowOf(char32_t cp) {
    const CanonicalDecompositionRow* end = kCanonicalDecompositionRows + kCanonicalDecompositionRowCount;
    const CanonicalDecompositionRow* row = std::lower_bound(
        kCanonicalDecompositionRows, end, cp, [](const CanonicalDecompositionRow& r, char32_t c) { return r.CodePoint < c; });
    return row != end && row->CodePoint == cp ? row : nullptr;
}

void AppendDecomposed(char32_t cp, std::u32string& out, bool keepSingletons) {
    if (cp >= 0xAC00 && cp <= 0xD7A3) {
        const char32_t s = cp - 0xAC00;
        out += static_cast<char32_t>(0x1100 + s / 588);
        out += static_cast<char32_t>(0x1161 + (s % 588) / 28);
        if (s % 28) out += static_cast<char32_t>(0x11A7 + s % 28);
        return;
    }
    const CanonicalDecompositionRow* row = DecompositionRowOf(cp);
    if (!row || (keepSingletons && row->Pieces[1] == 0)) {
        out += cp;
        return;
    }
    for (char32_t piece : row->Pieces) {
        if (piece == 0) break;
        out += piece;
    }
}

}  // namespace

std::u32string CodePointsOf(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int n = c < 0x80 ? 1 : c >> 5 == 6 ? 2 : c >> 4 == 14 ? 3 : c >> 3 == 30 ? 4 : 1;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += cp;
        i += static_cast<size_t>(n);
    }
    return out;
}

unsigned char CanonicalCombiningClass(char32_t cp) {
    const CombiningClassRow* end = kCombiningClassRows + kCombiningClassRowCount;
    const CombiningClassRow* row =
        std::lower_bound(kCombiningClassRows, end, cp, [](const CombiningClassRow& r, char32_t c) { return r.CodePoint < c; });
    return row != end && row->CodePoint == cp ? row->Class : 0;
}

std::u32string CanonicalDecomposition(std::string_view text, bool keepSingletons) {
    std::u32string decomposed;
    for (char32_t cp : CodePointsOf(text)) AppendDecomposed(cp, decomposed, keepSingletons);
    // Canonical order: each run of marks sorted by class, stably.
    for (size_t i = 0; i < decomposed.size();) {
        if (CanonicalCombiningClass(decomposed[i]) == 0) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < decomposed.size() && CanonicalCombiningClass(decomposed[j]) != 0) ++j;
        std::stable_sort(decomposed.begin() + static_cast<long>(i), decomposed.begin() + static_cast<long>(j),
                         [](char32_t a, char32_t b) { return CanonicalCombiningClass(a) < CanonicalCombiningClass(b); });
        i = j;
    }
    return decomposed;
}

std::string Utf8Of(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}
