#include "record/model/record_snapshot.h"

#include "record/model/utf8_marc_record.h"

RecordSnapshot::RecordSnapshot(SlotRecord&& record) : held_(std::make_shared<const SlotRecord>(std::move(record))) {}

RecordSnapshot RecordSnapshot::Of(const SlotRecord& record) { return RecordSnapshot(record.Copy()); }

const SlotRecord& RecordSnapshot::Held() const {
    static const SlotRecord kNone;
    return held_ ? *held_ : kNone;
}

const std::string& RecordSnapshot::Text() const { return Held().Text(); }

bool RecordSnapshot::HoldsNoRecord() const { return !held_ || held_->HoldsNoRecord(); }

bool RecordSnapshot::TextUnread() const { return held_ && held_->TextUnread(); }

bool RecordSnapshot::HoldsTheSameAs(const SlotRecord& other) const { return other.HoldsTheSameAs(Held()); }

bool RecordSnapshot::HoldsTheSameWithoutReading(const SlotRecord& other) const {
    if (TextUnread() != other.TextUnread()) return false;
    return HoldsTheSameAs(other);
}

SlotRecord RecordSnapshot::Copy() const { return held_ ? held_->Copy() : SlotRecord(); }
