#pragma once

// See-from references and 024 fields from the lines the cataloguer marked in the
// Wikimedia review panel.

#include <string>

class Utf8MarcRecordClass;
class FieldView;

// The first $a and the first $2 of an 024 field.
void IdentifierParts(const FieldView& field, std::string& a, bool& hasA, std::string& source, bool& has2);

namespace HandleWebResource1 {

// Marked alias lines become 4XX fields of the gathered record; for a personal name each
// name with a blank is offered with its inversions in the choice dialog first. The
// dialog's result ("OK", "CANCEL") is given back; "OK" when no dialog was shown.
const char* WriteMarkedAliasesAs4XX(Utf8MarcRecordClass& gathered, Utf8MarcRecordClass& working);
// Marked identifier lines become 024 fields of the working record (one per identifier
// and source), then the 024 configuration adds each 024's URI subfields.
void WriteMarkedIdentifiersAs024(Utf8MarcRecordClass& gathered, Utf8MarcRecordClass& working);
// Adds to every 024 of the record with a $a and a $2 the URI subfields that the 024
// configuration gives its source and the heading tag, when the field lacks them.
void AddConfigured024Uris(Utf8MarcRecordClass& record);

}  // namespace HandleWebResource1
