#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Diacritic labels: "<-" + a label name + "->" spells one special or combining
// character in text that must stay plain ASCII (names such as "umlaut", "L slash",
// "Hebrew point qamats"). Names are exact: case and blanks count.

enum class LabelKind : std::uint8_t {
    Spacing,    // a plain ASCII character in every character set
    Special,    // special letters and symbols: the code point, or one MARC-8 octet
    Combining,  // combining marks: as Special; the mark stays where its label stood
    Direction,  // bidirectional controls: only UTF-8 text receives them
    Script,     // Hebrew and Arabic: MARC-8 text gets a numeric character reference
};

struct DiacriticLabel {
    const char* name;
    LabelKind kind;
    std::uint32_t codePoint;
    std::uint8_t marc8;         // MARC-8 octet (Special, Combining)
    std::uint8_t marc8Voyager;  // the octet under the Voyager variant "V"
    std::uint8_t marc8Devi;     // the octet under the DEVI variant "O"
};

// The label of that exact name, nullptr when there is none.
const DiacriticLabel* FindDiacriticLabel(std::string_view name);

// Every label, in table order.
const DiacriticLabel* DiacriticLabels(std::size_t& count);

// What a label yields in text of the output character set `characterSetOut` ("U" works in
// UTF-8; "M", "O", "V", "L" in MARC-8 octets).
std::string DiacriticLabelCharacter(const DiacriticLabel& label, const std::string& characterSetOut);

// Every recognised label of `text` replaced by its character; labels are read from the
// end of the text to its start, so of a label written inside another only the inner one
// is read. Unknown names and a "<-" with no "->" after it stay as they are.
std::string TranslateLabelsInText(const std::string& text, const std::string& characterSetOut);

// Whether Utf8MarcRecordClass::DecomposeUnicodeCharactersInString changes `text`: it holds
// an octet that begins no well-formed UTF-8 character, a double diacritic (U+0360, U+0361)
// or a character with a substitute. False: the text comes back as it is, unchanged.
bool DecompositionChanges(std::string_view text);
// The same for one character: the `length` octets at `at` of `text`, which begin with an
// octet from 0x80 on and read as UTF-8 (ReadUtf8) as the scalar value `cp`. True for a
// form that is not the shortest (or a surrogate, or past U+10FFFF), a double diacritic
// or a character with a substitute.
bool DecompositionChangesCharacter(std::string_view text, size_t at, char32_t cp, size_t length);

// What decomposing `before` into `after` changed beyond the canonical decomposition of
// letters, in words for the load report ("" when nothing): typographic characters given
// their plain forms, octets that are no UTF-8 read as Windows Latin-1, runs of blanks
// made one.
std::string DecompositionNote(std::string_view before, std::string_view after);
