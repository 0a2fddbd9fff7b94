#pragma once

// The verifier's walks over a record's fields.

#include <vector>

#include "platform/events.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"

namespace WebVerificationAssistant1 {

// Makes each undeleted field current in record order, yielding to the event loop before
// each, and calls `visit`. Fields added by `visit` are not visited; fields it deletes are
// passed over when their turn comes.
template <class Visit>
void ForEachField(Utf8MarcRecordClass& record, Visit visit) {
    std::vector<int> indexes;
    for (const FieldView field : record.Fields()) indexes.push_back(field.Index());
    for (int index : indexes) {
        YieldToEvents();
        record.SetFldPointer(index);
        if (record.FldDeleted()) continue;
        visit(index);
    }
}

}  // namespace WebVerificationAssistant1
