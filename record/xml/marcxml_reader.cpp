// Reading one MARCXML record into the record: the text is parsed as XML by libxml2 (comments
// and processing instructions are no content, CDATA is text, attributes are read as XML
// writes them), and the leader, control fields, data fields and subfields are taken from
// the elements the parser found.

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "chars/entity_lookup.h"
#include "chars/utf8_char.h"
#include "chars/utf8_codec.h"
#include "record/charset/marc8_text.h"
#include "record/charset/record_labels.h"
#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/record_text_tally.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/octet_words.h"
#include "record/text/octets.h"
#include "record/text/text_helpers.h"
#include "record/xml/marcxml_elements.h"

namespace {

constexpr const char* kSlimNamespace = "http://www.loc.gov/MARC21/slim";

const char* Chars(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// How the record's elements are named: in the MARC 21 slim namespace (any prefix), or in no
// namespace with the name written with "marc:", "marcxml:" or no prefix (web services send
// records whose prefix is bound nowhere). The first leader element of the text decides, and
// only elements named the same way are read.
using Naming = MarcXmlElement::Naming;
using Local = MarcXmlElement::Local;

bool IsReadNaming(Naming naming) { return naming != Naming::OtherNamespace && naming != Naming::Unread; }

bool LocalNameIs(const MarcXmlElement& element, Naming naming, Local local) {
    return element.naming == naming && element.local == local;
}

// The elements of a parsed record text as the reader reads them, in document order, walked
// without recursion (a deep document must not exhaust the stack). An element's text is
// what the parser's own reading of its content gives: text and CDATA, entity references
// expanded, comments and processing instructions left out.
class TreeElements {
public:
    explicit TreeElements(MarcXmlRecordElements& out) : out_(out) {}

    void Read(xmlNode* root) {
        if (root == nullptr || root->type != XML_ELEMENT_NODE) return;
        std::vector<int> open;
        for (xmlNode* node = root; node != nullptr;) {
            if (node->type == XML_ELEMENT_NODE) {
                open.push_back(Open(node, open.empty() ? -1 : open.back()));
                if (node->children != nullptr) {
                    node = node->children;
                    continue;
                }
                Close(open);
            } else if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
                if (node->content != nullptr) out_.Text += Chars(node->content);
            } else if (node->type == XML_ENTITY_REF_NODE) {
                xmlChar* content = xmlNodeGetContent(node);
                if (content != nullptr) out_.Text += Chars(content);
                xmlFree(content);
            }
            if (node == root) return;
            while (node->next == nullptr) {
                node = node->parent;
                if (node == nullptr || open.empty()) return;
                Close(open);
                if (node == root) return;
            }
            node = node->next;
        }
    }

private:
    int Open(xmlNode* node, int parent) {
        MarcXmlElement& element = out_.Elements.emplace_back();
        if (node->ns != nullptr)
            element.SetName(node->ns->href != nullptr ? Chars(node->ns->href) : "", nullptr, Chars(node->name));
        else
            element.SetName(nullptr, nullptr, Chars(node->name));
        element.parent = parent;
        element.textBegin = out_.Text.size();
        ReadAttributes(node, element);
        return static_cast<int>(out_.Elements.size()) - 1;
    }

    void Close(std::vector<int>& open) {
        MarcXmlElement& element = out_.Elements[static_cast<size_t>(open.back())];
        element.textEnd = out_.Text.size();
        element.end = static_cast<int>(out_.Elements.size());
        open.pop_back();
    }

    // The first attribute of each name the reader reads, in no namespace; a value of one
    // text is taken as it stands, any other as the parser reads it (entities expanded), and
    // a name the element lacks as the parser reads it too (a default of the document type).
    void ReadAttributes(xmlNode* node, MarcXmlElement& element) {
        for (const xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
            if (attribute->ns != nullptr) continue;
            const MarcXmlElement::Attribute which = MarcXmlElement::AttributeNamed(Chars(attribute->name));
            if (which == MarcXmlElement::kAttributeCount || element.Has(which)) continue;
            const xmlNode* first = attribute->children;
            if (first != nullptr && first->next == nullptr &&
                (first->type == XML_TEXT_NODE || first->type == XML_CDATA_SECTION_NODE) && first->content != nullptr) {
                out_.SetValue(element, which, Chars(first->content));
                continue;
            }
            xmlChar* found = xmlGetNoNsProp(node, attribute->name);
            if (found != nullptr) out_.SetValue(element, which, Chars(found));
            xmlFree(found);
        }
        if (node->doc == nullptr || (node->doc->intSubset == nullptr && node->doc->extSubset == nullptr)) return;
        for (const char* name : {"tag", "ind1", "ind2", "code"}) {
            const MarcXmlElement::Attribute which = MarcXmlElement::AttributeNamed(name);
            if (element.Has(which)) continue;
            xmlChar* found = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
            if (found != nullptr) out_.SetValue(element, which, Chars(found));
            xmlFree(found);
        }
    }

    MarcXmlRecordElements& out_;
};

// XML has no place for the control octets below 0x20 other than tab, line feed and carriage
// return, and libxml2 drops them. Before the parse each one is given a stand-in, a character
// of the last private-use plane (U+10FF00 plus the octet), and TextOf puts the octet back,
// so that the one guard on field text decides what becomes of it as on every other road.
constexpr char kStandInLead[] = "\xF4\x8F\xBC";

bool IsXmlControlOctet(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// Which octets a text holds that may need stand-ins, looked up per octet (no branch in
// the pass over the text).
struct OctetKinds {
    static constexpr unsigned char kControl = 1, kHigh = 2;
    unsigned char Of[256] = {};
    OctetKinds() {
        for (int c = 0; c < 256; ++c)
            Of[c] = IsXmlControlOctet(static_cast<unsigned char>(c)) ? kControl : c >= 0x80 ? kHigh : 0;
    }
};

// Whether stand-ins can be used: the text is UTF-8 (it names no other encoding) and holds no
// such character already.
bool StandInsUsable(const std::string& text) {
    if (text.find(kStandInLead) != std::string::npos) return false;
    const std::string head = LowerAscii(text.substr(0, std::min<size_t>(text.size(), 200)));
    if (head.compare(0, 5, "<?xml") != 0) return true;
    const size_t encoding = head.find("encoding");
    if (encoding == std::string::npos || encoding > head.find("?>")) return true;
    const size_t value = head.find_first_of("\"'", encoding);
    return value != std::string::npos && (head.compare(value + 1, 5, "utf-8") == 0 || head.compare(value + 1, 4, "utf8") == 0);
}

// The text with a stand-in for every control octet; `count` and `first` (1-based octet) tell
// what was found. An octet that begins no UTF-8 character, which would stop the parser, is
// read as Windows Latin-1, as on the ISO 2709 road; `notUtf8` and `firstNotUtf8` tell them.
std::string WithStandIns(const std::string& text, size_t& count, size_t& first, size_t& notUtf8,
                         size_t& firstNotUtf8) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            const Utf8Step step = ReadUtf8(text, at);
            if (step.valid && IsWellFormedUtf8(std::string_view(text).substr(at, step.length))) {
                out.append(text, at, step.length);
                at += step.length;
                continue;
            }
            if (notUtf8++ == 0) firstNotUtf8 = at + 1;
            out += MsoftAscii2MarcText(std::string_view(text).substr(at, 1), true, false);
            ++at;
            continue;
        }
        if (!IsXmlControlOctet(c)) {
            out += text[at++];
            continue;
        }
        if (count++ == 0) first = at + 1;
        out += kStandInLead;
        out += static_cast<char>(0x80 + c);
        ++at;
    }
    return out;
}

