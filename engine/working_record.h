#pragma once

// The engine's working record: the bibliographic record from which a new heading is
// formulated (the create operation's first input record, InputRecord1).

#include <string>

class Utf8MarcRecordClass;

Utf8MarcRecordClass& WorkingRecord();

// Moves the field cursor to each field of the tag in record order (undeleted ones).
// The callback returns false to stop the walk.
template <typename Visit>
void ForEachField(Utf8MarcRecordClass& record, const std::string& tag, Visit visit);

// The text of the first subfield with the code in the current field, and whether
// there is one.
bool FirstSubfield(Utf8MarcRecordClass& record, const std::string& code, std::string& text);

// The "$6" link of the current field: its tag and the $6 text from its "-" on, cut
// before any "/"; empty when the field has no $6 with a "-".
std::string FieldLink(Utf8MarcRecordClass& record);

// Moves the cursor to the first 880 whose $6 begins with the link.
bool FindLinked880(Utf8MarcRecordClass& record, const std::string& link);

#include "record/model/utf8_marc_record.h"

template <typename Visit>
void ForEachField(Utf8MarcRecordClass& record, const std::string& tag, Visit visit) {
    for (bool more = record.FldFindFirst(tag, ""); more; more = record.FldFindNext(tag, ""))
        if (!visit()) return;
}
