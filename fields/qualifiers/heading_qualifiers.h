#pragma once

// Heading qualifiers and geographic fields as the record operations call them: the
// 37X fields from the qualifier of a 130, and the 043 and 781 of a geographic
// heading. The generators join later; until then they add nothing.

#include <string>

class Utf8MarcRecordClass;

namespace Parenthetical130 {

struct QualifierSwitches {
    bool add046 = false;
    bool add370 = false;
    bool associatedGroup = false;
    bool associatedGroupX30 = false;
    bool seriesNonCommercialOnly = false;
};

void Add37XFrom130Qualifier(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch,
                            const QualifierSwitches& switches);

}  // namespace Parenthetical130

namespace IndirectSubdivision {

// The 043 and 781 texts of the record's geographic heading; false when there are none.
// status 1: both texts are usable.
bool Generate781(Utf8MarcRecordClass& record, std::string& text043, std::string& text781,
                 int& status);

}  // namespace IndirectSubdivision
