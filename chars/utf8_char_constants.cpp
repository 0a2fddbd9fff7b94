/*
 * Supplies fixed characters, mostly diacritics, special letters and symbols, as MARC-8 octets and
 * as UTF-8 text. Where a character has both forms, the two functions stand together, so one can be
 * searched for and the other put in its place. Some MARC-8 forms depend on the character set in
 * use, which the caller names by a short code. The functions keep no state and build a new string
 * on each call.
 */
#include "chars/utf8_char.h"

// MARC-8 forms: single octets of the extended Latin set, or an escape to a special
// set, the character and an escape back to basic Latin. UTF-8 forms are built from
// their code points.

namespace {

// Each code point below is written with four hex digits, which UcsHex2Utf8 reads as one 16-bit
// unit: "0308" becomes U+0308 and then CC 88. A code point above U+FFFF would need five or six
// digits, or a surrogate pair in eight.
std::string Utf8Of(const char* hex) { return Utf8CharClass::UcsHex2Utf8(hex); }

// Only the exact text "V" picks the first form; an empty, lower-case or unknown set name gets the
// standard one. Both forms arrive as C strings, so a form containing a zero octet would be cut
// short.
std::string Marc8Variant(std::string_view characterSet, const char* voyager, const char* standard) {
    return std::string(characterSet == "V" ? voyager : standard);
}

}  // namespace

// In MARC-8 this control octet opens a stretch of text to be ignored in sorting. In UTF-8 the same
// octet is a continuation octet and is not valid on its own, so the value belongs in MARC-8 text
// only.
std::string Utf8CharClass::MarcNonSortBegin() { return "\x88"; }

