#pragma once

#include <string>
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
