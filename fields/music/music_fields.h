#pragma once

// Music-field helpers the record operations call: thematic index numbers for a
// 383 and the target of the 650-to-382 converter. The vocabularies join later;
// until then nothing is found.

#include <string>
#include <utility>
#include <vector>

namespace PellworthMusicFieldsEtc {

// Finds the thematic catalogue of a 383 $c text: its code and the source code for $2.
bool FindThematicIndexNumber(const std::string& text, std::string& catalogueCode,
                             std::string& sourceCode);
// The (catalogue code, number prefix) entries of a composer key; empty when the
// composer is not known.
std::vector<std::pair<std::string, std::string>> ComposerThematicEntries(const std::string& composerKey);

}  // namespace PellworthMusicFieldsEtc

namespace Music650To382 {
// Whether the converter's 382 fields go to an authority record.
void SetParm_Music382TargetRecordIsAuthority(bool value);
}  // namespace Music650To382