// This is a combining mark, like many of the values below. MARC-8 puts such a mark before its base
// letter and Unicode puts it after, so converting a text means moving the mark as well as
// replacing it: E8 75 becomes 75 CC 88 for u with umlaut.
std::string Utf8CharClass::Marc8Umlaut() { return "\xE8"; }
std::string Utf8CharClass::Utf8Umlaut() { return Utf8Of("0308"); }
std::string Utf8CharClass::Marc8Circumflex() { return "\xE3"; }
std::string Utf8CharClass::Utf8Circumflex() { return Utf8Of("0302"); }
std::string Utf8CharClass::Marc8Hacek() { return "\xE9"; }
std::string Utf8CharClass::Utf8Hacek() { return Utf8Of("030C"); }
// A spacing letter needs no reordering and can be replaced where it stands, but the length
// changes: A6 becomes C5 92.
std::string Utf8CharClass::Marc8OEUpper() { return "\xA6"; }
std::string Utf8CharClass::Utf8OEUpper() { return Utf8Of("0152"); }
std::string Utf8CharClass::Marc8AEUpper() { return "\xA5"; }
std::string Utf8CharClass::Utf8AEUpper() { return Utf8Of("00C6"); }
std::string Utf8CharClass::Marc8Grave() { return "\xE1"; }
std::string Utf8CharClass::Utf8Grave() { return Utf8Of("0300"); }
// The soft sign is the modifier letter prime, U+02B9, not the ASCII apostrophe. The hard sign near
// the end uses the double prime, U+02BA.
std::string Utf8CharClass::Marc8MiagkiiZnak() { return "\xA7"; }
std::string Utf8CharClass::Utf8MiagkiiZnak() { return Utf8Of("02B9"); }
std::string Utf8CharClass::Marc8Tilde() { return "\xE4"; }
std::string Utf8CharClass::Utf8Tilde() { return Utf8Of("0303"); }
std::string Utf8CharClass::Marc8OELower() { return "\xB6"; }
std::string Utf8CharClass::Utf8OELower() { return Utf8Of("0153"); }
std::string Utf8CharClass::Marc8AELower() { return "\xB5"; }
std::string Utf8CharClass::Utf8AELower() { return Utf8Of("00E6"); }
std::string Utf8CharClass::Marc8ExclamationInverted(std::string_view characterSet) {
    return Marc8Variant(characterSet, "\x96", "\xC6");
}
std::string Utf8CharClass::Utf8ExclamationInverted() { return Utf8Of("00A1"); }
std::string Utf8CharClass::Marc8QuestionInverted(std::string_view characterSet) {
    return Marc8Variant(characterSet, "\x95", "\xC5");
}
std::string Utf8CharClass::Utf8QuestionInverted() { return Utf8Of("00BF"); }
std::string Utf8CharClass::Marc8Macron() { return "\xE5"; }
std::string Utf8CharClass::Utf8Macron() { return Utf8Of("0304"); }
std::string Utf8CharClass::Marc8Breve() { return "\xE6"; }
std::string Utf8CharClass::Utf8Breve() { return Utf8Of("0306"); }
std::string Utf8CharClass::Marc8DotAbove() { return "\xE7"; }
std::string Utf8CharClass::Utf8DotAbove() { return Utf8Of("0307"); }
// A ligature over two letters is stored as two halves, the left one on the first letter and the
// right one on the second. They map to U+FE20 and U+FE21, which give EF B8 A0 and EF B8 A1, so
// both halves have to be handled together.
std::string Utf8CharClass::Marc8LigatureLeft() { return "\xEB"; }
std::string Utf8CharClass::Utf8LigatureLeft() { return Utf8Of("FE20"); }
std::string Utf8CharClass::Marc8LigatureRight() { return "\xEC"; }
std::string Utf8CharClass::Utf8LigatureRight() { return Utf8Of("FE21"); }
std::string Utf8CharClass::Marc8CommaHighOffCenter() { return "\xED"; }
std::string Utf8CharClass::Utf8CommaHighOffCenter() { return Utf8Of("0315"); }
std::string Utf8CharClass::Marc8AcuteDouble() { return "\xEE"; }
std::string Utf8CharClass::Utf8AcuteDouble() { return Utf8Of("030B"); }
std::string Utf8CharClass::Marc8Candrabindu() { return "\xEF"; }
std::string Utf8CharClass::Utf8Candrabindu() { return Utf8Of("0310"); }
std::string Utf8CharClass::Marc8HookRight() { return "\xF1"; }
std::string Utf8CharClass::Utf8HookRight() { return Utf8Of("0328"); }
std::string Utf8CharClass::Marc8BritishPound() { return "\xB9"; }
std::string Utf8CharClass::Utf8BritishPound() { return Utf8Of("00A3"); }
// The capital is U+0110, which looks like the capital eth U+00D0 but pairs with the lower-case
// U+0111 further down.
std::string Utf8CharClass::Marc8DSlashUpper() { return "\xA3"; }
std::string Utf8CharClass::Utf8DSlashUpper() { return Utf8Of("0110"); }
std::string Utf8CharClass::Marc8ThornUpper() { return "\xA4"; }
std::string Utf8CharClass::Utf8ThornUpper() { return Utf8Of("00DE"); }
std::string Utf8CharClass::Marc8Copyright(std::string_view characterSet) {
    return Marc8Variant(characterSet, "\x93", "\xC3");
}
std::string Utf8CharClass::Utf8Copyright() { return Utf8Of("00A9"); }
std::string Utf8CharClass::Marc8Registered() { return "\xAA"; }
std::string Utf8CharClass::Utf8Registered() { return Utf8Of("00AE"); }
std::string Utf8CharClass::Marc8OSlashUpper() { return "\xA2"; }
std::string Utf8CharClass::Utf8OSlashUpper() { return Utf8Of("00D8"); }
std::string Utf8CharClass::Marc8OSlashLower() { return "\xB2"; }
std::string Utf8CharClass::Utf8OSlashLower() { return Utf8Of("00F8"); }
std::string Utf8CharClass::Marc8Eth() { return "\xBA"; }
std::string Utf8CharClass::Utf8Eth() { return Utf8Of("00F0"); }
std::string Utf8CharClass::Marc8ThornLower() { return "\xB4"; }
std::string Utf8CharClass::Utf8ThornLower() { return Utf8Of("00FE"); }
std::string Utf8CharClass::Marc8Degree(std::string_view characterSet) {
    return Marc8Variant(characterSet, "\x90", "\xC0");
}
std::string Utf8CharClass::Utf8Degree() { return Utf8Of("00B0"); }
std::string Utf8CharClass::Marc8PlusMinus() { return "\xAB"; }
std::string Utf8CharClass::Utf8PlusMinus() { return Utf8Of("00B1"); }
std::string Utf8CharClass::Marc8Acute() { return "\xE2"; }
std::string Utf8CharClass::Utf8Acute() { return Utf8Of("0301"); }
// This is the combining ring above, U+030A, not the finished letter or the unit sign U+212B.
std::string Utf8CharClass::Marc8Angstrom() { return "\xEA"; }
std::string Utf8CharClass::Utf8Angstrom() { return Utf8Of("030A"); }
std::string Utf8CharClass::Marc8Cedilla() { return "\xF0"; }
std::string Utf8CharClass::Utf8Cedilla() { return Utf8Of("0327"); }
std::string Utf8CharClass::Marc8LSlashUpper() { return "\xA1"; }
std::string Utf8CharClass::Utf8LSlashUpper() { return Utf8Of("0141"); }
std::string Utf8CharClass::Marc8LSlashLower() { return "\xB1"; }
std::string Utf8CharClass::Utf8LSlashLower() { return Utf8Of("0142"); }
std::string Utf8CharClass::Marc8Flat() { return "\xA9"; }
std::string Utf8CharClass::Utf8Flat() { return Utf8Of("266D"); }
std::string Utf8CharClass::Marc8DotMiddle() { return "\xA8"; }
std::string Utf8CharClass::Utf8DotMiddle() { return Utf8Of("00B7"); }
// The horn is part of the letter here, so one octet stands for the whole character and no
// combining mark is involved. In MARC-8 the upper and lower forms lie 0x10 apart: AC and BC for O,
// AD and BD for U.
std::string Utf8CharClass::Marc8OHookUpper() { return "\xAC"; }
std::string Utf8CharClass::Utf8OHookUpper() { return Utf8Of("01A0"); }
std::string Utf8CharClass::Marc8OHookLower() { return "\xBC"; }
std::string Utf8CharClass::Utf8OHookLower() { return Utf8Of("01A1"); }
// The lower-case form comes first in this pair, unlike the O pair above.
std::string Utf8CharClass::Marc8UHookLower() { return "\xBD"; }
std::string Utf8CharClass::Utf8UHookLower() { return Utf8Of("01B0"); }
std::string Utf8CharClass::Marc8UHookUpper() { return "\xAD"; }
std::string Utf8CharClass::Utf8UHookUpper() { return Utf8Of("01AF"); }
// Alif and ayn are mirror images and easy to swap: alif is U+02BC, ayn is U+02BB. Both are
// modifier letters, not the quotation marks U+2019 and U+2018 that look like them.
std::string Utf8CharClass::Marc8Alif() { return "\xAE"; }
std::string Utf8CharClass::Utf8Alif() { return Utf8Of("02BC"); }
std::string Utf8CharClass::Marc8Ayn() { return "\xB0"; }
std::string Utf8CharClass::Utf8Ayn() { return Utf8Of("02BB"); }
std::string Utf8CharClass::Marc8IDotless() { return "\xB8"; }
std::string Utf8CharClass::Utf8IDotless() { return Utf8Of("0131"); }
// This character has three forms, so Marc8Variant is not enough: "O" has an octet of its own here,
// while Marc8Variant gives it the standard form. That octet, 0xBE, is also beta in set "V".
std::string Utf8CharClass::Marc8LScript(std::string_view characterSet) {
    if (characterSet == "V") return "\xA0";
    if (characterSet == "O") return "\xBE";
    return "\xC1";
}
std::string Utf8CharClass::Utf8LScript() { return Utf8Of("2113"); }
std::string Utf8CharClass::Marc8Pressing(std::string_view characterSet) {
    return Marc8Variant(characterSet, "\x92", "\xC2");
}
std::string Utf8CharClass::Utf8Pressing() { return Utf8Of("2117"); }
// The sharp sign is U+266F, a different character from the ASCII number sign.
std::string Utf8CharClass::Marc8Sharp(std::string_view characterSet) {
    return Marc8Variant(characterSet, "\x94", "\xC4");
}
std::string Utf8CharClass::Utf8Sharp() { return Utf8Of("266F"); }
std::string Utf8CharClass::Marc8QuestionPseudo() { return "\xE0"; }
std::string Utf8CharClass::Utf8QuestionPseudo() { return Utf8Of("0309"); }
std::string Utf8CharClass::Marc8DotBelow() { return "\xF2"; }
std::string Utf8CharClass::Utf8DotBelow() { return Utf8Of("0323"); }
std::string Utf8CharClass::Marc8DotBelowDouble() { return "\xF3"; }
std::string Utf8CharClass::Utf8DotBelowDouble() { return Utf8Of("0324"); }
std::string Utf8CharClass::Marc8CircleBelow() { return "\xF4"; }
std::string Utf8CharClass::Utf8CircleBelow() { return Utf8Of("0325"); }
std::string Utf8CharClass::Marc8UnderscoreDouble() { return "\xF5"; }
std::string Utf8CharClass::Utf8UnderscoreDouble() { return Utf8Of("0333"); }
std::string Utf8CharClass::Marc8Underscore() { return "\xF6"; }
std::string Utf8CharClass::Utf8Underscore() { return Utf8Of("0332"); }
// The left hook maps to the comma below, U+0326, one code point before the cedilla U+0327 used by
// Utf8Cedilla. The two look alike in print but do not compare equal.
std::string Utf8CharClass::Marc8HookLeft() { return "\xF7"; }
std::string Utf8CharClass::Utf8HookLeft() { return Utf8Of("0326"); }
std::string Utf8CharClass::Marc8CedillaRight() { return "\xF8"; }
std::string Utf8CharClass::Utf8CedillaRight() { return Utf8Of("031C"); }
std::string Utf8CharClass::Marc8Upadhmaniya() { return "\xF9"; }
std::string Utf8CharClass::Utf8Upadhmaniya() { return Utf8Of("032E"); }
// The double tilde is split into halves in the same way as the ligature, here at U+FE22 and
// U+FE23.
std::string Utf8CharClass::Marc8TildeDoubleLeft() { return "\xFA"; }
std::string Utf8CharClass::Utf8TildeDoubleLeft() { return Utf8Of("FE22"); }
std::string Utf8CharClass::Marc8TildeDoubleRight() { return "\xFB"; }
std::string Utf8CharClass::Utf8TildeDoubleRight() { return Utf8Of("FE23"); }
std::string Utf8CharClass::Marc8CommaHighCentered() { return "\xFE"; }
std::string Utf8CharClass::Utf8CommaHighCentered() { return Utf8Of("0313"); }
std::string Utf8CharClass::Marc8DSlashLower() { return "\xB3"; }
std::string Utf8CharClass::Utf8DSlashLower() { return Utf8Of("0111"); }
// The standard form is five octets: ESC g switches to the Greek symbols, 0x61 is the alpha there,
// and ESC s switches back to basic Latin. Without the closing escape, the text that follows would
// still be read as Greek symbols.
std::string Utf8CharClass::Marc8Alpha(std::string_view characterSet) {
    return Marc8Variant(characterSet, "\xAF", "\x1B\x67\x61\x1B\x73");
}
std::string Utf8CharClass::Utf8Alpha() { return Utf8Of("03B1"); }
std::string Utf8CharClass::Marc8Beta(std::string_view characterSet) {
    return Marc8Variant(characterSet, "\xBE", "\x1B\x67\x62\x1B\x73");
}
std::string Utf8CharClass::Utf8Beta() { return Utf8Of("03B2"); }
std::string Utf8CharClass::Marc8Gamma(std::string_view characterSet) {
    return Marc8Variant(characterSet, "\xBF", "\x1B\x67\x63\x1B\x73");
}
std::string Utf8CharClass::Utf8Gamma() { return Utf8Of("03B3"); }
// Here the escape is ESC p, for superscripts, and the character itself is the ASCII digit, 0x30
// for zero. Set "V" uses 0xC0 instead, the octet that means the degree sign in the standard set.
std::string Utf8CharClass::Marc8Superscript0(std::string_view characterSet) {
    return Marc8Variant(characterSet, "\xC0", "\x1B\x70\x30\x1B\x73");
}
std::string Utf8CharClass::Utf8Superscript0() { return Utf8Of("2070"); }
std::string Utf8CharClass::Marc8Superscript1(std::string_view characterSet) {
    return Marc8Variant(characterSet, "\xC1", "\x1B\x70\x31\x1B\x73");
}
// Superscripts one, two and three lie in the Latin-1 range, at U+00B9, U+00B2 and U+00B3, so their
// code points cannot be found by adding the digit to U+2070.
std::string Utf8CharClass::Utf8Superscript1() { return Utf8Of("00B9"); }
std::string Utf8CharClass::Marc8Superscript2(std::string_view characterSet) {
    return Marc8Variant(characterSet, "\xC2", "\x1B\x70\x32\x1B\x73");
}
std::string Utf8CharClass::Utf8Superscript2() { return Utf8Of("00B2"); }
std::string Utf8CharClass::Marc8Superscript3(std::string_view characterSet) {
    return Marc8Variant(characterSet, "\xC3", "\x1B\x70\x33\x1B\x73");
}
std::string Utf8CharClass::Utf8Superscript3() { return Utf8Of("00B3"); }
// From four to nine the code point is U+2070 plus the digit, so four is U+2074, or E2 81 B4.
std::string Utf8CharClass::Utf8Superscript4() { return Utf8Of("2074"); }
std::string Utf8CharClass::Utf8Superscript5() { return Utf8Of("2075"); }
std::string Utf8CharClass::Utf8Superscript6() { return Utf8Of("2076"); }
std::string Utf8CharClass::Utf8Superscript7() { return Utf8Of("2077"); }
std::string Utf8CharClass::Utf8Superscript8() { return Utf8Of("2078"); }
std::string Utf8CharClass::Utf8Superscript9() { return Utf8Of("2079"); }
std::string Utf8CharClass::Utf8SuperscriptPlus() { return Utf8Of("207A"); }
std::string Utf8CharClass::Utf8SuperscriptMinus() { return Utf8Of("207B"); }
// The parentheses follow at U+207D and U+207E; U+207C, between them and the minus, is the
// superscript equals sign.
std::string Utf8CharClass::Utf8SuperscriptParensLeft() { return Utf8Of("207D"); }
std::string Utf8CharClass::Utf8SuperscriptParensRight() { return Utf8Of("207E"); }
// The subscript digits have no gaps: each is U+2080 plus the digit, so nine is U+2089, or E2 82
// 89.
std::string Utf8CharClass::Utf8Subscript0() { return Utf8Of("2080"); }
std::string Utf8CharClass::Utf8Subscript1() { return Utf8Of("2081"); }
std::string Utf8CharClass::Utf8Subscript2() { return Utf8Of("2082"); }
std::string Utf8CharClass::Utf8Subscript3() { return Utf8Of("2083"); }
std::string Utf8CharClass::Utf8Subscript4() { return Utf8Of("2084"); }
std::string Utf8CharClass::Utf8Subscript5() { return Utf8Of("2085"); }
std::string Utf8CharClass::Utf8Subscript6() { return Utf8Of("2086"); }
std::string Utf8CharClass::Utf8Subscript7() { return Utf8Of("2087"); }
std::string Utf8CharClass::Utf8Subscript8() { return Utf8Of("2088"); }
std::string Utf8CharClass::Utf8Subscript9() { return Utf8Of("2089"); }
std::string Utf8CharClass::Utf8SubscriptPlus() { return Utf8Of("208A"); }
std::string Utf8CharClass::Utf8SubscriptMinus() { return Utf8Of("208B"); }
std::string Utf8CharClass::Utf8SubscriptParensLeft() { return Utf8Of("208D"); }
std::string Utf8CharClass::Utf8SubscriptParensRight() { return Utf8Of("208E"); }
std::string Utf8CharClass::Marc8TvyerdiZnak() { return "\xB7"; }
std::string Utf8CharClass::Utf8TvyerdiZnak() { return Utf8Of("02BA"); }
// The two markers are invisible and stand alone, needing no closing character.
std::string Utf8CharClass::Utf8RightToLeftMarker() { return Utf8Of("200F"); }
std::string Utf8CharClass::Utf8LeftToRightMarker() { return Utf8Of("200E"); }
// An embedding or override stays in force until U+202C closes it or the paragraph ends, so each
// one inserted should be paired with Utf8PopDirectionalFormatting.
std::string Utf8CharClass::Utf8LeftToRightEmbedding() { return Utf8Of("202A"); }
std::string Utf8CharClass::Utf8PopDirectionalFormatting() { return Utf8Of("202C"); }
std::string Utf8CharClass::Utf8RightToLeftEmbedding() { return Utf8Of("202B"); }
std::string Utf8CharClass::Utf8LeftToRightOverride() { return Utf8Of("202D"); }
std::string Utf8CharClass::Utf8RightToLeftOverride() { return Utf8Of("202E"); }
std::string Utf8CharClass::Utf8CircumflexBelow() { return Utf8Of("032D"); }
std::string Utf8CharClass::Utf8TildeBelow() { return Utf8Of("0330"); }
std::string Utf8CharClass::Utf8SLong() { return Utf8Of("017F"); }
// This is one mark for the whole ligature, placed between the two letters, whereas U+FE20 and
// U+FE21 are used as a pair. The double-width tilde below relates to its halves in the same way.
std::string Utf8CharClass::Utf8DoubleWidthLigature() { return Utf8Of("0361"); }
std::string Utf8CharClass::Utf8DoubleWidthTilde() { return Utf8Of("0360"); }
