#pragma once

#include "record/model/utf8_marc_record.h"

// Puts the record's field and subfield cursors back where they stood when the guard
// was made, when the guard goes out of scope: on every return and on an exception.
// For code that must move the cursors (a walk that calls the editing interface);
// code that only reads uses the record's read views instead.
class RecordCursorGuard {
public:
    explicit RecordCursorGuard(Utf8MarcRecordClass& record)
        : record_(record), field_(record.FldPointer()), subfield_(record.SfdPointer()) {}
    ~RecordCursorGuard() {
        record_.SetFldPointer(field_);
        record_.SetSfdPointer(subfield_);
    }
    RecordCursorGuard(const RecordCursorGuard&) = delete;
    RecordCursorGuard& operator=(const RecordCursorGuard&) = delete;

private:
    Utf8MarcRecordClass& record_;
    int field_;
    int subfield_;
};
