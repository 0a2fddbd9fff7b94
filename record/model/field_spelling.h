#pragma once

// Whether a data field's subfields spell a field text, read through the view without
// building the field's text.

#include <string_view>

#include "record/model/record_view.h"
#include "record/text/text_helpers.h"

// Whether the subfields, in chain order, are `text`: delimiter, code and text of each.
inline bool SubfieldsSpell(const FieldView& field, std::string_view text) {
    size_t at = 0;
    for (const SubfieldView sub : field.Subfields()) {
        if (at >= text.size() || text[at] != kDelimiter) return false;
        ++at;
        if (text.compare(at, sub.Code.size(), sub.Code) != 0) return false;
        at += sub.Code.size();
        if (text.compare(at, sub.Text.size(), sub.Text) != 0) return false;
        at += sub.Text.size();
    }
    return at == text.size();
}
