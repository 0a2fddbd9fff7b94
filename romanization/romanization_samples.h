#pragma once

// Agreement of the shipped language files with sample conversions: each sample row names
// a language file, a source text, the expected result and a direction.

#include <functional>
#include <string>
#include <vector>

struct RomanizationSampleRow {
    std::string Key, Source, Expected, Direction, Options;
};

struct RomanizationAgreement {
    std::string Key;        // the language file's key ("russian")
    std::string Direction;  // "s2r" or "r2s"
    int Rows = 0;
    int Agreeing = 0;
    // Rows whose results agree in `RomanizationConsonantForm` (what a table of a script
    // that writes no short vowels can give).
    int ConsonantsAgreeing = 0;
};

// The form in which a result and a sample's expectation are compared: trimmed, in
// canonical decomposition and order (so "ë" and "e" + U+0308 are one text), and with the
// ligature's half marks (U+FE20, U+FE21) read as the double inverted breve (U+0361), the
// two encodings the samples use for one romanization.
std::u32string RomanizationComparisonForm(const std::string& text);

// The consonants of a romanization, the part of it that a script writing no short vowels
// (Arabic, Hebrew) shows: `RomanizationComparisonForm` with the Latin letters lower-cased,
// the vowels (a e i o u, with any marks above them) and the weak letters w and y left out
// (their reading as vowel or consonant is the cataloguer's), the marks below a consonant
// (ḥ, ṭ, ẖ) and the hamza and ayn signs kept (ʾ read as ʼ, ʿ as ʻ), and everything else
// (blanks, hyphens, punctuation, other marks) left out: "al-Qurʼān" -> "lqrʼn".
std::u32string RomanizationConsonantForm(const std::string& text);

// A Korean name in natural order ("Kang Kam-ch'an") as the conversion writes a
// heading, with a comma after the surname ("Kang, Kam-ch'an").
std::string KoreanNameHeadingForm(const std::string& name);

// The rows of one sample file (CSV, optional byte-order mark, quoted fields).
std::vector<RomanizationSampleRow> ReadRomanizationSamples(const std::string& csvText);

// Runs every row of every ".csv" of `samplesFolder` through `RomanizeText` of an assistant
// loaded from `configFolder`; rows asking for a capital go in as a 410 $a, others as a
// 410 $c, Korean names as a 100 $a. A row for script to Latin whose source holds no
// other script comes back as it is. A sample key that names a table the program does not
// offer ("hindi_devanagari") is measured with the language offered for it ("hindi").
// Results and expectations are compared in `RomanizationComparisonForm`. Sorted by key
// and direction.
// `disagreement`, when given, hears each row that came out otherwise, with the result.
// A sample file, or a language file it needs, that is there but cannot be read raises the
// program's error naming it (number 75, source "Files").
std::vector<RomanizationAgreement> RomanizationSampleAgreement(
    const std::string& configFolder, const std::string& samplesFolder,
    const std::function<void(const RomanizationSampleRow&, const std::string&)>& disagreement = nullptr);
