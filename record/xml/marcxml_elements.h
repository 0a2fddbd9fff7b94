#pragma once

// What the MARCXML reader reads of one record's elements, in document order: how each one
// is named, where it stands among the others, the attributes the reader looks at and where
// its text lies (the character data of the element and of everything inside it, entity
// references expanded, comments and processing instructions left out: one run of the
// record's text, since an element's content is contiguous).
//
// Filled either by the reader's own parse of a record text (SetXmlRecordIn) or by the file
// reader's parser while it finds the record in a file (MarcXmlRecordSplitter), so that a
// record read from a file is parsed once.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct MarcXmlElement {
    // How the element is named: in the MARC 21 slim namespace (any prefix), in another
    // namespace, or in none, written with no prefix, "marc:" or "marcxml:" (or otherwise).
    enum class Naming : unsigned char { Slim, OtherNamespace, Bare, MarcPrefix, MarcXmlPrefix, Unread };
    // Its local name, where it is one the reader reads.
    enum class Local : unsigned char { Leader, ControlField, DataField, Subfield, Other };
    // The attributes the reader reads (in no namespace).
    enum Attribute : unsigned char { kTag, kInd1, kInd2, kCode, kAttributeCount };
    // The names of those attributes and of the elements the reader reads, in the order of
    // Attribute and of Local: a parser that hands on these very pointers has its names told
    // without their octets compared again.
    static constexpr const char* kAttributeNames[kAttributeCount] = {"tag", "ind1", "ind2", "code"};
    static constexpr const char* kLocalNames[4] = {"leader", "controlfield", "datafield", "subfield"};

    Naming naming = Naming::Unread;
    Local local = Local::Other;
    unsigned char present = 0;  // one bit for each attribute the element has
    int parent = -1;            // index of its parent element, -1 for the outermost
    int end = 0;                // one past the index of its last descendant
    size_t textBegin = 0;       // its text in MarcXmlRecordElements::Text
    size_t textEnd = 0;
    // Its attributes' values in MarcXmlRecordElements::Values: where each begins, its length.
    size_t valueAt[kAttributeCount] = {};
    unsigned valueLength[kAttributeCount] = {};

    bool Has(Attribute which) const { return (present >> which & 1) != 0; }

    // The naming of an element in the namespace `uri` (nullptr: none) with the local name
    // `local` written with `prefix` (nullptr: none). In no namespace the name read is the
    // prefix, a colon and the local name, as XML parsers name an element whose prefix is
    // bound nowhere.
    void SetName(const char* uri, const char* prefix, const char* local);
    // Which attribute the reader reads by this name (kAttributeCount: none).
    static Attribute AttributeNamed(const char* name) {
        for (int which = 0; which < kAttributeCount; ++which)
            if (name == kAttributeNames[which]) return static_cast<Attribute>(which);
        return AttributeSpelled(name);
    }
    // The same, told by the name's octets.
    static Attribute AttributeSpelled(const char* name);
};

// Which element the reader reads a NUL-ended local name in the MARC 21 slim namespace as.
MarcXmlElement::Local LocalNamedAt(const char* name);

struct MarcXmlRecordElements {
    std::vector<MarcXmlElement> Elements;
    std::string Text;
    std::string Values;

    std::string_view TextOf(const MarcXmlElement& element) const {
        return std::string_view(Text).substr(element.textBegin, element.textEnd - element.textBegin);
    }
    std::string_view ValueOf(const MarcXmlElement& element, MarcXmlElement::Attribute which) const {
        return std::string_view(Values).substr(element.valueAt[which], element.valueLength[which]);
    }
    void SetValue(MarcXmlElement& element, MarcXmlElement::Attribute which, std::string_view value) {
        element.present |= static_cast<unsigned char>(1 << which);
        element.valueAt[which] = Values.size();
        element.valueLength[which] = static_cast<unsigned>(value.size());
        Values.append(value);
    }
    void Clear() {
        Elements.clear();
        Text.clear();
        Values.clear();
    }
};
