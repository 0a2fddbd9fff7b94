#pragma once

// The 034 of a point from coordinates the cataloguer selected in a gazetteer citation:
// degrees, minutes and seconds with hemisphere letters, or signed decimal degrees.

#include <string>

class Utf8MarcRecordClass;

namespace Authority37X {

// The 034 subfields ($d $e longitude, $f $g latitude, each hdddmmss or with a decimal
// fraction, then $2 when the citing 670 names a known gazetteer); empty when the text
// cannot be read as coordinates. `fieldPointer` is the field at the caret (below 1 for
// none): when it is a 670 it is the citation, otherwise the first 670 that holds the
// selected text is. The record is only read; its cursors do not move.
std::string Build034FromCoordinates(const std::string& selectedText, Utf8MarcRecordClass& record,
                                    int fieldPointer);

// The coordinate source code of a 670 $a in its local matching form, or "other".
std::string CoordinateSourceCode(const std::string& sourceText);

}  // namespace Authority37X