void PutBackControlOctets(std::string& text) {
    if (text.size() < 4) return;  // a stand-in takes four octets (a tag, a code, an indicator hold none)
    for (size_t at = text.find(kStandInLead); at != std::string::npos; at = text.find(kStandInLead, at)) {
        if (at + 3 < text.size()) {
            const auto last = static_cast<unsigned char>(text[at + 3]);
            if (last >= 0x80 && last < 0xA0) {
                text.replace(at, 4, 1, static_cast<char>(last - 0x80));
                ++at;
                continue;
            }
        }
        at += 3;
    }
}

// The text an element holds, a control octet's stand-in put back.
std::string TextOf(const MarcXmlRecordElements& record, const MarcXmlElement& element) {
    std::string text(record.TextOf(element));
    PutBackControlOctets(text);
    return text;
}

bool NodeAttribute(const MarcXmlRecordElements& record, const MarcXmlElement& element,
                   MarcXmlElement::Attribute which, std::string& value) {
    if (!element.Has(which)) return false;
    // Appended to the emptied text rather than assigned: the cheaper copy for a few octets.
    value.clear();
    value.append(record.ValueOf(element, which));
    PutBackControlOctets(value);
    return true;
}

bool IsThreeDigits(const std::string& tag) {
    return tag.size() == 3 && IsDigit(tag[0]) && IsDigit(tag[1]) && IsDigit(tag[2]);
}

