#pragma once

// Small readers the RDA adders share: a field's subfields as a list, and the "V"
// comparison form.

#include <string>
#include <vector>

#include "platform/events.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace RdaAddExtraFields {

struct RdaSubfield {
    std::string Code;
    std::string Text;
};

inline std::vector<RdaSubfield> SubfieldsOf(const FieldView& field) {
    std::vector<RdaSubfield> out;
    for (const SubfieldView sub : field.Subfields()) out.push_back({std::string(sub.Code), std::string(sub.Text)});
    return out;
}

// The field's text as the record holds it: each subfield as delimiter, code and text.
inline std::string TextOf(const FieldView& field) { return field.SubfieldText(); }

// The index of the first subfield coded `code` from `from` on, or -1.
inline int FindCode(const std::vector<RdaSubfield>& subs, const std::string& code, int from = 0) {
    for (int i = from; i < static_cast<int>(subs.size()); ++i)
        if (subs[static_cast<size_t>(i)].Code == code) return i;
    return -1;
}

inline std::string VForm(const Utf8MarcRecordClass& record, const std::string& text) {
    return record.NormString(text, true, "V");
}

// The pieces of a qualifier taken apart at each ":", each trimmed, first piece first.
inline std::vector<std::string> ColonPieces(std::string text) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        YieldToEvents();
        std::string piece;
        UtliMiscNonUtf8::SplitAtFirst(text, piece, ":");
        pieces.push_back(TrimBlanks(piece));
        text = TrimBlanks(text);
    }
    return pieces;
}

// The record's first 1XX: its tag and subfields; false when it has none.
inline bool FirstHeading(const Utf8MarcRecordClass& record, std::string& tag, std::vector<RdaSubfield>& subfields) {
    for (const FieldView field : record.FindFields("1XX")) {
        tag = std::string(field.Tag());
        subfields = SubfieldsOf(field);
        return true;
    }
    return false;
}

// Whether the record has a field with this tag.
inline bool HasField(const Utf8MarcRecordClass& record, const std::string& tag) {
    return !record.FindFields(tag).empty();
}

}  // namespace RdaAddExtraFields
