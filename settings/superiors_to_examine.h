#pragma once

// The memory of hierarchical superiors for the record in hand: the NACO forms of the 510
// fields added for its superiors, each with a mark that is true while a 510 of the
// record matches it. The record operations remember the 510 fields their RDA step added;
// the validator's handling of hierarchical superiors reads and updates the same memory,
// so that a superior the cataloguer took out again does not come back. The memory
// belongs to one record (its 001): another record starts it empty.

#include <string>
#include <utility>
#include <vector>

struct RememberedSuperiorsMemory {
    std::string Record;  // the 001 of the record the forms belong to
    std::vector<std::pair<std::string, bool>> Forms;
};

RememberedSuperiorsMemory& RememberedSuperiors();

// Makes the memory the record's (emptying it when it was another record's).
void RememberSuperiorsOfRecord(const std::string& recordNumber);
// Adds the forms for the record (unmarked); a form already remembered keeps its mark.
void RememberSuperiors(const std::string& recordNumber, const std::vector<std::string>& nacoForms);
