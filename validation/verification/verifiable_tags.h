#pragma once

// The verifiable-tag table: which fields the web verifier checks, which subfields hold
// the terms, and against which vocabularies ($2 codes) each term may be looked up. Built
// from eighteen fixed definitions with the vocabulary choice of each read from the
// settings; the build also lays out the eighteen vocabulary frames of the options
// dialog, which the dialog draws and edits and `BuildVerifyTagLists` reads back.

#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "settings/settings_store.h"

namespace WebVerificationAssistant1 {

struct VerificationMethodEntry {
    int VerificationMethod = 0;      // the code's service kind; 0 when it has none
    std::string Subfield2codes;      // the $2 code as chosen ("naf", "lcsh")
    bool AllowsPlaceReconstruction = false;
};

struct VerifiableSubfieldEntry {
    std::string VerifiableSubfields;     // "a+b m+n": "+" joins, a blank separates alternatives
    std::string VerifiableSubfieldsKey;  // the same without blanks
    std::vector<VerificationMethodEntry> Methods;
    int MethodCount() const { return static_cast<int>(Methods.size()); }
};

struct VerifiableTagRow {
    std::string Tag;
    std::vector<VerifiableSubfieldEntry> SubfieldEntries;
    bool IsReferenceTag = false;
    bool IsConferenceTag = false;
    std::string NotVerifiableSubfields;
    std::string IdentifyingSubfields;
    int SubfieldEntryCount() const { return static_cast<int>(SubfieldEntries.size()); }
};

// One vocabulary frame of the options dialog. Button 4N+2 moves an available code to the
// chosen list, button 4N+3 removes a chosen one.
struct VerifyFrame {
    bool Visible = false;
    std::string Caption;     // "111: Conference place"
    std::string SfdsLabel;   // the verifiable subfields without blanks
    std::vector<std::string> Chosen;
    std::vector<std::string> Available;
    bool AddButtonEnabled = true;     // 4N+2
    bool RemoveButtonEnabled = true;  // 4N+3
    int ChosenSelected = -1;
    int AvailableSelected = -1;
};

inline constexpr int kVerifyFrameCount = 24;

struct VerifiableTagState {
    std::vector<VerifiableTagRow> Rows;  // row n is Rows[n - 1]
    int VerifiableTagCapacity = 0;
    std::unordered_map<std::string, int> VerifiableTagRowByTag;
    std::map<std::string, int> OptionsFrameByTag;
    std::map<int, std::string> FrameTagByIndex;
    std::string gblsWebVerificationTags;
    // The verifier's master index (normalized heading -> master element), made anew with
    // the table.
    std::unordered_map<std::string, int> gbloVerificationresultMasterIndex;
    std::array<VerifyFrame, kVerifyFrameCount> Frames;
    std::string Tab4Caption;  // captions of the dialog's verification tabs
    std::string Tab5Caption;
    int VerifiableTagCount() const { return static_cast<int>(Rows.size()); }
};

VerifiableTagState& VerifiableTags();

// The twelve codes offered in every frame, in order.
inline constexpr const char* kVerifyVocabularyPool =
    "afset fast iso639-3 lcdgt lcgft lcmpt lcsh lcshac marc mesh naf rdacontent";

// Rebuilds the table, its companions and the options dialog's frames from the
// definitions and the saved choices (read from `application`: the program's store, or a
// settings file being restored).
void WebVerifPropsReset(const std::string& application = kSettingsApplication);
// The row of the tag, or nullptr.
const VerifiableTagRow* VerifiableTagRowFor(const std::string& tag);

// The options dialog's OK: the chosen lists of the visible frames replace the vocabulary
// lists of the table.
void BuildVerifyTagLists();
// Writes the vocabulary lists of the table to the settings store (or settings file).
void SaveVerifySettings(const std::string& application = kSettingsApplication);
// Puts the rebuild and the save behind the option set's hooks, so that the reset and
// the save (and with them the settings-file export and restore) carry the choices.
void InstallVerifySettingsHooks();

// The blank-separated words of a text, in order.
std::vector<std::string> BlankSeparatedWords(const std::string& text);

}  // namespace WebVerificationAssistant1
