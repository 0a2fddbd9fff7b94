#pragma once

// Small pieces the MODS writer's steps share: layout strings, attributes and subfield
// runs of the current field. Each moves only the subfield cursor.

#include <string>
#include <utility>
#include <vector>

#include "record/model/utf8_marc_record.h"

namespace xml_mods {

inline const std::string kLineBreak = "\r\n";
inline const std::string kLevel2Break = "\r\n\t\t";
inline const std::string kLevel3Break = "\r\n\t\t\t";
inline const std::string kThreeTabs = "\t\t\t";
inline const std::string kEveryCode = "abcdefghijklmnopqrstuvwxyz0123456789";
inline const std::string kLetters = "abcdefghijklmnopqrstuvwxyz";

// " name=\"value\"", the value escaped; "" for an empty value.
inline std::string Attribute(const std::string& name, const std::string& value) {
    if (value.empty()) return std::string();
    return " " + name + "=" + Utf8MarcRecordClass::AddQuotes(Utf8MarcRecordClass::XmlConditionText(value));
}

// An element holding a record text, escaped.
inline std::string Element(const std::string& tagWithAttributes, const std::string& text) {
    return Utf8MarcRecordClass::XmlTags(tagWithAttributes, Utf8MarcRecordClass::XmlConditionText(text));
}

// `content` inside an element of `name`; nothing for empty content.
inline std::string Wrapped(const std::string& name, const std::string& content) {
    return content.empty() ? content : "<" + name + ">" + content + "</" + name + ">";
}

// Puts the subfield cursor on the first subfield of the first of `startCodes` the field
// has, tried one after the other; an empty `startCodes` means the field's first subfield.
inline bool MoveToStart(Utf8MarcRecordClass& record, const std::string& startCodes) {
    if (startCodes.empty()) return record.SfdMoveTop();
    for (char code : startCodes)
        if (record.SfdFindFirst(std::string(1, code), "")) return true;
    return false;
}

// The element of the run of `take` codes from `startCodes` (see MoveToStart) up to a
// subfield of `stops`; "" when the run has no text. An empty element gives the text alone.
inline std::string Run(Utf8MarcRecordClass& record, const std::string& element, const std::string& take,
                       const std::string& stops = "", const std::string& startCodes = "", bool noLabel = false) {
    if (!MoveToStart(record, startCodes)) return std::string();
    return record.XmlSubfieldRunElement(element, 0, take, stops, " ", false, noLabel);
}

inline bool HasSubfield(Utf8MarcRecordClass& record, const std::string& code) {
    return record.SfdFindFirst(code, "");
}

// The text of the first subfield of `code`, "" when there is none.
inline std::string FirstText(Utf8MarcRecordClass& record, const std::string& code) {
    return record.SfdFindFirst(code, "") ? record.SfdText() : std::string();
}

// The tag a field stands for: its own, or for an 880 the tag its $6 links it to ("245-01/$1":
// 245), as LC's mapping reads an 880 as the field it gives in another script.
inline std::string LinkedTag(Utf8MarcRecordClass& record) {
    const std::string tag = record.FldTag();
    if (tag != "880") return tag;
    const std::string link = FirstText(record, "6");
    return link.size() >= 3 ? link.substr(0, 3) : tag;
}

// The altRepGroup attribute (with its leading blank) that pairs a field with its form in
// another script: the occurrence number of its $6 ("880-01", "245-01/$1": altRepGroup="01");
// empty for a field without a link or an 880 that stands alone (occurrence 00).
inline std::string AltRepGroup(Utf8MarcRecordClass& record) {
    const std::string link = FirstText(record, "6");
    if (link.size() < 6 || link[3] != '-') return "";
    const std::string occurrence = link.substr(4, 2);
    if (occurrence == "00" || occurrence[0] < '0' || occurrence[0] > '9' || occurrence[1] < '0' || occurrence[1] > '9')
        return "";
    return " altRepGroup=\"" + occurrence + "\"";
}

// The field's undeleted subfields whose codes are among `codes`: position and code, in
// field order.
inline std::vector<std::pair<int, char>> SubfieldsWith(Utf8MarcRecordClass& record, const std::string& codes) {
    std::vector<std::pair<int, char>> found;
    if (!record.SfdMoveTop()) return found;
    while (record.SfdMoveNext(true)) {
        const std::string& code = record.SfdCode();
        if (code.size() == 1 && codes.find(code[0]) != std::string::npos) found.emplace_back(record.SfdPointer(), code[0]);
    }
    return found;
}

// The element of the run that starts at the subfield at `at`.
inline std::string RunAt(Utf8MarcRecordClass& record, int at, const std::string& element, const std::string& take,
                         const std::string& stops) {
    record.SetSfdPointer(at);
    return record.XmlSubfieldRunElement(element, 0, take, stops, " ", false, false);
}

// One element per subfield of `code`, each holding that subfield alone.
inline std::string EachSubfield(Utf8MarcRecordClass& record, const std::string& element, char code) {
    std::string out;
    for (const auto& [at, found] : SubfieldsWith(record, std::string(1, code)))
        out += RunAt(record, at, element, std::string(1, found), kEveryCode);
    return out;
}

// One role per $4, its relator code as a MARC relator term code.
inline std::string RoleCodes(Utf8MarcRecordClass& record) {
    std::string out;
    for (const auto& [at, found] : SubfieldsWith(record, "4"))
        out += Wrapped("role", RunAt(record, at, "roleTerm type=\"code\" authority=\"marcrelator\"", "4", kEveryCode));
    return out;
}

// The role a relator term ($e) gives, as a text role term.
inline std::string RoleTexts(Utf8MarcRecordClass& record, const std::string& codes) {
    std::string out;
    for (const auto& [at, found] : SubfieldsWith(record, codes))
        out += Wrapped("role", RunAt(record, at, "roleTerm type=\"text\"", std::string(1, found), kEveryCode));
    return out;
}

// The subject or genre thesaurus named by the second indicator ("7": the first $2).
inline std::string IndicatorThesaurus(Utf8MarcRecordClass& record) {
    const std::string ind2 = record.FldInd2();
    if (ind2 == "0") return "lcsh";
    if (ind2 == "1") return "lcshac";
    if (ind2 == "2") return "mesh";
    if (ind2 == "3") return "nal";
    if (ind2 == "5") return "csh";
    if (ind2 == "6") return "rvm";
    if (ind2 == "7") return FirstText(record, "2");
    return std::string();
}

// The text of `text` before its first tab.
inline std::string BeforeTab(const std::string& text) { return text.substr(0, text.find('\t')); }
// The text after the first tab, "" without one.
inline std::string AfterTab(const std::string& text) {
    const size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// A persistent identifier in an address: "doi" or "hdl", also after "urn:", and what
// follows; false for any other address.
inline bool PersistentIdentifier(const std::string& address, std::string& type, std::string& value) {
    static const std::pair<const char*, const char*> kPrefixes[] = {
        {"doi", "doi"}, {"hdl", "hdl"}, {"urn:doi", "doi"}, {"urn:hdl", "hdl"}};
    for (const auto& [prefix, kind] : kPrefixes) {
        if (address.rfind(prefix, 0) != 0) continue;
        type = kind;
        value = address.substr(std::string(prefix).size());
        return true;
    }
    return false;
}

}  // namespace xml_mods
