/*
 * Checks the character constants of Utf8CharClass, in MARC-8 and in UTF-8, partly against literal
 * octets and partly against the MARC-8 code tables. For the table checks Marc8ToUcs reads a MARC-8
 * string into a code point and Utf8Of encodes that as UTF-8, so the result can be compared with
 * the UTF-8 constant without a code point being written here. A MARC-8 string that cannot be read
 * passes through both helpers as 0 and then as empty text. The last test holds an object with a
 * current character and shows that reading constants leaves it as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "chars/marc8_lookup.h"
#include "chars/utf8_char.h"
#include "chars/utf8_codec.h"

using C = Utf8CharClass;

namespace {

// The code point of one MARC-8 character: an octet of the Latin set (ANSEL), or
// "ESC final octet ESC s" for a character of another single-octet set.
char32_t Marc8ToUcs(const std::string& marc8) {
    // The condition that matches also fills `set`, so the octet picked in a branch belongs to the
    // set found by that branch's lookup. The lookups stand last in their conditions and run only
    // once the length and escapes fit.
    marc8::Marc8Designation set{};
    std::uint8_t octet = 0;
    if (marc8.size() == 1 && marc8::FindMarc8Designation(")!E", false, set)) {
        octet = static_cast<std::uint8_t>(marc8[0]);
    } else if (marc8.size() == 5 && marc8[0] == '\x1B' && marc8.substr(3) == "\x1Bs" &&
               marc8::FindMarc8Designation(marc8.substr(1, 1), false, set)) {
        // For "\x1Bga\x1Bs" the five octets are ESC, g, a, ESC, s: substr(1, 1) gives the final
        // octet "g" that names the set, and index 2 gives the character "a".
        octet = static_cast<std::uint8_t>(marc8[2]);
    } else {
        // Zero stands for "not readable". It becomes empty text in Utf8Of, so the comparison with
        // a constant that has text fails instead of passing unnoticed.
        return 0;
    }
    return marc8::Marc8ByteToUcs(set, octet);
}

std::string Utf8Of(char32_t ucs) {
    std::string out;
    // AppendUtf8 would write code point 0 as one NUL octet, which is a character; leaving it out
    // keeps "no character" apart from that.
    if (ucs != 0) AppendUtf8(out, ucs);
    return out;
}

}  // namespace

TEST(Utf8CharConstantsTest, Marc8VariantsDependOnTheWholeCharacterSetCode) {
    EXPECT_EQ(C::Marc8LScript("V"), "\xA0");
    EXPECT_EQ(C::Marc8LScript("O"), "\xBE");
    // Near misses of the two special codes: "v" and "o" differ in case, "V " has a trailing blank,
    // "ULC" is longer and "" is empty. All get the standard octet, so a comparison that trimmed,
    // folded case or looked at part of the code would fail here.
    for (const char* other : {"M", "U", "ULC", "L", "v", "o", "V ", ""}) {
        EXPECT_EQ(C::Marc8LScript(other), "\xC1") << "'" << other << "'";
        EXPECT_EQ(C::Marc8Degree(other), "\xC0") << "'" << other << "'";
    }
    EXPECT_EQ(C::Marc8Alpha("M"), "\x1Bga\x1Bs");
    EXPECT_EQ(C::Marc8Alpha("V"), "\xAF");
    EXPECT_EQ(C::Marc8Superscript3("O"), "\x1Bp3\x1Bs");  // only LScript treats "O" apart

    // The same octet can stand for different characters under the two codes: "\xC0" is the degree
    // sign in the standard column and superscript zero in the Voyager column. Each row therefore
    // names the function and both of its results. In the literals the escape ends before "g", "p"
    // or "s" because these are not hexadecimal digits.
    const struct {
        std::string (*marc8)(std::string_view);
        const char* standard;
        const char* voyager;
    } variants[] = {
        {C::Marc8ExclamationInverted, "\xC6", "\x96"}, {C::Marc8QuestionInverted, "\xC5", "\x95"},
        {C::Marc8Copyright, "\xC3", "\x93"},           {C::Marc8Degree, "\xC0", "\x90"},
        {C::Marc8Pressing, "\xC2", "\x92"},            {C::Marc8Sharp, "\xC4", "\x94"},
        {C::Marc8Alpha, "\x1Bga\x1Bs", "\xAF"},        {C::Marc8Beta, "\x1Bgb\x1Bs", "\xBE"},
        {C::Marc8Gamma, "\x1Bgc\x1Bs", "\xBF"},        {C::Marc8Superscript0, "\x1Bp0\x1Bs", "\xC0"},
        {C::Marc8Superscript1, "\x1Bp1\x1Bs", "\xC1"}, {C::Marc8Superscript2, "\x1Bp2\x1Bs", "\xC2"},
        {C::Marc8Superscript3, "\x1Bp3\x1Bs", "\xC3"},
    };
    for (const auto& v : variants) {
        EXPECT_EQ(v.marc8("M"), v.standard);
        EXPECT_EQ(v.marc8("V"), v.voyager);
    }
}

// Each named MARC-8 character and its UTF-8 partner are one character of LC's code tables:
// the MARC-8 octet read in the Latin set (ANSEL) is the UTF-8 constant's code point, and
// that code point's MARC-8 form is the octet again.
TEST(Utf8CharConstantsTest, NamedPairsAreOneCharacterOfTheCodeTables) {
    // Plain function pointers, which works because the constants are static members without
    // parameters. Both functions of a row must name the same character, as the loop checks one
    // against the other.
    const struct {
        std::string (*marc8)();
        std::string (*utf8)();
    } pairs[] = {
        {C::Marc8Umlaut, C::Utf8Umlaut}, {C::Marc8Circumflex, C::Utf8Circumflex},
        {C::Marc8Hacek, C::Utf8Hacek}, {C::Marc8OEUpper, C::Utf8OEUpper},
        {C::Marc8AEUpper, C::Utf8AEUpper}, {C::Marc8Grave, C::Utf8Grave},
        {C::Marc8MiagkiiZnak, C::Utf8MiagkiiZnak}, {C::Marc8Tilde, C::Utf8Tilde},
        {C::Marc8OELower, C::Utf8OELower}, {C::Marc8AELower, C::Utf8AELower},
        {C::Marc8Macron, C::Utf8Macron}, {C::Marc8Breve, C::Utf8Breve},
        {C::Marc8DotAbove, C::Utf8DotAbove}, {C::Marc8LigatureLeft, C::Utf8LigatureLeft},
        {C::Marc8LigatureRight, C::Utf8LigatureRight}, {C::Marc8CommaHighOffCenter, C::Utf8CommaHighOffCenter},
        {C::Marc8AcuteDouble, C::Utf8AcuteDouble}, {C::Marc8Candrabindu, C::Utf8Candrabindu},
        {C::Marc8HookRight, C::Utf8HookRight}, {C::Marc8BritishPound, C::Utf8BritishPound},
        {C::Marc8DSlashUpper, C::Utf8DSlashUpper}, {C::Marc8ThornUpper, C::Utf8ThornUpper},
        {C::Marc8Registered, C::Utf8Registered}, {C::Marc8OSlashUpper, C::Utf8OSlashUpper},
        {C::Marc8OSlashLower, C::Utf8OSlashLower}, {C::Marc8Eth, C::Utf8Eth},
        {C::Marc8ThornLower, C::Utf8ThornLower}, {C::Marc8PlusMinus, C::Utf8PlusMinus},
        {C::Marc8Acute, C::Utf8Acute}, {C::Marc8Angstrom, C::Utf8Angstrom},
        {C::Marc8Cedilla, C::Utf8Cedilla}, {C::Marc8LSlashUpper, C::Utf8LSlashUpper},
        {C::Marc8LSlashLower, C::Utf8LSlashLower}, {C::Marc8Flat, C::Utf8Flat},
        {C::Marc8DotMiddle, C::Utf8DotMiddle}, {C::Marc8OHookUpper, C::Utf8OHookUpper},
        {C::Marc8OHookLower, C::Utf8OHookLower}, {C::Marc8UHookLower, C::Utf8UHookLower},
        {C::Marc8UHookUpper, C::Utf8UHookUpper}, {C::Marc8Alif, C::Utf8Alif},
        {C::Marc8Ayn, C::Utf8Ayn}, {C::Marc8IDotless, C::Utf8IDotless},
        {C::Marc8QuestionPseudo, C::Utf8QuestionPseudo}, {C::Marc8DotBelow, C::Utf8DotBelow},
        {C::Marc8DotBelowDouble, C::Utf8DotBelowDouble}, {C::Marc8CircleBelow, C::Utf8CircleBelow},
        {C::Marc8UnderscoreDouble, C::Utf8UnderscoreDouble}, {C::Marc8Underscore, C::Utf8Underscore},
        {C::Marc8HookLeft, C::Utf8HookLeft}, {C::Marc8CedillaRight, C::Utf8CedillaRight},
        {C::Marc8Upadhmaniya, C::Utf8Upadhmaniya}, {C::Marc8TildeDoubleLeft, C::Utf8TildeDoubleLeft},
        {C::Marc8TildeDoubleRight, C::Utf8TildeDoubleRight}, {C::Marc8CommaHighCentered, C::Utf8CommaHighCentered},
        {C::Marc8DSlashLower, C::Utf8DSlashLower}, {C::Marc8TvyerdiZnak, C::Utf8TvyerdiZnak},
    };
    for (const auto& p : pairs) {
        const std::string marc8 = p.marc8();
        // An ASSERT, because the lines below take marc8[0] as the whole character. A longer string
        // would be judged by its first octet alone, which for an escape sequence is ESC.
        ASSERT_EQ(marc8.size(), 1u) << p.utf8();
        const char32_t ucs = Marc8ToUcs(marc8);
        // The mask matters only for the failure text: where char is signed, octet 0xE8 widens to
        // FFFFFFE8, and the mask brings it back to e8.
        EXPECT_EQ(Utf8Of(ucs), p.utf8()) << std::hex << (static_cast<unsigned>(marc8[0]) & 0xFF);
        // The way back from code point to octet catches what the way out cannot: two octets that
        // read as one code point would both pass above, but the form found here can equal only one
        // of them.
        const marc8::Marc8Form* form = marc8::FindMarc8Form('M', ucs);
        ASSERT_NE(form, nullptr) << p.utf8();
        EXPECT_EQ(form->byte, static_cast<std::uint8_t>(marc8[0])) << p.utf8();
    }
}

// A character with a MARC-8 form in another graphic set (Greek symbols, superscripts, the
// Latin set's specials) is the same character in both: the MARC-8 text, escapes and all,
// read through the code tables gives the UTF-8 constant.
TEST(Utf8CharConstantsTest, VariantPairsAreOneCharacterOfTheCodeTables) {
    const struct {
        std::string (*marc8)(std::string_view);
        std::string (*utf8)();
    } pairs[] = {
        {C::Marc8ExclamationInverted, C::Utf8ExclamationInverted}, {C::Marc8QuestionInverted, C::Utf8QuestionInverted},
        {C::Marc8Copyright, C::Utf8Copyright},       {C::Marc8Degree, C::Utf8Degree},
        {C::Marc8LScript, C::Utf8LScript},           {C::Marc8Pressing, C::Utf8Pressing},
        {C::Marc8Sharp, C::Utf8Sharp},               {C::Marc8Alpha, C::Utf8Alpha},
        {C::Marc8Beta, C::Utf8Beta},                 {C::Marc8Gamma, C::Utf8Gamma},
        {C::Marc8Superscript0, C::Utf8Superscript0}, {C::Marc8Superscript1, C::Utf8Superscript1},
        {C::Marc8Superscript2, C::Utf8Superscript2}, {C::Marc8Superscript3, C::Utf8Superscript3},
    };
    // "M" asks for the standard forms, the ones Marc8ToUcs can read. The Voyager alpha "\xAF" is a
    // single octet and would be looked up in the Latin set as if it belonged there.
    for (const auto& p : pairs) EXPECT_EQ(Utf8Of(Marc8ToUcs(p.marc8("M"))), p.utf8()) << p.utf8();
}

TEST(Utf8CharConstantsTest, ReadingLeavesTheCurrentCharacterAlone) {
    Utf8CharClass c;
    // The two octets C3 A9 are U+00E9. The category is read once before the constants and again at
    // the end, so a constant that went through the object's own state would show up in either
    // view.
    c.SetUtf8Char("\xC3\xA9");
    EXPECT_EQ(c.Utf8CharCategory(), "Ll");
    std::string first = c.Utf8Umlaut();
    // Changes the caller's string, after which the constant has to read in full again. The
    // delimiter below is lengthened for the same purpose.
    first[0] = 'x';
    EXPECT_EQ(c.Utf8Umlaut(), "\xCC\x88");
    std::string delimiter = c.MarcDelimiter();
    delimiter += "x";
    EXPECT_EQ(c.MarcDelimiter(), "\x1F");
    (void)c.Marc8Alpha("V");
    (void)c.Utf8NonSortBegin();
    EXPECT_EQ(c.Utf8Char(), "\xC3\xA9");
    EXPECT_EQ(c.UcsHex(), "00E9");
    // The two octets as one number, high octet first: 0xC3 * 256 + 0xA9 = 195 * 256 + 169 = 50089.
    EXPECT_EQ(c.Utf8CharAsc(), 50089);
    EXPECT_EQ(c.Utf8CharCategory(), "Ll");
}
