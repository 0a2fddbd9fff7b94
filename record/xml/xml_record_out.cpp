#include <string>
#include <string_view>
#include <utility>

#include "chars/marc8_lookup.h"
#include "chars/utf8_char.h"
#include "record/charset/marc8_text.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"
#include "record/text/text_helpers.h"
#include "record/xml/xml_mods_support.h"

namespace {

using xml_mods::kLevel2Break;
using xml_mods::kLevel3Break;
using xml_mods::kLineBreak;

std::string XmlDeclaration() {
    return "<?xml version=" + Utf8MarcRecordClass::AddQuotes("1.0") +
           " encoding=" + Utf8MarcRecordClass::AddQuotes("UTF-8") + " ?> ";
}

// The length of the well-formed UTF-8 character at `at`, 0 when none starts there.
size_t Utf8SequenceLength(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

// The combining mark at `at` of UTF-8 text (a mark MARC-8 writes before its base), its length, or 0.
size_t MarkLengthAt(const std::string& text, size_t at) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    char32_t ucs = 0;
    size_t length = 0;
    if (at + 1 < text.size() && (b(at) & 0xE0) == 0xC0 && (b(at + 1) & 0xC0) == 0x80) {
        ucs = ((b(at) & 0x1F) << 6) | (b(at + 1) & 0x3F);
        length = 2;
    } else if (at + 2 < text.size() && (b(at) & 0xF0) == 0xE0 && (b(at + 1) & 0xC0) == 0x80 &&
               (b(at + 2) & 0xC0) == 0x80) {
        ucs = ((b(at) & 0x0F) << 12) | ((b(at + 1) & 0x3F) << 6) | (b(at + 2) & 0x3F);
        length = 3;
    }
    return length != 0 && marc8::IsMarc8Combining(ucs) ? length : 0;
}

// A MARC-8 mark comes before its base character and a UTF-8 one after it, so converting a
// document written in MARC-8 puts a mark written before an escaped character ("&lt;") inside
// the entity, and a mark written last in a text into the tag that follows. The marks are put
// back: after the entity, or before the tag or closing quote.
std::string MarksOutOfMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c != '&' && c != '<' && c != '"') {
            out += c;
            continue;
        }
        size_t end = at + 1;
        while (const size_t length = MarkLengthAt(text, end)) end += length;
        if (end == at + 1) {
            out += c;
            continue;
        }
        const std::string marks = text.substr(at + 1, end - at - 1);
        const size_t close = c == '&' ? text.find(';', end) : std::string::npos;
        if (close != std::string::npos) {
            out += '&';
            out.append(text, end, close - end + 1);
            out += marks;
            at = close;
        } else {
            out += marks;
            out += c;
            at = end - 1;
        }
    }
    return out;
}

// The text that XmlConditionText escaped: each of its five entities back to its character,
// in one pass ("&amp;lt;" gives "&lt;").
std::string TextOfEntities(const std::string& text) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (c == '&') {
            for (const auto& [entity, character] : kEntities) {
                if (text.compare(at, entity.size(), entity) != 0) continue;
                c = character;
                at += entity.size() - 1;
                break;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

std::string Utf8MarcRecordClass::AddQuotes(const std::string& inputString) { return "\"" + inputString + "\""; }

std::string Utf8MarcRecordClass::XmlTags(const std::string& tag, const std::string& text) {
    const size_t blank = tag.find(' ');
    return "<" + tag + ">" + text + "</" + (blank == std::string::npos ? tag : tag.substr(0, blank)) + ">";
}

std::string Utf8MarcRecordClass::XmlConditionText(const std::string& text) {
    std::string out = text;
    // From the end, so that an entity just written is never met again.
    for (size_t i = out.size(); i-- > 0;) {
        const char* entity = nullptr;
        switch (out[i]) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '"': entity = "&quot;"; break;
            case '\'': entity = "&apos;"; break;
            default: break;
        }
        if (entity != nullptr) out.replace(i, 1, entity);
    }
    return out;
}

std::string Utf8MarcRecordClass::XmlWellFormedText(const std::string& text, long& replaced) {
    static const std::string kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            // The control picture of the same code, U+2400 + c: E2 90 (80 + c).
            out += "\xE2\x90";
            out += static_cast<char>(0x80 + c);
            ++replaced;
            ++at;
            continue;
        }
        const size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            out += kReplacement;
            ++replaced;
            ++at;
            continue;
        }
        if (length == 3 && c == 0xEF && static_cast<unsigned char>(text[at + 1]) == 0xBF &&
            static_cast<unsigned char>(text[at + 2]) >= 0xBE) {
            out += kReplacement;
            ++replaced;
        } else {
            out.append(text, at, length);
        }
        at += length;
    }
    return out;
}

