#pragma once

// A medium designator ($h in brackets) put into the record's current field.

#include <string>

class Utf8MarcRecordClass;

// Puts "[designator]" as $h into the current field (245: before $b, else $c, else at
// the end; other tags at the end), moving the preceding punctuation behind it.
// Nothing happens when the field has a $h already. The field cursor stays.
void FldInsertSubfieldH(Utf8MarcRecordClass& record, const std::string& subfieldHText);
