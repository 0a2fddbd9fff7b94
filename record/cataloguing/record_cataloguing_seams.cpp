// Stand-in until the thesis-note parser is built: notes are written as they stand.

#include "record/model/utf8_marc_record.h"

void Utf8MarcRecordClass::ReCast502FieldsBeforeOutput() {}
