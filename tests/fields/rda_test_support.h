#pragma once

// Records for the RDA field tests: built from "$"-delimited texts, read back the same way.

#include <string>
#include <vector>

#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_date_phrase.h"
#include "iso2709_builder.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"

namespace rda_test {

inline const std::string kLeader = "00000nz  a2200000n  4500";

inline void Load(Utf8MarcRecordClass& record, const test_records::Fields& fields,
                 const std::string& leader = kLeader) {
    record.SetCharacterSetIn("U");
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(test_records::BuildRecord(leader, fields));
}

// Every field with this tag as "$a...$b..." texts, in filing order.
inline std::vector<std::string> Texts(const Utf8MarcRecordClass& record, const std::string& tag) {
    std::vector<std::string> out;
    for (const FieldView f : record.FindFields(tag)) {
        std::string text;
        for (const SubfieldView s : f.Subfields()) text += "$" + std::string(s.Code) + std::string(s.Text);
        out.push_back(text);
    }
    return out;
}

inline std::string Dollars(std::string text) {
    for (char& c : text)
        if (c == '\x1F') c = '$';
    return text;
}

// Puts the assistant's switches, its lists and the message centre back to their first state.
inline void ResetAssistant() {
    RdaAssistantPushes() = RdaAssistantValues{};
    RdaAssistant::Reset();
    RdaAddExtraFields::SetDatePhraseParser({});
    RdaAssistant::SetRepeatedSubfieldSplitter({});
    RdaAddExtraFields::ClearLanguageCodeCache();
    MessageCentral().ResetAll();
}

}  // namespace rda_test
