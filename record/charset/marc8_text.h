#pragma once

#include <string>
#include <string_view>
#include <vector>

// MARC-8 text services behind the record's character-set conversions. Texts are byte
// strings: MARC-8 bytes or UTF-8 octets, subfields introduced by the delimiter 0x1F.

// Cuts the next piece off `rest`: the text up to the next escape sequence, or up to a
// subfield delimiter that comes before it (not counting one at the very start), or,
// with no escape left, the whole rest when G0 is "s" and else the text up to the next
// delimiter. `newG0`/`newG1` receive the codes in force after the piece: those the
// escape sequence sets, both "s" at a delimiter; a G0 change without a G1 change
// brings the G1 that goes with the new G0.
void ReadMarc8EscapeSequence(std::string_view& rest, std::string_view& piece,
                             std::string_view g0, std::string_view g1, std::string& newG0,
                             std::string& newG1);

// A MARC-8 field text (tag-less, indicator-less) in UTF-8. `variant` is the record's
// MARC-8 code ('M', 'O' or 'V'). Combining marks, which MARC-8 writes before their
// base character, follow it in the result, in the order they stood in. An octet the set
// in force leaves undefined is dropped (a run of them described in `skipped`, when given)
// and sets `error`; a
// well-formed "&#x...;" reference inside one subfield becomes its character. A subfield
// starts in the default sets, except that an escape sequence standing right before its
// delimiter holds in it. Returns true when the result differs from the input.
// An escape sequence that designates no MARC-8 set is skipped (its escape octet only: the
// octets after it are read as text in the sets in force), and so is a run of octets in an
// EACC piece that begins no EACC character (the reading goes on at the next octet that
// does); each is described in `skipped`, when given, as one sentence without the field.
bool TranslateMarc8TextToUtf8(std::string_view in, char variant, std::string& out, bool& error,
                              std::vector<std::string>* skipped = nullptr);

// Whether TranslateMarc8TextToUtf8(in, variant, ...) gives `in` back as it stands, with
// no error and nothing skipped, known without translating: every octet is a delimiter or
// a printable ASCII character other than "&" (which may open a character reference), and
// the variant's default sets read each of those as itself. False does not say the text
// changes.
bool Marc8TextReadsAsItself(std::string_view in, char variant);

// One UTF-8 subfield (delimiter and code in front, or the text before the first
// delimiter) in MARC-8 for `variant` ('M', 'O', 'V'; anything else reads as 'M').
// Combining marks go before their base, escape sequences where the graphic set
// changes, and the text ends in the default sets (G1 designated back to ANSEL where an
// extended Cyrillic or Arabic G1 set was designated while G0 was ASCII). A character without MARC-8 form
// becomes "&#x" + its lower-case hex code point + ";" and sets `error`. For tag "880"
// the graphic-set codes of the base characters are collected as " c " tokens: each
// new one into `recordSets`, every one into `fieldSets`. `changed` is or-ed in.
void TranslateUtf8TextToMarc8(std::string_view tag, std::string_view text, char variant,
                              std::string& out, bool& changed, bool& error,
                              std::string& recordSets, std::string& fieldSets);

// The escape tail of a graphic-set code ("6" gives "(N"); other codes come back as given.
std::string TranslateUtf82MarcShortCodeToLong(std::string_view code);

// The 066 codes of a blank-separated list of graphic-set codes, each after
// `separator`: "5" "(2", "6" "(N", "7" "(3", "8" "(S", "9" "$1", any other two-character
// token as it is; "1"-"4", "s", "g", "b", "p" and other tokens give nothing.
std::string Build066Codes(std::string_view sets, std::string_view separator);

// The guessed character-set code of a record string: "U" when Leader/09 is "a", else
// "M", "O", "V", "X" or "Y" from the bytes of directory and data.
std::string CharacterizeCharacterSetOf(std::string_view record);

// The octets of a record string's directory and data that a variant of MARC-8 defines and
// LC's tables leave undefined (0xBE among them), as "0x90, 0xD2"; empty for none.
std::string Marc8OctetsLcLeavesUndefined(std::string_view record);

// Windows Latin-1 text in a record's encoding: UTF-8 (decomposed) when `utf8Mode`,
// else MARC-8, with the single bytes of the Voyager variant when `voyager`.
std::string MsoftAscii2MarcText(std::string_view in, bool utf8Mode, bool voyager);

// Record text as Windows Latin-1: UTF-8 when `utf8Mode`, else MARC-8 in the layout of
// `variant` ('V' the Voyager single bytes, anything else standard MARC-8).
std::string Marc2MsoftAsciiText(std::string_view in, bool utf8Mode, char variant);

// Record text as a window shows it in a question or caption: UTF-8 with every character
// of the record (MARC-8 read into UTF-8 when not `utf8Mode`, `variant` as above), each
// delimiter shown as "|".
std::string RecordTextForWindow(std::string_view in, bool utf8Mode, char variant);
