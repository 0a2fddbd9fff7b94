#pragma once

// The options dialog's two settings-file commands: the whole set of settings and the
// "My fields" list written to, or restored from, a file the cataloguer picked.

#include <string>

namespace PellworthClassCode {

// Deletes the file when it exists and writes every setting and the "My fields" list
// into it (store mode 2 while it runs). No password is written into the file.
// False when the file could not be replaced.
bool WriteSettingsToFile(const std::string& file);

// Runs the start-up reset with the file as its source, reads the "My fields" list from
// it, puts the store mode back and saves the "My fields" list in the program's own
// store. The file is not changed.
void RestoreSettingsFromFile(const std::string& file);

}  // namespace PellworthClassCode