// An attribute value as the report shows it: control octets as "?".
std::string Shown(std::string value) {
    for (char& c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return value;
}

// "Field " and the tag as the report shows it, the way the report names a field: made only
// for a line the report is given, never for the many fields read without one.
class FieldWhere {
public:
    explicit FieldWhere(const std::string& tag) : tag_(tag) {}

    std::string Text() const {
        std::string where = "Field ";
        where += tag_;
        for (size_t i = 6; i < where.size(); ++i)
            if (static_cast<unsigned char>(where[i]) < 0x20 || where[i] == 0x7F) where[i] = '?';
        return where;
    }

    friend std::string operator+(const FieldWhere& where, std::string_view rest) {
        std::string line = where.Text();
        line += rest;
        return line;
    }

private:
    const std::string& tag_;
};

// Outside text entering a field goes through the one guard; a subfield code must be
// a lower-case ASCII letter or a digit (an upper-case letter is lowered; any other code
// is not taken). Every change is told in `report`, after `where`.
std::string GuardFieldTextFromXml(const std::string& text, const FieldWhere& where, std::vector<std::string>& report) {
    FieldTextGuardReport guard;
    std::string out = GuardOutsideText(text, guard);
    for (const std::string& line : guard.lines) report.push_back(where + ": " + line);
    return out;
}

bool GuardSubfieldFromXml(std::string& code, std::string& text, const FieldWhere& where,
                          std::vector<std::string>& report) {
    text = GuardFieldTextFromXml(text, where, report);
    const std::string given = code;
    if (code.empty()) {
        report.push_back(where + ": a subfield element without a code was skipped.");
        return false;
    }
    code = LowerAscii(code);
    if (code.size() != 1 || !IsValidSubfieldCode(code[0])) {
        const auto octet = static_cast<unsigned char>(given[0]);
        const std::string shown =
            given.size() == 1 && (octet < 0x21 || octet >= 0x7F) ? "an octet that is no character" : "\"" + Shown(given) + "\"";
        report.push_back(where + ": a subfield with the code " + shown +
                         ", which is no lower-case letter or digit, was skipped.");
        return false;
    }
    if (code != given) report.push_back(where + ": the subfield code \"" + given + "\" was read as \"" + code + "\".");
    return true;
}

// What the parse needs besides the text: the record (for the named character references
// of HTML, which web services put into their MARCXML and which XML itself does not define)
// and the first error the parser met.
struct ParseState {
    Utf8MarcRecordClass* Record = nullptr;
    std::deque<std::string> Texts;  // names and replacement texts of the entities made
    std::deque<xmlEntity> Entities;
    std::string FirstError;
    std::vector<std::string> Unread;  // the external entities referred to
};

ParseState& StateOf(void* context) { return *static_cast<ParseState*>(static_cast<xmlParserCtxtPtr>(context)->_private); }

// No external entity or DTD is ever read.
xmlParserInputPtr NoExternalEntity(void*, const xmlChar*, const xmlChar*) { return nullptr; }

// A reference to an external entity the document declares is told: its text is missing.
void NoteExternalEntity(void* context, const xmlEntity& entity) {
    if (entity.etype != XML_EXTERNAL_GENERAL_PARSED_ENTITY && entity.etype != XML_EXTERNAL_GENERAL_UNPARSED_ENTITY)
        return;
    ParseState& state = StateOf(context);
    const std::string line = std::string("The MARCXML refers to an external entity (\"") +
                             (entity.SystemID != nullptr ? Chars(entity.SystemID) : "") +
                             "\"); it was not read, and its text is missing.";
    if (std::find(state.Unread.begin(), state.Unread.end(), line) == state.Unread.end()) state.Unread.push_back(line);
}

bool IsHtmlEntityName(const char* name) { return FindEntityRow(name) != nullptr; }

// An entity the document declares is libxml2's; a name of the HTML table becomes the text the
// record's unescaping gives it, taken as character data (never parsed as markup).
xmlEntityPtr EntityOf(void* context, const xmlChar* name) {
    if (xmlEntityPtr declared = xmlSAX2GetEntity(context, name)) {
        NoteExternalEntity(context, *declared);
        return declared;
    }
    if (name == nullptr || !IsHtmlEntityName(Chars(name))) return nullptr;
    ParseState& state = StateOf(context);
    const std::string& kept = state.Texts.emplace_back(Chars(name));
    const std::string& output = state.Texts.emplace_back(state.Record->XmlUnconditionText("&" + kept + ";"));
    xmlEntity& entity = state.Entities.emplace_back();
    std::memset(&entity, 0, sizeof entity);
    entity.type = XML_ENTITY_DECL;
    entity.name = reinterpret_cast<const xmlChar*>(kept.c_str());
    entity.orig = const_cast<xmlChar*>(reinterpret_cast<const xmlChar*>(output.c_str()));
    entity.content = entity.orig;
    entity.length = static_cast<int>(output.size());
    entity.etype = XML_INTERNAL_PREDEFINED_ENTITY;
    entity.checked = 1;
    return &entity;
}

void NoteError(void* context, xmlErrorPtr error) {
    if (context == nullptr || error == nullptr || error->level != XML_ERR_FATAL) return;
    ParseState& state = StateOf(context);
    if (!state.FirstError.empty()) return;
    std::string why = error->message != nullptr ? error->message : "";
    for (char& c : why)
        if (c == '\n' || c == '\r') c = ' ';
    why = TrimBlanks(why);
    state.FirstError = "line " + std::to_string(error->line) + ", column " + std::to_string(error->int2) +
                       (why.empty() ? std::string() : " (" + why + ")");
}

// The parser's context is made once and used again for the next record (its making and
// freeing cost as much as parsing a short record), but only after a parse that met no error
// and no document type or declared encoding, which leave no state behind; any other is freed.
struct ContextKeeper {
    xmlParserCtxtPtr Kept = nullptr;
    ~ContextKeeper() {
        if (Kept != nullptr) xmlFreeParserCtxt(Kept);
    }
};
thread_local ContextKeeper keptContext;

xmlParserCtxtPtr TakeParserContext() {
    xmlParserCtxtPtr context = keptContext.Kept != nullptr ? keptContext.Kept : xmlNewParserCtxt();
    keptContext.Kept = nullptr;
    return context;
}

void GiveBackParserContext(xmlParserCtxtPtr context, bool clean) {
    if (context == nullptr) return;
    context->_private = nullptr;
    if (!clean || keptContext.Kept != nullptr) {
        xmlFreeParserCtxt(context);
        return;
    }
    keptContext.Kept = context;
}

struct ParsedDocument {
    xmlDocPtr Doc = nullptr;
    ~ParsedDocument() {
        if (Doc != nullptr) xmlFreeDoc(Doc);
    }
};

// Whether the text holds a line end, an ampersand or the first octet of a no-break space
// (one pass over it).
bool HoldsLineEndOrReference(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '&' || c == '\xC2'; });
}

// Whether the text holds `one` or `other` (one pass over it).
bool HoldsOctet(const std::string& text, char one, char other) {
    return std::any_of(text.begin(), text.end(), [one, other](char c) { return c == one || c == other; });
}

// Whether `element` is a subfield element of a data field named as `naming` names the
// record's elements. A subfield element in no namespace inside a data field of the slim
// namespace is read too, as other readers of MARCXML read it, and told.
bool IsSubfieldElement(const MarcXmlElement& element, Naming naming, const FieldWhere& where,
                       std::vector<std::string>& report) {
    if (LocalNameIs(element, naming, Local::Subfield)) return true;
    if (naming != Naming::Slim || !LocalNameIs(element, Naming::Bare, Local::Subfield)) return false;
    report.push_back(where + ": a subfield element in no namespace was read as the field's subfield.");
    return true;
}

