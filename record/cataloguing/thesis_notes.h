#pragma once

// Dissertation notes (502): a running note taken apart into degree, institution, date
// and other information, and every 502 recast so before the record is written.

#include <string>

class Utf8MarcRecordClass;

// Takes a running 502 note ("Thesis (Ph. D.)--Brackwater University, 1990.") apart into
// degree, institution, date and other information. 1 when parsed; 99 when the note
// already has $b, $c or $d; a negative number for the step that could not go on.
// `dateFrom008_07` is the year used when the note gives none.
long ParseThesisNote(const Utf8MarcRecordClass& record, const std::string& incomingWhole502Field,
                     const std::string& dateFrom008_07, std::string& returnedDegreeType,
                     std::string& returnedInstitution, std::string& returnedDate,
                     std::string& returnedMiscellaneous, const bool& uppercaseDegreeType);
// While the record's RdaReCast502Fields is on, each 502 that parses is rewritten as $b,
// $g, $c and $d (the writer's first step). The cursors stay, the subfield cursor unless
// its field was rewritten.
void ReCast502FieldsBeforeOutput(Utf8MarcRecordClass& record);
