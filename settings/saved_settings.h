#pragma once

#include <string>

// Writes the settings: with `selectionOnly` only "MyTextsSelected"; otherwise the whole
// option set and the editor's settings. `settingsFile` empty means the program's own
// store; otherwise it takes the place of the application name (the path of the file
// in store mode 2). Passwords are never written into a settings file of mode 2.
void Preview_SaveSettings(bool selectionOnly, const std::string& settingsFile);

// Remembers the entry last used from a list of the "Choices" tab.
void Preview_SaveChoicesSelection(int listNumber, const std::string& text);

// The "Retention" value of section "ChoicesTab" for the nine switches.
std::string RetentionText();
// The "AutomaticVerification" value.
std::string AutomaticVerificationText();
