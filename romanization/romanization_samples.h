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
};

// The rows of one sample file (CSV, optional byte-order mark, quoted fields).
std::vector<RomanizationSampleRow> ReadRomanizationSamples(const std::string& csvText);

// Runs every row of every ".csv" of `samplesFolder` through `RomanizeText` of an assistant
// loaded from `configFolder`; rows asking for a capital go in as a 410 $a, others as a
// 410 $c, Korean names as a 100 $a. Sorted by key and direction.
// `disagreement`, when given, hears each row that came out otherwise, with the result.
std::vector<RomanizationAgreement> RomanizationSampleAgreement(
    const std::string& configFolder, const std::string& samplesFolder,
    const std::function<void(const RomanizationSampleRow&, const std::string&)>& disagreement = nullptr);
