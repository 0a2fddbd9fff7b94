#pragma once

class CertanClassUtf8;
class Utf8MarcRecordClass;

// Inside the record's current field, when it is a 046: deletes (or, in report mode,
// proposes deleting) a date subfield that another of the same code repeats, identically
// or more precisely ($s 1950 beside $s 1950-03). Dates of other forms are never compared.
// The field cursor does not move.
void DeleteRedundant046Subfields(CertanClassUtf8& v, Utf8MarcRecordClass& record);