// The elements whose parent is `parent`, in order: `each` is called with each one's index.
template <typename Each>
void ForEachChild(const MarcXmlRecordElements& record, int parent, Each each) {
    const auto& elements = record.Elements;
    const int end = elements[static_cast<size_t>(parent)].end;
    for (int child = parent + 1; child < end; child = elements[static_cast<size_t>(child)].end)
        if (!each(elements[static_cast<size_t>(child)])) return;
}

// A subfield's text as a field takes it: decomposed (a change beyond the letters' own
// decomposition told as the ISO 2709 road tells it), line ends removed, no-break spaces
// made blanks.
std::string SubfieldTextFromXml(Utf8MarcRecordClass& record, const MarcXmlRecordElements& elements,
                                const MarcXmlElement& subfield, const FieldWhere& where,
                                std::vector<std::string>& report) {
    std::string text = TextOf(elements, subfield);
    if (DecompositionChanges(text)) {
        bool changed = false;
        std::string decomposed = record.DecomposeUnicodeCharactersInString(text, changed);
        if (changed) {
            const std::string note = DecompositionNote(text, decomposed);
            const std::string line = where + ": " + note + ".";
            if (!note.empty() && (report.empty() || report.back() != line)) report.push_back(line);
        }
        text = std::move(decomposed);
    }
    // Most texts hold none of the octets the steps below change: they are passed over.
    if (!HoldsLineEndOrReference(text)) return text;
    if (HoldsOctet(text, '\n', '\r')) {
        text = record.ReplaceCharacters(text, "\n", "", false);
        text = record.ReplaceCharacters(text, "\r", "", false);
    }
    // The parser has decoded every reference already: the unescaping is left only
    // its no-break spaces (every "&" is given to it as a reference to itself).
    if (record.Utf8Mode() && HoldsOctet(text, '&', '\xC2'))
        text = record.XmlUnconditionText(record.ReplaceCharacters(text, "&", "&amp;", false));
    return text;
}

// Whether a control field's text is one that TextOf and the guard leave as it is: no
// control octet (the structure octets among them) and no control octet's stand-in.
bool IsPlainControlText(std::string_view text) {
    const char* const data = text.data();
    const size_t size = text.size();
    std::uint64_t high = 0;
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        const std::uint64_t word = EightOctetsAt(data + at);
        if (OctetsBelow(word, 0x20) != 0) return false;
        high |= OctetsFrom0x80(word);
    }
    for (; at < size; ++at) {
        const auto octet = static_cast<unsigned char>(data[at]);
        if (octet < 0x20) return false;
        high |= octet & 0x80;
    }
    return high == 0 || text.find(kStandInLead) == std::string_view::npos;
}

// Whether a subfield's text is one that no step of SubfieldTextFromXml and the guard
// changes: no control octet, line end, ampersand or no-break space, and, where it holds
// octets from 0x80 on, no stand-in and nothing the decomposition changes.
bool IsPlainSubfieldText(std::string_view text) {
    enum : unsigned char { kPlain, kHigh, kNotPlain };
    static const auto kKinds = [] {
        std::array<unsigned char, 256> kinds{};
        for (int c = 0; c < 256; ++c)
            kinds[static_cast<size_t>(c)] = c < 0x20 || c == '&' || c == 0xC2 ? kNotPlain : c >= 0x80 ? kHigh : kPlain;
        return kinds;
    }();
    // Eight octets at a time, the last few one by one: the texts of a file are read here
    // octet for octet.
    const char* const data = text.data();
    const size_t size = text.size();
    std::uint64_t high = 0;
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        const std::uint64_t word = EightOctetsAt(data + at);
        if ((OctetsBelow(word, 0x20) | OctetsEqual(word, '&') | OctetsEqual(word, 0xC2)) != 0) return false;
        high |= OctetsFrom0x80(word);
    }
    unsigned char found = high != 0 ? kHigh : kPlain;
    for (; at < size; ++at) {
        const unsigned char kind = kKinds[static_cast<unsigned char>(data[at])];
        if (kind == kNotPlain) return false;
        found |= kind;
    }
    return found == kPlain || (text.find(kStandInLead) == std::string_view::npos && !DecompositionChanges(text));
}

// As on the ISO 2709 road, the texts of the fields from 011 on lose the blanks at their
// ends; 1 when `text` lost some.
size_t TrimSubfieldEnds(std::string& text) {
    if (text.empty() || (text.front() != ' ' && text.back() != ' ')) return 0;
    text = TrimBlanks(text);
    return 1;
}

// The subfields of one field that lost blanks at their ends, for the field's line.
struct TrimmedSubfields {
    size_t count = 0;
    std::string codes;  // "$a $b"
    void Trim(std::string& text, char code) {
        if (TrimSubfieldEnds(text) == 0) return;
        ++count;
        codes += (codes.empty() ? "$" : " $") + std::string(1, code);
    }
};

// The text of a data field element whose tag is a control field's (danMARC writes its 001
// so): its indicators and subfields, delimiters and codes in it, as the ISO 2709 road holds
// such a field, so that nothing of it is lost; `subfields` counts those taken.
std::string ControlTextOfSubfields(Utf8MarcRecordClass& record, const MarcXmlRecordElements& elements, int element,
                                   Naming naming, const std::string& indicators, const FieldWhere& where,
                                   std::vector<std::string>& report, size_t& subfields) {
    std::string text = indicators;
    subfields = 0;
    ForEachChild(elements, element, [&](const MarcXmlElement& subfield) {
        if (!IsSubfieldElement(subfield, naming, where, report)) return true;
        std::string code;
        if (!NodeAttribute(elements, subfield, MarcXmlElement::kCode, code)) {
            report.push_back(where + ": a subfield element without a code was skipped.");
            return true;
        }
        std::string value = SubfieldTextFromXml(record, elements, subfield, where, report);
        if (!GuardSubfieldFromXml(code, value, where, report)) return true;
        text += kDelimiter;
        text += code;
        text += value;
        ++subfields;
        return true;
    });
    return text;
}

