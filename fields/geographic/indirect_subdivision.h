#pragma once

// The 781 (the place as an indirect geographic subdivision) and the 043 area code a
// geographic heading implies, from the terms of its closing qualifier ("Springfield
// (Ill.)" gives $zIllinois$zSpringfield and n-us-il). The terms come from the table of
// "ConfigurationFile781.txt" in the configuration folder.

#include <string>

class Utf8MarcRecordClass;

namespace IndirectSubdivision {

// The 781 and 043 texts of the record's first 151 (the record is only read; its cursors
// do not move). Status 1 usable; -1 the heading is not valid for subject use (a 043 only);
// 0 nothing. True when a 781 text or a 043 candidate was produced.
bool Generate781(Utf8MarcRecordClass& record, std::string& text043, std::string& text781,
                 int& status);

// The pattern and 043 code of a term in its matching form; both empty when it is unknown.
void LookUpPlaceTerm(const std::string& term, std::string& pattern, std::string& candidate043);

// Reads the term table once per run. A file that cannot be opened is sought again on the
// next call; a Pattern or Candidate043 line before the first Term line is skipped and
// reported in the message centre.
void LoadConfigurationFile781(Utf8MarcRecordClass& record);

// Forgets the table, so that the next call reads the file again (for tests).
void ResetConfigurationFile781();

}  // namespace IndirectSubdivision
