// MARC-8 text services: escape sequences, field texts both ways, 066 codes, the
// character-set guess and Windows Latin-1.
#include <gtest/gtest.h>

#include <string>

#include "marc_record_test_support.h"
#include "record/charset/marc8_text.h"
#include "record/text/text_helpers.h"

namespace {

using marc_test::E;
using marc_test::D;
using marc_test::kAcute;
const std::string kDotBelow = "\xCC\xA3";
const std::string kGrave = "\xCC\x80";

std::string ToUtf8(const std::string& marc8, char variant = 'M', bool* error = nullptr) {
    std::string out;
    bool e = false;
    TranslateMarc8TextToUtf8(marc8, variant, out, e);
    if (error) *error = e;
    return out;
}

std::string ToMarc8(const std::string& utf8, const char* tag = "245", char variant = 'M',
                    bool* error = nullptr) {
    std::string out, rs, fs;
    bool changed = false, e = false;
    TranslateUtf8TextToMarc8(tag, utf8, variant, out, changed, e, rs, fs);
    if (error) *error = e;
    return out;
}

struct Step {
    std::string piece, g0, g1;
};

std::vector<Step> Pieces(std::string text) {
    std::vector<Step> steps;
    std::string_view rest = text, piece;
    std::string g0 = "s", g1 = "s", n0, n1;
    while (!rest.empty()) {
        ReadMarc8EscapeSequence(rest, piece, g0, g1, n0, n1);
        steps.push_back({std::string(piece), n0, n1});
        g0 = n0;
        g1 = n1;
    }
    return steps;
}

TEST(ReadMarc8EscapeSequence, DesignationsAndDelimiters) {
    auto s = Pieces("ab" + E + "(Ncd" + E + ")!Eef" + E + "(Bgh");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].piece, "ab");
    EXPECT_EQ(s[0].g0, "(N");
    EXPECT_EQ(s[0].g1, ")Q");  // G1 follows G0
    EXPECT_EQ(s[1].piece, "cd");
    EXPECT_EQ(s[1].g0, "(N");
    EXPECT_EQ(s[1].g1, ")!E");
    EXPECT_EQ(s[2].piece, "ef");
    EXPECT_EQ(s[2].g0, "s");
    EXPECT_EQ(s[2].g1, "s");
    EXPECT_EQ(s[3].piece, "gh");

    // A delimiter ends a non-default run and returns both sets to the default.
    s = Pieces(E + "(Nab" + D + "bcd");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].piece, "ab");
    EXPECT_EQ(s[1].g0, "s");
    EXPECT_EQ(s[2].piece, D + "bcd");

    s = Pieces(E + "$1!0!" + E + "(3x" + E + "pq" + E + "(2r" + E + "(Sy" + E + ")4z");
    EXPECT_EQ(s[0].g0, "$1");
    EXPECT_EQ(s[1].g0, "(3");
    EXPECT_EQ(s[1].g1, ")4");
    EXPECT_EQ(s[2].g0, "p");
    EXPECT_EQ(s[2].g1, "s");
    EXPECT_EQ(s[3].g1, ")!E");
    EXPECT_EQ(s[4].g0, "(S");
    EXPECT_EQ(s[5].g1, ")4");
    EXPECT_EQ(s[5].g0, "(S");

    s = Pieces("a" + E);  // an escape at the very end is dropped
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].piece, "a");
    s = Pieces(E + "$,1ab");
    EXPECT_EQ(s[0].g0, "$1");
}

TEST(Marc8TextToUtf8, CombiningMarksFollowTheirBaseInTheirOrder) {
    EXPECT_EQ(ToUtf8(D + "aLes \xE2" "Etudes"), D + "aLes E" + kAcute + "tudes");
    // Stacked marks keep their order, above and below alike.
    EXPECT_EQ(ToUtf8("\xE2\xE1" "e"), "e" + kAcute + kGrave);
    EXPECT_EQ(ToUtf8("\xE2\xF2" "e"), "e" + kAcute + kDotBelow);
    EXPECT_EQ(ToUtf8("\xF2\xE2" "e"), "e" + kDotBelow + kAcute);
    // A mark with no base stays at the end of its subfield.
    EXPECT_EQ(ToUtf8("ab\xE2"), "ab" + kAcute);
    EXPECT_EQ(ToUtf8("ab\xE2" + D + "cd"), "ab" + kAcute + D + "cd");
    // Marks before an escape sequence go with the first character after it.
    EXPECT_EQ(ToUtf8("\xE2" + E + "(NA" + E + "(B"), "\xD0\xB0" + kAcute);
    // Hebrew points precede their letter in MARC-8.
    EXPECT_EQ(ToUtf8(E + "(2\x40\x60" + E + "(B"), "\xD7\x90\xD6\xB7");
    // The ligature halves are kept as the half marks.
    EXPECT_EQ(ToUtf8("\xEB" "t\xEC" "s"), "t\xEF\xB8\xA0s\xEF\xB8\xA1");
}

