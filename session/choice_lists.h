#pragma once

// The lists of fields offered for choice when a record is opened.

#include <cstdint>
#include <string>
#include <vector>

struct FieldToSelect {
    std::string Tag;
    std::string Indicators;
    std::string Text;
};

struct FieldsToSelect {
    std::string Caption;
    std::string Instruction;
    std::string Chosen;                    // chosen line numbers, blank-separated
    std::vector<FieldToSelect> Candidates; // used from element 1
    int32_t Count = 0;
    int32_t Capacity = 0;
    std::string Rtf;

    // Adds a candidate at Count + 1, growing by 10 beyond the capacity.
    void Add(const FieldToSelect& candidate);
};
