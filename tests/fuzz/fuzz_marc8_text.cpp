// MARC-8 text to UTF-8 and back. Arbitrary octets read as a MARC-8 field text give
// well-formed UTF-8 and no structure character the text did not hold; the UTF-8 goes
// back to MARC-8 without making any either. A text of characters that MARC-8 can hold,
// spelt by the input octets, comes back from MARC-8 as it was. A text said to read as
// itself is given back by the translation as it stands, without an error.
// Links: record

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "chars/marc8_lookup.h"
#include "chars/utf8_codec.h"
#include "record/charset/marc8_text.h"

namespace {

bool IsStructure(char c) { return c == '\x1F' || c == '\x1E' || c == '\x1D' || c == '\0'; }

void CheckNoNewStructure(std::string_view in, std::string_view out) {
    int counts[4] = {0, 0, 0, 0};
    for (char c : in)
        if (IsStructure(c)) ++counts[c == '\0' ? 3 : c - 0x1D];
    for (char c : out)
        if (IsStructure(c) && --counts[c == '\0' ? 3 : c - 0x1D] < 0) __builtin_trap();
}

// Lead and continuation octets only, as ReadUtf8 reads them: looser than the text
// helpers' IsWellFormedUtf8, which also wants the shortest form, no surrogate and at
// most U+10FFFF.
bool ReadsAsUtf8Steps(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Step step = ReadUtf8(s, i);
        if (!step.valid) return false;
        i += step.length;
    }
    return true;
}

std::string ToUtf8(std::string_view marc8) {
    std::string out;
    bool error = false;
    TranslateMarc8TextToUtf8(marc8, 'M', out, error);
    return out;
}

// Subfield by subfield, as the record writes a field.
std::string ToMarc8(std::string_view utf8) {
    std::string out, piece, recordSets, fieldSets;
    bool changed = false, error = false;
    for (std::size_t start = 0; start < utf8.size();) {
        std::size_t end = utf8.find('\x1F', start + 1);
        if (end == std::string_view::npos) end = utf8.size();
        TranslateUtf8TextToMarc8("245", utf8.substr(start, end - start), 'M', piece, changed, error, recordSets,
                                 fieldSets);
        out += piece;
        start = end;
    }
    return out;
}

// A character of the MARC-8 tables chosen by two octets, as a unit that stands on its
// own (a mark after a base letter); "" for one that has no round trip of its own.
std::string Unit(std::uint8_t high, std::uint8_t low) {
    const std::size_t index = (static_cast<std::size_t>(high) << 8 | low) % (marc8::kUtf8ToMarc8Count + 95);
    std::string unit;
    if (index >= marc8::kUtf8ToMarc8Count) {
        // "&" could open a numeric reference, which reads as the character it names.
        const char c = static_cast<char>(0x20 + index - marc8::kUtf8ToMarc8Count);
        if (c == '&') return "";
        unit.assign(1, c);
    } else {
        const char32_t cp = marc8::kUtf8ToMarc8[index].ucs;
        if (cp < 0x20) return "";
        if (marc8::IsMarc8Combining(cp)) unit = "a";
        AppendUtf8(unit, cp);
    }
    const std::string alone = "\x1F" "a" + unit;
    return ToUtf8(ToMarc8(alone)) == alone ? unit : "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    for (const char variant : {'M', 'V'}) {
        if (!Marc8TextReadsAsItself(raw, variant)) continue;
        std::string out;
        bool error = false;
        TranslateMarc8TextToUtf8(raw, variant, out, error);
        if (error || out != raw) __builtin_trap();
    }
    // Any octets as MARC-8. A delimiter stands before a code, as in every field text.
    std::string marc8(reinterpret_cast<const char*>(data), size);
    for (std::size_t i = 0; i + 1 < marc8.size(); ++i)
        if (marc8[i] == '\x1F' && static_cast<unsigned char>(marc8[i + 1]) >= 0x80) marc8[i + 1] = 'a';
    if (!marc8.empty() && marc8.back() == '\x1F') marc8.back() = ' ';
    const std::string utf8 = ToUtf8(marc8);
    CheckNoNewStructure(marc8, utf8);
    if (!ReadsAsUtf8Steps(utf8)) __builtin_trap();
    CheckNoNewStructure(utf8, ToMarc8(utf8));

    // Representable text round-trips.
    std::string text = "\x1F" "a";
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        if (data[i] == 0xFF && data[i + 1] == 0xFF) {
            text += "\x1F" "b";
            continue;
        }
        text += Unit(data[i], data[i + 1]);
    }
    if (ToUtf8(ToMarc8(text)) != text) __builtin_trap();
    return 0;
}
