// The record's entry store: one link and one unlink for both chains.

#include "record/model/record_store.h"

#include <algorithm>
#include <cstddef>

namespace {

// The ends and the two links of one chain. Linking after a target is linking before it
// with the chain read backwards, so the two directions share one routine: `toward` is the
// link that points to the side the new entry goes to, `away` the other one, and `end` the
// chain end on that side.
template <class Entry>
void LinkBeside(std::vector<Entry>& entries, int& first, int& last, int Entry::*next, int Entry::*prev,
                int index, int target, bool after) {
    int Entry::*toward = after ? next : prev;
    int Entry::*away = after ? prev : next;
    int& end = after ? last : first;
    Entry& entry = entries[static_cast<size_t>(index)];
    Entry& t = entries[static_cast<size_t>(target)];
    entry.*toward = t.*toward;
    entry.*away = target;
    if (t.*toward >= 0)
        entries[static_cast<size_t>(t.*toward)].*away = index;
    else
        end = index;
    t.*toward = index;
}

template <class Entry>
void Unlink(std::vector<Entry>& entries, int& first, int& last, int Entry::*next, int Entry::*prev, int index) {
    Entry& entry = entries[static_cast<size_t>(index)];
    if (entry.*prev >= 0)
        entries[static_cast<size_t>(entry.*prev)].*next = entry.*next;
    else
        first = entry.*next;
    if (entry.*next >= 0)
        entries[static_cast<size_t>(entry.*next)].*prev = entry.*prev;
    else
        last = entry.*prev;
    entry.*next = entry.*prev = -1;
}

}  // namespace

// The copy below names every member of a field entry: one added to the entry must be
// copied there too.
static_assert(sizeof(RecordFieldEntry) == 192, "a member of RecordFieldEntry not copied by RecordStore's copy");

RecordStore::RecordStore(const RecordStore& other) : count_(other.count_), first_(other.first_), last_(other.last_) {
    // Entries 0 To count_ (one spare), and of each field its subfields 0 To SfdTop, with
    // room for 0 To SfdCapacity as the field had it.
    fields_.resize(static_cast<size_t>(count_) + 1);
    for (size_t i = 0; i < static_cast<size_t>(count_) && i < other.fields_.size(); ++i) {
        const RecordFieldEntry& from = other.fields_[i];
        RecordFieldEntry& to = fields_[i];
        to.Tag = from.Tag;
        to.Indicators = from.Indicators;
        to.IsControl = from.IsControl;
        to.OrderKey = from.OrderKey;
        to.OrderKey880 = from.OrderKey880;
        to.Changed = from.Changed;
        to.Deleted = from.Deleted;
        to.NextFld = from.NextFld;
        to.PrevFld = from.PrevFld;
        to.FirstSfd = from.FirstSfd;
        to.LastSfd = from.LastSfd;
        to.SfdCapacity = from.SfdCapacity;
        to.SfdTop = from.SfdTop;
        const size_t inUse = std::min(from.Subfields.size(), static_cast<size_t>(std::max(from.SfdTop + 1, 0)));
        const size_t room = std::min(from.Subfields.size(), static_cast<size_t>(std::max(from.SfdCapacity, from.SfdTop) + 1));
        to.Subfields.reserve(room);
        to.Subfields.assign(from.Subfields.begin(), from.Subfields.begin() + static_cast<std::ptrdiff_t>(inUse));
        to.Subfields.resize(room);
    }
}

RecordStore& RecordStore::operator=(const RecordStore& other) {
    if (this != &other) *this = RecordStore(other);
    return *this;
}

void RecordStore::Clear() {
    first_ = last_ = -1;
    count_ = 0;
    if (fields_.empty()) fields_.resize(1);
}

void RecordStore::GrowFields() { fields_.resize(static_cast<size_t>(count_) + 1); }

void RecordStore::LinkField(int index, int target, bool after) {
    LinkBeside(fields_, first_, last_, &RecordFieldEntry::NextFld, &RecordFieldEntry::PrevFld, index, target, after);
}

void RecordStore::UnlinkField(int index) {
    Unlink(fields_, first_, last_, &RecordFieldEntry::NextFld, &RecordFieldEntry::PrevFld, index);
}

void RecordStore::MoveField(int index, int target, bool after) {
    UnlinkField(index);
    LinkField(index, target, after);
}

void RecordStore::GrowSubfields(RecordFieldEntry& field) {
    field.Subfields.resize(static_cast<size_t>(field.SfdCapacity) + 1);
}

void RecordStore::LinkSubfield(RecordFieldEntry& field, int index, int target, bool after) {
    LinkBeside(field.Subfields, field.FirstSfd, field.LastSfd, &RecordSubfieldEntry::NextSfd,
               &RecordSubfieldEntry::PrevSfd, index, target, after);
}

void RecordStore::UnlinkSubfield(RecordFieldEntry& field, int index) {
    Unlink(field.Subfields, field.FirstSfd, field.LastSfd, &RecordSubfieldEntry::NextSfd, &RecordSubfieldEntry::PrevSfd,
           index);
}

void RecordStore::MoveSubfield(RecordFieldEntry& field, int index, int target, bool after) {
    UnlinkSubfield(field, index);
    LinkSubfield(field, index, target, after);
}