// A data field element's two indicators, blanks where one is missing; one of more than one
// character gives its first, and is told.
std::string DataFieldIndicators(const MarcXmlRecordElements& elements, const MarcXmlElement& element,
                                Utf8MarcRecordClass::SubfieldLoading loading, const FieldWhere& where,
                                std::vector<std::string>& report) {
    std::string indicators = "  ";
    for (int i = 0; i < 2; ++i) {
        const MarcXmlElement::Attribute which = i == 0 ? MarcXmlElement::kInd1 : MarcXmlElement::kInd2;
        // One ASCII octet, the usual indicator, holds no stand-in: it is taken as it stands.
        if (loading == Utf8MarcRecordClass::SubfieldLoading::Direct && element.Has(which)) {
            const std::string_view given = elements.ValueOf(element, which);
            if (given.size() == 1 && static_cast<unsigned char>(given[0]) < 0x80) {
                indicators[static_cast<size_t>(i)] = given[0];
                continue;
            }
        }
        std::string value;
        if (!NodeAttribute(elements, element, which, value) || value.empty()) continue;
        indicators[static_cast<size_t>(i)] = value[0];
        if (value.size() > 1)
            report.push_back(where + ": the " + (i == 0 ? "first" : "second") + " indicator \"" + Shown(value) +
                             "\" is longer than one character; its first character was taken.");
    }
    return indicators;
}