TEST(Marc8TextToUtf8, SetsVariantsAndFailures) {
    bool error = false;
    EXPECT_EQ(ToUtf8(E + "(NABC" + E + "(B", 'M', &error), "\xD0\xB0\xD0\xB1\xD1\x86");
    EXPECT_FALSE(error);
    EXPECT_EQ(ToUtf8(E + "b2" + E + "s" + E + "p3" + E + "sx"), "\xE2\x82\x82\xC2\xB3x");
    EXPECT_EQ(ToUtf8(E + "gabc" + E + "s"), "\xCE\xB1\xCE\xB2\xCE\xB3");
    EXPECT_EQ(ToUtf8("\xC1", 'M'), "\xE2\x84\x93");
    EXPECT_EQ(ToUtf8("\xC1", 'V'), "\xC2\xB9");
    EXPECT_EQ(ToUtf8("\x90", 'M', &error), "");
    EXPECT_TRUE(error);
    // Octets the set in force leaves undefined are dropped, a run of them told as one line
    // (LC's Basic Hebrew has no 0x7F, ANSEL no 0x90 or 0xFC, as yaz-iconv and LC's tables
    // have it); the characters around them stay.
    {
        std::string out;
        bool failed = false;
        std::vector<std::string> told;
        TranslateMarc8TextToUtf8(E + "(2\x60\x7F\x61" + E + "(B a\x90\xFC" "b" + D + "cx\x90", 'M', out, failed, &told);
        EXPECT_EQ(out, "\xD7\x90\xD7\x91 ab" + D + "cx");
        EXPECT_TRUE(failed);
        EXPECT_EQ(told, (std::vector<std::string>{
                            "the octet 7F is not defined in the MARC-8 character set in force; it was dropped.",
                            "the octets 90 FC are not defined in the MARC-8 character set in force; they were dropped.",
                            "the octet 90 is not defined in the MARC-8 character set in force; it was dropped."}));
    }
    // A broken EACC character and an escape of no set are skipped (the caller is told);
    // the text after them is read in the set in force.
    EXPECT_EQ(ToUtf8(E + "$1!0!" + "!#" + E + "(B", 'M', &error), "\xE4\xB8\x80");
    EXPECT_TRUE(error);
    EXPECT_EQ(ToUtf8(E + "$1!0! !0!" + E + "(B"), "\xE4\xB8\x80 \xE4\xB8\x80");
    EXPECT_EQ(ToUtf8(E + "$1!#\"" + E + "(B", 'M', &error), "");
    EXPECT_TRUE(error);
    EXPECT_EQ(ToUtf8(E + "(Xab" + E + "(B", 'M', &error), "(Xab");
    EXPECT_TRUE(error);
    EXPECT_EQ(ToUtf8("\x88" "The \x89" "end"), "\xC2\x98The \xC2\x9C" "end");
}

TEST(Marc8TextToUtf8, EscapeRightBeforeADelimiterHoldsInTheNextSubfield) {
    // Basic Cyrillic designated at the end of subfield b goes on in the subfield after it.
    EXPECT_EQ(ToUtf8(D + "b" + E + "(N" + D + "kSMO" + E + "(B,"),
              D + "b" + D + "k\xD1\x81\xD0\xBC\xD0\xBE,");
    // A delimiter inside a run still returns the next subfield to the default sets.
    EXPECT_EQ(ToUtf8(D + "a" + E + "(NmO" + D + "bmO"), D + "a\xD0\x9C\xD0\xBE" + D + "bmO");
}

