#include "record/charset/record_scripts.h"

#include <cstdint>
#include <string_view>

#include "platform/events.h"

namespace {

// The character's key: the octets from `pos` that its first octet announces, as
// upper-case hexadecimal (U+0410 gives "D090").
std::string CharacterKey(const std::string& text, std::size_t pos) {
    const auto first = static_cast<unsigned char>(text[pos]);
    std::size_t n = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (pos + n > text.size()) n = text.size() - pos;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string key;
    for (std::size_t i = 0; i < n; ++i) {
        const auto octet = static_cast<unsigned char>(text[pos + i]);
        key += kDigits[octet >> 4];
        key += kDigits[octet & 0x0F];
    }
    return key;
}

struct ScriptRange {
    std::string_view from, to;
    char letter;
};

// Compared as text: for well-formed UTF-8 these are exactly the code-point ranges.
constexpr ScriptRange kScriptRanges[] = {
    {"CDB0", "CFBF", 'G'},         {"D080", "D3BF", 'R'},         {"D480", "D4AF", 'R'},
    {"D690", "D7BF", 'H'},         {"D880", "DBBF", 'A'},         {"E18480", "E187BF", 'K'},
    {"E1BC80", "E1BFBF", 'G'},     {"E2BA80", "E2BF95", 'C'},     {"E2BFB0", "E2BFBB", 'C'},
    {"E38180", "E3829F", 'J'},     {"E382A0", "E383BF", 'J'},     {"E384B0", "E3868F", 'K'},
    {"E38690", "E3869F", 'C'},     {"E387B0", "E387BF", 'J'},     {"E39080", "E4B7BF", 'C'},
    {"E4B880", "E9BFBF", 'C'},     {"EAB080", "ED9EAE", 'K'},     {"EFA480", "EFABBF", 'C'},
    {"EFBDA0", "EFBF8D", 'J'},     {"F0A08080", "F0AA9B96", 'C'}, {"F0AFA080", "F0AFA89D", 'C'},
};

bool InKeyRange(const std::string& key, std::string_view from, std::string_view to) {
    return key >= from && key <= to;
}

// Punctuation, super- and subscripts, currency signs and a few symbols that Latin text
// uses: characters with first octet 0xE2 that do not make a text vernacular.
bool IsNeutralE2(const std::string& key) {
    return InKeyRange(key, "E28080", "E2838F") || key == "E28493" || key == "E28497" ||
           key == "E299AD" || key == "E299AF";
}

bool IsHalfMark(const std::string& key) { return InKeyRange(key, "EFB8A0", "EFB8A3"); }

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
            counts = !IsNeutralE2(CharacterKey(text, pos));
        } else if (c == 0xEF) {
            step = 3;
            counts = !IsHalfMark(CharacterKey(text, pos));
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
            const std::string key = CharacterKey(text, pos);
            char letter = 'Z';
            for (const auto& range : kScriptRanges) {
                if (InKeyRange(key, range.from, range.to)) {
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
        if (c >= 0xD6 && c <= 0xDB) {
            const std::string key = CharacterKey(text, pos);
            if (InKeyRange(key, "D690", "D7BF") || InKeyRange(key, "D880", "DBBF")) return true;
        } else if (c == 0xE2) {
            const std::string key = CharacterKey(text, pos);
            if (InKeyRange(key, "E2808E", "E2808F") || InKeyRange(key, "E280AA", "E280AB") ||
                InKeyRange(key, "E280AD", "E280AE"))
                return true;
        }
    }
    return false;
}
