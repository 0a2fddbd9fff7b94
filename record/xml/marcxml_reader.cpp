#include <string>

#include "chars/utf8_char.h"
#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

struct ElementNames {
    std::string Leader, ControlOpen, ControlClose, DataOpen, DataClose, SubfieldOpen, SubfieldClose;
};

ElementNames NamesFor(const std::string& text) {
    std::string prefix;
    if (text.find("<marc:") != std::string::npos) {
        prefix = "marc:";
    } else if (text.find("<marcxml:") != std::string::npos) {
        prefix = "marcxml:";
    }
    return {"<" + prefix + "leader",
            "<" + prefix + "controlfield", "</" + prefix + "controlfield>",
            "<" + prefix + "datafield", "</" + prefix + "datafield>",
            "<" + prefix + "subfield", "</" + prefix + "subfield>"};
}

// One element found by the literal search: its body runs from the second character
// after the opening tag (the attributes, ">" and the content) to the closing tag.
// A self-closing element (its start tag ends "/>") has no content of its own, so it
// is never paired with the closing tag of the element after it.
struct Element {
    std::string Body;
    bool Empty = false;
};

// Calls `each` for every element of `open`/`close` in `text`; the next search starts
// five characters after each opening tag, used or skipped.
template <typename Each>
void ForEachElement(const std::string& text, const std::string& open, const std::string& close, Each each) {
    size_t start = 0;
    while (true) {
        YieldToEvents();
        const size_t at = text.find(open, start);
        if (at == std::string::npos) return;
        start = at + 5;
        const size_t bodyStart = at + open.size() + 1;
        const size_t tagEnd = text.find('>', at);
        if (tagEnd != std::string::npos && tagEnd > at && text[tagEnd - 1] == '/') {
            Element element;
            element.Empty = true;
            if (bodyStart < tagEnd) element.Body = text.substr(bodyStart, tagEnd - bodyStart);
            each(element);
            continue;
        }
        const size_t closing = text.find(close, at);
        if (closing == std::string::npos) continue;
        Element element;
        if (bodyStart < closing) element.Body = text.substr(bodyStart, closing - bodyStart);
        each(element);
    }
}

// The value of an attribute: `length` characters after the name, its equals sign and
// the one character taken for the opening quote. False when the name is absent.
bool AttributeValue(const std::string& body, const std::string& nameWithEquals, size_t length, std::string& value) {
    const size_t at = body.find(nameWithEquals);
    if (at == std::string::npos) return false;
    value = SafeMid(false, body, static_cast<long>(at + nameWithEquals.size() + 2), static_cast<long>(length));
    return true;
}

// What follows the body's first ">" (the element's content); false without one.
bool ContentOf(const Element& element, std::string& content) {
    const size_t close = element.Body.find('>');
    if (element.Empty) {
        content.clear();
        return true;
    }
    if (close == std::string::npos) return false;
    content = element.Body.substr(close + 1);
    return true;
}

bool IsThreeDigits(const std::string& tag) {
    return tag.size() == 3 && tag.find_first_not_of("0123456789") == std::string::npos;
}

// Outside text entering a field goes through the one guard; a subfield code must be
// a lower-case ASCII letter or a digit (an upper-case letter is lowered; any other code
// is not taken). The reader reports nothing, so the guard's report is not kept.
std::string GuardFieldTextFromXml(const std::string& text) {
    FieldTextGuardReport report;
    return GuardOutsideText(text, report);
}

bool GuardSubfieldFromXml(std::string& code, std::string& text) {
    text = GuardFieldTextFromXml(text);
    if (code.size() != 1) return false;
    code = LowerAscii(code);
    return IsValidSubfieldCode(code[0]);
}

}  // namespace

void Utf8MarcRecordClass::SetXmlRecordIn(const std::string& marcXml) {
    SetMarcRecordIn("");
    if (marcXml.empty()) return;
    const ElementNames names = NamesFor(marcXml);

    const size_t leaderAt = marcXml.find(names.Leader);
    if (leaderAt == std::string::npos) return;
    const size_t leaderClose = marcXml.find('>', leaderAt);
    if (leaderClose == std::string::npos) return;
    const std::string inputLeader = ::SafeMid(false, marcXml, static_cast<long>(leaderClose + 2), 24);
    NewRecord(::SafeMid(false, inputLeader, 7, 1), ::SafeMid(false, inputLeader, 8, 1));
    const std::string& kind = MarcRecordFormat();
    std::string positions;
    if (kind == "A") {
        positions = "\x11";
    } else if (kind.size() == 1 && std::string("BDFMPSU").find(kind[0]) != std::string::npos) {
        positions = "\x11\x12\x13";
    } else if (kind == "H") {
        positions = "\x11\x12";
    }
    for (char position : positions) {
        ChangeLeaderValue(position, ::SafeMid(false, inputLeader, position + 1, 1));
    }

    ForEachElement(marcXml, names.ControlOpen, names.ControlClose, [&](const Element& element) {
        std::string tag;
        std::string content;
        if (!AttributeValue(element.Body, "tag=", 3, tag) || !ContentOf(element, content)) return;
        content = GuardFieldTextFromXml(content);
        if ((tag == "005" || tag == "008") && FldFindFirst(tag, "")) {
            SetFldText(content);
        } else {
            FldAdd(tag, "", content, false);
        }
    });

    ForEachElement(marcXml, names.DataOpen, names.DataClose, [&](const Element& element) {
        std::string tag;
        if (!AttributeValue(element.Body, "tag=", 3, tag)) return;
        std::string indicators = "  ";
        std::string value;
        if (AttributeValue(element.Body, "ind1=", 1, value) && !value.empty()) indicators[0] = value[0];
        if (AttributeValue(element.Body, "ind2=", 1, value) && !value.empty()) indicators[1] = value[0];
        if (element.Empty) return;
        bool added = false;
        bool refused = false;
        ForEachElement(element.Body, names.SubfieldOpen, names.SubfieldClose, [&](const Element& subfield) {
            if (refused) return;
            std::string code;
            std::string raw;
            if (!AttributeValue(subfield.Body, "code=", 1, code) || !ContentOf(subfield, raw)) return;
            if (!added) {
                if (!IsThreeDigits(tag)) {
                    refused = true;
                    return;
                }
                SetFldPointer(-1);
                FldAdd(tag, indicators, "", false);
                if (FldPointer() < 0) {
                    refused = true;
                    return;
                }
                added = true;
            }
            bool changed = false;
            std::string text = DecomposeUnicodeCharactersInString(raw, changed);
            text = ReplaceCharacters(text, "\n", "", false);
            text = ReplaceCharacters(text, "\r", "", false);
            text = XmlUnconditionText(text, true);
            if (GuardSubfieldFromXml(code, text)) SfdAdd(code, text);
        });
    });
}

void Utf8MarcRecordClass::XmlRecordInWithScrewyDiacritics(const std::string& record, long screwyStyle) {
    if (screwyStyle != 1) {
        SetXmlRecordIn(record);
        return;
    }
    std::string text;
    text.reserve(record.size() + record.size() / 8);
    for (char c : record) {
        switch (static_cast<unsigned char>(c)) {
            case 152: text += Utf8CharClass::Utf8Tilde(); break;
            case 168: text += Utf8CharClass::Utf8Umlaut(); break;
            case 180: text += Utf8CharClass::Utf8Acute(); break;
            case 184: text += Utf8CharClass::Utf8Cedilla(); break;
            default: text += c;
        }
    }
    SetXmlRecordIn(text);
}
