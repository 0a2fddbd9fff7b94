#pragma once

#include <string>

namespace PellworthClassCode {

// Gives every option its default through its setter, then reads the saved values and
// passes each through the same setter. `settingsSource` empty means the program's own
// store; otherwise the path of a settings file (read in store mode 2).
void ResetProperties(const std::string& settingsSource);

// Sets every option to its default (the first half of ResetProperties); `firstRun`
// decides the defaults that depend on whether settings were saved before.
void ResetOptionDefaults(bool firstRun);

// Hands a batch heading (tag, indicators, text) to the batch list; ignored unless the
// tag is three characters beginning with 1 or 4 with digits in positions 2 and 3 and
// the text is longer than two characters.
void AddBatchHeading(const std::string& tag, const std::string& indicators, const std::string& text);

// The build-time text of the companion library (empty when it is not installed).
std::string CompanionLibraryBuildTime();

}  // namespace PellworthClassCode
