#pragma once

// What the authority fix-ups share: their two kinds of message (an error message carries a
// correction the cataloguer can apply; a change message records what a step changed) and
// the report-or-change choice.

#include <string>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/record_fields.h"

namespace fixups {

inline void Error(const std::string& tag, const std::string& text, const std::string& correction, int field) {
    MessageCentral().AddErrorMessage(tag, 0, 0, text, correction, field);
}

// A change the validator made to the record: the message, and the record marked modified.
inline void Changed(CertanClassUtf8& v, const std::string& tag, const std::string& text) {
    MessageCentral().AddChangeMessage(tag, 0, 0, text, "", 0);
    v.SetMarcRecordModified(true);
}

// Visits the undeleted subfields of the field at entry index `field` in chain order. The
// field is read afresh before each visit, so a visitor may rewrite the subfield it is
// given (which rebuilds the field, and may move it to another entry: the next visit
// follows the field cursor).
template <typename Visit>
void VisitSubfields(Utf8MarcRecordClass& record, int field, Visit visit) {
    for (size_t i = 0;; ++i) {
        const std::vector<SubfieldAt> subs = SubfieldsAt(record, field);
        if (i >= subs.size()) return;
        visit(subs[i]);
        field = record.FldPointer();
    }
}

}  // namespace fixups
