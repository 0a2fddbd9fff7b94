#pragma once

// Small text readers the rule routines share: a field's text in the form the fields-
// involved list holds it and the first subfield of a code.

#include <string>

#include "record/model/record_view.h"

// The field as the fields-involved list holds it: delimiter, code and data of each
// subfield; a control field's data.
std::string FieldTextOf(const FieldView& field);

// The data of the first subfield `code` of a field text, trimmed; "" when there is none.
std::string FirstSubfieldValue(const std::string& fieldText, char code);
