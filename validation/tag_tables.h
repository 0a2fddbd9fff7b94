#pragma once

// The validator's in-memory tag tables, one block per format (authority, bibliographic,
// holdings). Every array keeps entry 0 unused: the used entries are 1 to the last-index
// counter, and the array is sized 0 to its upper bound (the cache and the loaders rely on
// both counters). Counters are 16-bit as the cache file writes them.

#include <cstdint>
#include <string>
#include <vector>

struct TagPointer {
    int16_t First = 0;
    int16_t Last = 0;
};

struct FfdData {
    int16_t Position = 0;  // 1-based; negative: not in use
    int16_t Length = 0;
    int16_t ValueType = 0;
    int16_t ObsoleteFrom = -1;
    int16_t ObsoleteTo = 0;
    std::string Values;  // "*" then each code followed by its marker ("*", "+", "^")
    std::string Name;
};

struct FfdEntry {
    std::string Tag;        // "000", "006", "007", "008"
    std::string TypeCoded;  // "Y" or "N"
    std::string AppliesTo;  // record kinds, or position-00 codes for 006/007
    int16_t DataCount = 0;
    int16_t DataMax = 0;
    int16_t MinLength = 0;
    int16_t MaxLength = 0;
    std::string DefinedPositions;
    std::vector<FfdData> Data = std::vector<FfdData>(1);
};

struct SfdOrderEntry {
    int16_t Kind = 0;
    std::string Codes;
};

struct ObsoleteSinceEntry {
    std::string Formats;
    std::string Year;  // 4 characters
};

struct VfdEntry {
    std::string Tag;
    std::string Repeatability = "N";
    std::string Obsolete = "N";
    int16_t Ind1ObsoleteFrom = -1;
    int16_t Ind1ObsoleteTo = 0;
    std::string Ind1;
    int16_t Ind2ObsoleteFrom = -1;
    int16_t Ind2ObsoleteTo = 0;
    std::string Ind2;
    int16_t SfdObsoleteFrom = -1;
    int16_t SfdObsoleteTo = 0;
    std::string SfdString;  // groups of code, repeatability, marker
    std::vector<SfdOrderEntry> SfdOrder = std::vector<SfdOrderEntry>(1);
    std::vector<ObsoleteSinceEntry> ObsoleteSince = std::vector<ObsoleteSinceEntry>(1);
    int16_t SfdOrderLast = 0;
    int16_t SfdOrderMax = 0;
    int16_t ObsoleteSinceCount = 0;
    std::string SfdOrderAnchored;
    std::string SfdRequired;
    std::string Formats;
};

struct ObsoleteEntry {
    std::string Key;
    std::string Date;
    std::string Formats;
};

// FindVfd's index of a block's three-digit tags: for each tag number the first entry of
// that tag in its hundred's range, and for each entry the next one of the same tag. Made
// on the first search after the entries, their count or the ranges changed.
struct VfdTagIndex {
    std::vector<int16_t> FirstOfTag;  // by tag number, 0 for none
    std::vector<int16_t> NextOfTag;   // by entry, 0 for none
    int16_t Last = -1;                // VfdLast when made
    const void* Entries = nullptr;    // Vfd.data() when made
    TagPointer Pointers[10];
};

struct ConfigTags {
    std::string Format;
    int16_t FfdLast = 0;
    int16_t FfdMax = 0;
    int16_t VfdLast = 0;
    int16_t VfdMax = 0;
    int16_t ObsoleteLast = 0;
    int16_t ObsoleteMax = 0;
    TagPointer LeaderPointer;
    TagPointer Pointer006;
    TagPointer Pointer007;
    TagPointer Pointer008;
    TagPointer VfdPointers[10];
    std::string MandatoryFields;
    std::vector<FfdEntry> Ffd = std::vector<FfdEntry>(1);
    std::vector<VfdEntry> Vfd = std::vector<VfdEntry>(1);
    std::vector<ObsoleteEntry> Obsolete = std::vector<ObsoleteEntry>(1);

    // The fourteen tag pointers in cache order: Leader, 006, 007, 008, hundreds 0-9.
    TagPointer& PointerAt(int k);

    mutable VfdTagIndex VfdIndex;
};

// Appenders: raise the counter, grow the array by `step` when the counter passes the bound
// (or the bound is 0), keeping entries. False when the 16-bit counter would overflow.
bool GrowFfd(ConfigTags& block);
bool GrowVfd(ConfigTags& block);
bool GrowObsolete(ConfigTags& block);
bool GrowData(FfdEntry& entry);

// Empties the arrays and counters; Format, the pointers and MandatoryFields stay.
void ResetConfigTags(ConfigTags& block);

// The first Vfd entry of `tag` in its hundred's range whose Formats contain `kind`
// (any kind when `kind` is empty); 0 when none.
int FindVfd(const ConfigTags& block, const std::string& tag, const std::string& kind);

// The hundred (0-9) of a tag: its first digit, 9 for a tag opening otherwise (file choice),
// or 0 for a non-digit (lookup by numeric value).
int HundredForFile(const std::string& tag);
int HundredForLookup(const std::string& tag);
