#pragma once

// Small text readers the rule routines share: a field's text in the form the fields-
// involved list holds it, tag patterns, and the first subfield of a code.

#include <string>
#include <string_view>

#include "record/model/record_view.h"

// The field as the fields-involved list holds it: delimiter, code and data of each
// subfield; a control field's data.
std::string FieldTextOf(const FieldView& field);

// Whether `tag` fits `pattern` over the pattern's length, "X" on either side matching any
// character (a shorter pattern matches by prefix).
bool TagFitsPattern(std::string_view tag, std::string_view pattern);

// The data of the first subfield `code` of a field text, trimmed; "" when there is none.
std::string FirstSubfieldValue(const std::string& fieldText, char code);
