// Elements built from runs of subfields of the current field, and the MADS heading
// elements of a heading field. Both move the subfield cursor; XMLRecordOut puts the
// cursors back when the document is done.

#include <limits>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/xml/xml_mods_support.h"

namespace {

bool HasLowerCaseLetter(const std::string& text) {
    for (char c : text)
        if (c >= 'a' && c <= 'z') return true;
    return false;
}

// The separator written before a subfield of `code`: the whole specification when it
// names no codes, else the text listed after the code letter, else one blank.
std::string SeparatorFor(const std::string& specification, char code) {
    if (!HasLowerCaseLetter(specification)) return specification;
    for (size_t i = 0; i < specification.size(); ++i) {
        if (specification[i] != code) continue;
        size_t end = i + 1;
        while (end < specification.size() && !(specification[end] >= 'a' && specification[end] <= 'z')) ++end;
        return specification.substr(i + 1, end - i - 1);
    }
    return " ";
}

// The element's name: the path's part up to its first blank.
std::string ElementName(const std::string& element) {
    const size_t blank = element.find(' ');
    return blank == std::string::npos ? element : element.substr(0, blank);
}

using xml_mods::kEveryCode;

}  // namespace

std::string Utf8MarcRecordClass::XmlSubfieldRunElement(const std::string& elementPath, int nonsortCount,
                                                       const std::string& takeCodes, const std::string& stopCodes,
                                                       const std::string& separatorSpecification, bool trim,
                                                       bool noLabel) {
    std::string path = elementPath;
    if (!path.empty() && path.front() == '<') path.erase(0, 1);
    if (!path.empty() && path.back() == '>') path.pop_back();

    std::string text, nonsort, label;
    // Right after SfdMoveTop the run starts with the first subfield itself.
    if (sfdAtTop_ && !SfdMoveNext(true)) return std::string();
    if (!HasCurrentSubfield()) return std::string();
    int remainingNonsort = nonsortCount;
    while (true) {
        const std::string code = SfdCode();
        if (!code.empty() && !SfdDeleted() && takeCodes.find(code[0]) != std::string::npos) {
            std::string piece = SfdText();
            const size_t tab = piece.find('\t');
            if (tab != std::string::npos) {
                if (!noLabel) label = piece.substr(tab + 1);
                piece.resize(tab);
            }
            if (remainingNonsort > 0) {
                size_t cut = 0;
                for (int i = 0; i < remainingNonsort && cut < piece.size(); ++i)
                    cut += CharacterSetOut() == "U"
                               ? static_cast<size_t>(Utf8OctetCountOf(static_cast<unsigned char>(piece[cut])))
                               : 1;
                cut = std::min(cut, piece.size());
                nonsort = piece.substr(0, cut);
                piece.erase(0, cut);
                remainingNonsort = 0;
            }
            if (!text.empty()) text += SeparatorFor(separatorSpecification, code[0]);
            text += piece;
        }
        if (!SfdMoveNext(true)) break;
        const std::string next = SfdCode();
        if (!next.empty() && stopCodes.find(next[0]) != std::string::npos) {
            SfdMovePrev(true);
            break;
        }
    }
    if (text.empty()) return std::string();
    const std::string firstName = ElementName(path.substr(0, path.find("><")));
    if (trim && (firstName == "title" || firstName == "subTitle")) {
        text = TrimBlanks(text);
        if (!text.empty() && (text.back() == ':' || text.back() == '/')) text.pop_back();
        text = TrimBlanks(text);
    }
    text = XmlConditionText(text);
    if (path.empty()) return text;

    std::vector<std::string> names;
    for (size_t start = 0;;) {
        const size_t split = path.find("><", start);
        names.push_back(ElementName(path.substr(start, split == std::string::npos ? std::string::npos : split - start)));
        if (split == std::string::npos) break;
        start = split + 2;
    }
    std::string out;
    if (!nonsort.empty()) out += XmlTags("nonSort", XmlConditionText(nonsort));
    out += "<" + path;
    if (!label.empty()) out += " displayLabel=" + AddQuotes(XmlConditionText(label));
    out += ">" + text;
    for (size_t i = names.size(); i-- > 0;) out += "</" + names[i] + ">";
    return out;
}