std::string Utf8MarcRecordClass::XMLRecordOut(const int& form) {
    const std::string savedSetOut = CharacterSetOut();
    const int savedField = FldPointer();
    const int savedSubfield = SfdPointer();
    xmlCharactersReplaced_ = 0;
    xmlRecordOutReport_.clear();

    const std::string kind = MarcRecordFormat();
    const bool bibliographic = kind.size() == 1 && std::string("BDFMPSU").find(kind) != std::string::npos;
    std::string text;
    if (form == 0) {
        text = XmlMarcXmlDocument();
    } else if (form == 1 || form == 3 || form == 5) {
        // Form 5 differs from 1 and 3 only in the MODS of a bibliographic record.
        if (kind == "A") {
            text = XmlMadsDocument();
        } else if (bibliographic) {
            xmlEnrichedMods_ = form == 5;
            text = XmlModsDocument();
            xmlEnrichedMods_ = false;
        } else {
            return std::string();
        }
    } else if (form == 2 || form == 4) {
        if (!bibliographic) return std::string();
        text = XmlDublinCoreDocument(form == 4);
    }

    // Common exit.
    SetFldPointer(savedField);
    SetSfdPointer(savedSubfield);
    if (form != 0 && !text.empty() && (savedSetOut == "M" || savedSetOut == "O" || savedSetOut == "V")) {
        // The layout's line ends and tabs and the markup are no MARC-8 text: the texts
        // between them are converted, each on its own (an escape in a text that never
        // designates ASCII back must not reach the end tag after it), the rest kept.
        std::string converted;
        size_t start = 0;
        // A text was escaped while still MARC-8: the letters of an entity would read in
        // the set the text designated last (in Cyrillic "&lt;" is no entity), so the
        // text's own characters are converted and then escaped again.
        auto convert = [&](size_t end) {
            std::string out;
            bool error = false;
            const std::string piece = text.substr(start, end - start);
            if (TranslateMarc8TextToUtf8(TextOfEntities(piece), savedSetOut[0], out, error))
                converted += XmlConditionText(out);
            else
                converted += piece;
        };
        for (size_t at = 0; at <= text.size(); ++at) {
            if (at < text.size() && text[at] == '<') {
                const size_t close = text.find('>', at);
                if (close == std::string::npos) continue;
                convert(at);
                converted.append(text, at, close + 1 - at);
                at = close;
                start = close + 1;
                continue;
            }
            if (at < text.size() && text[at] != '\r' && text[at] != '\n' && text[at] != '\t') continue;
            convert(at);
            if (at < text.size()) converted += text[at];
            start = at + 1;
        }
        text = MarksOutOfMarkup(converted);
    }
    if (CharacterSetOut() != savedSetOut) SetCharacterSetOut(savedSetOut);
    // A superscript zero stays one (it is no degree sign). Whatever the record holds, the
    // document must stay well formed.
    return XmlWellFormedText(text, xmlCharactersReplaced_);
}

std::string Utf8MarcRecordClass::ControlOctetsOutOfMarcXml(const std::string& text, const std::string& where,
                                                           bool controlField) {
    // XML holds no control character but tab, line feed and carriage return, and a reader
    // drops the line breaks of a subfield: a control field keeps its positions with the
    // fill character in the octet's place, a subfield loses the octet.
    std::string out;
    for (const char c : text) {
        const auto octet = static_cast<unsigned char>(c);
        if (octet >= 0x20 || octet == '\t') {
            out += c;
            continue;
        }
        static const char kHex[] = "0123456789ABCDEF";
        const std::string shown = std::string("0x") + kHex[octet >> 4] + kHex[octet & 15];
        if (controlField) out += '|';
        ++xmlCharactersReplaced_;
        xmlRecordOutReport_ += where + ": the control character " + shown +
                               (controlField ? " was written as the fill character \"|\"." : " was left out.") + "\n";
    }
    return out;
}

std::string Utf8MarcRecordClass::MarcXmlLeader() {
    // What the MARC 21 slim schema allows at each position: digits or blanks for the
    // lengths and the base address, "2" or a blank for the counts, letters, digits or
    // blanks elsewhere (a letter or digit at 06); the entry map is "4500". Anything else
    // is written as a blank and told.
    std::string leader = marc_record_internal::PrintableLeader(Left(Leader(), 20));
    leader.resize(20, ' ');
    for (size_t at = 0; at < leader.size(); ++at) {
        const char c = leader[at];
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool allowed = c == ' ' || digit;
        if (at == 5 || at == 6 || (at >= 7 && at <= 9) || at >= 17) allowed = allowed || letter;
        if (at == 10 || at == 11) allowed = c == ' ' || c == '2';
        if (allowed) continue;
        xmlRecordOutReport_ += "Leader/" + std::string(at < 10 ? "0" : "") + std::to_string(at) + ": \"" +
                               std::string(1, c) + "\" is not a value MARCXML holds there; it was written as a blank.\n";
        ++xmlCharactersReplaced_;
        leader[at] = ' ';
    }
    const std::string& held = Leader();
    if (held.size() >= 24 && held.compare(20, 4, "4500") != 0)
        xmlRecordOutReport_ += "Leader/20-23: \"" + marc_record_internal::PrintableLeader(held.substr(20, 4)) +
                               "\" is not a value MARCXML holds there; it was written as \"4500\".\n";
    return leader + "4500";
}

