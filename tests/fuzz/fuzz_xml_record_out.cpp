// Arbitrary octets as a record, written in every XML form: each document must be well
// formed whatever the record holds, forms 1 and 3 must agree, and the cursors and the
// output character set must be as they were.
//
// Input starting with a digit is read as ISO 2709; any other input is cut into fields at
// 0x1E (three octets of tag, then the data), under a leader whose kind and level come
// from the first two octets, so that odd field contents reach every form. The third
// octet's low bit asks for a MARC-8 record.

#include <cstddef>
#include <cstdint>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "tests/iso2709_builder.h"

namespace {

// Octets missing from a short input count as 0, so an empty input gives kind "a", level "a" and
// UTF-8. The leader is handed back because the caller reads the character set from it.
std::string BuildRecord(const std::string& input, std::string& leader) {
    static const char kKinds[] = "acdefgijkmoprtz";
    static const char kLevels[] = "abcdims";
    const unsigned char kind = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
    const unsigned char level = input.size() < 2 ? 0 : static_cast<unsigned char>(input[1]);
    const bool marc8 = input.size() >= 3 && (input[2] & 1);
    leader = "00000n";
    // sizeof counts the closing NUL, hence the minus one: 15 kinds and 7 levels. An input starting
    // "AA" (65, 65) takes index 65 % 15 = 5, "g", and 65 % 7 = 2, "c".
    leader += kKinds[kind % (sizeof kKinds - 1)];
    leader += kLevels[level % (sizeof kLevels - 1)];
    // After eight octets of leader, the second character added here is position 9: blank for
    // MARC-8, "a" for UTF-8.
    leader += marc8 ? "  2200000 a 4500" : " a2200000 a 4500";
    test_records::Fields fields;
    size_t data = 0;  // octets of the fields so far, terminators included
    size_t start = input.size() < 3 ? input.size() : 3;
    while (start < input.size() && fields.size() < 200) {
        size_t end = input.find('\x1E', start);
        if (end == std::string::npos) end = input.size();
        std::string piece = input.substr(start, end - start);
        start = end + 1;
        std::string tag = piece.substr(0, 3);
        // Any octet becomes a digit by its value modulo 10, so even digits change: "245" is 50,
        // 52, 53 and gives "023". Short tags are filled up with "0", and an empty piece gives
        // field 000 with no data.
        for (char& c : tag) c = static_cast<char>('0' + static_cast<unsigned char>(c) % 10);
        while (tag.size() < 3) tag += '0';
        std::string text = piece.size() > 3 ? piece.substr(3) : std::string();
        // A record terminator inside a field becomes a subfield delimiter. 0x1E needs no such
        // care, because the pieces were cut at it.
        for (char& c : text)
            if (c == '\x1D') c = '\x1F';
        // The directory of an ISO 2709 record has four digits for a field's length, terminator
        // included, so a longer field is left out.
        if (text.size() + 1 > 9999) continue;
        data += text.size() + 1;
        fields.emplace_back(tag, text);
        if (data > 90000) break;
    }
    return test_records::BuildRecordWith({.numbers = test_records::NumberRule::LowDigits}, leader, fields);
}

// The length of the well-formed UTF-8 character at `at` that XML 1.0 allows, 0 for none.
size_t AllowedCharacter(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    size_t length = 0;
    uint32_t code = 0;
    // Leads 0xC0 and 0xC1 could only begin overlong forms, and those above 0xF4 only codes past
    // 0x10FFFF, so they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        // Each following octet adds six bits: E2 82 AC runs 0x2, 0x82, 0x20AC.
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // A code below the least for its length is an overlong form: E0 80 AF gives 0x2F, under 0x800,
    // and is refused.
    const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF)
        return 0;
    return length;
}