// Text known to translate to itself without being translated: delimiters and printable
// ASCII other than "&". Every text said so is checked against the translation; the
// others each hold an octet that the translation reads otherwise or may read otherwise.
TEST(Marc8TextToUtf8, TextThatReadsAsItself) {
    const struct {
        std::string text;
        bool itself;
    } cases[] = {
        {"", true},
        {D + "aSmith, John," + D + "d1900-1990.", true},
        {" !\"#$%'()*+,-./0123456789:;<=>?@ABCXYZ[\\]^_`abcxyz{|}~", true},
        {D + D + "a", true},
        {"a&#x00E9;b", false},   // a character reference
        {"a&b", false},
        {"Caf\xE2" "e", false},   // a MARC-8 mark
        {"\x1B" "b2\x1B" "s", false},  // subscript two between escapes
        {"a\x1B", false},
        {std::string("a\0b", 3), false},
        {"a\tb", false},
        {"a\x7F", false},
        {"a\x1E", false},
        {"a\x1D", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Marc8TextReadsAsItself(c.text, 'M'), c.itself) << c.text;
        EXPECT_EQ(Marc8TextReadsAsItself(c.text, 'V'), c.itself) << c.text;
        if (!c.itself) continue;
        for (const char variant : {'M', 'V', 'O'}) {
            bool error = true;
            EXPECT_EQ(ToUtf8(c.text, variant, &error), c.text) << c.text;
            EXPECT_FALSE(error) << c.text;
        }
    }
    // One octet put at every place of a longer text decides alone.
    const std::string longer = D + "aSmith, John," + D + "d1900-1990.";
    for (const unsigned char octet : {0x00, 0x09, 0x1B, 0x1D, 0x1E, 0x26, 0x7F, 0x80, 0xA0, 0xE2, 0xFF, 0x1F, 0x20, 0x25,
                                      0x27, 0x7E}) {
        const bool itself = octet == 0x1F || (octet >= 0x20 && octet < 0x7F && octet != '&');
        for (size_t at = 0; at < longer.size(); ++at) {
            std::string text = longer;
            text[at] = static_cast<char>(octet);
            EXPECT_EQ(Marc8TextReadsAsItself(text, 'M'), itself) << int{octet} << " at " << at;
        }
    }
    // What the ones refused become: the reference and the mark are read, the subscript too.
    EXPECT_EQ(ToUtf8("a&#x00E9;b"), "a\xC3\xA9" "b");
    EXPECT_EQ(ToUtf8("Caf\xE2" "e"), "Cafe" + kAcute);
    EXPECT_EQ(ToUtf8("\x1B" "b2\x1B" "s"), "\xE2\x82\x82");
}

// Runs of plain ASCII are passed over many octets at a time: what stands among them is
// read at every place of a text longer than two such steps (ANSEL 0xE2 is the combining
// acute, U+0301, which follows its base; "&#x263A;" is U+263A; a delimiter and its code
// stay, and so does an "&" that opens no reference), in each variant, also in the
// subfield after a delimiter inside the text and after an escape back to ASCII.
TEST(Marc8TextToUtf8, WhatStandsAmongLongAsciiRunsIsReadAtEveryPlace) {
    const std::string base = "Bibliotheque nationale de France, 1990";
    for (const char variant : {'M', 'V', 'O'}) {
        for (size_t at = 0; at < base.size(); ++at) {
            const std::string before = base.substr(0, at), after = base.substr(at);
            EXPECT_EQ(ToUtf8(before + "\xE2" + after, variant), before + after.substr(0, 1) + kAcute + after.substr(1))
                << variant << " mark at " << at;
            EXPECT_EQ(ToUtf8(before + "&#x263A;" + after, variant), before + "\xE2\x98\xBA" + after)
                << variant << " reference at " << at;
            EXPECT_EQ(ToUtf8(before + "&amp" + after, variant), before + "&amp" + after) << variant << " & at " << at;
            EXPECT_EQ(ToUtf8(before + D + "b" + after, variant), before + D + "b" + after) << variant << " code at " << at;
            EXPECT_EQ(ToUtf8(D + "a" + base + D + "b" + before + "\xE2" + after, variant),
                      D + "a" + base + D + "b" + before + after.substr(0, 1) + kAcute + after.substr(1))
                << variant << " mark in the second subfield at " << at;
            EXPECT_EQ(ToUtf8(E + "(NmO" + E + "(B" + before + "\xE2" + after, variant),
                      "\xD0\x9C\xD0\xBE" + before + after.substr(0, 1) + kAcute + after.substr(1))
                << variant << " mark after Cyrillic at " << at;
        }
    }
}

