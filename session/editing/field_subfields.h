#pragma once

// A field's subfields as a list the editing commands rewrite before they write the
// field back (the record's cursors are not moved to read them).

#include <string>
#include <vector>

#include "record/model/record_view.h"
#include "record/text/text_helpers.h"

struct EditSubfield {
    char code;
    std::string text;
};
using EditSubfields = std::vector<EditSubfield>;

inline EditSubfields SubfieldsOf(const FieldView& field) {
    EditSubfields subs;
    for (const SubfieldView s : field.Subfields()) subs.push_back({s.Code.empty() ? ' ' : s.Code[0], std::string(s.Text)});
    return subs;
}

// The subfields of a field text in record form (delimiter, code, data each).
inline EditSubfields SubfieldsOf(const std::string& fieldText) {
    EditSubfields subs;
    size_t at = fieldText.find(kDelimiter);
    while (at != std::string::npos && at + 1 < fieldText.size()) {
        const size_t next = fieldText.find(kDelimiter, at + 1);
        subs.push_back({fieldText[at + 1],
                        fieldText.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2)});
        at = next;
    }
    return subs;
}

inline std::string JoinSubfields(const EditSubfields& subs) {
    std::string out;
    for (const EditSubfield& s : subs) out += Sf(s.code) + s.text;
    return out;
}
