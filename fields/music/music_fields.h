#pragma once

// Music-field helpers the record operations call: thematic index numbers for a
// 383 and the target of the 650-to-382 converter. The vocabularies join later;
// until then nothing is found.

#include <string>
#include <utility>
#include <vector>

class Utf8MarcRecordClass;

namespace PellworthMusicFieldsEtc {

// Finds the thematic catalogue of a 383 $c text: its code and the source code for $2.
bool FindThematicIndexNumber(const std::string& text, std::string& catalogueCode,
                             std::string& sourceCode);
// The (catalogue code, number prefix) entries of a composer key; empty when the
// composer is not known.
std::vector<std::pair<std::string, std::string>> ComposerThematicEntries(const std::string& composerKey);


// One medium of performance found in a title.
struct MediumEntry {
    std::string term;
    int performers = 0;
    std::string code;
};

// The media of performance of the 1XX's $m: 1 found, 2 found with the $m recast
// (recastMedium), anything else none.
int AnalyzeEnsembleTitle(Utf8MarcRecordClass& record, std::vector<MediumEntry>& media, std::string& recastMedium);
// Completes the record's current 382.
void Build382(Utf8MarcRecordClass& record);
// Adds the thematic index code to the record's 383.
void Add383ThematicIndexCode(Utf8MarcRecordClass& record);

}  // namespace PellworthMusicFieldsEtc

namespace Music650To382 {
// Whether the converter's 382 fields go to an authority record.
void SetParm_Music382TargetRecordIsAuthority(bool value);
}  // namespace Music650To382