TEST(Marc8TextToUtf8, NumericReferences) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"a&#x4e00;b", "a\xE4\xB8\x80" "b"},
        {"a&#X4E00;b", "a\xE4\xB8\x80" "b"},
        {"&#x5d0;", "\xD7\x90"},
        {"&#x1f600;", "\xF0\x9F\x98\x80"},
        {"&#x0041;", "A"},
        // Left as they are: no ";", a delimiter first, a control character, no digit,
        // too many digits, a digit that is not hex, a decimal reference.
        {"&#x4e00 b", "&#x4e00 b"},
        {"&#x4e" + D + "a00;", "&#x4e" + D + "a00;"},
        {"&#x0;", "&#x0;"},
        {"&#x1f;", "&#x1f;"},
        {"&#x;", "&#x;"},
        {"&#x1234567;", "&#x1234567;"},
        {"&#x4g;", "&#x4g;"},
        {"&#1488;", "&#1488;"},
        {"&#xd800;", "&#xd800;"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUtf8(c.in), c.out) << c.in;
}

TEST(Utf8TextToMarc8, MarksEscapesAndClosing) {
    EXPECT_EQ(ToMarc8(D + "ae" + kAcute), D + "a\xE2" "e");
    EXPECT_EQ(ToMarc8("e" + kAcute + kGrave), "\xE2\xE1" "e");
    EXPECT_EQ(ToMarc8("e" + kDotBelow + kAcute), "\xF2\xE2" "e");
    // Marks right after the subfield code belong to the text, not to the code.
    EXPECT_EQ(ToMarc8(D + "a" + kAcute + "x"), D + "a\xE2x");
    EXPECT_EQ(ToMarc8(D + "a\xD0\xB4"), D + "a" + E + "(ND" + E + "(B");
    EXPECT_EQ(ToMarc8("x\xC2\xB2y"), "x" + E + "p2" + E + "sy");
    EXPECT_EQ(ToMarc8("x\xC2\xB2"), "x" + E + "p2" + E + "s");
    EXPECT_EQ(ToMarc8("x\xC2\xB2", "880"), "x" + E + "p2" + E + "(B");
    EXPECT_EQ(ToMarc8("x\xC2\xB2", "245", 'V'), "x\xC2");
    // A Latin mark on a Cyrillic letter: G1 named ANSEL again for the mark (readers differ
    // on what G1 holds after a switch to basic Cyrillic), G0 stays Cyrillic.
    EXPECT_EQ(ToMarc8("\xD0\xB4\xD0\xB0" + kAcute), E + "(ND" + E + ")!E\xE2" "A" + E + "(B");
    EXPECT_EQ(ToUtf8(ToMarc8("\xD0\xB4\xD0\xB0" + kAcute)), "\xD0\xB4\xD0\xB0" + kAcute);
    // Blanks and punctuation stay in a Hebrew or Cyrillic run; EACC goes back to ASCII.
    EXPECT_EQ(ToMarc8("\xD7\x90 :\xD7\x91"), E + "(2` :a" + E + "(B");
    EXPECT_EQ(ToMarc8("\xE4\xB8\x80 \xE4\xB8\x80"), E + "$1!0!" + E + "(B " + E + "$1!0!" + E + "(B");
    // Extended Cyrillic in G1 next to basic Cyrillic in G0: a G0 designation says nothing
    // of G1, so G1 is designated before its first octet and given back to ANSEL at the end.
    EXPECT_EQ(ToMarc8("\xD0\xB0\xD1\x91"), E + "(NA" + E + ")Q\xC4" + E + "(B" + E + ")!E");
    EXPECT_EQ(ToMarc8("a\xD1\x91"), "a" + E + ")Q\xC4" + E + ")!E");
    // Double-width marks go out as the two halves, each before its base.
    EXPECT_EQ(ToMarc8("t\xCD\xA1s"), "\xEBt\xECs");
    EXPECT_EQ(ToMarc8("n\xCD\xA0g" + kAcute + "x"), "\xFAn\xFB\xE2gx");
    EXPECT_EQ(ToMarc8("t\xCD\xA1"), "\xEBt\xEC");
    EXPECT_EQ(ToUtf8(ToMarc8("t\xEF\xB8\xA0s\xEF\xB8\xA1")), "t\xEF\xB8\xA0s\xEF\xB8\xA1");
    // The bidirectional marks have no MARC-8 form: kept as LC's character reference, as
    // every character MARC-8 lacks is, never dropped.
    EXPECT_EQ(ToMarc8("\xD7\x90\xE2\x80\x8F\xD7\x91"), E + "(2`" + E + "(B&#x200f;" + E + "(2a" + E + "(B");
    EXPECT_EQ(ToMarc8("\xD8\xB9\xE2\x80\x8E"), E + "(3Y" + E + "(B&#x200e;");
}

