/*
 * Keeps one list of forms, shared by all callers, for a single record at a time. RememberSuperiors
 * first switches the memory to its record, so forms never mix between records.
 */
#include "settings/superiors_to_examine.h"

RememberedSuperiorsMemory& RememberedSuperiors() {
    static RememberedSuperiorsMemory memory;
    return memory;
}

void RememberSuperiorsOfRecord(const std::string& recordNumber) {
    RememberedSuperiorsMemory& memory = RememberedSuperiors();
    if (memory.Record == recordNumber) return;
    memory.Forms.clear();
    memory.Record = recordNumber;
}

void RememberSuperiors(const std::string& recordNumber, const std::vector<std::string>& nacoForms) {
    RememberSuperiorsOfRecord(recordNumber);
    auto& forms = RememberedSuperiors().Forms;
    // The search covers entries added by this same loop, so "A", "B", "A" adds two.
    for (const std::string& form : nacoForms) {
        bool known = false;
        for (const auto& entry : forms) known = known || entry.first == form;
        if (!known) forms.emplace_back(form, false);
    }
}
