#pragma once

// The field and subfield cursors belong to the cataloguer: a step that must move them to
// edit the record holds one of these, which puts both cursors back when it goes out of
// scope, also when the step raises. Reading goes through the record's read views.

#include "record/model/utf8_marc_record.h"

class RecordCursorGuard {
public:
    explicit RecordCursorGuard(Utf8MarcRecordClass& record)
        : record_(record), field_(record.FldPointer()), subfield_(record.SfdPointer()) {}
    ~RecordCursorGuard() {
        record_.SetFldPointer(field_);
        if (field_ >= 0) record_.SetSfdPointer(subfield_);
    }
    RecordCursorGuard(const RecordCursorGuard&) = delete;
    RecordCursorGuard& operator=(const RecordCursorGuard&) = delete;

private:
    Utf8MarcRecordClass& record_;
    int field_;
    int subfield_;
};

// One field of the record as the validator reads it.
struct ValidatorField {
    int Pointer = -1;
    std::string Tag;
    std::string Indicators;
    std::string Text;
};

// The undeleted fields of the record in filing order, read through the record's views.
std::vector<ValidatorField> ReadRecordFields(const Utf8MarcRecordClass& record);
