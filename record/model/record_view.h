#pragma once

// Read views over a record: walk its fields and subfields without moving the field or
// subfield cursor (those belong to the cataloguer and to editing code).
//
//     for (const FieldView field : record.FindFields("1XX 4XX")) {
//         if (field.IsControl()) use(field.ControlData());
//         for (const SubfieldView sub : field.Subfields())
//             if (sub.Code == "a") use(sub.Text);
//     }
//
// Fields come in filing order (the order MarcRecordOut writes); fields and subfields
// marked deleted are skipped. Views, ranges and the string_views they give point into the
// record and stay valid until the record next changes (any edit, load or new record);
// they never change it. FieldView::Index() is the entry index that SetFldPointer takes,
// for code that reads first and then edits.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "record/model/record_store.h"

// Whether `tag` matches one of the blank-separated patterns of `patterns`: an "X" in a
// pattern, or in the tag, matches any character ("6XX 880"); a pattern longer than the
// tag does not match. The rule of the record's TagCompare.
bool TagMatchesPatterns(std::string_view patterns, std::string_view tag);
// Tag patterns as the field searches take them: runs of blanks count as one and letters
// are upper-cased ("6xx  880" is "6XX 880").
std::string CollapsedTagPatterns(const std::string& patterns);

struct SubfieldView {
    std::string_view Code;  // one octet
    std::string_view Text;
};

// What the two chain iterators share: the traits, comparison by entry index (-1 at the
// end) and the postfix step; `Derived` gives operator* and the prefix step.
template <class Derived, class Value>
class ChainIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Value;
    Derived operator++(int) {
        Derived before = static_cast<Derived&>(*this);
        ++static_cast<Derived&>(*this);
        return before;
    }
    bool operator==(const ChainIterator& other) const { return index_ == other.index_; }

protected:
    ChainIterator() = default;
    explicit ChainIterator(int index) : index_(index) {}
    int index_ = -1;
};

// The non-deleted subfields of one data field, in chain order; empty for a control field.
class SubfieldRange {
public:
    class iterator : public ChainIterator<iterator, SubfieldView> {
    public:
        iterator() = default;
        SubfieldView operator*() const {
            const RecordSubfieldEntry& entry = field_->Subfields[static_cast<size_t>(index_)];
            return {entry.Code, entry.Text};
        }
        iterator& operator++() {
            index_ = field_->Subfields[static_cast<size_t>(index_)].NextSfd;
            SkipDeleted();
            return *this;
        }

    private:
        friend class SubfieldRange;
        iterator(const RecordFieldEntry* field, int index)
            : ChainIterator(index), field_(field), guard_(field->SfdTop + 1) {
            SkipDeleted();
        }
        // A chain that leaves the entries in use, or loops, ends the walk.
        void SkipDeleted() {
            while (index_ >= 0) {
                if (index_ > field_->SfdTop || --guard_ < 0) {
                    index_ = -1;
                    return;
                }
                if (!field_->Subfields[static_cast<size_t>(index_)].Deleted) return;
                index_ = field_->Subfields[static_cast<size_t>(index_)].NextSfd;
            }
        }
        const RecordFieldEntry* field_ = nullptr;
        int guard_ = 0;
    };

    explicit SubfieldRange(const RecordFieldEntry* field) : field_(field) {}
    iterator begin() const { return field_ ? iterator(field_, field_->FirstSfd) : iterator(); }
    iterator end() const { return iterator(); }
    bool empty() const { return begin() == end(); }

private:
    const RecordFieldEntry* field_;  // null for a control field
};

class FieldView {
public:
    FieldView(const RecordFieldEntry& entry, int index) : entry_(&entry), index_(index) {}

