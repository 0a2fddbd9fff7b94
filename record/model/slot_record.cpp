#include "record/model/slot_record.h"

#include "record/model/utf8_marc_record.h"

const std::string& SlotRecord::Text() const {
    if (readPending_ || (textHeld_ && parsed_.Record().Revision() == readRevision_)) return text_;
    textHeld_ = false;
    return parsed_.Iso2709();
}

bool SlotRecord::TextEmpty() const {
    if (readPending_ || (textHeld_ && parsed_.Record().Revision() == readRevision_)) return text_.empty();
    if (parsed_.Iso2709Kept()) return parsed_.Iso2709().empty();
    return parsed_.Record().MarcRecordOutLength() == 0;
}

bool SlotRecord::TextKept() const {
    return readPending_ || (textHeld_ && parsed_.Record().Revision() == readRevision_) || parsed_.Iso2709Kept();
}

bool SlotRecord::HoldsNoRecord() const {
    if (readPending_) return text_.empty();
    return parsed_.Record().FldCount() == 0;
}

void SlotRecord::SetText(std::string text) {
    text_ = std::move(text);
    textHeld_ = true;
    readPending_ = true;
}

void SlotRecord::SetCopyOf(const Utf8MarcRecordClass& record) { Set(ParsedMarcRecord(record.CopyOfRecord())); }

void SlotRecord::Set(ParsedMarcRecord record) {
    parsed_ = std::move(record);
    text_.clear();
    textHeld_ = false;
    readPending_ = false;
}

void SlotRecord::SetWritten(Utf8MarcRecordClass& record) {
    std::string text = record.MarcRecordOut();
    Set(ParsedMarcRecord(record.CopyOfRecord()));
    // A record that cannot be written keeps no text: asked for, it is written again (and
    // found unwritable again, with its reason).
    if (text.empty()) return;
    text_ = std::move(text);
    textHeld_ = true;
    readRevision_ = parsed_.Record().Revision();
}

bool SlotRecord::HoldsTheSameAs(const SlotRecord& other) const {
    if (readPending_ && other.readPending_) return text_ == other.text_;
    return Record().WritesAlike(other.Record());
}

void SlotRecord::SetSettledCopyOf(Utf8MarcRecordClass& record) {
    record.MarcRecordOutLength();
    SetCopyOf(record);
}

ParsedMarcRecord& SlotRecord::Parsed() const {
    if (readPending_) {
        readPending_ = false;
        // Read into a record of its own, with the record's default settings: the record held
        // before may be a copy, whose settings are another record's.
        parsed_ = ParsedMarcRecord();
        if (!text_.empty()) parsed_.ReadIso2709(text_);
        readRevision_ = parsed_.Record().Revision();
    }
    return parsed_;
}

void SlotRecord::CopyInto(Utf8MarcRecordClass& into) const {
    if (readPending_ || !into.TakeRecordOf(parsed_.Record())) into.SetMarcRecordIn(Text());
}

SlotRecord SlotRecord::Copy() const {
    SlotRecord copy;
    copy.text_ = text_;
    copy.textHeld_ = textHeld_;
    copy.readPending_ = readPending_;
    if (!readPending_) {
        copy.parsed_ = parsed_.Copy();
        copy.readRevision_ = copy.parsed_.Record().Revision();
        // The copy's revision count starts afresh: the text stands for it only if it stood for
        // the record copied.
        if (textHeld_ && parsed_.Record().Revision() != readRevision_) copy.textHeld_ = false;
    }
    return copy;
}
