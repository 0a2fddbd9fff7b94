#pragma once

// Set-up of the rule tests: a validator whose rule engine is used directly, records built
// from fields, and the messages of the message centre as lines.

#include <memory>
#include <string>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/rules/rule_engine.h"
#include "validation_test_support.h"

namespace rules_test {

using validation_test::Fields;

using validation_test::D;
using validation_test::Dollars;
using validation_test::kAuthorityLeader;

inline std::unique_ptr<Utf8MarcRecordClass> Record(const Fields& fields, const std::string& leader = kAuthorityLeader) {
    auto record = std::make_unique<Utf8MarcRecordClass>();
    record->SetCharacterSetOut("U");
    record->SetMarcRecordIn(validation_test::BuildRecord(leader, fields));
    return record;
}

// The error messages as "TAG|text|correction|pointer".
inline std::vector<std::string> ErrorRows() {
    std::vector<std::string> out;
    MessageCentralClass& m = MessageCentral();
    const int n = m.ErrorMessageCount();
    for (int i = 1; i <= n; ++i) {
        m.SetErrorMessageIndex(i);
        out.push_back(m.ErrorMessageTag() + "|" + Dollars(m.ErrorMessageText()) + "|" +
                      Dollars(m.ErrorMessageOperatorCorrection()) + "|" + std::to_string(m.ErrorMessageFldPointer()));
    }
    return out;
}

// The error messages as "TAG text|correction" (the mark of an applicable correction off).
inline std::vector<std::string> ErrorLines() {
    std::vector<std::string> out;
    for (const std::string& e : ErrorRows()) {
        const size_t a = e.find('|'), b = e.find('|', a + 1), z = e.rfind('|');
        std::string text = e.substr(a + 1, b - a - 1);
        if (!text.empty() && text[0] == '*') text.erase(0, 1);
        out.push_back(e.substr(0, a) + " " + text + "|" + e.substr(b + 1, z - b - 1));
    }
    return out;
}

inline std::vector<std::string> ShownChanges() {
    std::vector<std::string> out;
    MessageCentralClass& m = MessageCentral();
    const int n = m.ChangeMessageCount();
    for (int i = 1; i <= n; ++i) {
        m.SetChangeMessageIndex(i);
        out.push_back(Dollars(m.ChangeMessageText()));
    }
    return out;
}

// The record's fields as "TAG IIText" lines (control fields "TAG data").
inline std::vector<std::string> FieldLineList(const Utf8MarcRecordClass& record) {
    std::vector<std::string> out;
    for (const ValidatorField& f : ReadRecordFields(record)) out.push_back(f.Tag + " " + f.Indicators + Dollars(f.Text));
    return out;
}

// The first item of a condition or action text, digested.
inline MatchItem Item(RuleEngine& e, const std::string& spec) {
    std::vector<MatchItem> items(1);
    int16_t count = 0, capacity = 0;
    e.DigestMatchSpec(spec, items, count, capacity);
    return count > 0 ? items[1] : MatchItem();
}

// Puts the record's fields of these tags into the fields-involved list, in record order.
inline void Involve(RuleEngine& e, Utf8MarcRecordClass& record, const std::string& tags) {
    e.FieldsInvolvedCount = 0;
    for (const ValidatorField& f : ReadRecordFields(record))
        if (tags.find(f.Tag) != std::string::npos) e.AppendFieldInvolved(f.Tag, f.Pointer, f.Indicators, f.Text);
}

}  // namespace rules_test