// A tag of three ASCII letters or digits, as a record's directory can hold it.
bool IsLocalLetterTag(const std::string& tag) {
    return tag.size() == 3 && std::all_of(tag.begin(), tag.end(), [](char c) {
               return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

}  // namespace


// Whether the NUL-ended `name` is `literal`; the octets are compared in place, and a
// shorter name ends on its NUL before anything past it is read.
template <size_t N>
bool NameIs(const char* name, const char (&literal)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (name[i] != literal[i]) return false;
    return true;
}

// Which element the reader reads a NUL-ended local name as; asked of every element of a file.
MarcXmlElement::Local LocalNamedAt(const char* name) {
    switch (name[0]) {
        case 'l': return NameIs(name, "leader") ? MarcXmlElement::Local::Leader : MarcXmlElement::Local::Other;
        case 'c':
            return NameIs(name, "controlfield") ? MarcXmlElement::Local::ControlField : MarcXmlElement::Local::Other;
        case 'd': return NameIs(name, "datafield") ? MarcXmlElement::Local::DataField : MarcXmlElement::Local::Other;
        case 's': return NameIs(name, "subfield") ? MarcXmlElement::Local::Subfield : MarcXmlElement::Local::Other;
        default: return MarcXmlElement::Local::Other;
    }
}

void MarcXmlElement::SetName(const char* uri, const char* prefix, const char* localName) {
    if (uri != nullptr) {
        naming = std::strcmp(uri, kSlimNamespace) == 0 ? Naming::Slim : Naming::OtherNamespace;
        local = naming == Naming::Slim && localName != nullptr ? LocalNamedAt(localName) : Local::Other;
        return;
    }
    const std::string_view name = localName != nullptr ? localName : "";
    // In no namespace the name as written decides: the prefix, a colon and the local name,
    // cut at its first colon ("marc:leader"; a prefix holds no colon).
    std::string_view head, tail = name;
    bool colon = prefix != nullptr;
    if (colon) {
        head = prefix;
    } else if (const size_t at = name.find(':'); at != std::string_view::npos) {
        colon = true;
        head = name.substr(0, at);
        tail = name.substr(at + 1);
    }
    // The local name runs to the end of the NUL-ended name.
    local = LocalNamedAt(tail.data());
    naming = !colon ? Naming::Bare : head == "marc" ? Naming::MarcPrefix : head == "marcxml" ? Naming::MarcXmlPrefix : Naming::Unread;
    if (local == Local::Other) naming = Naming::Unread;
}

MarcXmlElement::Attribute MarcXmlElement::AttributeSpelled(const char* name) {
    // Asked of every attribute of every element of a file: the first octet sorts them, and
    // the octets are compared in place (a shorter name ends on its NUL before a mismatch).
    switch (name[0]) {
        case 't': return name[1] == 'a' && name[2] == 'g' && name[3] == '\0' ? kTag : kAttributeCount;
        case 'c':
            return name[1] == 'o' && name[2] == 'd' && name[3] == 'e' && name[4] == '\0' ? kCode : kAttributeCount;
        case 'i':
            if (name[1] != 'n' || name[2] != 'd' || (name[3] != '1' && name[3] != '2') || name[4] != '\0')
                return kAttributeCount;
            return name[3] == '1' ? kInd1 : kInd2;
        default: return kAttributeCount;
    }
}

void Utf8MarcRecordClass::SetXmlRecordIn(const std::string& marcXml) { LoadXmlRecordIn(marcXml, SubfieldLoading::Direct); }

void Utf8MarcRecordClass::LoadXmlRecordIn(const std::string& marcXml, SubfieldLoading loading) {
    ++revision_;
    SetMarcRecordIn("");
    if (marcXml.empty()) return;
    ++RecordTextTallies().Parses;
    if (marcXml.size() > static_cast<size_t>(INT_MAX)) {
        AddLoadProblem("The MARCXML is " + std::to_string(marcXml.size()) +
                       " octets long, more than the XML parser reads at once; no record was read.");
        return;
    }

    xmlInitParser();
    ParseState state;
    state.Record = this;
    xmlParserCtxtPtr context = TakeParserContext();
    if (context == nullptr) {
        AddLoadProblem("The XML parser could not be started; no record was read.");
        return;
    }
    context->_private = &state;
    context->sax->getEntity = EntityOf;
    context->sax->resolveEntity = NoExternalEntity;
    context->sax->serror = NoteError;
    context->sax->warning = nullptr;
    context->sax->error = nullptr;
    context->sax->fatalError = nullptr;
    // A document that is not well formed is read as far as the parser can take it; the
    // report names the place.
    ParsedDocument parsed;
    std::vector<std::string> report;
    size_t controls = 0, firstControl = 0, notUtf8 = 0, firstNotUtf8 = 0;
    // The copy with stand-ins is made only for a text that needs one (most hold neither a
    // control octet nor an octet that is no UTF-8).
    static const OctetKinds kinds;
    unsigned char found = 0;
    for (const char c : marcXml) found |= kinds.Of[static_cast<unsigned char>(c)];
    const bool standInsNeeded = (found & OctetKinds::kControl) != 0 ||
                                ((found & OctetKinds::kHigh) != 0 && !IsWellFormedUtf8(marcXml));
    const std::string standIns = standInsNeeded && StandInsUsable(marcXml)
                                     ? WithStandIns(marcXml, controls, firstControl, notUtf8, firstNotUtf8)
                                     : std::string();
    const std::string& parsedText = controls > 0 || notUtf8 > 0 ? standIns : marcXml;
    if (notUtf8 > 0)
        report.push_back("The MARCXML holds " + std::to_string(notUtf8) +
                         (notUtf8 == 1 ? " octet that is" : " octets that are") + " not UTF-8 (the first at octet " +
                         std::to_string(firstNotUtf8) + "); read as Windows Latin-1.");
    if (controls > 0)
        report.push_back("The MARCXML holds " + std::to_string(controls) +
                         (controls == 1 ? " control octet" : " control octets") +
                         " that XML does not allow (the first at octet " + std::to_string(firstControl) +
                         "); they were read as they stand.");
    if (parsedText.size() > static_cast<size_t>(INT_MAX)) {
        GiveBackParserContext(context, false);
        AddLoadProblem("The MARCXML is " + std::to_string(parsedText.size()) +
                       " octets long, more than the XML parser reads at once; no record was read.");
        return;
    }
    parsed.Doc = xmlCtxtReadMemory(context, parsedText.data(), static_cast<int>(parsedText.size()), nullptr, nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_RECOVER | XML_PARSE_COMPACT);
    GiveBackParserContext(context, parsed.Doc != nullptr && context->wellFormed != 0 && state.FirstError.empty() &&
                                       parsed.Doc->intSubset == nullptr && parsed.Doc->encoding == nullptr);
    report.insert(report.end(), state.Unread.begin(), state.Unread.end());
    if (!state.FirstError.empty())
        report.push_back("The MARCXML is not well formed at " + state.FirstError +
                         "; what the parser could read from there on was kept, and text there may be missing.");

    MarcXmlRecordElements elements;
    TreeElements(elements).Read(parsed.Doc != nullptr ? xmlDocGetRootElement(parsed.Doc) : nullptr);
    LoadMarcXmlElements(elements, report, loading);
}

void Utf8MarcRecordClass::SetXmlRecordIn(const MarcXmlRecordElements& elements) {
    SetMarcRecordIn("");
    ++RecordTextTallies().Parses;
    std::vector<std::string> report;
    LoadMarcXmlElements(elements, report);
}

// The leader as the record gives it, as the ISO 2709 road keeps it (Leader/08 and /17 of
// any kind too). Mended, and told, only where it is no leader: a length other than 24
// octets (cut, or filled from the new record's leader), an octet that is no character (a
// blank, as the ISO 2709 road reads it), and a Leader/09 that calls the text MARC-8 (MARCXML
// is Unicode: the record's own set says what it holds). The lengths and the base address
// are the writer's to count, and it writes "22" and "4500" at 10-11 and 20-23 whatever
// stands there.
void Utf8MarcRecordClass::ReadMarcXmlLeader(std::string given, std::vector<std::string>& report) {
    const size_t octets = given.size();
    if (octets != 24) {
        if (octets > 24)
            given.resize(24);
        else
            given += leaderTemplate_.substr(octets);
        report.push_back("The leader holds " + std::to_string(octets) + (octets == 1 ? " octet" : " octets") +
                         ", not 24; " +
                         (octets > 24 ? std::string("the octets after the 24th were left out.")
                                      : "Leader/" + std::string(octets < 10 ? "0" : "") + std::to_string(octets) +
                                            " on were taken from a new record's leader (\"" + given.substr(octets) +
                                            "\")."));
    }
    // The record is started (its report emptied) with its kind as the mended leader gives
    // it; the lines before the leader's are then told first, as the text gives them.
    auto character = [](char c) { return c >= 0x20 && c <= 0x7E ? c : ' '; };
    StartRecordWithoutFields(std::string(1, character(given[6])), std::string(1, character(given[7])));
    for (const std::string& line : report) AddLoadProblem(line);
    report.clear();
    ReadLeaderOctetsAsCharacters(given);
    const char wanted09 = utf8Mode_ ? 'a' : ' ';
    if (given[9] != wanted09) {
        if (utf8Mode_)
            report.push_back(std::string("Leader/09 is \"") + given[9] +
                             "\", but MARCXML is Unicode; it was read as \"a\" (UCS/Unicode).");
        given[9] = wanted09;
    }
    leader_ = given;
    isAuthority_ = leader_[6] == 'z';
    SetRecordKind(KindOfLeader(leader_));
}

namespace {

// The fields kept as they were stored, each with its element's place in the document.
using FieldsByElement = std::vector<std::pair<int, std::pair<std::string, std::string>>>;

void PutInDocumentOrder(FieldsByElement& asRead, std::vector<std::pair<std::string, std::string>>& out) {
    // Each element is kept once: the places differ, and fields already in order (the
    // control fields before the data fields, as nearly every document gives them) stay.
    const auto before = [](const auto& one, const auto& other) { return one.first < other.first; };
    if (!std::is_sorted(asRead.begin(), asRead.end(), before)) std::stable_sort(asRead.begin(), asRead.end(), before);
    out.clear();
    out.reserve(asRead.size());
    for (auto& [element, field] : asRead) out.push_back(std::move(field));
}

// The first leader element under a naming the reader knows, and that naming; -1 for none.
int FirstLeaderElement(const std::vector<MarcXmlElement>& all, Naming& naming) {
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].local != Local::Leader || !IsReadNaming(all[i].naming)) continue;
        naming = all[i].naming;
        return static_cast<int>(i);
    }
    return -1;
}

