#pragma once

// The Romanize menu's conversion of a heading field: a new 4XX with the same
// indicators whose subfields are those of the field, each converted where the chosen
// language has a table for its direction.

#include <string>
#include <utility>
#include <vector>

class RomanizationClass;

struct RomanizedHeadingField {
    std::string Tag;  // empty when the field is no 1XX or 4XX
    std::string Indicators;
    std::vector<std::pair<char, std::string>> Subfields;
    // Some subfield went from script to Latin: the new field goes before the
    // cataloguer in the field-change panel instead of being added at once.
    bool VernacularToLatin = false;
    // Subfields whose Latin form keeps characters of another script that the language's
    // table does not convert (they stay as they are, for the cataloguer): a message naming
    // the field, each such subfield and its characters; empty when none are left.
    std::string UnconvertedReport;
    // Subfields in Arabic script that write no short vowels: their Latin form is a skeleton
    // the cataloguer completes; a message naming the field and each such subfield's Latin
    // form, empty when every such subfield is vocalized.
    std::string SkeletonNotice;
    // The script's characters are of a language the chosen table does not read (kana beside
    // kanji, or a source record in Japanese or Korean, read by the Chinese table): a message
    // naming the field and the language, shown before the Latin form; empty otherwise.
    std::string OutsideTableNotice;
};

// Whether a text holds Han characters, kana (hiragana, katakana; not the middle dot ・ and
// the prolonged sound mark, which Chinese text keys too) or Hangul; each flag is only set.
void EastAsianScriptsIn(const std::string& text, bool& han, bool& kana, bool& hangul);

// The characters of a script other than Latin in a text, each once, in their order,
// blank-separated ("ة ء"): letters and marks of the other scripts' blocks; Latin letters
// with marks (ḥ, ṭ), the modifier letters (ʻ ʼ ʹ), punctuation and the half marks of a
// ligature are not among them.
std::string NonLatinCharactersIn(const std::string& text);

// `displayName` is the chosen item's caption up to its last "(", trimmed.
// `sourceLanguages`: the language codes the record and its bibliographic source record
// give (the source's 008/35-37 and 041 $a; jpn for kana, kor for Hangul in the record's
// fields), blank-separated; empty when there are none.
RomanizedHeadingField RomanizeHeadingField(RomanizationClass& assistant, const std::string& tag,
                                           const std::string& indicators,
                                           const std::vector<std::pair<char, std::string>>& subfields,
                                           const std::string& displayName, const std::string& sourceLanguages = "");

// The language's display name in a Romanize menu caption ("Greek (L-V V-L)" -> "Greek").
std::string RomanizeCaptionLanguage(const std::string& caption);

// The panel's caption for a field that went from script to Latin.
std::string RomanizedFieldPanelCaption(const std::string& tag);
