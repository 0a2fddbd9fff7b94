// The decomposition walk skips runs of octets below 0x80 and looks characters up by
// value; this holds it to the character-by-character walk through the setters and
// the hexadecimal view it replaced, over the text whose octets that are no UTF-8 were
// read as Windows Latin-1 first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cstdlib>

#include "chars/utf8_char.h"
#include "chars/utf8_codec.h"
#include "record/charset/marc8_text.h"
#include "record/charset/record_labels.h"
#include "record/marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"

namespace {

// One octet read as Windows Latin-1: as the MARC conversion gives it, or, for the
// characters MARC-8 lacks, its own code point (U+FFFD for the five undefined octets).
std::string Latin1Reference(std::string_view octet) {
    std::string text = MsoftAscii2MarcText(octet, true, false);
    if (!text.empty()) return text;
    const auto value = static_cast<unsigned char>(octet[0]);
    const std::map<unsigned char, char32_t> cp1252 = {
        {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
        {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152},
        {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022},
        {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A},
        {0x9C, 0x0153}, {0x9E, 0x017E}, {0x9F, 0x0178}};
    char32_t cp = value;
    if (value < 0xA0) cp = cp1252.count(value) ? cp1252.at(value) : 0xFFFD;
    AppendUtf8(text, cp);
    return text;
}


std::string CharByChar(Utf8MarcRecordClass& record, const std::string& sField, bool& bChanged) {
    bChanged = false;
    if (sField.empty()) return sField;
    std::string text = sField;
    Utf8CharClass character;
    long p = static_cast<long>(text.size());
    while (p >= 1) {
        const long s = Utf8CharClass::Utf8CharFindFirstOctet(text, static_cast<int32_t>(p));
        const auto first = static_cast<std::size_t>(s - 1);
        const std::size_t n = static_cast<std::size_t>(character.Utf8CharOctets(std::string_view(text).substr(first, 1)));
        const bool last = first + 1 >= text.size();
        if (n >= 2 && (last || static_cast<unsigned char>(text[first + 1]) < 0x80)) {
            text.replace(first, 1, Latin1Reference(std::string_view(text).substr(first, 1)));
            bChanged = true;
        } else {
            const std::size_t length = std::min(n, text.size() - first);
            const std::string ch = text.substr(first, length);
            character.SetUtf8Char(ch);
            const std::string hex = character.UcsHex();
            if (hex == "0360" || hex == "0361") {
                const bool tilde = hex == "0360";
                const std::string left = tilde ? record.MarcTildeDoubleLeft() : record.MarcLigatureLeft();
                const std::string right = tilde ? record.MarcTildeDoubleRight() : record.MarcLigatureRight();
                const std::size_t after = first + length;
                if (after >= text.size()) {
                    text += right;
                } else if (text[after] == '\x1F') {
                    text.insert(after, right);
                } else {
                    const std::size_t next =
                        std::min(text.size() - after,
                                 static_cast<std::size_t>(character.Utf8CharOctets(std::string_view(text).substr(after, 1))));
                    text.insert(after + next, right);
                }
                text.replace(first, length, left);
                bChanged = true;
            } else {
                std::string replacement;
                // The sharp s, a character of MARC-8 (0xC7), is kept.
                if (hex != "00DF" && character.SubstituteUtf8Char(ch, replacement) &&
                    replacement.find_first_of("\x1D\x1E\x1F") == std::string::npos) {
                    text.replace(first, length, replacement);
                    bChanged = true;
                }
            }
        }
        p = s - 1;
    }
    if (bChanged) text = record.RemoveRepeatedCharacters(text, " ");
    return text;
}

// Each octet that begins no well-formed UTF-8 character (an overlong form or a surrogate
// is none), read as Windows Latin-1 by itself.
std::string MalformedAsLatin1(const std::string& field, bool& changed) {
    changed = false;
    std::string out;
    for (size_t at = 0; at < field.size(); ++at) {
        const Utf8Step step = ReadUtf8(field, at);
        if (!step.valid || !IsWellFormedUtf8(std::string_view(field).substr(at, step.length))) {
            out += Latin1Reference(std::string_view(field).substr(at, 1));
            changed = true;
        } else {
            out += field.substr(at, step.length);
            at += step.length - 1;
        }
    }
    return out;
}

void ExpectSameAsCharByChar(Utf8MarcRecordClass& record, const std::string& field) {
    bool fastChanged = true, slowChanged = false, readAsLatin1 = false;
    const std::string fast = record.DecomposeUnicodeCharactersInString(field, fastChanged);
    std::string slow = CharByChar(record, MalformedAsLatin1(field, readAsLatin1), slowChanged);
    // A text changed in either step has its runs of blanks made one.
    if (readAsLatin1 && !slowChanged) slow = record.RemoveRepeatedCharacters(slow, " ");
    slowChanged = slowChanged || readAsLatin1;
    ASSERT_EQ(fast, slow) << Utf8CharClass::Char2Hex(field);
    ASSERT_EQ(fastChanged, slowChanged) << Utf8CharClass::Char2Hex(field);
}

TEST(DecompositionFastPath, EveryBmpCharacterInAsciiText) {
    Utf8MarcRecordClass record;
    std::vector<char32_t> points;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) points.push_back(c);
    for (char32_t c : {0x10000u, 0x1D15Eu, 0x1F600u, 0x20000u, 0x2F800u, 0xE0001u, 0x10FFFFu}) points.push_back(c);
    for (char32_t c : points) {
        const std::string ch = Utf8CharClass::UcsNumericToUtf8(static_cast<int32_t>(c));
        ExpectSameAsCharByChar(record, "ab " + ch + " cd");
        ExpectSameAsCharByChar(record, ch + "x\x1F" "a" + ch);
    }
}

TEST(DecompositionFastPath, MixedAndMalformedOctets) {
    Utf8MarcRecordClass record;
    const std::string fields[] = {
        "",
        "plain ASCII only \x1F" "a with a delimiter",
        "\xC3\xA9\xC3\xA9  \xE2\x80\x94  x",
        "t\xCD\xA1" "\xC3\xA9x",
        "t\xCD\xA0\x1F" "b",
        "\xCD\xA1",
        "a\x80\x80 b",
        "\x80" "abc",
        "\xE9 \xE9",
        "x\xE0\x8D\x20y",
        "\xC3\xA9\x80\x80z",
        "\xF0\x9F\x98\x80 \xF0\x9F",
        "\xEF\xA3\xB1 \xEE\xA2\xB1",
        "\xC7\x82 click",
    };
    for (const std::string& field : fields) ExpectSameAsCharByChar(record, field);
    // Octets that are no UTF-8, lone continuation octets and cut sequences among them, are
    // read as Windows Latin-1: the text comes back as UTF-8 only.
    bool changed = false;
    EXPECT_EQ(record.DecomposeUnicodeCharactersInString("45\xB0 \xA3" "5", changed), "45\xC2\xB0 \xC2\xA3" "5");
    EXPECT_TRUE(changed);
    // 0x8D is undefined in the code page: it becomes U+FFFD rather than vanish.
    EXPECT_EQ(record.DecomposeUnicodeCharactersInString("x\xE0\x8D y", changed), "xa\xCC\x80\xEF\xBF\xBD y");
    EXPECT_EQ(record.DecomposeUnicodeCharactersInString("\xC3\xA9\xB3", changed), "e\xCC\x81\xC2\xB3");
    // Every pair of octets from 0x80 up, between letters.
    for (int a = 0x80; a <= 0xFF; ++a)
        for (int b = 0x00; b <= 0xFF; b += (b < 0x80 ? 0x1F : 1))
            ExpectSameAsCharByChar(record, std::string("q") + static_cast<char>(a) + static_cast<char>(b) + "r");
}

// The readers pass over a text that DecompositionChanges says is left alone: for every
// character, between letters and blanks, alone, doubled and cut short, and for every pair
// of octets from 0x80 up, the decomposition must then give the text back, unchanged and
// not marked changed.
TEST(DecompositionFastPath, TextsSaidToStayComeBackAsTheyAre) {
    Utf8MarcRecordClass record;
    std::vector<std::string> texts;
    for (char32_t c = 0x80; c <= 0x10FFFF; c += (c < 0x10000 ? 1 : 0x3FF)) {
        const std::string ch = Utf8CharClass::UcsNumericToUtf8(static_cast<int32_t>(c));
        texts.push_back("ab " + ch + " cd");
        texts.push_back(ch);
        texts.push_back(ch + ch + "  x");
        texts.push_back(ch.substr(0, ch.size() - 1) + "y");
    }
    for (int a = 0x80; a <= 0xFF; ++a)
        for (int b = 0x00; b <= 0xFF; ++b) texts.push_back(std::string("q") + static_cast<char>(a) + static_cast<char>(b) + "r");
    size_t left = 0;
    for (const std::string& text : texts) {
        if (DecompositionChanges(text)) continue;
        ++left;
        bool changed = true;
        ASSERT_EQ(record.DecomposeUnicodeCharactersInString(text, changed), text) << Utf8CharClass::Char2Hex(text);
        ASSERT_FALSE(changed) << Utf8CharClass::Char2Hex(text);
    }
    // Combining marks, the scripts but Latin and most symbols are among them.
    EXPECT_GT(left, texts.size() / 2);
    EXPECT_FALSE(DecompositionChanges("e\xCC\x81"));
    EXPECT_TRUE(DecompositionChanges("\xC3\xA9"));
    EXPECT_TRUE(DecompositionChanges("t\xCD\xA1s"));
    EXPECT_TRUE(DecompositionChanges("\xE9"));
}

// A UTF-8 record read passes over its data fields without looking at them when its data,
// read as a whole, holds no character the decomposition changes: every character that
// changes, in any field, is still found. Over every ISO 2709 record of the fixtures in
// UTF-8, the full walk over the record as read finds nothing left to decompose.
TEST(DecompositionFastPath, ARecordReadLeavesNothingTheFullWalkWouldDecompose) {
    const std::string control = "00000nz  a2200000n  4500";
    const std::pair<std::string, std::string> f001 = {"001", "n  79054321"},
                                              f008 = {"008", "790115n| azannaabn          |a aac      "},
                                              f100 = {"100", "1 \x1F" "aOrtega, Jose\xCC\x81"},
                                              f400 = {"400", "1 \x1F" "aOrtega, J."},
                                              f670 = {"670", "  \x1F" "aMusic of Spain, 1990"};
    // "\u00e9" decomposes to "e" and U+0301 (Unicode NFD).
    const std::string precomposed = "\xC3\xA9", decomposed = "e\xCC\x81";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> fields;
        std::vector<std::string> tags;
    };
    const Case cases[] = {
        {"combining marks only", {f001, f008, f100, f400, f670}, {}},
        {"in the first data field", {f001, f008, {"100", "1 \x1F" "aOrtega, Jos" + precomposed}, f400, f670}, {"100"}},
        {"in the last field", {f001, f008, f100, f400, {"670", "  \x1F" "aCaf" + precomposed}}, {"670"}},
        {"in a second subfield", {f001, f008, f100, {"400", "1 \x1F" "aOrtega\x1F" "c" + precomposed}, f670}, {"400"}},
        {"where a subfield code would stand", {f001, f008, f100, {"400", "1 \x1F" "aOrtega\x1F" + precomposed + "x"}, f670},
         {"400"}},
        {"after an 008 holding a character from 0x80 on",
         {f001, {"008", "790115n| azannaabn          |a aac    \xC2\xB0 "}, f100, f400, {"670", "  \x1F" "a" + precomposed}},
         {"670"}},
        {"a double diacritic", {f001, f008, f100, {"400", "1 \x1F" "aT\xCD\xA1s"}, f670}, {"400"}},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(DARO_CONFIG_DIR);
        record.SetMarcRecordIn(marc_test::BuildRecord(c.fields, control));
        EXPECT_EQ(record.FieldsDecomposedLast(), c.tags) << c.name;
        EXPECT_EQ(record.MarcRecordOut().find(precomposed), std::string::npos) << c.name;
    }
    Utf8MarcRecordClass record;
    record.SetFldOrderFolder(DARO_CONFIG_DIR);
    size_t read = 0;
    marc_test::ForEachFixtureIso2709Record([&](const std::string& text, const std::string& where) {
        if (text.size() < 24 || text[9] != 'a') return;
        record.SetMarcRecordIn(text);
        if (record.CharacterSetDetected() != "U") return;
        ++read;
        const std::string written = record.MarcRecordOut();
        record.AutoDecomposeUtf8Record();
        EXPECT_EQ(record.FieldsDecomposedLast(), std::vector<std::string>{}) << where;
        EXPECT_EQ(record.MarcRecordOut(), written) << where;
    });
    EXPECT_GE(read, 2000u);
}

}  // namespace
