#include "chars/marc8_lookup.h"

#include <cstddef>

namespace marc8 {

namespace {

struct DesignationRow {
    std::string_view name;
    const char32_t* table;
    int shift;
};

// The escape designations and the graphic-set codes of the one-character conversion,
// each with its set's table and the shift of its bytes (see Marc8Designation).
const DesignationRow kDesignations[] = {
    {"1", kMarc8Latin, 0},           {"s", kMarc8Latin, 0},
    {"(B", kMarc8Latin, 0},          {")!E", kMarc8Latin, 0},
    {"(!E", kMarc8Latin, 0x80},      {"2", kMarc8GreekSymbols, 0},
    {"g", kMarc8GreekSymbols, 0},    {"3", kMarc8Subscripts, 0},
    {"b", kMarc8Subscripts, 0},      {"4", kMarc8Superscripts, 0},
    {"p", kMarc8Superscripts, 0},    {"5", kMarc8Hebrew, 0},
    {"(2", kMarc8Hebrew, 0},         {")2", kMarc8Hebrew, -0x80},
    {"6", kMarc8Cyrillic, 0},        {"(N", kMarc8Cyrillic, 0},
    {")N", kMarc8Cyrillic, -0x80},   {":", kMarc8CyrillicExtended, 0},
    {")Q", kMarc8CyrillicExtended, 0}, {"(Q", kMarc8CyrillicExtended, 0x80},
    {"7", kMarc8Arabic, 0},          {"(3", kMarc8Arabic, 0},
    {")3", kMarc8Arabic, -0x80},     {";", kMarc8ArabicExtended, 0},
    {")4", kMarc8ArabicExtended, 0}, {"(4", kMarc8ArabicExtended, 0x80},
    {"8", kMarc8Greek, 0},           {"(S", kMarc8Greek, 0},
    {")S", kMarc8Greek, -0x80},      {"9", nullptr, 0},
    {"$1", nullptr, 0},
};

const Marc8Form* FindForm(const Marc8Form* first, const Marc8Form* last, char32_t ucs) {
    const Marc8Form* lo = first;
    const Marc8Form* hi = last;
    while (lo < hi) {
        const Marc8Form* mid = lo + (hi - lo) / 2;
        if (mid->ucs < ucs) lo = mid + 1; else hi = mid;
    }
    return lo != last && lo->ucs == ucs ? lo : nullptr;
}

const Marc8Form* FindLinear(const Marc8Form* rows, std::size_t count, char32_t ucs) {
    for (std::size_t i = 0; i < count; ++i)
        if (rows[i].ucs == ucs) return &rows[i];
    return nullptr;
}

}  // namespace

bool FindMarc8Designation(std::string_view designation, bool voyager, Marc8Designation& out) {
    for (const DesignationRow& row : kDesignations) {
        if (row.name != designation) continue;
        out.table = row.table == kMarc8Latin && voyager ? kMarc8LatinVoyager : row.table;
        out.shift = row.shift;
        out.eacc = row.table == nullptr;
        return true;
    }
    return false;
}

bool IsMarc8Combining(char32_t ucs) {
    // The table is in order: most characters read (ASCII, Latin letters) stand before its first.
    if (ucs < kMarc8Combining[0]) return false;
    std::size_t lo = 0, hi = kMarc8CombiningCount;
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (kMarc8Combining[mid] < ucs) lo = mid + 1; else hi = mid;
    }
    return lo < kMarc8CombiningCount && kMarc8Combining[lo] == ucs;
}

char32_t EaccToUcs(std::uint32_t code) {
    std::size_t lo = 0, hi = kEaccCount;
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (kEaccTable[mid].code < code) lo = mid + 1; else hi = mid;
    }
    return lo < kEaccCount && kEaccTable[lo].code == code ? kEaccTable[lo].ucs : 0;
}

std::uint32_t UcsToEacc(char32_t ucs) {
    std::size_t lo = 0, hi = kEaccLcCount;
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (kEaccByUcs[mid].ucs < ucs) lo = mid + 1; else hi = mid;
    }
    return lo < kEaccLcCount && kEaccByUcs[lo].ucs == ucs ? kEaccByUcs[lo].code : 0;
}

const Marc8Form* FindMarc8Form(char variant, char32_t ucs) {
    const Marc8Form* hit = nullptr;
    if (variant == 'V') {
        hit = FindLinear(kUtf8ToMarc8OverridesV, kUtf8ToMarc8OverridesVCount, ucs);
    } else if (variant == 'O') {
        hit = FindLinear(kUtf8ToMarc8OverridesO, kUtf8ToMarc8OverridesOCount, ucs);
    }
    return hit ? hit : FindForm(kUtf8ToMarc8, kUtf8ToMarc8 + kUtf8ToMarc8Count, ucs);
}

}  // namespace marc8
