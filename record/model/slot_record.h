#pragma once

// The record a session slot (or an undo step, or an operation's input and output) holds: one
// ParsedMarcRecord, with a text face
// for the steps that still take ISO 2709. A text handed in is read only when its record is
// first asked for, and given back as it was handed in while that record stands unchanged (it
// is what any reader of it finds); a record handed in is written only when its text is first
// asked for, and that text is kept until the record changes.

#include <string>

#include "record/model/parsed_record.h"

class Utf8MarcRecordClass;

class SlotRecord {
public:
    SlotRecord() = default;
    SlotRecord(SlotRecord&&) noexcept = default;
    SlotRecord& operator=(SlotRecord&&) noexcept = default;
    SlotRecord(const SlotRecord&) = delete;
    SlotRecord& operator=(const SlotRecord&) = delete;

    // ISO 2709; empty when the slot holds no record (or one that cannot be written).
    const std::string& Text() const;
    bool Empty() const { return Text().empty(); }
    // Whether Text() would give the empty text, told without writing: a record held and not
    // yet written is settled as a write settles it and measured.
    bool TextEmpty() const;
    // Whether it holds neither a text nor a record with a field: told without reading or
    // writing anything (a record that cannot be written is not empty here).
    bool HoldsNoRecord() const;
    void SetText(std::string text);
    // Holds a record of its own with what `record` holds (no text read or written).
    void SetCopyOf(const Utf8MarcRecordClass& record);
    void Set(ParsedMarcRecord record);
    // Writes `record` (as MarcRecordOut does, settling it) and holds a copy of it as written,
    // with that text.
    void SetWritten(Utf8MarcRecordClass& record);
    // Settles `record` as a write does (MarcRecordOutLength: the 502 recast, the leader's
    // fixed positions, MarcRecordOutError) and holds a copy of it, nothing written: its text
    // is written when first asked for.
    void SetSettledCopyOf(Utf8MarcRecordClass& record);
    void Clear() { SetText(std::string()); }
    // Whether the two hold records that are written as the same text (WritesAlike), told
    // without writing either; two texts neither has read are compared as they are.
    bool HoldsTheSameAs(const SlotRecord& other) const;

    // Whether Text() gives a text without writing the record: one handed in, or one
    // written and kept, while the record stands unchanged.
    bool TextKept() const;
    // Whether the slot holds a text handed in that no step has yet read.
    bool TextUnread() const { return readPending_; }
    // The record itself, read from the text handed in when first asked for.
    ParsedMarcRecord& Parsed() const;
    Utf8MarcRecordClass& Record() const { return Parsed().Record(); }
    // `into`, a record with settings of its own, comes to hold what this one holds: the
    // record itself taken over where one is held (TakeRecordOf), its text read into `into`
    // otherwise (a text not yet read is read there, and stays unread here).
    void CopyInto(Utf8MarcRecordClass& into) const;

    // A snapshot of its own (the undo history, the saved state): nothing read or written.
    SlotRecord Copy() const;

private:
    mutable ParsedMarcRecord parsed_;
    // The text handed in: the slot's text while `parsed_` is unread or unchanged since.
    mutable std::string text_;
    mutable bool textHeld_ = false;
    mutable bool readPending_ = false;
    mutable unsigned long readRevision_ = 0;
};