// Which field of its tag the next one kept is, as the record holds them (a repeated tag's
// fields keep their order through filing).
size_t NextOccurrence(const FieldsByElement& asRead, const std::string& tag) {
    return 1 + std::count_if(asRead.begin(), asRead.end(), [&tag](const auto& kept) { return kept.second.first == tag; });
}

}  // namespace

void Utf8MarcRecordClass::LoadMarcXmlElements(const MarcXmlRecordElements& elements, std::vector<std::string>& report,
                                              SubfieldLoading loading) {
    static const std::string kNoIndicators;
    static const std::string k880Tag = "880";
    Naming naming = Naming::Unread;
    const auto& all = elements.Elements;
    const int leader = FirstLeaderElement(all, naming);
    if (leader < 0) {
        for (const std::string& line : report) AddLoadProblem(line);
        AddLoadProblem("The MARCXML holds no leader element; no record was read.");
        return;
    }
    // The control fields and then the data fields, each in document order, named as the
    // leader is.
    auto nextOf = [&](int after, Local local) {
        int i = after + 1;
        while (i < static_cast<int>(all.size()) && (all[static_cast<size_t>(i)].naming != naming ||
                                                    all[static_cast<size_t>(i)].local != local))
            ++i;
        return i;
    };

    // Asked once: with nothing listening, the yields of each field and subfield are passed over.
    const bool yields = YieldToEventsHooked();
    ReadMarcXmlLeader(TextOf(elements, all[static_cast<size_t>(leader)]), report);
    // Each field as stored, with its element's place: filing is told against the document's order.
    FieldsByElement asRead;
    const auto keepAsRead = [&asRead](int element, const std::string& tag, std::string text) {
        asRead.push_back({element, {tag, std::move(text)}});
    };
    for (int index = nextOf(-1, Local::ControlField); index < static_cast<int>(all.size());
         index = nextOf(index, Local::ControlField)) {
        const MarcXmlElement& element = all[static_cast<size_t>(index)];
        if (yields) YieldToEvents();
        std::string tag;
        if (!NodeAttribute(elements, element, MarcXmlElement::kTag, tag)) {
            report.push_back("A control field element without a tag was skipped.");
            continue;
        }
        // Every control field is a field of its own, a second 008 too, as in ISO 2709.
        const FieldWhere where(tag);
        // A text with no control octet and no stand-in for one is what the guard would leave
        // it: it is added as it stands, without a copy.
        const std::string_view given = elements.TextOf(element);
        const bool plain = IsPlainControlText(given);
        const std::string guarded = plain ? std::string() : GuardFieldTextFromXml(TextOf(elements, element), where, report);
        const std::string_view content = plain ? given : std::string_view(guarded);
        if (tag == "008") fld008_ = -1;
        const int before = FldCount();
        AddField(tag, kNoIndicators, content, SubfieldLoading::Direct);
        if (FldCount() == before)
            report.push_back(where + ": the control field could not be added (its tag is not three "
                                     "digits); it was skipped.");
        else
            keepAsRead(index, tag, std::string(content));
    }

    for (int index = nextOf(-1, Local::DataField); index < static_cast<int>(all.size());
         index = nextOf(index, Local::DataField)) {
        const MarcXmlElement& element = all[static_cast<size_t>(index)];
        if (yields) YieldToEvents();
        std::string tag;
        if (!NodeAttribute(elements, element, MarcXmlElement::kTag, tag)) {
            report.push_back("A data field element without a tag was skipped.");
            continue;
        }
        const FieldWhere where(tag);
        std::string indicators = DataFieldIndicators(elements, element, loading, where, report);
        // A data field element with a control field's tag (danMARC writes its 001 so) keeps
        // its indicators and subfields as the control field's text; a local field whose tag
        // holds a letter (CAT, LKR) is kept as the ISO 2709 road keeps it, as it stands.
        const bool controlTag = IsThreeDigits(tag) && tag[0] == '0' && tag[1] == '0';
        const bool letterTag = !IsThreeDigits(tag) && IsLocalLetterTag(tag);
        if (controlTag || letterTag) {
            // One that is no indicator value (a control octet among them) is stored as a
            // blank, as a data field's is.
            if (!IndicatorValues(indicators)) {
                report.push_back(IndicatorChangeNote(where.Text(), indicators));
                for (char& c : indicators)
                    if (!IsIndicatorValue(c)) c = ' ';
            }
            size_t subfields = 0;
            const std::string text = ControlTextOfSubfields(*this, elements, index, naming, indicators, where, report, subfields);
            if (subfields == 0) {
                report.push_back(where + ": the data field holds no subfield; it was not kept.");
            } else if (letterTag) {
                AddNonNumericField(tag, text);
                keepAsRead(index, tag, text);
                report.push_back(where + ": the tag is not three digits; the field was kept as it is.");
            } else {
                if (tag == "008") fld008_ = -1;
                FldAdd(tag, "", text, false);
                keepAsRead(index, tag, text);
                report.push_back(where + ": a data field element with a control field's tag; its indicators and " +
                                 std::to_string(subfields) + (subfields == 1 ? " subfield were" : " subfields were") +
                                 " kept as the control field's text.");
            }
            continue;
        }
        bool added = false;
        bool refused = false;
        // A field whose first $6 names its own tag is the 880 it links, written with the tag
        // of its pair: filed as 880, as the ISO 2709 road files it, and told.
        std::string linkage;
        if (IsThreeDigits(tag) && tag != "880") {
            bool looked = false;
            ForEachChild(elements, index, [&](const MarcXmlElement& subfield) {
                if (looked || subfield.naming != naming || subfield.local != Local::Subfield ||
                    elements.ValueOf(subfield, MarcXmlElement::kCode) != "6")
                    return true;
                looked = true;
                const std::string_view text = elements.TextOf(subfield);
                if (text.compare(0, 3, tag) == 0) linkage = std::string(text);
                return false;
            });
        }
        const std::string& filedTag = linkage.empty() ? tag : k880Tag;
        const bool trims = !IsThreeDigits(tag) || !SortsAfter("011", tag);
        TrimmedSubfields trimmed;
        std::optional<LoadedSubfieldAppender> appender;  // once the field is added
        // Stored as SfdAdd stores a loaded subfield: an empty one is kept, and the subfields
        // stay in the order the record gives them (as the order rules leave them).
        std::string storedText;
        auto store = [&](char code, std::string_view text) {
            storedText += kDelimiter;
            storedText += code;
            storedText += text;
            loadingSubfields_ = true;
            if (!appender->Append(code, text.data(), text.size())) {
                appender->StopShortcuts();
                SfdAdd(std::string(1, code), std::string(text));
            }
            loadingSubfields_ = false;
        };
        ForEachChild(elements, index, [&](const MarcXmlElement& subfield) {
            if (!IsSubfieldElement(subfield, naming, where, report)) return true;
            if (yields) YieldToEvents();
            if (!subfield.Has(MarcXmlElement::kCode)) {
                report.push_back(where + ": a subfield element without a code was skipped.");
                return true;
            }
            if (!added) {
                if (!IsThreeDigits(tag)) {
                    report.push_back(where + ": the tag is not three digits; the field was skipped.");
                    refused = true;
                    return false;
                }
                SetFldPointer(-1);
                AddField(filedTag, indicators, std::string_view(), SubfieldLoading::Direct);
                if (FldPointer() < 0) {
                    report.push_back(where + ": the field could not be added" +
                                     (lastStoreError_.empty() ? std::string(".") : " (" + lastStoreError_ + ")."));
                    refused = true;
                    return false;
                }
                added = true;
                appender.emplace(*this, !trims, loading);
                if (!IndicatorValues(indicators)) report.push_back(IndicatorChangeNote(where.Text(), indicators));
                // As the field stores them: one that is no indicator value as a blank.
                storedText = indicators;
                for (char& c : storedText)
                    if (!IsIndicatorValue(c)) c = ' ';
            }
            // A code that is a code already and a plain text are what every step below would
            // leave them.
            const std::string_view givenCode = elements.ValueOf(subfield, MarcXmlElement::kCode);
            const std::string_view given = elements.TextOf(subfield);
            if (loading == SubfieldLoading::Direct && givenCode.size() == 1 && IsValidSubfieldCode(givenCode[0]) &&
                IsPlainSubfieldText(given)) {
                if (!trims || given.empty() || (given.front() != ' ' && given.back() != ' ')) {
                    store(givenCode[0], given);
                    return true;
                }
                std::string text(given);
                trimmed.Trim(text, givenCode[0]);
                store(givenCode[0], text);
                return true;
            }
            std::string code;
            NodeAttribute(elements, subfield, MarcXmlElement::kCode, code);
            std::string text = SubfieldTextFromXml(*this, elements, subfield, where, report);
            if (!GuardSubfieldFromXml(code, text, where, report)) return true;
            if (trims) trimmed.Trim(text, code[0]);
            store(code[0], text);
            return true;
        });
        if (!added && !refused) report.push_back(where + ": the data field holds no subfield; it was not kept.");
        if (added && !linkage.empty())
            report.push_back(where + ": its $6 (" + linkage + ") names its own tag, as an 880 names its pair; it was filed as 880.");
        if (added && trimmed.count > 0)
            report.push_back(where + " (occurrence " + std::to_string(NextOccurrence(asRead, filedTag)) + "): " +
                             TrimmedEndsNote(trimmed.count, trimmed.codes));
        if (added) keepAsRead(index, filedTag, std::move(storedText));
    }
    for (const std::string& line : report) AddLoadProblem(line);
    PutInDocumentOrder(asRead, xmlFieldsAsRead_);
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
