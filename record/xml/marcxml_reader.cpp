#include <string>
#include <vector>

#include "chars/utf8_char.h"
#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

struct ElementNames {
    std::string Leader, ControlOpen, ControlClose, DataOpen, DataClose, SubfieldOpen, SubfieldClose;
};

// A prefix the text binds to the MARC 21 slim namespace and uses for its leader ("mx:"),
// or "" when there is none.
std::string BoundSlimPrefix(const std::string& text) {
    for (const char quote : {'"', '\''}) {
        const std::string uri = std::string("=") + quote + "http://www.loc.gov/MARC21/slim" + quote;
        for (size_t at = text.find(uri); at != std::string::npos; at = text.find(uri, at + 1)) {
            const size_t start = text.rfind("xmlns:", at);
            if (start == std::string::npos || start + 6 >= at) continue;
            const std::string prefix = text.substr(start + 6, at - start - 6) + ":";
            if (prefix.find_first_of(" \t\r\n<>\"'") == std::string::npos &&
                text.find("<" + prefix + "leader") != std::string::npos)
                return prefix;
        }
    }
    return std::string();
}

ElementNames NamesFor(const std::string& text) {
    std::string prefix;
    if (text.find("<marc:") != std::string::npos) {
        prefix = "marc:";
    } else if (text.find("<marcxml:") != std::string::npos) {
        prefix = "marcxml:";
    } else {
        prefix = BoundSlimPrefix(text);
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
struct XmlElement {
    std::string Body;
    bool Empty = false;
};

// Whether the octet after an element name ends the name: "<subfields" is no "<subfield".
bool EndsName(const std::string& text, size_t at) {
    if (at >= text.size()) return false;
    const char c = text[at];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/';
}

// Calls `each` for every element of `open`/`close` in `text`; the next search starts
// five characters after each opening tag, used or skipped. An element whose name only
// begins with the one sought is passed over, so that its text never joins a field.
template <typename Each>
void ForEachElement(const std::string& text, const std::string& open, const std::string& close, Each each) {
    size_t start = 0;
    while (true) {
        YieldToEvents();
        const size_t at = text.find(open, start);
        if (at == std::string::npos) return;
        start = at + 5;
        if (!EndsName(text, at + open.size())) continue;
        const size_t bodyStart = at + open.size() + 1;
        const size_t tagEnd = text.find('>', at);
        if (tagEnd != std::string::npos && tagEnd > at && text[tagEnd - 1] == '/') {
            XmlElement element;
            element.Empty = true;
            if (bodyStart < tagEnd) element.Body = text.substr(bodyStart, tagEnd - bodyStart);
            each(element);
            continue;
        }
        const size_t closing = text.find(close, at);
        if (closing == std::string::npos) continue;
        XmlElement element;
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
    // A value shorter than `length` ends at its closing quote ("42" is the tag 42, not 42").
    const size_t quoteAt = at + nameWithEquals.size();
    if (quoteAt < body.size() && (body[quoteAt] == '"' || body[quoteAt] == '\'')) value = value.substr(0, value.find(body[quoteAt]));
    return true;
}

// What follows the body's first ">" (the element's content); false without one.
bool ContentOf(const XmlElement& element, std::string& content) {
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
// is not taken). Every change is told in `report`, after `where`.
std::string GuardFieldTextFromXml(const std::string& text, const std::string& where, std::vector<std::string>& report) {
    FieldTextGuardReport guard;
    std::string out = GuardOutsideText(text, guard);
    for (const std::string& line : guard.lines) report.push_back(where + ": " + line);
    return out;
}

bool GuardSubfieldFromXml(std::string& code, std::string& text, const std::string& where,
                          std::vector<std::string>& report) {
    text = GuardFieldTextFromXml(text, where, report);
    const std::string given = code;
    if (code.size() != 1) {
        report.push_back(where + ": a subfield element without a code was skipped.");
        return false;
    }
    code = LowerAscii(code);
    if (!IsValidSubfieldCode(code[0])) {
        const auto octet = static_cast<unsigned char>(code[0]);
        const std::string shown = octet >= 0x21 && octet < 0x7F ? "\"" + code + "\"" : "an octet that is no character";
        report.push_back(where + ": a subfield with the code " + shown +
                         ", which is no lower-case letter or digit, was skipped.");
        return false;
    }
    if (code != given) report.push_back(where + ": the subfield code \"" + given + "\" was read as \"" + code + "\".");
    return true;
}

}  // namespace

void Utf8MarcRecordClass::SetXmlRecordIn(const std::string& marcXml) {
    SetMarcRecordIn("");
    if (marcXml.empty()) return;
    const ElementNames names = NamesFor(marcXml);

    const size_t leaderAt = marcXml.find(names.Leader);
    const size_t leaderClose = leaderAt == std::string::npos ? leaderAt : marcXml.find('>', leaderAt);
    if (leaderClose == std::string::npos) {
        AddLoadProblem("The MARCXML holds no " + names.Leader.substr(1) + " element; no record was read.");
        return;
    }
    std::vector<std::string> report;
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

    ForEachElement(marcXml, names.ControlOpen, names.ControlClose, [&](const XmlElement& element) {
        std::string tag;
        std::string content;
        if (!AttributeValue(element.Body, "tag=", 3, tag) || !ContentOf(element, content)) {
            report.push_back("A control field element without a tag or a content was skipped.");
            return;
        }
        content = GuardFieldTextFromXml(content, "Field " + tag, report);
        if ((tag == "005" || tag == "008") && FldFindFirst(tag, "")) {
            SetFldText(content);
        } else {
            const int before = FldCount();
            FldAdd(tag, "", content, false);
            if (FldCount() == before)
                report.push_back("Field " + tag + ": the control field could not be added (its tag is not three "
                                 "digits); it was skipped.");
        }
    });

    ForEachElement(marcXml, names.DataOpen, names.DataClose, [&](const XmlElement& element) {
        std::string tag;
        if (!AttributeValue(element.Body, "tag=", 3, tag)) {
            report.push_back("A data field element without a tag was skipped.");
            return;
        }
        const std::string where = "Field " + tag;
        std::string indicators = "  ";
        std::string value;
        if (AttributeValue(element.Body, "ind1=", 1, value) && !value.empty()) indicators[0] = value[0];
        if (AttributeValue(element.Body, "ind2=", 1, value) && !value.empty()) indicators[1] = value[0];
        bool added = false;
        bool refused = false;
        auto tellEmpty = [&] {
            if (!added && !refused) report.push_back(where + ": the data field holds no subfield; it was not kept.");
        };
        if (element.Empty) {
            tellEmpty();
            return;
        }
        ForEachElement(element.Body, names.SubfieldOpen, names.SubfieldClose, [&](const XmlElement& subfield) {
            if (refused) return;
            std::string code;
            std::string raw;
            if (!AttributeValue(subfield.Body, "code=", 1, code) || !ContentOf(subfield, raw)) {
                report.push_back(where + ": a subfield element without a code or a content was skipped.");
                return;
            }
            if (!added) {
                if (!IsThreeDigits(tag)) {
                    report.push_back(where + ": the tag is not three digits; the field was skipped.");
                    refused = true;
                    return;
                }
                SetFldPointer(-1);
                FldAdd(tag, indicators, "", false);
                if (FldPointer() < 0) {
                    report.push_back(where + ": the field could not be added" +
                                     (lastStoreError_.empty() ? std::string(".") : " (" + lastStoreError_ + ")."));
                    refused = true;
                    return;
                }
                added = true;
                const std::string note = IndicatorChangeNote(where, indicators);
                if (!note.empty()) report.push_back(note);
            }
            bool changed = false;
            std::string text = DecomposeUnicodeCharactersInString(raw, changed);
            text = ReplaceCharacters(text, "\n", "", false);
            text = ReplaceCharacters(text, "\r", "", false);
            text = XmlUnconditionText(text, true);
            if (GuardSubfieldFromXml(code, text, where, report)) SfdAdd(code, text);
        });
        tellEmpty();
    });
    for (const std::string& line : report) AddLoadProblem(line);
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
