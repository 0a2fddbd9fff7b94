#pragma once

// A record as it stood at one moment (an undo step, the saved state), made once of a slot's
// record and shared by every holder of that same state. Nothing can change it: it gives
// the record only to read and compare, and a step that must work on it takes a slot record
// of its own (Copy). Its text is written once, when first asked for, and kept.

#include <memory>
#include <string>

#include "record/model/slot_record.h"

class RecordSnapshot {
public:
    // Holds no record.
    RecordSnapshot() = default;
    // Takes `record` over as it is, nothing copied; from here on nothing changes it.
    RecordSnapshot(SlotRecord&& record);  // NOLINT(google-explicit-constructor): a slot's copy becomes a snapshot
    // A snapshot of what `record` holds now (one copy, none for a text not yet read).
    static RecordSnapshot Of(const SlotRecord& record);

    // ISO 2709, as SlotRecord::Text gives it; empty when no record is held.
    const std::string& Text() const;
    bool HoldsNoRecord() const;
    // Whether it holds a text handed in that no step has read.
    bool TextUnread() const;
    // Whether `other` holds a record written as the same text (SlotRecord::HoldsTheSameAs).
    bool HoldsTheSameAs(const SlotRecord& other) const;
    // The same, told only where neither has a text to read first: false where one of the
    // two holds a text not yet read and the other a record.
    bool HoldsTheSameWithoutReading(const SlotRecord& other) const;
    // A slot record of its own with what this one holds (one copy, none for an unread text).
    SlotRecord Copy() const;

private:
    const SlotRecord& Held() const;

    std::shared_ptr<const SlotRecord> held_;
};