TEST(Utf8TextToMarc8, CharactersWithoutMarc8Form) {
    bool error = false;
    EXPECT_EQ(ToMarc8("a\xE2\x98\x83" "b", "245", 'M', &error), "a&#x2603;b");
    EXPECT_TRUE(error);
    EXPECT_EQ(ToMarc8("\xF0\x9F\x98\x80", "245", 'M', &error), "&#x1f600;");
    EXPECT_EQ(ToMarc8("a\tb", "245", 'M', &error), "a&#x0009;b");
    EXPECT_EQ(ToMarc8("\xC3\xA9", "245", 'M', &error), "&#x00e9;");
    // In a Cyrillic run the reference is written in ASCII, so it reads back.
    std::string m = ToMarc8("\xD0\xB0\xE2\x98\x83\xD0\xB0");
    EXPECT_EQ(m, E + "(NA" + E + "(B&#x2603;" + E + "(NA" + E + "(B");
    EXPECT_EQ(ToUtf8(m), "\xD0\xB0\xE2\x98\x83\xD0\xB0");
    error = false;
    EXPECT_EQ(ToMarc8(D + "aplain text", "245", 'M', &error), D + "aplain text");
    EXPECT_FALSE(error);
}

TEST(Utf8TextToMarc8, SetListsOf880Fields) {
    std::string out, rs, fs;
    bool changed = false, error = false;
    TranslateUtf8TextToMarc8("880", D + "a\xD7\x90 \xD0\xB0", 'M', out, changed, error, rs, fs);
    // The delimiter and its code are not counted.
    EXPECT_EQ(rs, " 5  1  6 ");
    EXPECT_EQ(fs, " 5  1  6 ");
    TranslateUtf8TextToMarc8("880", D + "b\xD7\x91", 'M', out, changed, error, rs, fs);
    EXPECT_EQ(rs, " 5  1  6 ");
    EXPECT_EQ(Build066Codes(rs, D + "c"), D + "c(2" + D + "c(N");
    std::string rs2, fs2;
    TranslateUtf8TextToMarc8("245", D + "a\xD7\x90", 'M', out, changed, error, rs2, fs2);
    EXPECT_EQ(rs2, "");
    EXPECT_TRUE(changed);
}

TEST(Build066Codes, Tokens) {
    EXPECT_EQ(Build066Codes(" 5  1  6 ", D + "c"), D + "c(2" + D + "c(N");
    EXPECT_EQ(Build066Codes(" : ", D + "c"), "");
    EXPECT_EQ(Build066Codes("", "/"), "");
    EXPECT_EQ(Build066Codes("7 8 9 4 s $1 abc", "/"), "/(3/(S/$1/$1");
    EXPECT_EQ(TranslateUtf82MarcShortCodeToLong("X"), "X");
    EXPECT_EQ(TranslateUtf82MarcShortCodeToLong(":"), ")Q");
}

std::string Record(char leader9, const std::string& data) {
    std::string leader = "00000nam  2200000   4500";
    leader[9] = leader9;
    return leader + data;
}

