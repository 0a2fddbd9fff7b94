#pragma once

// A death date known only as one of two years ("[1989,1990]" in a 046 $g) written
// into the death part of the 100 $d as "1989 or 1990".

#include <string>

class Utf8MarcRecordClass;

namespace PellworthClassCode {

// The new 100 $d text, or "" when nothing was changed. With a 100 in the record
// the field cursor is left on it and the subfield cursor on its last subfield.
std::string WriteDeathYearPairTo100d(Utf8MarcRecordClass& record, const std::string& yearSet);

}  // namespace PellworthClassCode
