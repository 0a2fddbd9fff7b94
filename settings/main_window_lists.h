#pragma once

// The contents of the pick lists of the main window, as the list fill builds them from
// the configuration files and the settings. The window shows them.

#include <string>
#include <vector>

struct ChoiceList {
    std::vector<std::string> Entries;
    int Selected = -1;     // -1: nothing selected
    bool Enabled = true;
};

struct MainWindowLists {
    ChoiceList ContentTypes;        // cmbChoices (0)
    ChoiceList Performers;          // cmbPerformers
    ChoiceList Genders;             // cmbChoices (1)
    ChoiceList MarcLanguages;       // cmbChoices (2)
    ChoiceList Languages053;        // cmbChoices (9)
    ChoiceList Iso639Languages;     // cmbChoices (8)
    ChoiceList MusicMediums;        // cmbChoices (3)
    ChoiceList Relationships;       // cmbChoices (6)
    std::vector<int> MyTextsHighlighted;  // rows of lstMyTexts
    ChoiceList Keys;                // cmbChoices (4)
    ChoiceList GeographicAreas;     // cmbChoices (5)
    ChoiceList MonthsAndSeasons;    // lstMonthSeason
    ChoiceList Days;                // lstDay
};

// Builds every list (loading the configuration lists and the "My fields" list on the
// way) and restores the saved selections the retention switches ask for.
MainWindowLists Preview_FillLists();

// The 5XX $i list from the chosen relationship texts (application and section of the
// saved selection).
ChoiceList Fill510IChoices(const std::string& application, const std::string& section);
// The $i list of the field-change panel: "NONE" and the texts of the 5XX $i list.
ChoiceList CopyChoicesToChangeField(const ChoiceList& relationships);
// "*", then each selected text followed by "*"; "" when every text is selected.
std::string CollectSelected510ITexts();

// The entry of the web-source list to select: the first whose resource number is
// `defaultWebResource` (3 when that is negative), else position 0; -1 for an empty list.
int WebSourceSelection(const std::vector<int>& resourceNumbers, int defaultWebResource);

// Built-in entries.
extern const char* const kBuiltInKeys[33];
extern const char* const kBuiltInMonthsAndSeasons[33];
extern const char* const kBuiltInGenders[5];

// Adds in sorted position, as a sorted combo box does (letter case ignored).
void AddSorted(ChoiceList& list, const std::string& entry);
// The entries from `from` on, appended in order to entries already in order, put where
// AddSorted would have put each (after the entries it equals), in n log n time: a list of thousands (the ISO 639 names)
// added one by one moved the list's tail for every entry.
void SortAppended(ChoiceList& list, size_t from);
// Restores saved selection `number` when its retention switch is on.
void RestoreSavedSelection(ChoiceList& list, int number, const std::string& application,
                           const std::string& section = "ChoicesTab");
