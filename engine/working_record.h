#pragma once

// The engine's working record: the bibliographic record from which a new heading is
// formulated (the create operation's first input record, InputRecord1).

#include <optional>
#include <string>

#include "record/model/utf8_marc_record.h"

Utf8MarcRecordClass& WorkingRecord();

// Readers that never move a cursor. The views they give stay valid until the record
// next changes.

// The first field whose tag matches the patterns, as FindFields matches them ("1" is
// any tag beginning with 1); none for empty patterns.
std::optional<FieldView> FirstField(const Utf8MarcRecordClass& record, const std::string& tagPatterns);

// The field at the field cursor, for code that reads the field an editing step or the
// cataloguer's caret made current; none when no field is current.
std::optional<FieldView> CursorField(const Utf8MarcRecordClass& record);

// The text of the field's first subfield with the code (one octet), and whether there
// is one.
bool FirstSubfield(const FieldView& field, const std::string& code, std::string& text);
bool HasSubfield(const FieldView& field, const std::string& code);
// The field's last subfield; none when it has none.
std::optional<SubfieldView> LastSubfield(const FieldView& field);

// The "$6" link of a field: its tag and the $6 text from its "-" on, cut before any
// "/"; empty when the field has no $6 with a "-".
std::string FieldLink(const FieldView& field);

// The first 880 whose $6 begins with the link.
std::optional<FieldView> FindLinked880(const Utf8MarcRecordClass& record, const std::string& link);
