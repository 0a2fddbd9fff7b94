#include "record/charset/record_scripts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chars/hex_codec.h"
#include "platform/events.h"

namespace {

// A character's place in the order of octet texts, from its octets at `pos` (as many as
// its first octet announces, fewer at the text's end): the octets left-aligned, then
// their count, so that a shorter text that begins another comes first.
uint64_t CharacterOrder(std::string_view text, std::size_t pos) {
    const auto first = static_cast<unsigned char>(text[pos]);
    std::size_t n = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (pos + n > text.size()) n = text.size() - pos;
    uint64_t octets = 0;
    for (std::size_t i = 0; i < 4; ++i)
        octets = (octets << 8) | (i < n ? static_cast<unsigned char>(text[pos + i]) : 0u);
    return (octets << 8) | n;
}

// The order of the character a key in upper-case hexadecimal stands for ("D090" is
// 0xD0 0x90).
uint64_t OrderOfKey(std::string_view key) { return CharacterOrder(HexDecode(key), 0); }

struct ScriptRange {
    std::string_view from, to;
    char letter;
};

// The script of a character by its octets, in the order of octet texts: for well-formed
// UTF-8 these are exactly the code-point ranges.
constexpr ScriptRange kScriptRanges[] = {
    {"CDB0", "CFBF", 'G'},         {"D080", "D3BF", 'R'},         {"D480", "D4AF", 'R'},
    {"D690", "D7BF", 'H'},         {"D880", "DBBF", 'A'},         {"E18480", "E187BF", 'K'},
    {"E1BC80", "E1BFBF", 'G'},     {"E2BA80", "E2BF95", 'C'},     {"E2BFB0", "E2BFBB", 'C'},
    {"E38180", "E3829F", 'J'},     {"E382A0", "E383BF", 'J'},     {"E384B0", "E3868F", 'K'},
    {"E38690", "E3869F", 'C'},     {"E387B0", "E387BF", 'J'},     {"E39080", "E4B7BF", 'C'},
    {"E4B880", "E9BFBF", 'C'},     {"EAB080", "ED9EAE", 'K'},     {"EFA480", "EFABBF", 'C'},
    {"EFBDA0", "EFBF8D", 'J'},     {"F0A08080", "F0AA9B96", 'C'}, {"F0AFA080", "F0AFA89D", 'C'},
};

struct OrderRange {
    uint64_t from, to;
    char letter;
    bool Holds(uint64_t order) const { return order >= from && order <= to; }
};

OrderRange RangeOfKeys(std::string_view from, std::string_view to, char letter = 0) {
    return {OrderOfKey(from), OrderOfKey(to), letter};
}

const std::vector<OrderRange>& ScriptRanges() {
    static const std::vector<OrderRange> ranges = [] {
        std::vector<OrderRange> made;
        for (const ScriptRange& range : kScriptRanges) made.push_back(RangeOfKeys(range.from, range.to, range.letter));
        return made;
    }();
    return ranges;
}

template <std::size_t N>
bool AnyHolds(const OrderRange (&ranges)[N], uint64_t order) {
    for (const OrderRange& range : ranges)
        if (range.Holds(order)) return true;
    return false;
}

// Right-to-left letters (Hebrew, Arabic) and the marks that set the direction.
bool IsRightToLeft(uint64_t order) {
    static const OrderRange ranges[] = {
        RangeOfKeys("D690", "D7BF"),     RangeOfKeys("D880", "DBBF"),     RangeOfKeys("E2808E", "E2808F"),
        RangeOfKeys("E280AA", "E280AB"), RangeOfKeys("E280AD", "E280AE"),
    };
    return AnyHolds(ranges, order);
}

// Punctuation, super- and subscripts, currency signs and a few symbols that Latin text
// uses: characters with first octet 0xE2 that do not make a text vernacular.
bool IsNeutralE2(uint64_t order) {
    static const OrderRange ranges[] = {
        RangeOfKeys("E28080", "E2838F"), RangeOfKeys("E28493", "E28493"), RangeOfKeys("E28497", "E28497"),
        RangeOfKeys("E299AD", "E299AD"), RangeOfKeys("E299AF", "E299AF"),
    };
    return AnyHolds(ranges, order);
}

bool IsHalfMark(uint64_t order) {
    static const OrderRange range = RangeOfKeys("EFB8A0", "EFB8A3");
    return range.Holds(order);
}

}  // namespace

bool CharacterizeVernacularText(const std::string& text, std::string& letters) {
    bool found = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        YieldToEvents();
        const auto c = static_cast<unsigned char>(text[pos]);
        std::size_t step = 1;
        bool counts = false;
        if (c <= 0xBF) {
            step = 1;
        } else if (c <= 0xCC) {
            step = 2;
        } else if (c == 0xCD) {
            step = 2;
            counts = pos + 1 < text.size() && static_cast<unsigned char>(text[pos + 1]) > 0xAF;
        } else if (c <= 0xDF) {
            step = 2;
            counts = true;
        } else if (c == 0xE2) {
            step = 3;
            counts = !IsNeutralE2(CharacterOrder(text, pos));
        } else if (c == 0xEF) {
            step = 3;
            counts = !IsHalfMark(CharacterOrder(text, pos));
        } else if (c <= 0xF0) {
            // A four-octet character beginning 0xF0 steps 3: its last octet is then met as
            // a single octet, which never counts.
            step = 3;
            counts = true;
        } else {
            step = 4;
            counts = true;
        }
        if (counts) {
            found = true;
            const uint64_t order = CharacterOrder(text, pos);
            char letter = 'Z';
            for (const OrderRange& range : ScriptRanges()) {
                if (range.Holds(order)) {
                    letter = range.letter;
                    break;
                }
            }
            if (letters.find(letter) == std::string::npos) letters += letter;
        }
        pos += step;
    }
    return found;
}

bool TextContainsRightToLeftCharacters(const std::string& text) {
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        YieldToEvents();
        const auto c = static_cast<unsigned char>(text[pos]);
        if (((c >= 0xD6 && c <= 0xDB) || c == 0xE2) && IsRightToLeft(CharacterOrder(text, pos))) return true;
    }
    return false;
}
