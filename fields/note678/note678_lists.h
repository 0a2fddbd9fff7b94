#pragma once

// What the record operations reset of the 678 note generator before they work on another
// record: the variant candidates it collected for a note (the candidate table's count) and
// the lines it offers in the multiple-choice dialog (its display list).

namespace Generate678 {

// The create operation empties the collected candidates.
void EmptyCollected678List();
// Every record operation empties the offered lines at its start.
void EmptyOffered678Lines();

}  // namespace Generate678