std::string Utf8MarcRecordClass::XmlHeadingElements(const std::string& authorityValue) {
    if (!HasCurrentField()) return std::string();
    const std::string tag = FldTag();
    if (tag.size() != 3) return std::string();
    const std::string kind = tag.substr(1, 2);
    const std::string authority = authorityValue.empty() ? std::string() : " authority=" + AddQuotes(authorityValue);
    // A run from the first subfield over `codes`, or from the first subfield of `startCode`.
    auto run = [this](const std::string& element, const std::string& codes, const std::string& stops,
                      const std::string& startCode) -> std::string {
        if (startCode.empty() ? !SfdMoveTop() : !SfdFindFirst(startCode, "")) return std::string();
        return XmlSubfieldRunElement(element, 0, codes, stops, " ", false, false);
    };
    auto hasCode = [this](const std::string& code) { return SfdFindFirst(code, ""); };
    // One element per subfield of `code`, each holding that subfield alone.
    auto each = [this](const std::string& element, const std::string& code, const std::string& codes,
                       const std::string& stops) {
        std::string out;
        bool found = SfdFindFirst(code, "");
        while (found) {
            const int at = SfdPointer();
            out += XmlSubfieldRunElement(element, 0, codes, stops, " ", false, false);
            SetSfdPointer(at);
            found = SfdFindNext(code, "");
        }
        return out;
    };

    std::string out;
    const bool name = kind == "00" || kind == "10" || kind == "11";
    // A name ends where its title begins: the subfields from the first $t on are the work's
    // (a meeting's own $n and $d are in its namePart, a work's $n makes a partNumber).
    const int titleAt = name && hasCode("t") ? SfdPointer() : std::numeric_limits<int>::max();
    if (kind == "00") {
        const std::string ind1 = FldInd1();
        const std::string partType = ind1 == "0" ? "namePart type=\"given\"" : ind1 == "3" ? "namePart type=\"family\"" : "namePart";
        // $g with the name: a family's "(Family : $g ...)" closes in it.
        std::string parts = run(partType, "aqg", "t", "");
        parts += run("namePart type=\"termsOfAddress\"", "bc", "t", "");
        if (hasCode("d") && SfdPointer() < titleAt) parts += run("namePart type=\"date\"", "d", "t", "d");
        if (!parts.empty()) out += "<name type=" + AddQuotes("personal") + authority + ">" + parts + "</name>";
    } else if (kind == "10") {
        std::string parts = run("namePart", "a", "t", "");
        parts += each("namePart", "b", "b", kEveryCode);
        parts += run("namePart", "cdgnp", "t", "");
        if (!parts.empty()) out += "<name type=" + AddQuotes("corporate") + authority + ">" + parts + "</name>";
    } else if (kind == "11") {
        const std::string parts = run("namePart", "ancdegqp", "t", "");
        if (!parts.empty()) out += "<name type=" + AddQuotes("conference") + authority + ">" + parts + "</name>";
    } else if (kind == "30") {
        out += run("title" + authority, "adfghklmorst", "np", "");
    } else if (kind == "48") {
        out += run("temporal" + authority, "a", "", "");
    } else if (kind == "50") {
        out += run("topic" + authority, "abcdg", "", "");
    } else if (kind == "51" || kind == "55") {
        const std::string element = (kind == "51" ? "geographic" : "genre") + authority;
        // The first $a with the $g that follows it; with an authority value, every $a.
        std::string untilNextA = kEveryCode;
        untilNextA.erase(untilNextA.find('g'), 1);
        if (hasCode("a"))
            out += authority.empty() ? XmlSubfieldRunElement(element, 0, "ag", untilNextA, " ", false, false)
                                     : run(element, "ag", "", "");
    } else {
        return std::string();
    }

    if (name && hasCode("t")) out += run("title", "tfgklmors", "np", "t");
    if (name || kind == "30") {
        if (SfdMoveTop()) {
            std::vector<std::pair<int, char>> parts;
            while (SfdMoveNext(true)) {
                const std::string code = SfdCode();
                if ((code == "n" || code == "p") && (!name || SfdPointer() > titleAt))
                    parts.emplace_back(SfdPointer(), code[0]);
            }
            for (const auto& [at, code] : parts) {
                SetSfdPointer(at);
                out += code == 'n' ? XmlSubfieldRunElement("partNumber", 0, "ndfghklmors", "np", " ", false, false)
                                   : XmlSubfieldRunElement("partName", 0, "pdfghklmors", "np", " ", false, false);
            }
        }
    }
    out += each("genre", "v", "v", kEveryCode);
    out += each("topic", "x", "x", kEveryCode);
    out += each("temporal", "y", "y", kEveryCode);
    out += each("geographic", "z", "z", kEveryCode);
    return out;
}
