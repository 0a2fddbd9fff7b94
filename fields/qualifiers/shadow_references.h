#pragma once

// Shadow references: 4XX fields that record earlier or alternative forms of a heading
// (the AACR form of an RDA record's 7XX, open and "b."/"d." dates, the fuller form of a
// name, the open period of a geographic heading) so that a batch correction defined from
// the record also finds headings made under those forms. Each carries a $5 note.

#include <string>

class Utf8MarcRecordClass;

namespace ShadowReferences {

// The $5 text every shadow reference ends with.
inline constexpr const char* kShadowNote = "shadow reference added for BATCH";

// Adds the shadow references to the record (a scratch copy: the batch pick-up reads its
// 1XX and 4XX afterwards). The cursors are put back where they stood.
void AddShadowReferences(Utf8MarcRecordClass& record);

// Drops from a candidate line ("400", indicators, subfields) every subfield whose code is
// a digit or "w".
void RemoveControlSubfields(std::string& line, Utf8MarcRecordClass& record);

}  // namespace ShadowReferences
