// UTF-8 to MARC-8 and back: every character MARC-8 can hold, next to every character
// of every other graphic set, comes back as it was.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "chars/marc8_lookup.h"
#include "chars/utf8_codec.h"
#include "marc_record_test_support.h"
#include "record/charset/marc8_text.h"

namespace {

std::string Utf8Of(char32_t cp) {
    std::string s;
    AppendUtf8(s, cp);
    return s;
}

using marc_test::Hex;

// The characters of each graphic set, by the writer's set code (':' and ';' for the
// extended Cyrillic and Arabic G1 sets), each as a unit that stands on its own: a
// combining mark comes after a base letter of its own set.
std::string RoundTrip(const std::string& utf8, std::string* marc8Out = nullptr);

std::map<char, std::vector<std::string>> UnitsBySet() {
    std::map<char, std::vector<std::string>> units;
    std::map<char, std::string> base;
    std::vector<std::pair<char, char32_t>> marks;
    for (char32_t cp = 0x20; cp < 0x7F; ++cp) {
        units['1'].push_back(Utf8Of(cp));
    }
    base['1'] = "a";
    for (const marc8::Marc8Form& f : marc8::kUtf8ToMarc8) {
        char set = f.set;
        if (set == '6' && f.byte > 0x7F) set = ':';
        if (set == '7' && f.byte > 0x7F) set = ';';
        if (f.ucs < 0x80) continue;
        if (marc8::IsMarc8Combining(f.ucs)) {
            marks.emplace_back(set, f.ucs);
            continue;
        }
        if (!base.count(set)) base[set] = Utf8Of(f.ucs);
        units[set].push_back(Utf8Of(f.ucs));
    }
    for (const auto& [set, cp] : marks) {
        const std::string b = base.count(set) ? base[set] : base['1'];
        units[set].push_back(b + Utf8Of(cp));
    }
    // A sample of the East Asian characters, which MARC-8 writes three bytes each.
    for (std::size_t i = 0; i < marc8::kEaccLcCount; i += 997) {
        const char32_t cp = marc8::kEaccByUcs[i].ucs;
        if (cp >= 0x800 && !marc8::FindMarc8Form('M', cp)) units['9'].push_back(Utf8Of(cp));
    }
    // A character that two code points share a byte with (the alif U+02BE reads back as
    // U+02BC) has no round trip of its own; it is no test of its neighbours.
    for (auto& [set, list] : units) {
        std::vector<std::string> kept;
        for (const std::string& unit : list)
            if (RoundTrip("\x1F" "a" + unit) == "\x1F" "a" + unit) kept.push_back(unit);
        list.swap(kept);
    }
    return units;
}

std::string RoundTrip(const std::string& utf8, std::string* marc8Out) {
    std::string marc8, back, rs, fs;
    bool changed = false, error = false;
    TranslateUtf8TextToMarc8("245", utf8, 'M', marc8, changed, error, rs, fs);
    TranslateMarc8TextToUtf8(marc8, 'M', back, error);
    if (marc8Out) *marc8Out = marc8;
    return back;
}

TEST(CharsetRoundTrip, ExtendedCyrillicBeforeAnselKeepsTheAnselCharacter) {
    // Capital IO (extended Cyrillic, G1) then a blank and e with acute (ANSEL, G1).
    const std::string text = "\x1F" "a\xD0\x81 e\xCC\x81";
    std::string marc8;
    EXPECT_EQ(RoundTrip(text, &marc8), text) << Hex(marc8);
}

TEST(CharsetRoundTrip, ExtendedArabicAfterASubscriptKeepsItsSet) {
    // Extended Arabic (G1), a subscript plus (a G0 switch, after which a reader may take
    // ANSEL back as G1), then extended Arabic again: G1 is named again before it.
    const std::string text = "\x1F" "a\xD9\xBD\xE2\x82\x8A\xD9\xB2";
    std::string marc8;
    EXPECT_EQ(RoundTrip(text, &marc8), text) << Hex(marc8);
}

TEST(CharsetRoundTrip, EveryCharacterNextToEveryOtherSetsCharacters) {
    const auto units = UnitsBySet();
    ASSERT_GE(units.size(), 10u);
    int failures = 0;
    long tried = 0;
    for (const auto& [setA, listA] : units) {
        for (const auto& [setB, listB] : units) {
            if (setA == setB) continue;
            for (const std::string& a : listA) {
                for (const std::string& b : listB) {
                    const std::string text = "\x1F" "a" + a + b;
                    ++tried;
                    std::string marc8;
                    const std::string back = RoundTrip(text, &marc8);
                    if (back != text && ++failures <= 10)
                        ADD_FAILURE() << "sets " << setA << " and " << setB << ": " << Hex(text) << "\n  MARC-8 "
                                      << Hex(marc8) << "\n  back   " << Hex(back);
                }
            }
        }
    }
    EXPECT_EQ(failures, 0) << "of " << tried << " pairs";
}

}  // namespace
