#pragma once

// The parts of the 670 citing the bibliographic record of a new authority record,
// read from the working record: special-material flags, title part, date part,
// material code, and the description-based-on note.

#include <string>

class Utf8MarcRecordClass;

void SetSpecialMaterialFlags();
std::string Formulate670Title();
std::string Formulate670Date();
// Two letters ("SR", "VR" ...) or the empty text.
std::string MaterialTypeCode();
void Extract588DescriptionBasedOn(Utf8MarcRecordClass& record, std::string& issue,
                                  std::string& source);
