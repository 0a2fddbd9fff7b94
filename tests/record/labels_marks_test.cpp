#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <random>

#include "iso2709_builder.h"
#include "marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::D;
using marc_test::kAcute;
const std::string GRAVE = "\xCC\x80", DOTBELOW = "\xCC\xA3", CEDILLA = "\xCC\xA7", HOOK = "\xCC\xA8";
using marc_test::LL;
using marc_test::LR;
using marc_test::TL;
using marc_test::TR;
using marc_test::RLM;
using marc_test::LRE;
using marc_test::PDF;
const std::string ESC = "\x1B";

TEST(Decomposition, Texts) {
    Utf8MarcRecordClass record;
    struct Case {
        std::string in, out;
        bool changed;
    } cases[] = {
        {"", "", false},
        {"plain  text", "plain  text", false},
        {"e" + kAcute, "e" + kAcute, false},
        {"\xC3\xA9", "e" + kAcute, true},
        {"\xE9x", "e" + kAcute + "x", true},
        {"t\xCD\xA1s", "t" + LL + "s" + LR, true},
        {"t\xCD\xA0s", "t" + TL + "s" + TR, true},
        {"t\xCD\xA1", "t" + LL + LR, true},
        {"t\xCD\xA1\xD0\x94x", "t" + LL + "\xD0\x94" + LR + "x", true},
        {"t\xCD\xA1" + D + "b", "t" + LL + LR + D + "b", true},
        {"a \xC2\xBC b", "a 1/4 b", true},
        // Never a structure character out of data.
        {"A \xC7\x82 B", "A \xC7\x82 B", false},
    };
    for (const auto& c : cases) {
        bool changed = !c.changed;
        EXPECT_EQ(record.DecomposeUnicodeCharactersInString(c.in, changed), c.out) << c.in;
        EXPECT_EQ(changed, c.changed) << c.in;
    }
}

TEST(Decomposition, OnLoadingVariableFieldsOnly) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(test_records::BuildRecordOfTexts(
        "00000nz  a2200000n  4500", {{"009", "\xC3\xA9" "0000000000000"}, {"100", "1 " + D + "aCaf\xC3\xA9"}}));
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_EQ(record.FldText(), D + "aCafe" + kAcute);
    ASSERT_TRUE(record.FldFindFirst("009", ""));
    EXPECT_EQ(record.FldText(), "\xC3\xA9" "0000000000000");
}

TEST(CombiningMarks, Order) {
    Utf8MarcRecordClass record;
    const std::string& table = record.Constants().Utf8MarkClasses;
    EXPECT_EQ(record.OrderedCombiningMarks(), "");
    record.NoteCombiningMark(kAcute, table);
    EXPECT_EQ(record.OrderedCombiningMarks(), kAcute);
    record.NoteCombiningMark(kAcute, table);
    record.NoteCombiningMark(GRAVE, table);
    EXPECT_EQ(record.OrderedCombiningMarks(), GRAVE + kAcute);
    record.NoteCombiningMark(kAcute, table);
    record.NoteCombiningMark(DOTBELOW, table);
    record.NoteCombiningMark(GRAVE, table);
    EXPECT_EQ(record.OrderedCombiningMarks(), DOTBELOW + GRAVE + kAcute);
    record.NoteCombiningMark(CEDILLA, table);
    record.NoteCombiningMark(HOOK, table);
    EXPECT_EQ(record.OrderedCombiningMarks(), CEDILLA + HOOK);
    // A mark the table does not list keeps its place and is never dropped.
    const std::string unknown = "\xD6\xB8";  // Hebrew point qamats
    record.NoteCombiningMark(kAcute, table);
    record.NoteCombiningMark(unknown, table);
    record.NoteCombiningMark(GRAVE, table);
    EXPECT_EQ(record.OrderedCombiningMarks(), GRAVE + unknown + kAcute);
    const std::string& marc8 = record.Constants().Marc8MarkClasses;
    record.NoteCombiningMark("\xE2", marc8);
    record.NoteCombiningMark("\xF2", marc8);
    EXPECT_EQ(record.OrderedCombiningMarks(), "\xF2\xE2");
}

