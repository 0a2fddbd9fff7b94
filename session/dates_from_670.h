#pragma once

// 046 dates from the 670 citations, for "Scan the 670s" and for a record's arrival.

#include <string>

class Utf8MarcRecordClass;

// A personal name: the best birth and death dates of the 670s go into an EDTF 046 ($f,
// $g, "$2 edtf") unless the record's 046 already holds them. Change messages only; the
// change is not finished here.
void Preview_Add046From670(Utf8MarcRecordClass& record);
// A corporate body or meeting: the start and end dates of the 670s replace the 046
// ($s, $t). With `showMessages` a failure is explained to the cataloguer.
void Preview_Modify046From670(Utf8MarcRecordClass& record, const std::string& tag, bool showMessages);
