#pragma once

// The entries of one record: field entries linked into the filing chain, each with its
// own chain of subfield entries, their capacity bookkeeping and their deletion marks.
// Entries are never removed while a record is loaded (a deleted entry keeps its place and
// is skipped by readers); the arrays and their strings keep their memory between records.
//
// Both chains are doubly linked through entry indices (-1 ends a chain) and share one
// link and unlink routine.

#include <memory>
#include <string>
#include <vector>

// Tags beginning "00" are control fields: one datum, no indicators, no subfields.
inline bool IsControlFieldTag(const std::string& tag) { return tag.size() >= 2 && tag[0] == '0' && tag[1] == '0'; }

// The local matching ("V") and NACO ("P") forms of a subfield's text.
struct RecordSubfieldNorms {
    std::string V;
    std::string P;
};

// Where an entry keeps its two forms: apart from the entry, made on first use and kept
// with the entry from record to record. Most subfields are never compared, and every pass
// over a record reads the entries: without the forms an entry takes 88 octets, not 152.
class RecordSubfieldNormsSlot {
public:
    RecordSubfieldNormsSlot() = default;
    RecordSubfieldNormsSlot(const RecordSubfieldNormsSlot& other)
        : forms_(other.forms_ ? std::make_unique<RecordSubfieldNorms>(*other.forms_) : nullptr) {}
    RecordSubfieldNormsSlot& operator=(const RecordSubfieldNormsSlot& other) {
        if (this != &other) forms_ = other.forms_ ? std::make_unique<RecordSubfieldNorms>(*other.forms_) : nullptr;
        return *this;
    }
    RecordSubfieldNormsSlot(RecordSubfieldNormsSlot&&) noexcept = default;
    RecordSubfieldNormsSlot& operator=(RecordSubfieldNormsSlot&&) noexcept = default;
    RecordSubfieldNorms& Forms() {
        if (!forms_) forms_ = std::make_unique<RecordSubfieldNorms>();
        return *forms_;
    }

private:
    std::unique_ptr<RecordSubfieldNorms> forms_;
};

struct RecordSubfieldEntry {
    std::string Code;
    std::string Text;
    // The forms of the text are made the first time they are read (SfdNorm, SfdNormNaco,
    // the searches), from the text and the rule by which the subfield was stored; read
    // them through those members.
    RecordSubfieldNormsSlot Norms;
    int NormRule = 0;
    int NextSfd = -1;
    int PrevSfd = -1;
    bool NormsReady = false;
    bool Deleted = false;
};

struct RecordFieldEntry {
    std::string Tag;
    std::string Indicators;  // empty for a control field
    bool IsControl = false;
    std::string OrderKey;     // filing key up to the first LinkageMark
    std::string OrderKey880;  // the rest of the key from LinkageMark on
    bool Changed = false;
    bool Deleted = false;
    int NextFld = -1;
    int PrevFld = -1;
    int FirstSfd = -1;
    int LastSfd = -1;
    int SfdCapacity = 0;
    int SfdTop = -1;
    std::vector<RecordSubfieldEntry> Subfields;  // allocated 0 To SfdCapacity
};

// A text buffer kept between records for its capacity, and whether it is lent out now.
struct KeptBuffer {
    std::string Text;
    bool Lent = false;
};

class RecordStore {
public:
    // Index limit: a record holds at most this many field entries (deleted ones included)
    // and a field at most this many subfield entries.
    static constexpr int kMaxEntries = 32767;

    RecordStore() { fields_.resize(1); }
    // A copy holds the entries in use only: the memory a store keeps from larger records
    // it held before is not copied (a working record that once held a record of 500
    // fields made every copy of it that large).
    RecordStore(const RecordStore& other);
    RecordStore& operator=(const RecordStore& other);
    RecordStore(RecordStore&&) noexcept = default;
    RecordStore& operator=(RecordStore&&) noexcept = default;

    int Count() const { return count_; }
    int First() const { return first_; }
    int Last() const { return last_; }
    RecordFieldEntry& Field(int index) { return fields_[static_cast<size_t>(index)]; }
    const RecordFieldEntry& Field(int index) const { return fields_[static_cast<size_t>(index)]; }

    // Forgets every entry; the memory stays for the next record.
    void Clear();