TEST(NumericReferences, HexAndDecimal) {
    Utf8MarcRecordClass record;
    const std::string alef = "\xD7\x90";
    struct Case {
        std::string in, out;
    } cases[] = {
        {"&#x05D0;", alef}, {"&#x05d0;", alef}, {"&#x5D0;", alef}, {"&#1488;", alef},
        {"&#14880;", "&#14880;"}, {"&#x105D0;", "&#x105D0;"},
        {"a&#x41 b", "aA b"}, {"a&#x41", "a&#x41"},
        {"&#1488;-&#x5D0;", alef + "-" + alef},
        {"&#0;", "&#0;"}, {"&#xZZ;", "&#xZZ;"}, {"no reference", "no reference"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        record.TranslateMarc2Utf8HexNotation(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(NumericReferences, NeverGiveStructureCharacters) {
    Utf8MarcRecordClass record;
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a&#x1F;b", "a[U+001F]b"}, {"a&#x1e;b", "a[U+001E]b"}, {"a&#29;b", "a[U+001D]b"},
        {"a&#31;b", "a[U+001F]b"},  {"a&#x1F b", "a[U+001F] b"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        record.TranslateMarc2Utf8HexNotation(text);
        EXPECT_EQ(text, c.out) << c.in;
        EXPECT_NE(record.OutsideTextReport(), "") << c.in;
    }
    std::string clean = "&#x05D0;";
    record.TranslateMarc2Utf8HexNotation(clean);
    EXPECT_EQ(record.OutsideTextReport(), "");
}

TEST(LcPattern, RightToLeftMarksIn880) {
    Utf8MarcRecordClass record;
    const std::string he1 = "\xD7\xA9\xD7\x9C", he2 = "\xD7\x9B\xD7\x9F", ar = "\xD8\xA7\xD9\x84";
    const std::string hebrew = D + "6100-01/(2/r" + D + "a" + he1 + D + "b" + he2;
    EXPECT_EQ(record.TranslateMarc2Utf8OneFieldLcPattern("100", hebrew), hebrew);
    EXPECT_EQ(record.TranslateMarc2Utf8OneFieldLcPattern("880", D + "aLatin" + D + "bonly"), D + "aLatin" + D + "bonly");
    const std::string marked = D + "6100-01/(2/r" + RLM + D + "a" + RLM + he1 + RLM + D + "b" + RLM + he2;
    EXPECT_EQ(record.TranslateMarc2Utf8OneFieldLcPattern("880", hebrew), marked);
    EXPECT_EQ(record.TranslateMarc2Utf8OneFieldLcPattern("880", marked), marked);
    const std::string imprint = D + "6260-02/(3/r" + D + "a" + ar + D + "c1990.";
    EXPECT_EQ(record.TranslateMarc2Utf8OneFieldLcPattern("880", imprint),
              D + "6260-02/(3/r" + RLM + D + "a" + RLM + ar + RLM + D + "c" + RLM + LRE + "1990" + PDF + ".");
}

TEST(LcPattern, MarkedImprintKeepsOneClosingMark) {
    Utf8MarcRecordClass record;
    const std::string ar = "\xD8\xA7\xD9\x84";
    const std::string lead = D + "6260-02/(3/r" + RLM + D + "a" + RLM + ar + RLM + D + "c" + RLM + LRE + "1990";
    for (const std::string& stop : {std::string("."), std::string()}) {
        const std::string marked = lead + PDF + stop;
        EXPECT_EQ(record.TranslateMarc2Utf8OneFieldLcPattern("880", D + "6260-02/(3/r" + D + "a" + ar + D + "c1990" + stop),
                  marked);
        EXPECT_EQ(record.TranslateMarc2Utf8OneFieldLcPattern("880", marked), marked);
    }
}

TEST(Marc8Escapes, ScriptRunsKeepTheirPunctuation) {
    Utf8MarcRecordClass record;
    struct Case {
        std::string in, out;
    } cases[] = {
        {ESC + "(2ab" + ESC + "(B, " + ESC + "(2cd" + ESC + "(B", ESC + "(2ab, cd" + ESC + "(B"},
        {ESC + "(Nab" + ESC + "(B." , ESC + "(Nab." + ESC + "(B"},
        {ESC + "(3a" + ESC + "(B," + ESC + "(3b" + ESC + "(B", ESC + "(3a" + ESC + "(B," + ESC + "(3b" + ESC + "(B"},
        {ESC + "(3a" + ESC + "(B 1990 " + ESC + "(3b" + ESC + "(B",
         ESC + "(3a " + ESC + "(B1990" + ESC + "(3 b" + ESC + "(B"},
        {ESC + "(3a" + ESC + "(B. " + ESC + "(3b" + ESC + "(B", ESC + "(3a. b" + ESC + "(B"},
        {ESC + "(3a" + ESC + "(B 12", ESC + "(3a " + ESC + "(B12"},
        {"x" + ESC + "(2ab" + ESC + "(BLatin" + ESC + "(2cd", "x" + ESC + "(2ab" + ESC + "(BLatin" + ESC + "(2cd"},
        {ESC + "(Sab" + ESC + "(B, " + ESC + "(Scd", ESC + "(Sab" + ESC + "(B, " + ESC + "(Scd"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        std::string text = c.in, work;
        record.OptimizeMarc8Escapes(text, work);
        EXPECT_EQ(text, c.out) << c.in;
        EXPECT_TRUE(work.empty());
    }
}

// Well-formed UTF-8: no stray or cut sequences, no overlong forms, no surrogates,
// nothing beyond U+10FFFF.
bool IsValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > text.size()) return false;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < n; ++k) {
            const auto f = static_cast<unsigned char>(text[i + k]);
            if ((f & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (f & 0x3F);
        }
        if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

// The text with every octet that is not part of a well-formed character replaced by "?".
std::string WellFormed(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        for (std::size_t k = 4; k >= 1; --k)
            if (i + k <= text.size() && IsValidUtf8(text.substr(i, k))) {
                n = k;
                break;
            }
        out += n == 1 && static_cast<unsigned char>(text[i]) >= 0x80 ? std::string("?") : text.substr(i, n);
        i += n;
    }
    return out;
}

// How many structure characters (0x1D, 0x1E, 0x1F, NUL) the text holds, by kind.
std::array<int, 4> StructureCounts(const std::string& text) {
    std::array<int, 4> counts{};
    for (const char c : text) {
        if (c == '\x1F') ++counts[0];
        if (c == '\x1E') ++counts[1];
        if (c == '\x1D') ++counts[2];
        if (c == '\0') ++counts[3];
    }
    return counts;
}

// No conversion makes a structure character the input did not hold.
void ExpectNoNewStructure(const std::string& in, const std::string& out, const char* what) {
    const auto before = StructureCounts(in), after = StructureCounts(out);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_LE(after[k], before[k]) << what << " of " << ::testing::PrintToString(in);
}

TEST(CharacterServices, ArbitraryOctetsNeverFault) {
    Utf8MarcRecordClass record;
    std::mt19937 random(1216);
    const std::string pieces[] = {"\xCD\xA1", "\xCD\xA0", "\x1F", "\x1B(3", "\x1B(B", "\x1B(2", "&#x", "&#", ";",
                                  "\xD7\x90", "880", "\xC3", " ", "1", "1F;", "31;", "1e;", "\x1E"};
    constexpr int kPieces = static_cast<int>(std::size(pieces));
    for (int i = 0; i < 3000; ++i) {
        std::string raw;
        const int length = static_cast<int>(random() % 16);
        for (int j = 0; j < length; ++j)
            raw += random() % 2 ? std::string(1, static_cast<char>(random() % 256)) : pieces[random() % kPieces];
        // Every service takes any octets; those that work in UTF-8 keep well-formed
        // text well-formed.
        for (const std::string& text : {raw, WellFormed(raw)}) {
            const bool utf8 = IsValidUtf8(text);
            bool changed = false;
            const std::string decomposed = record.DecomposeUnicodeCharactersInString(text, changed);
            ExpectNoNewStructure(text, decomposed, "decomposition");
            if (utf8) { EXPECT_TRUE(IsValidUtf8(decomposed)) << ::testing::PrintToString(text); }
            std::string work, escapes = text, references = text;
            record.OptimizeMarc8Escapes(escapes, work);
            ExpectNoNewStructure(text, escapes, "escape optimization");
            record.TranslateMarc2Utf8HexNotation(references);
            ExpectNoNewStructure(text, references, "references");
            if (utf8) { EXPECT_TRUE(IsValidUtf8(references)) << ::testing::PrintToString(text); }
            const std::string marked = record.TranslateMarc2Utf8OneFieldLcPattern("880", text);
            ExpectNoNewStructure(text, marked, "right-to-left marks");
            if (utf8) { EXPECT_TRUE(IsValidUtf8(marked)) << ::testing::PrintToString(text); }
            record.NoteCombiningMark(text, record.Constants().Utf8MarkClasses);
        }
        if (HasFailure()) break;
    }
    (void)record.OrderedCombiningMarks();
}

}  // namespace
