#pragma once

// Running one step of the authority fix-ups on a record built from fields, and reading
// what it said: error messages with their corrections and field pointers, change
// messages, and the record's fields with "$" for the delimiter.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iso2709_builder.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "rules_support.h"

namespace fixup_test {

using test_records::Fields;

using validation_test::kAuthorityLeader;
inline const std::string kBibliographicLeader = "00000nam a2200000 a 4500";
// An RDA personal-name record's 008 (008/10 "z", 008/14, 008/15 and 008/29 "a").
inline const std::string k008 = "850101n| azannaabn          |a aaa      ";

inline void Load(Utf8MarcRecordClass& record, const Fields& fields, const std::string& leader = kAuthorityLeader) {
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(test_records::BuildRecord(leader, fields));
}

using rules_test::Dollars;

// Text without the "*" the message list puts before a message whose correction applies.
struct ErrorLine {
    std::string Tag, Text, Correction;
    int Field = 0;
    bool Applicable = false;
};

inline std::vector<ErrorLine> Errors() {
    std::vector<ErrorLine> out;
    MessageCentralClass& m = MessageCentral();
    const int count = m.ErrorMessageCount();
    for (int i = 1; i <= count; ++i) {
        m.SetErrorMessageIndex(i);
        std::string text = m.ErrorMessageText();
        const bool applicable = !text.empty() && text[0] == '*';
        if (applicable) text.erase(0, 1);
        out.push_back({m.ErrorMessageTag(), text, Dollars(m.ErrorMessageOperatorCorrection()), m.ErrorMessageFldPointer(),
                       applicable});
    }
    return out;
}

inline std::vector<std::string> ErrorTexts() {
    std::vector<std::string> out;
    for (const ErrorLine& e : Errors()) out.push_back(e.Text);
    return out;
}

inline std::vector<std::string> Changes() {
    std::vector<std::string> out;
    MessageCentralClass& m = MessageCentral();
    const int count = m.ChangeMessageCount();
    for (int i = 1; i <= count; ++i) {
        m.SetChangeMessageIndex(i);
        out.push_back(m.ChangeMessageText());
    }
    return out;
}

// The undeleted fields of the tag (indicators and subfields, "$" for the delimiter).
inline std::vector<std::string> FieldsOf(const Utf8MarcRecordClass& record, const std::string& tag) {
    std::vector<std::string> out;
    for (const FieldView f : record.FindFields(tag)) {
        std::string text(f.Indicators());
        for (const SubfieldView s : f.Subfields()) text += "$" + std::string(s.Code) + std::string(s.Text);
        out.push_back(text);
    }
    return out;
}

// The entry index of the n-th (from 0) undeleted field of the tag.
inline int PointerOf(const Utf8MarcRecordClass& record, const std::string& tag, int n = 0) {
    for (const FieldView f : record.FindFields(tag))
        if (n-- == 0) return f.Index();
    return -1;
}

}  // namespace fixup_test