    std::string_view Tag() const { return entry_->Tag; }
    // Both indicators of a data field; "" for a control field.
    std::string_view Indicators() const { return IsControl() ? std::string_view() : std::string_view(entry_->Indicators); }
    // One indicator ("" when the field has none there).
    std::string_view Ind1() const { return Indicators().substr(0, 1); }
    std::string_view Ind2() const { return Indicators().size() < 2 ? std::string_view() : Indicators().substr(1, 1); }
    // A control field is one whose tag begins "00".
    bool IsControl() const { return entry_->IsControl || IsControlFieldTag(entry_->Tag); }
    // The data of a control field; "" for a data field.
    std::string_view ControlData() const;
    // The octets of a field whose tag is not three digits, kept as they came (indicators
    // and delimiters included); "" for any other field.
    std::string_view KeptOctets() const;
    // The indicators (blank-filled to two) and the subfields, delimiters included, of a
    // field whose kept octets open with at most two indicators and a delimiter, as the
    // pane draws it; false for any other field.
    bool KeptIndicatorsAndSubfields(std::string& indicators, std::string& subfields) const;
    SubfieldRange Subfields() const { return SubfieldRange(IsControl() ? nullptr : entry_); }
    // The whole field text as the record's FldText gives it at the cursor: the data of a
    // field whose tag begins "00", otherwise delimiter, code and text of each subfield
    // (never the indicators); "" when the subfield chain loops.
    std::string Text() const;
    // Delimiter, code and text of each subfield that Subfields() gives; "" for a control
    // field.
    std::string SubfieldText() const;
    bool Changed() const { return entry_->Changed; }
    int Index() const { return index_; }

private:
    const RecordFieldEntry* entry_;
    int index_;
};

// The non-deleted fields of a record in filing order, all of them or those whose tag
// matches the range's patterns.
class FieldRange {
public:
    class iterator : public ChainIterator<iterator, FieldView> {
    public:
        iterator() = default;
        FieldView operator*() const { return FieldView(store_->Field(index_), index_); }
        iterator& operator++() {
            index_ = store_->Field(index_).NextFld;
            SkipUnwanted();
            return *this;
        }

    private:
        friend class FieldRange;
        // The patterns are the range's own: iterate the range while it lives (a range-for
        // over FindFields(...) keeps it).
        iterator(const FieldRange* range, int index)
            : ChainIterator(index), store_(range->store_), patterns_(range->patterns_), filtered_(range->filtered_),
              oneTag_(range->oneTag_), guard_(range->store_->Count()) {
            SkipUnwanted();
        }
        // The next field of every field's walk, taken here; a deleted or unmatched entry,
        // the chain's end or a chain that goes astray is left to the walk out of line.
        void SkipUnwanted() {
            if (index_ >= 0 && index_ < store_->Count() && guard_ > 0 && !filtered_ &&
                !store_->Field(index_).Deleted) {
                --guard_;
                return;
            }
            WalkPastUnwanted();
        }
        void WalkPastUnwanted();
        // TagMatchesPatterns, with the one tag of a search for one compared here (the usual
        // search, met for every field the walk passes).
        bool PassesFilter(std::string_view tag) const {
            if (!oneTag_ || tag.size() != 3) return TagMatchesPatterns(patterns_, tag);
            for (size_t i = 0; i < 3; ++i)
                if (tag[i] != patterns_[i] && patterns_[i] != 'X' && tag[i] != 'X') return false;
            return true;
        }
        const RecordStore* store_ = nullptr;
        std::string_view patterns_;
        bool filtered_ = false;
        bool oneTag_ = false;
        int guard_ = 0;
    };

    // Every field.
    explicit FieldRange(const RecordStore& store) : store_(&store) {}
    // The fields whose tag matches `patterns` after CollapsedTagPatterns; no patterns, no
    // fields.
    FieldRange(const RecordStore& store, const std::string& patterns);

    iterator begin() const { return iterator(this, store_->First()); }
    iterator end() const { return iterator(); }
    bool empty() const { return begin() == end(); }
    // How many fields the range holds (a walk).
    int size() const;

private:
    const RecordStore* store_;
    std::string patterns_;
    bool filtered_ = false;
    // The patterns are one pattern of three characters.
    bool oneTag_ = false;
};
