#pragma once

#include <string>

// Writes the settings: with `selectionOnly` only "MyTextsSelected"; otherwise the whole
// option set and the editor's settings. `settingsFile` empty means the program's own
// store; otherwise it takes the place of the application name (the path of the file
// in store mode 2). Passwords are never written into a settings file of mode 2.
void Preview_SaveSettings(bool selectionOnly, const std::string& settingsFile);

// Writes one option of the option table (by its name) to the program's own store, as
// the whole save would write it.
void Preview_SaveOneOption(const std::string& name);

// Remembers the entry last used from a list of the "Choices" tab.
void Preview_SaveChoicesSelection(int listNumber, const std::string& text);

// The "Retention" value of section "ChoicesTab" for the nine switches.
std::string RetentionText();
// The "AutomaticVerification" value.
std::string AutomaticVerificationText();

// The per-source flags of a web resource as section "Web" keeps them.
struct WebResourceFlags {
    int DefaultUseCode = -1;  // negative: the source offers no default use
    bool Offers670 = false, Use670 = false;
    bool OffersSecondary = false, UseSecondary = false;
    bool OffersText = false, UseText = false;
    bool Offers024 = false, Use024 = false;
    bool OffersInternal024 = false, UseInternal024 = false;
};
// The five or six characters: the default use (the character of code 50 plus the
// default-use code, a blank for none), then "T"/"F" for 670, secondary, text and 024
// (each "T" only when offered and on), and for internal 024s when offered.
std::string WebResourceSettingText(const WebResourceFlags& flags);
// Reads the stored value back into the "on" flags and the default use (a missing fifth
// or sixth character counts as "T").
void ReadWebResourceSetting(const std::string& value, WebResourceFlags& flags);
