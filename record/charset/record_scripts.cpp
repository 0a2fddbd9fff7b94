#include "record/charset/record_scripts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/events.h"

namespace {

// The character's octets from `pos`, as many as its first octet announces (fewer at the
// text's end).
std::string_view CharacterOctets(const std::string& text, std::size_t pos) {
    const auto first = static_cast<unsigned char>(text[pos]);
    std::size_t n = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (pos + n > text.size()) n = text.size() - pos;
    return std::string_view(text).substr(pos, n);
}

// The octets a key in upper-case hexadecimal stands for ("D090" gives 0xD0 0x90). Octets
// compare as unsigned, in the order of their hexadecimal keys.
std::string OctetsOfKey(std::string_view key) {
    const auto value = [](char digit) { return digit <= '9' ? digit - '0' : digit - 'A' + 10; };
    std::string octets;
    for (std::size_t i = 0; i + 1 < key.size(); i += 2)
        octets += static_cast<char>((value(key[i]) << 4) | value(key[i + 1]));
    return octets;
}

struct ScriptRange {
    std::string_view from, to;
    char letter;
};

// The script of a character by its octets, compared as unsigned octets: for well-formed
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

struct OctetRange {
    std::string from, to;
    char letter;
};

const std::vector<OctetRange>& ScriptOctetRanges() {
    static const std::vector<OctetRange> ranges = [] {
        std::vector<OctetRange> made;
        for (const ScriptRange& range : kScriptRanges)
            made.push_back({OctetsOfKey(range.from), OctetsOfKey(range.to), range.letter});
        return made;
    }();
    return ranges;
}

// Right-to-left letters (Hebrew, Arabic) and the marks that set the direction.
bool IsRightToLeft(std::string_view octets) {
    static const std::pair<std::string, std::string> ranges[] = {
        {OctetsOfKey("D690"), OctetsOfKey("D7BF")},     {OctetsOfKey("D880"), OctetsOfKey("DBBF")},
        {OctetsOfKey("E2808E"), OctetsOfKey("E2808F")}, {OctetsOfKey("E280AA"), OctetsOfKey("E280AB")},
        {OctetsOfKey("E280AD"), OctetsOfKey("E280AE")},
    };
    for (const auto& [from, to] : ranges)
        if (octets >= from && octets <= to) return true;
    return false;
}

// Punctuation, super- and subscripts, currency signs and a few symbols that Latin text
// uses: characters with first octet 0xE2 that do not make a text vernacular.
bool IsNeutralE2(std::string_view octets) {
    static const std::string from = OctetsOfKey("E28080"), to = OctetsOfKey("E2838F");
    static const std::string others[] = {OctetsOfKey("E28493"), OctetsOfKey("E28497"), OctetsOfKey("E299AD"),
                                         OctetsOfKey("E299AF")};
    if (octets >= from && octets <= to) return true;
    for (const std::string& other : others)
        if (octets == other) return true;
    return false;
}

bool IsHalfMark(std::string_view octets) {
    static const std::string from = OctetsOfKey("EFB8A0"), to = OctetsOfKey("EFB8A3");
    return octets >= from && octets <= to;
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
            counts = !IsNeutralE2(CharacterOctets(text, pos));
        } else if (c == 0xEF) {
            step = 3;
            counts = !IsHalfMark(CharacterOctets(text, pos));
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
            const std::string_view octets = CharacterOctets(text, pos);
            char letter = 'Z';
            for (const OctetRange& range : ScriptOctetRanges()) {
                if (octets >= range.from && octets <= range.to) {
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
        if (((c >= 0xD6 && c <= 0xDB) || c == 0xE2) && IsRightToLeft(CharacterOctets(text, pos))) return true;
    }
    return false;
}
