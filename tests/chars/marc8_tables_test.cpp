// Counts and telling rows of the generated MARC-8 and EACC tables.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "chars/marc8_lookup.h"

namespace {

using namespace marc8;

int Count(const char32_t* table) {
    int n = 0;
    for (int b = 0; b < 256; ++b) n += table[b] != 0;
    return n;
}

TEST(Marc8Tables, ByteTableSizes) {
    // ASCII 99 + ANSEL 69 + 22 additions (alpha, script l, gamma, superscripts
    // 9 + - ( ), subscripts 0-9 + - ( )); the Voyager variant fills 7 more bytes.
    EXPECT_EQ(Count(kMarc8Latin), 99 + 69 + 22);
    EXPECT_EQ(Count(kMarc8LatinVoyager), 99 + 69 + 22 + 7);
    EXPECT_EQ(Count(kMarc8GreekSymbols), 3);
    EXPECT_EQ(Count(kMarc8Subscripts), 14);
    EXPECT_EQ(Count(kMarc8Superscripts), 14);
    EXPECT_EQ(Count(kMarc8Hebrew), 78 + 1);
    EXPECT_EQ(Count(kMarc8Cyrillic), 94 + 1);
    EXPECT_EQ(Count(kMarc8CyrillicExtended), 42 + 1);
    EXPECT_EQ(Count(kMarc8Arabic), 83 + 2);
    EXPECT_EQ(Count(kMarc8ArabicExtended), 90 + 3);  // + blank, ZWNJ, ZWJ
    EXPECT_EQ(Count(kMarc8Greek), 73 + 1);
}

TEST(Marc8Tables, VoyagerRowsDifferOnlyWhereExpected) {
    const std::map<int, std::pair<char32_t, char32_t>> expected = {
        {0x90, {0, 0xB0}},       {0x92, {0, 0x2117}},     {0x93, {0, 0xA9}},
        {0x94, {0, 0x266F}},     {0x95, {0, 0xBF}},       {0x96, {0, 0xA1}},
        {0xA0, {0, 0x2113}},     {0xBE, {0x2113, 0x3B2}}, {0xC0, {0xB0, 0x2070}},
        {0xC1, {0x2113, 0xB9}},  {0xC2, {0x2117, 0xB2}},  {0xC3, {0xA9, 0xB3}},
        {0xC4, {0x266F, 0x2074}}, {0xC5, {0xBF, 0x2075}}, {0xC6, {0xA1, 0x2076}},
        {0xC7, {0xDF, 0x2077}},  {0xC8, {0x20AC, 0x2078}},
    };
    int differing = 0;
    for (int b = 0; b < 256; ++b) {
        if (kMarc8Latin[b] == kMarc8LatinVoyager[b]) continue;
        ++differing;
        auto it = expected.find(b);
        ASSERT_NE(it, expected.end()) << std::hex << b;
        EXPECT_EQ(kMarc8Latin[b], it->second.first) << std::hex << b;
        EXPECT_EQ(kMarc8LatinVoyager[b], it->second.second) << std::hex << b;
    }
    EXPECT_EQ(differing, 17);
}

TEST(Marc8Tables, Utf8ToMarc8TableRowsPerSet) {
    EXPECT_EQ(kUtf8ToMarc8Count, 469u);
    EXPECT_EQ(kUtf8ToMarc8OverridesVCount, 38u);
    EXPECT_EQ(kUtf8ToMarc8OverridesOCount, 1u);
    std::map<std::string, int> perSet;
    for (const Marc8Form& f : kUtf8ToMarc8) {
        std::string set(1, f.set);
        if (set == "6" && f.byte > 0x7F) set = ":";
        if (set == "7" && f.byte > 0x7F) set = ";";
        ++perSet[set];
    }
    const std::map<std::string, int> expected = {{"1", 71}, {"3", 14}, {"4", 14},
                                                 {"5", 48}, {"6", 63}, {":", 39},
                                                 {"7", 65}, {";", 88}, {"8", 67}};
    EXPECT_EQ(perSet, expected);
    for (std::size_t i = 1; i < kUtf8ToMarc8Count; ++i)
        EXPECT_LT(kUtf8ToMarc8[i - 1].ucs, kUtf8ToMarc8[i].ucs);
}

TEST(Marc8Tables, SharedCharactersSettled) {
    struct Row { char32_t ucs; int byte; char set; };
    const Row rows[] = {
        {0x0300, 0xE1, '1'}, {0x0301, 0xE2, '1'}, {0x0306, 0xE6, '1'}, {0x0308, 0xE8, '1'},
        {0x030C, 0xE9, '1'}, {0x0313, 0xFE, '1'}, {0x201C, 0x7A, '7'}, {0x201D, 0x79, '7'},
        {0x03B1, 0x61, '8'}, {0x03B2, 0x62, '8'}, {0x03B3, 0x64, '8'}, {0x02BE, 0xAE, '1'},
        {0x2020, 0xBB, '1'}, {0x2113, 0xC1, '1'}, {0x00B9, 0x31, '4'}, {0xFE20, 0xEB, '1'},
        {0xFE23, 0xFB, '1'}, {0x0451, 0xC4, '6'}, {0x06CB, 0xF3, '7'}, {0x03E1, 0x7E, '8'},
    };
    for (const Row& r : rows) {
        const Marc8Form* f = FindMarc8Form('M', r.ucs);
        ASSERT_NE(f, nullptr) << std::hex << static_cast<unsigned>(r.ucs);
        EXPECT_EQ(f->byte, r.byte) << std::hex << static_cast<unsigned>(r.ucs);
        EXPECT_EQ(f->set, r.set) << std::hex << static_cast<unsigned>(r.ucs);
    }
    EXPECT_EQ(FindMarc8Form('M', 0x00E9), nullptr);  // no precomposed letters
    EXPECT_EQ(FindMarc8Form('V', 0x2113)->byte, 0xA0);
    EXPECT_EQ(FindMarc8Form('O', 0x2113)->byte, 0xBE);
    EXPECT_EQ(FindMarc8Form('O', 0x00B9)->byte, 0x31);  // the O overrides hold one row
    EXPECT_EQ(FindMarc8Form('V', 0x03B1)->byte, 0xAF);
    EXPECT_EQ(FindMarc8Form('v', 0x03B1)->byte, 0x61);
}

TEST(Marc8Tables, EaccCountsAndTellingRows) {
    // LC's 15,739 codes and six that writers in use add (read, never written).
    ASSERT_EQ(kEaccLcCount, 15739u);
    ASSERT_EQ(kEaccCount, 15745u);
    for (std::size_t i = 1; i < kEaccCount; ++i) EXPECT_LT(kEaccTable[i - 1].code, kEaccTable[i].code);
    const std::uint32_t extras[] = {0x21203D, 0x212040, 0x7F2014, 0x7F2019, 0x7F2020, 0x7F2122};
    const char32_t extraValues[] = {0x2026, 0x201C, 0x2014, 0x2019, 0x201D, 0x2122};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(EaccToUcs(extras[k]), extraValues[k]);
        EXPECT_EQ(UcsToEacc(extraValues[k]), 0u);
    }
    std::set<char32_t> distinct;
    int cjk = 0, hangul = 0, kana = 0, pua = 0, beyondBmp = 0;
    for (std::size_t i = 0; i < kEaccLcCount; ++i) {
        char32_t u = kEaccByUcs[i].ucs;
        if (i) {
            EXPECT_LE(kEaccByUcs[i - 1].ucs, u);
        }
        distinct.insert(u);
        cjk += u >= 0x4E00 && u <= 0x9FFF;
        hangul += u >= 0xAC00 && u <= 0xD7A3;
        kana += u >= 0x3040 && u <= 0x30FF;
        pua += u >= 0xE000 && u <= 0xF8FF;
        beyondBmp += u > 0xFFFF;
    }
    EXPECT_EQ(distinct.size(), 15513u);
    EXPECT_EQ(cjk, 13472);
    EXPECT_EQ(hangul, 1965);
    EXPECT_EQ(kana, 173);
    EXPECT_EQ(pua, 61);
    // Three codes map beyond the Basic Multilingual Plane (CJK extension B).
    EXPECT_EQ(beyondBmp, 3);
    EXPECT_EQ(EaccToUcs(0x212320), 0x3000u);
    EXPECT_EQ(EaccToUcs(0x212321), 0x3000u);
    EXPECT_EQ(EaccToUcs(0x212322), 0u);
    EXPECT_EQ(EaccToUcs(0x212328), 0xFF08u);
    EXPECT_EQ(EaccToUcs(0x212329), 0xFF09u);
    EXPECT_EQ(EaccToUcs(0x21232D), 0xFF0Du);
    EXPECT_EQ(EaccToUcs(0x212A21), 0xE8D0u);
    EXPECT_EQ(EaccToUcs(0x70755D), 0x8E3Au);
    EXPECT_EQ(EaccToUcs(0x70775D), 0x9B0Fu);
    EXPECT_EQ(EaccToUcs(0x707771), 0x9EE2u);
    EXPECT_EQ(UcsToEacc(0x3000), 0x212320u);  // the lowest of its two codes
    EXPECT_EQ(UcsToEacc(0xE8D0), 0x212A21u);
    EXPECT_EQ(UcsToEacc(0x2603), 0u);
    // LC's codes divide into 44 stretches of 360; their first codes.
    std::vector<std::uint32_t> lc;
    for (const EaccPair& p : kEaccTable) {
        bool isExtra = false;
        for (std::uint32_t e : extras) isExtra = isExtra || e == p.code;
        if (!isExtra) lc.push_back(p.code);
    }
    ASSERT_EQ(lc.size(), kEaccLcCount);
    EXPECT_EQ(lc.back(), 0x707771u);
    EXPECT_EQ(lc[lc.size() - 3], 0x70755Du);
    const std::uint32_t firsts[44] = {
        0x212320, 0x213351, 0x213754, 0x213B51, 0x213F57, 0x21434F, 0x214750, 0x214B4A,
        0x214F42, 0x215337, 0x215730, 0x215B27, 0x215F24, 0x216275, 0x217032, 0x217C25,
        0x222D77, 0x223B77, 0x224752, 0x225347, 0x225F7B, 0x226D47, 0x227B2E, 0x232A74,
        0x23392B, 0x23436F, 0x235031, 0x235E7A, 0x27423B, 0x27514A, 0x275A40, 0x276145,
        0x29247D, 0x295C28, 0x2D5476, 0x33512E, 0x4B3E2A, 0x4D4176, 0x6F2465, 0x6F4C4C,
        0x6F5045, 0x6F543F, 0x6F5835, 0x6F5C3B};
    for (int p = 0; p < 44; ++p) EXPECT_EQ(lc[p * 360], firsts[p]) << p;
}

}  // namespace
