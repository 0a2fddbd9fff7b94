#pragma once

// The fixed-field editor without its window: the 19 value boxes and four read-only
// values of the leader, 005 and 008, bound by the definition table read from
// "DidIvar.cfg", their validity while the cataloguer edits, and writing the codes back.
// A blank is shown as "#", the fill character as "|". No Qt here.

#include <array>
#include <string>
#include <vector>

class Utf8MarcRecordClass;

inline constexpr int kFixedFieldBoxes = 19;
inline constexpr int kFixedFieldLabels = 4;

struct FixedFieldSlot {
    const char* Caption;
    const char* HelpAnchor;
};
// The captions of the value boxes and the help anchors of their positions.
extern const FixedFieldSlot kFixedFieldSlots[kFixedFieldBoxes];
extern const char* const kFixedFieldLabelCaptions[kFixedFieldLabels];

struct FixedFieldBox {
    int Definition = -1;             // index in the definition table; -1 unbound
    std::vector<std::string> Codes;  // the list entries, one per allowed code
    int Selected = -1;               // the chosen entry, -1 for typed text
    std::string Typed;
};

enum class FixedFieldValidity { Empty, Valid, Invalid };

class FixedFieldEditorModel {
public:
    // Fills the boxes and labels from the record. An error text when the record has no
    // 008 or no definition could be read ("" when the dialog may open).
    std::string Open(Utf8MarcRecordClass& record);

    const FixedFieldBox& Box(int slot) const { return boxes_[static_cast<size_t>(slot)]; }
    const std::string& LabelValue(int label) const { return labels_[static_cast<size_t>(label)]; }
    // The value the box holds: its chosen entry, or the typed text.
    std::string BoxValue(int slot) const;
    FixedFieldValidity Validity(int slot) const;

    void Choose(int slot, int entry);
    void Type(int slot, const std::string& text);

    // Writes every box into the record; false with `message` at the first box that is
    // empty or holds a code its position does not allow (boxes before it are written).
    bool Apply(Utf8MarcRecordClass& record, std::string& message) const;

    static const char* const kNo008Message;
    static const char* const kNoDefinitionsMessage;
    static const char* const kUndefinedValueMessage;

private:
    std::array<FixedFieldBox, kFixedFieldBoxes> boxes_;
    std::array<std::string, kFixedFieldLabels> labels_;
};
