#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "record/model/record_cursor_guard.h"

// One field of the record as the validator reads it.
struct ValidatorField {
    int Pointer = -1;
    std::string Tag;
    std::string Indicators;
    std::string Text;
};

// The undeleted fields of the record in filing order, read through the record's views.
std::vector<ValidatorField> ReadRecordFields(const Utf8MarcRecordClass& record);
// Those of them whose tag matches `patterns` (TagMatchesPatterns), the others not read.
std::vector<ValidatorField> ReadRecordFieldsTagged(const Utf8MarcRecordClass& record, std::string_view patterns);

// One undeleted subfield of a field, with its index in the field (the subfield cursor's
// position, which operator corrections name).
struct SubfieldAt {
    std::string Code;
    std::string Text;
    int Pointer = 0;
};

// The undeleted subfields of the field at entry index `field`, in chain order. Moves the
// record's cursors: the field cursor is left on the field.
std::vector<SubfieldAt> SubfieldsAt(Utf8MarcRecordClass& record, int field);
// The first subfield of the code; nullptr when there is none.
const SubfieldAt* FirstSubfieldOf(const std::vector<SubfieldAt>& subfields, const char* code);