    // A new field entry at index Count()-1, outside the chain, marked changed, without
    // subfields. Callers check kMaxEntries first.
    int AppendField() {
        const int index = count_;
        ++count_;
        if (fields_.size() < static_cast<size_t>(count_) + 1) GrowFields();
        RecordFieldEntry& entry = fields_[static_cast<size_t>(index)];
        entry.Changed = true;
        entry.Deleted = false;
        entry.NextFld = entry.PrevFld = -1;
        entry.FirstSfd = entry.LastSfd = entry.SfdTop = -1;
        entry.SfdCapacity = 0;  // the subfield array's memory is kept for reuse
        return index;
    }
    // Forgets the last entry appended (it must be outside the chain).
    void DropLastField() { --count_; }
    // Puts a field entry outside the chain at the chain's tail.
    void LinkFieldAtEnd(int index) {
        if (first_ < 0) {
            first_ = last_ = index;
            return;
        }
        RecordFieldEntry& entry = fields_[static_cast<size_t>(index)];
        entry.PrevFld = last_;
        entry.NextFld = -1;
        fields_[static_cast<size_t>(last_)].NextFld = index;
        last_ = index;
    }
    // Puts a field entry outside the chain next to `target`, after it or before it.
    void LinkField(int index, int target, bool after);
    // Takes a field entry out of the chain; its entry and subfields stay.
    void UnlinkField(int index);
    // Unlinks a field entry and links it again next to `target`.
    void MoveField(int index, int target, bool after);
    void MarkFieldDeleted(int index) { Field(index).Deleted = true; }

    // A new subfield entry of `field` at index SfdTop, outside its chain, with its code set,
    // the deletion mark cleared and its forms to be made; -1 when the field is full.
    static int AppendSubfield(RecordFieldEntry& field, const std::string& code) {
        const int index = AppendSubfieldEntry(field);
        if (index >= 0) field.Subfields[static_cast<size_t>(index)].Code = code;
        return index;
    }
    // The same for a code of one octet (the loaders' case), without a code text to copy.
    static int AppendSubfield(RecordFieldEntry& field, char code) {
        const int index = AppendSubfieldEntry(field);
        if (index < 0) return index;
        std::string& text = field.Subfields[static_cast<size_t>(index)].Code;
        if (text.size() == 1)
            text[0] = code;
        else
            text.assign(1, code);
        return index;
    }
    // Forgets every subfield of `field` (their memory stays).
    static void ClearSubfields(RecordFieldEntry& field) { field.FirstSfd = field.LastSfd = field.SfdTop = -1; }
    // Makes `index` the only subfield of the chain of `field`.
    static void StartSubfieldChain(RecordFieldEntry& field, int index) { field.FirstSfd = field.LastSfd = index; }
    static void LinkSubfield(RecordFieldEntry& field, int index, int target, bool after);
    // Puts a subfield entry outside the chain at the tail of a chain that holds one or more.
    static void LinkSubfieldAtEnd(RecordFieldEntry& field, int index) {
        RecordSubfieldEntry& entry = field.Subfields[static_cast<size_t>(index)];
        entry.PrevSfd = field.LastSfd;
        entry.NextSfd = -1;
        field.Subfields[static_cast<size_t>(field.LastSfd)].NextSfd = index;
        field.LastSfd = index;
    }
    static void UnlinkSubfield(RecordFieldEntry& field, int index);
    // Unlinks a subfield and links it again next to `target`: with `target` its neighbour
    // this swaps the two.
    static void MoveSubfield(RecordFieldEntry& field, int index, int target, bool after);
    static void MarkSubfieldDeleted(RecordFieldEntry& field, int index) {
        field.Subfields[static_cast<size_t>(index)].Deleted = true;
    }

private:
    // Makes room for entries 0 To Count() (one spare).
    void GrowFields();
    // Makes room for entries 0 To SfdCapacity.
    static void GrowSubfields(RecordFieldEntry& field);
    // AppendSubfield without the code.
    static int AppendSubfieldEntry(RecordFieldEntry& field) {
        if (field.SfdTop + 1 >= kMaxEntries) return -1;
        ++field.SfdTop;
        if (field.SfdTop > field.SfdCapacity || field.SfdCapacity < 1) field.SfdCapacity += 5;
        if (field.Subfields.size() < static_cast<size_t>(field.SfdCapacity) + 1) GrowSubfields(field);
        RecordSubfieldEntry& entry = field.Subfields[static_cast<size_t>(field.SfdTop)];
        entry.Deleted = false;
        entry.NextSfd = entry.PrevSfd = -1;
        entry.NormsReady = false;
        return field.SfdTop;
    }

    std::vector<RecordFieldEntry> fields_;  // 0 To count_ in use (one spare)
    int count_ = 0;
    int first_ = -1;
    int last_ = -1;
};
