#pragma once

// The options dialog's two settings-file commands: the whole set of settings and the
// "My fields" list written to, or restored from, a file the cataloguer picked.

#include <string>

#include "settings/my_texts.h"
#include "settings/pellworth_state.h"

namespace PellworthClassCode {

// Writes every setting and the "My fields" list into the file, replacing what it held
// (store mode 2 while it runs). No password is written into the file. The file is
// replaced only once the new one is complete: false when it could not be written, the
// earlier file then unchanged and `reason` saying why.
bool WriteSettingsToFile(const std::string& file, std::string* reason = nullptr);

// Runs the start-up reset with the file as its source, reads the "My fields" list from
// it, puts the store mode back and, unless `storeMyFields` is false (a restore the
// options dialog may yet cancel), saves the "My fields" list in the program's own store.
// The file is not changed.
void RestoreSettingsFromFile(const std::string& file, bool storeMyFields = true);

// The option set and the "My fields" list as they stand, taken before a restore that may
// be cancelled.
struct SettingsInForce {
    PellworthClassCodeState State;
    MyTextsState MyFields;
};
SettingsInForce TakeSettingsInForce();
// Puts them back in force: the values, and what the setters hand to the working records,
// the windows and the objects of the higher libraries (through the option hooks). The
// store is not written.
void PutSettingsInForce(const SettingsInForce& kept);

}  // namespace PellworthClassCode
