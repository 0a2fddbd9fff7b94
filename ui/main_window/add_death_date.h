#pragma once

// Edit, Add death date: the death date of the record's 046 $g closes the open date of
// the 100 $d, and the former heading becomes a 400 marked as an earlier form. No Qt here.

#include <string>

class Utf8MarcRecordClass;

// The death-date text of an 046 $g ("1975", "100 B.C.", "approximately 1975", "1975?"),
// "" when the $g gives none. A set of dates ("[1975,1976]") is reported through `set`.
std::string DeathDateFrom046g(const std::string& g, bool& set);

// Adds the death date to `record`; false (and no change) when nothing fits.
bool AddDeathDateToRecord(Utf8MarcRecordClass& record);

// The menu command on session slot 0.
void Preview_AddDeathDate();