// Names are held to ASCII letters, which is narrower than XML itself. The colon counts as a name
// character, so a prefix is read as part of its name.
bool NameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }
bool NameChar(char c) { return NameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// A reference at `at` ("&name;" of the five, or a character reference): its length, 0 when bad.
size_t Reference(const std::string& text, size_t at) {
    for (const char* entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
        if (text.compare(at, std::char_traits<char>::length(entity), entity) == 0)
            return std::char_traits<char>::length(entity);
    if (text.compare(at, 2, "&#") != 0) return 0;
    size_t end = at + 2;
    const bool hex = end < text.size() && text[end] == 'x';
    if (hex) ++end;
    const size_t digits = end;
    while (end < text.size() && (isdigit(static_cast<unsigned char>(text[end])) ||
                                 (hex && isxdigit(static_cast<unsigned char>(text[end])))))
        ++end;
    // At least one digit and the closing ";" are required: "&#x41;" gives 6, "&#;" gives 0.
    return end > digits && end < text.size() && text[end] == ';' ? end + 1 - at : 0;
}

// An element not yet closed, with the prefixes declared on its own start tag. They go out of scope
// when it is popped.
struct Open {
    std::string Name;
    std::set<std::string> Prefixes;
};

// Declarations are inherited, so the whole stack is searched. A name without a colon needs none,
// and "xml" and "xmlns" are bound by the XML namespace rules.
bool PrefixDeclared(const std::vector<Open>& stack, const std::string& name) {
    const size_t colon = name.find(':');
    if (colon == std::string::npos) return true;
    const std::string prefix = name.substr(0, colon);
    if (prefix == "xml" || prefix == "xmlns") return true;
    for (const Open& open : stack)
        if (open.Prefixes.count(prefix)) return true;
    return false;
}

// A small well-formedness check of the documents this program writes: characters,
// references, one root, nested and matching tags, unique attributes, quoted values,
// declared prefixes. A leading declaration "<?xml ... ?>" and a document type
// declaration are passed over.
bool WellFormed(const std::string& xml) {
    // With every character checked first, the later steps can go octet by octet: no octet of a
    // multi-octet UTF-8 character can be mistaken for "<", "&" or a quote.
    for (size_t at = 0; at < xml.size();) {
        const size_t length = AllowedCharacter(xml, at);
        if (length == 0) return false;
        at += length;
    }
    size_t at = 0;
    if (xml.compare(0, 5, "<?xml") == 0) {
        at = xml.find("?>");
        if (at == std::string::npos) return false;
        at += 2;
    }
    std::vector<Open> stack;
    bool rootSeen = false;
    // Moves the index past the name it returns. When no name starts there, it returns an empty
    // string and leaves the index alone.
    auto name = [&](size_t& i) {
        const size_t from = i;
        if (i >= xml.size() || !NameStart(xml[i])) return std::string();
        while (i < xml.size() && NameChar(xml[i])) ++i;
        return xml.substr(from, i - from);
    };
    auto blanks = [&](size_t& i) {
        const size_t from = i;
        while (i < xml.size() && (xml[i] == ' ' || xml[i] == '\t' || xml[i] == '\r' || xml[i] == '\n')) ++i;
        return i > from;
    };
    while (at < xml.size()) {
        const char c = xml[at];
        if (c == '&') {
            const size_t length = Reference(xml, at);
            if (length == 0 || stack.empty()) return false;
            at += length;
            continue;
        }
        if (c != '<') {
            if (stack.empty() && !(c == ' ' || c == '\t' || c == '\r' || c == '\n')) return false;
            ++at;
            continue;
        }
        // A document type declaration without internal subset, before the root.
        if (xml.compare(at, 9, "<!DOCTYPE") == 0 && !rootSeen) {
            const size_t end = xml.find('>', at);
            // When there is no "[", find gives npos, which is never below the end, so the
            // declaration passes.
            if (end == std::string::npos || xml.find('[', at) < end) return false;
            at = end + 1;
            continue;
        }
        ++at;
        if (at < xml.size() && xml[at] == '/') {
            ++at;
            const std::string closing = name(at);
            blanks(at);
            if (stack.empty() || closing != stack.back().Name || at >= xml.size() || xml[at] != '>') return false;
            stack.pop_back();
            ++at;
            continue;
        }
        Open open;
        open.Name = name(at);
        // An empty name also turns away comments, CDATA sections and later processing
        // instructions, as "!" and "?" start no name. The second test refuses a second root.
        if (open.Name.empty() || (stack.empty() && rootSeen)) return false;
        std::set<std::string> attributes;
        std::vector<std::string> prefixed;
        while (true) {
            const bool blank = blanks(at);
            if (at >= xml.size()) return false;
            if (xml[at] == '>' || xml[at] == '/') break;
            // Blanks must stand before each attribute, so a="1"b="2" is refused.
            if (!blank) return false;
            const std::string attribute = name(at);
            if (attribute.empty() || !attributes.insert(attribute).second) return false;
            blanks(at);
            if (at >= xml.size() || xml[at] != '=') return false;
            ++at;
            blanks(at);
            if (at >= xml.size() || (xml[at] != '"' && xml[at] != '\'')) return false;
            const char quote = xml[at++];
            while (at < xml.size() && xml[at] != quote) {
                if (xml[at] == '<') return false;
                if (xml[at] == '&') {
                    const size_t length = Reference(xml, at);
                    if (length == 0) return false;
                    at += length;
                } else {
                    ++at;
                }
            }
            if (at >= xml.size()) return false;
            ++at;
            // "xmlns:marc" declares "marc". The attribute name is also kept for the prefix check,
            // which waits until the whole tag is read, so a prefix may be used ahead of its
            // declaration.
            if (attribute.compare(0, 6, "xmlns:") == 0) open.Prefixes.insert(attribute.substr(6));
            prefixed.push_back(attribute);
        }
        rootSeen = true;
        // Pushed before the prefixes are checked, so that an element can use those it declares
        // itself.
        stack.push_back(open);
        prefixed.push_back(open.Name);
        for (const std::string& used : prefixed)
            if (!PrefixDeclared(stack, used)) return false;
        if (xml[at] == '/') {
            ++at;
            if (at >= xml.size() || xml[at] != '>') return false;
            stack.pop_back();
        }
        ++at;
    }
    // A text without any element fails here, as does one with an element left open.
    return rootSeen && stack.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 100000) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    // One record object serves every input, so the character sets are set anew for each before its
    // text is read.
    static Utf8MarcRecordClass* shared = new Utf8MarcRecordClass();
    Utf8MarcRecordClass& record = *shared;
    std::string leader;
    const bool iso2709 = !input.empty() && input[0] >= '0' && input[0] <= '9';
    const std::string text = iso2709 ? input : BuildRecord(input, leader);
    // The leader is filled only by BuildRecord. For ISO 2709 input it is empty, so iso2709 must be
    // tested before position 9 is read.
    const bool marc8 = !iso2709 && leader[9] == ' ';
    record.SetCharacterSetIn(marc8 ? "M" : "U");
    record.SetCharacterSetOut(marc8 ? "M" : "U");
    record.SetMarcRecordIn(text);
    if (record.FldCount() == 0) return 0;
    // Put the cursors somewhere inside the record.
    if (record.FldMoveTop()) {
        // Moves zero to six fields on, depending on the input's size, or fewer when the record
        // ends first.
        for (size_t i = 0; i < size % 7 && record.FldMoveNext(true); ++i) {
        }
        record.SfdMoveFirst(true);
    }
    const int field = record.FldPointer(), subfield = record.SfdPointer();
    const std::string characterSet = record.CharacterSetOut();
    std::string form1;
    // Forms 0 to 5 are the ones written. The values -1 and 6 lie just outside and must give an
    // empty text, while cursors and character set are checked for them too.
    for (int form = -1; form <= 6; ++form) {
        const std::string xml = record.XMLRecordOut(form);
        if (record.FldPointer() != field || record.SfdPointer() != subfield) __builtin_trap();
        if (record.CharacterSetOut() != characterSet) __builtin_trap();
        if (form < 0 || form > 5) {
            if (!xml.empty()) __builtin_trap();
            continue;
        }
        if (form == 0 && xml.empty()) __builtin_trap();
        if (!xml.empty() && !WellFormed(xml)) __builtin_trap();
        if (form == 1) form1 = xml;
        // Forms run upwards, so form 1 is already kept when form 3 is compared with it. Both may
        // be empty, but only together.
        if (form == 3 && xml != form1) __builtin_trap();
    }
    return 0;
}
