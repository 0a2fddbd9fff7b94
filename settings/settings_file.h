#pragma once

// The options dialog's two settings-file commands: the whole set of settings and the
// "My fields" list written to, or restored from, a file the cataloguer picked.

#include <string>

namespace PellworthClassCode {

// Writes every setting and the "My fields" list into the file, replacing what it held
// (store mode 2 while it runs). No password is written into the file. The file is
// replaced only once the new one is complete: false when it could not be written, the
// earlier file then unchanged and `reason` saying why.
bool WriteSettingsToFile(const std::string& file, std::string* reason = nullptr);

// Runs the start-up reset with the file as its source, reads the "My fields" list from
// it, puts the store mode back and saves the "My fields" list in the program's own
// store. The file is not changed.
void RestoreSettingsFromFile(const std::string& file);

}  // namespace PellworthClassCode