TEST(CharacterizeCharacterSet, TheGuessTable) {
    EXPECT_EQ(CharacterizeCharacterSetOf(Record('a', "\xC3")), "U");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', "abc\xE2" "e\xA1")), "M");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', "\xBE" + E + "(N")), "O");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', "\xC3\xD2")), "V");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', "\xC3")), "Y");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', "\xC3" + E)), "O");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', "\xBE\x90")), "V");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', "\xBE")), "X");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', "\x90")), "V");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', "\x90" + E)), "X");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', E)), "M");
    // LC's tables define 0xC7 (eszett) and 0xC8 (euro sign): alone, or beside the signs at
    // 0xC0-0xC6, they are standard MARC-8, though the Voyager variant has superscripts there.
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', "Stra\xC7" "e")), "M");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', "\xC8" "5")), "M");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', "Stra\xC7" "e \xC3" "1999 \xC8" "5 30\xC0 \xC5\xC6")), "Y");
    // An octet LC leaves undefined beside them is the variant's mark.
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', "\xC7\xC9")), "V");
    EXPECT_EQ(Marc8OctetsLcLeavesUndefined(Record(' ', "\xC7\xC9\xBE\xD2\x90\xC3")), "0x90, 0xBE, 0xC9, 0xD2");
    EXPECT_EQ(Marc8OctetsLcLeavesUndefined(Record(' ', "Stra\xC7" "e \xC8")), "");
    // Bytes of the leader do not count.
    EXPECT_EQ(CharacterizeCharacterSetOf(std::string(9, '\xC3') + " " + std::string(14, '0')), "M");
    // An octet counts wherever it stands in a long record: among long runs of ASCII, at
    // its very end, or after others from 0x80 on.
    const std::string run(37, 'x');
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', run + "\xC3" + run + run + E)), "O");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', run + "\xBE" + run + "\x90")), "V");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', run + run + "\xBE")), "X");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', run + "\xE2" "e\xE1" "a\xC3" + run)), "Y");
    EXPECT_EQ(CharacterizeCharacterSetOf(Record(' ', run + E + run + "\xE2" "e")), "M");
}

TEST(Latin1ToRecord, BothModes) {
    struct Row {
        std::string in, marc8, marc8V, utf8;
    };
    const Row rows[] = {
        {"\xFC", "\xE8u", "\xE8u", "u\xCC\x88"},
        {"\x8Akoda", "\xE9Skoda", "\xE9Skoda", "S\xCC\x8Ckoda"},
        {"\xA9", "\xC3", "\x93", "\xC2\xA9"},
        {"\xB2", E + "p2" + E + "s", "\xC2", "\xC2\xB2"},
        {"\x80\xBD\xDF\x99", "euro1/2ss(TM)", "euro1/2ss(TM)", "euro1/2ss(TM)"},
        {"a\xA0" "b\x95", "a b", "a b", "a b"},
        {"\x91x\x92\x93y\x94", "'x'\"y\"", "'x'\"y\"", "'x'\"y\""},
        {"e\xB4", "e\xE2", "e\xE2", "e\xCC\x81"},
        {"\xD0\xF0\xDE\xFE", "\xA3\xBA\xA4\xB4", "\xA3\xBA\xA4\xB4", "\xC4\x90\xC3\xB0\xC3\x9E\xC3\xBE"},
        {"Plain text 123.", "Plain text 123.", "Plain text 123.", "Plain text 123."},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(MsoftAscii2MarcText(r.in, false, false), r.marc8) << r.in;
        EXPECT_EQ(MsoftAscii2MarcText(r.in, false, true), r.marc8V) << r.in;
        EXPECT_EQ(MsoftAscii2MarcText(r.in, true, false), r.utf8) << r.in;
    }
}

// A question or caption shows the record's own characters: a diacritic Latin-1 lacks
// (the caron of "Dvořák", MARC-8 E9 before its letter) stays, in either character set.
TEST(RecordTextForWindow, KeepsEveryCharacterInBothModes) {
    const std::string caron = "\xCC\x8C";
    const std::string dvorak = "Dvor" + caron + "a" + kAcute + "k, Anto" + std::string("n\xC3\xAD") + "n";
    struct Case {
        std::string in;
        bool utf8;
        std::string shown;
    } cases[] = {
        {dvorak, true, dvorak},
        {"Dvo\xE9r\xE2" "ak, Anto\xE2in", false, "Dvor" + caron + "a" + kAcute + "k, Antoi" + kAcute + "n"},
        {"\x1F" "aSmol" "\xCA\xB9" "jarc" + caron + "uk, V.", true, "|aSmol\xCA\xB9jarc" + caron + "uk, V."},
        {"Chamlong Phitsanakha.", false, "Chamlong Phitsanakha."},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordTextForWindow(c.in, c.utf8, ' '), c.shown) << c.in;
}

