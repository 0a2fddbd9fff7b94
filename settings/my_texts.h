#pragma once

// The "My fields" list: stock fields the cataloguer adds to records again and again,
// kept in section "MyTexts".

#include <string>
#include <vector>

struct MyTextEntry {
    std::string Text;           // tag, indicators ("#" for blank), "$" before each code
    bool EditBeforeAdd = false;
};

struct MyTextsState {
    std::vector<MyTextEntry> Entries;
    bool Changed = false;
};

MyTextsState& MyTexts();

// The row text of the list box: texts of 125 characters or more are cut to 122 and "...".
std::string Preview_ShortenListText(const std::string& text);

// Replaces the list with the stored one (the built-in list when nothing is stored).
// `settingsFile` empty means the program's own store.
void Preview_LoadMyTexts(const std::string& settingsFile);
// Writes the list, closed by "NONE", and clears the changed flag.
void Preview_SaveMyTexts(const std::string& settingsFile);

// One stored value split into its entry.
MyTextEntry ParseMyTextValue(const std::string& value);
// The built-in list.
std::vector<MyTextEntry> BuiltInMyTexts();
