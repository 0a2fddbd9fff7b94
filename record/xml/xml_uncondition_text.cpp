#include <string>
#include <string_view>

#include "chars/entity_lookup.h"
#include "chars/utf8_codec.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"
#include "record/text/text_helpers.h"

namespace {

// What a reference gives a record's text. A character the entity table holds is that
// row's text whichever way it is written: "&#233;" and "&#xE9;" give what "&eacute;"
// gives. A control character stays a reference as written: a structure octet or a line
// break from outside would break the field or the record.
bool RecordTextOfReference(std::string_view name, std::string& text) {
    if (!text.empty() && static_cast<unsigned char>(text[0]) < 0x20) return false;
    if (name[0] != '#' || text.empty()) return true;
    const Utf8Step step = ReadUtf8(text, 0);
    if (const EntityRow* row = step.valid ? FindEntityRowByDecimalKey(step.cp) : nullptr)
        text.assign(row->replacement, row->length);
    return true;
}

}  // namespace

std::string XmlUnconditionOctets(std::string text) {
    if (text.empty()) return text;
    if (static_cast<unsigned char>(text.back()) == 0xC2) {
        text.pop_back();
        text = TrimBlanks(text);
    }
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') continue;
        if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
            plain += ' ';
            ++i;
            continue;
        }
        plain += c;
    }
    return plain;
}

std::string Utf8MarcRecordClass::XmlUnconditionText(std::string text) {
    if (!Utf8Mode() || text.empty()) return text;
    // After the octets: what a reference gives is kept as it is ("&#160;" stays U+00A0).
    return ReadCharacterReferences(XmlUnconditionOctets(std::move(text)), &RecordTextOfReference);
}