TEST(RecordToLatin1, BothModesAndVariants) {
    EXPECT_EQ(Marc2MsoftAsciiText("\xE2" "e", false, 'M'), "\xE9");
    EXPECT_EQ(Marc2MsoftAsciiText("e" + kAcute, true, 'U'), "\xE9");
    EXPECT_EQ(Marc2MsoftAsciiText("\xE2x", false, 'M'), "x");
    EXPECT_EQ(Marc2MsoftAsciiText("x\xE2", false, 'M'), "x");
    EXPECT_EQ(Marc2MsoftAsciiText(kAcute + "x", true, 'U'), "x");
    EXPECT_EQ(Marc2MsoftAsciiText("\xA1\xE2od\xE2z", false, 'M'), "L\xF3" "dz");
    EXPECT_EQ(Marc2MsoftAsciiText("\xB9" "5", false, 'M'), "\xA3" "5");
    EXPECT_EQ(Marc2MsoftAsciiText("\xC3\xBE\xC3\x9E", true, 'U'), "\xFE\xDE");
    EXPECT_EQ(Marc2MsoftAsciiText("\xC3\xA9\xC3\xB0\xC4\x91", true, 'U'), "\xF0");
    EXPECT_EQ(Marc2MsoftAsciiText("\xB3", false, 'M'), "d");
    EXPECT_EQ(Marc2MsoftAsciiText("\xAF\xBF", false, 'M'), " alpha gamma ");
    EXPECT_EQ(Marc2MsoftAsciiText("\xCE\xB1\xCE\xB3", true, 'U'), "alphagamma");
    EXPECT_EQ(Marc2MsoftAsciiText("\xF6" "a", false, 'M'), "_a");
    EXPECT_EQ(Marc2MsoftAsciiText("a\xCC\xB2", true, 'U'), "a");
    // Each MARC-8 record is read in its own layout.
    EXPECT_EQ(Marc2MsoftAsciiText("\xC3", false, 'V'), "3");
    EXPECT_EQ(Marc2MsoftAsciiText("\xC3", false, 'M'), "\xA9");
    EXPECT_EQ(Marc2MsoftAsciiText("\xC0\x90", false, 'M'), "\xB0");
    EXPECT_EQ(Marc2MsoftAsciiText("\xC0\x90", false, 'V'), "0\xB0");
    EXPECT_EQ(Marc2MsoftAsciiText("\xBE\xC1", false, 'O'), "ll");
    EXPECT_EQ(Marc2MsoftAsciiText("\xA0\x91", false, 'V'), "ll");
    EXPECT_EQ(Marc2MsoftAsciiText("\xE2\xF2" "a", false, 'M'), "\xE1");
    EXPECT_EQ(Marc2MsoftAsciiText("a" + kAcute + kDotBelow, true, 'U'), "\xE1");
    EXPECT_EQ(Marc2MsoftAsciiText("a" + kDotBelow + kAcute, true, 'U'), "a");
    for (bool utf8 : {false, true}) {
        EXPECT_EQ(Marc2MsoftAsciiText("abc" + D + "dxyz", utf8, 'M'), "abc |d xyz");
        EXPECT_EQ(Marc2MsoftAsciiText("abc " + D + "d xyz", utf8, 'M'), "abc |d xyz");
        EXPECT_EQ(Marc2MsoftAsciiText(D + "axyz", utf8, 'M'), "|a xyz");
    }
    EXPECT_EQ(Marc2MsoftAsciiText("\x88The \x89title", false, 'M'), "The title");
    EXPECT_EQ(Marc2MsoftAsciiText("\xC2\x98The \xC2\x9Ctitle", true, 'U'), "The title");
}

TEST(Latin1, LettersWithMarksComeBackInBothModes) {
    for (int c = 0x80; c < 0x100; ++c) {
        std::string one(1, static_cast<char>(c));
        std::string marc8 = MsoftAscii2MarcText(one, false, true);
        std::string utf8 = MsoftAscii2MarcText(one, true, false);
        std::string back8 = Marc2MsoftAsciiText(marc8, false, 'V');
        std::string backU = Marc2MsoftAsciiText(utf8, true, 'U');
        bool letterOrSign = std::string("\x8A\x8E\x9A\x9E\x9F\x8C\x9C\xC6\xE6\xD8\xF8\xDE\xFE\xD0\xA3\xAE\xB1\xA9\xB0\xBF\xA1").find(one) != std::string::npos ||
                            (c >= 0xC0 && c != 0xD7 && c != 0xDF && c != 0xF7 && c != 0xF0);
        if (!letterOrSign) continue;
        EXPECT_EQ(back8, one) << std::hex << c;
        EXPECT_EQ(backU, one) << std::hex << c;
    }
}

}  // namespace
