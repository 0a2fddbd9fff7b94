#pragma once

// The option table: one row per option, saying where the option is kept in the
// settings (section and key), its type, its default, how the start-up reset reads the
// stored text back, the setter that checks or clamps the value, and the objects that
// read it. ResetOptionDefaults, ResetProperties and Preview_SaveSettings walk the table
// (and through them the settings-file export and restore), so that adding an option is
// adding one row to OptionTable() in option_table.cpp.
//
// The rows stand in the order the save writes them, which is the order of the keys in
// every settings file; a new row goes where its key should appear. The reset reads the
// rows in the same order, in three passes: the rows of phase Early (read before the
// store mode is known, so always from the per-user store, and mirrored there by a
// mode-1 save), the store mode itself, then the rows of phase Late.
//
// To add an option: its member in PellworthClassCodeState; its setter, which holds the
// check or clamp (for a setter that only stores, the name in one of the
// DARO_STORED_*_OPTIONS lists of option_set.h); and one row in BuildTable, e.g.
//     add(DARO_BOOL(Name, "False").By("validator"));          key "Name", read back late
//     add(DARO_INT(Name, "2").Within(0, 3, 0).Reads(OptionRead::NumberIfSet).Early().By("web tab"));
// (an integer setter keeps its row's range with OptionInRange("Name", value))
//     add(Text("Name", "", Name_Let, [] { return S().Validator.Name; }).Key("OldKey")...);
// The defaults, the reset, the save, the export and the restore then carry it.

#include <string>
#include <vector>

namespace PellworthClassCode {

enum class OptionType { Bool, Int, Long, Text, Pair, Step };

// How the reset turns the stored text into the value it hands to the setter.
enum class OptionRead {
    None,        // not read by the reset
    Text,        // the stored text ("" when absent)
    TextOr,      // the stored text, or the row's fallback text when absent
    TextOrNow,   // the stored text, or the value the option holds when absent
    TextIfSet,   // the setter runs only when the stored text is not empty
    BoolOrNow,   // a Boolean word; the value held when absent or not a Boolean word
    BoolOr,      // a Boolean word; the fallback text when absent, false when not a word
    TruthOrNow,  // true for a truth word; the value held decides when absent
    Truth,       // true for a truth word; the fallback text decides when absent
    TruthIfSet,  // as Truth, the setter running only when the stored text is not empty
    NumberOrNow, // leading 16-bit integer; the value held when absent or out of range
    NumberOr,    // leading 16-bit integer of the stored text or the fallback text
    NumberIfSet, // leading 16-bit integer, only when the stored text is not empty
    Number32OrNow,  // leading 32-bit integer; the value held when absent
    Pair,        // "new/existing" pair into rows 1 and 2 of the field-generation table
    Custom,      // the row's own read function
};

enum class OptionPhase { Early, SaveMode, Late };

// What the read and save functions of a row see.
struct OptionReadContext;
struct OptionSaveContext;

// What a value outside an integer option's range becomes.
enum class OutsideRange {
    Fixed,       // the range's Outside value
    NearestEnd,  // Low below the range, High above it
    Ignored,     // the setter keeps the value it holds
};

// The values an integer option is kept in: a value outside them becomes what Gives says.
struct OptionRange {
    long Low = 0;
    long High = -1;  // below Low: no span
    long Outside = 0;
    OutsideRange Gives = OutsideRange::Fixed;
    // Values that are not one span (the kinds of the web sources): the test, and the words
    // naming what it allows ("the kind of a web source"); Low and High are then unused.
    bool (*Allows)(long) = nullptr;
    const char* AllowedWords = nullptr;
    bool Limits() const { return Allows != nullptr || High >= Low; }
};

struct OptionRow {
    const char* Name = "";        // the option (its setter is Name_Let where it has one)
    const char* Section = "General";
    const char* Key = nullptr;    // nullptr: the option is not kept in the settings
    OptionType Type = OptionType::Text;
    // The default as text ("True"/"False", digits, the text, "new/in force" for a pair);
    // nullptr: ResetOptionDefaults leaves the value alone; kDefaultFirstRun: true on
    // the first run only (no settings saved before).
    const char* Default = nullptr;
    OptionRead Read = OptionRead::None;
    const char* Fallback = "";    // for the reads with a fallback text
    OptionPhase Phase = OptionPhase::Late;
    bool Saved = true;            // false: read (older settings) but never written
    bool InSelectionSave = false; // also written by the selection-only save
    const char* Readers = "";     // the objects that read the value
    const char* Unread = nullptr; // why no routine reads it (kept so stored settings keep it)
    OptionRange Range;            // the clamp of an integer option, which its setter applies
    bool NotShown = false;        // the options dialog has no control for it

    // The value: exactly the pair of the row's type is set (Step rows have none).
    void (*SetBool)(bool) = nullptr;
    bool (*GetBool)() = nullptr;
    void (*SetInt)(int) = nullptr;
    int (*GetInt)() = nullptr;
    void (*SetLong)(long) = nullptr;
    long (*GetLong)() = nullptr;
    void (*SetText)(const std::string&) = nullptr;
    std::string (*GetText)() = nullptr;
    // The text the save writes, where it differs from the value held (GetText).
    std::string (*StoredText)() = nullptr;
    int Position = -1;            // Pair: the field-generation position

    // Rows whose read or save is not one of the plain forms.
    void (*CustomRead)(OptionReadContext&) = nullptr;
    void (*CustomSave)(OptionSaveContext&) = nullptr;
};

inline constexpr const char* kDefaultFirstRun = "<first run>";

// The table, built on first use.
const std::vector<OptionRow>& OptionTable();
// The row of an option by name (nullptr when there is none).
const OptionRow* FindOptionRow(const std::string& name);

// The value within the range of the option's row (unchanged when it has none, and for a
// row whose setter ignores a value outside).
long OptionInRange(const std::string& name, long value);
// Whether the value is one the option's row allows (true when it has no range).
bool OptionAllows(const std::string& name, long value);

// Gives every row with a default its default through the setter.
void ApplyOptionDefaults(bool firstRun);
// The text the save writes for a row of type Bool, Int, Long, Text or Pair.
std::string OptionStoredText(const OptionRow& row);

}  // namespace PellworthClassCode
