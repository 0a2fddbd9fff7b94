#pragma once

// What an authority record says of itself: national record evidence, former headings,
// suppressed references and RDA cataloguing. Nothing here changes the record.

#include <string>

class Utf8MarcRecordClass;

// True for an authority record that a national agency made: its 010, else the first
// 035 $a naming an institution of the record's NationalAuthorityInstitutions (or
// beginning with a national prefix), else an 040 $a DNLM. The evidence ("010: ..." or
// "035: ...") goes into the argument; the field cursor is set back.
bool NationalAuthorityRecord(Utf8MarcRecordClass& record, std::string& returnedAuthorityStandardNumber);
// Whether the current field's first $w marks an earlier form of heading (trimmed $w),
// the same for a 4XX/5XX read untrimmed, and whether it suppresses the reference.
bool FldFormerHeading(const Utf8MarcRecordClass& record);
bool FldIsFormerHeading(const Utf8MarcRecordClass& record);
bool FldIsSuppressedReference(const Utf8MarcRecordClass& record);
// An 040 $e rda (after its first subfield); an authority record must also have 008/10 "z".
bool RdaRecord(const Utf8MarcRecordClass& record);