std::string Utf8MarcRecordClass::XmlMarcXmlDocument() {
    // Written from the read views, so the record, its cursors and its character set stay
    // as they are. A MARC-8 record's texts are converted field by field the way converting
    // the record to UTF-8 converts them (005 to 008 as they stand, the 066 left out).
    const bool marc8 = IsMarc8Family(characterSetOut_);
    const bool mode = utf8Mode_;
    auto inUtf8 = [&](const std::string& tag, std::string& indicators, std::string& text) {
        if (!marc8 || tag == "005" || tag == "006" || tag == "007" || tag == "008") return;
        bool changed = false, error = false;
        utf8Mode_ = true;
        TranslateMarc2Utf8OneField(marcRecordFormat_, tag, indicators, text, changed, error);
        utf8Mode_ = mode;
    };
    // An indicator the schema allows: a digit, a lower-case letter or a blank; a field
    // stored without indicators gets blanks.
    auto indicator = [](const std::string& indicators, size_t at) {
        const char c = at < indicators.size() ? indicators[at] : ' ';
        return std::string(1, IsIndicatorValue(c) ? c : ' ');
    };

    std::string out = XmlDeclaration() + kLineBreak;
    out += "<marc:collection xmlns:marc=" + AddQuotes(marcXmlNamespace_);
    out += kLineBreak + "     xmlns:xsi=" + AddQuotes(xmlSchemaInstanceNamespace_);
    out += kLineBreak + "     xsi:schemaLocation=" + AddQuotes(marcXmlNamespace_ + " " + marcXmlSchemaLocation_) + ">";
    out += kLineBreak + "\t<marc:record>";
    out += kLevel2Break + XmlTags("marc:leader", XmlConditionText(MarcXmlLeader()));

    // The schema puts every control field before the data fields: a record that holds one
    // further down (a tag "000" among the data fields, say) still gives a valid document.
    std::string controls, data;
    std::string indicators, text;
    for (const FieldView field : Fields()) {
        const std::string tag(field.Tag());
        if (marc8 && tag == "066") continue;
        indicators.assign(field.Indicators());
        text.clear();
        bool control = IsControlFieldTag(tag);
        if (field.IsControl()) {
            // A field whose tag is not three digits is kept as it came: its octets are a
            // control field's data, or indicators and subfields.
            const RecordFieldEntry& entry = store_.Field(field.Index());
            if (entry.FirstSfd >= 0 && entry.FirstSfd <= entry.SfdTop)
                text = entry.Subfields[static_cast<size_t>(entry.FirstSfd)].Text;
            const size_t delimiter = text.find(kDelimiter);
            if (!control && delimiter != std::string::npos) {
                indicators = text.substr(0, std::min<size_t>(delimiter, 2));
                text.erase(0, delimiter);
            } else {
                control = true;
            }
        } else {
            for (const SubfieldView sub : field.Subfields()) {
                text += kDelimiter;
                text.append(sub.Code);
                text.append(sub.Text);
            }
        }
        inUtf8(tag, indicators, text);
        if (control) {
            text = ControlOctetsOutOfMarcXml(text, "Field " + tag, true);
            controls += kLevel2Break +
                        XmlTags("marc:controlfield tag=" + AddQuotes(XmlConditionText(tag)), XmlConditionText(text));
            continue;
        }
        std::string subfields;
        for (size_t at = text.find(kDelimiter); at != std::string::npos;) {
            const size_t next = text.find(kDelimiter, at + 1);
            const size_t end = next == std::string::npos ? text.size() : next;
            if (end > at + 1) {
                const std::string code = text.substr(at + 1, 1);
                const std::string value = ControlOctetsOutOfMarcXml(text.substr(at + 2, end - std::min(end, at + 2)),
                                                                    "Field " + tag + " $" + code, false);
                subfields += kLevel3Break +
                             XmlTags("marc:subfield code=" + AddQuotes(XmlConditionText(code)), XmlConditionText(value));
            }
            at = next;
        }
        if (subfields.empty()) continue;
        data += kLevel2Break + XmlTags("marc:datafield tag=" + AddQuotes(XmlConditionText(tag)) +
                                          " ind1=" + AddQuotes(XmlConditionText(indicator(indicators, 0))) +
                                          " ind2=" + AddQuotes(XmlConditionText(indicator(indicators, 1))),
                                      subfields);
    }
    out += controls + data;
    out += kLineBreak + "\t</marc:record>" + kLineBreak + "</marc:collection>";
    return out;
}
