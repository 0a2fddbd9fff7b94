// MADS form of XMLRecordOut for an authority record: the 1XX as the authority element,
// 5XX and some 7XX as related elements, 4XX as variants, 856 links, standard numbers
// as identifiers and a record information block.

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/xml/xml_mods_support.h"

namespace {

using xml_mods::kLevel2Break;
using xml_mods::kLevel3Break;
using xml_mods::kLineBreak;
using xml_mods::kThreeTabs;

// Only the first character of $w counts: "bnnn" gives "later". A $w that is present but empty is
// read as 'n' and gives "equivalent", while a field with no $w gives "other".
std::string RelationType(bool hasW, const std::string& w) {
    if (!hasW) return "other";
    const char first = w.empty() ? 'n' : w[0];
    switch (first) {
        case 'a': return "earlier";
        case 'b': return "later";
        case 'g': return "broader";
        case 'h': return "narrower";
        case 'n': return "equivalent";
        default: return "other";
    }
}

}  // namespace

std::string Utf8MarcRecordClass::XmlMadsDocument() {
    // Read before any search moves the pointer, because the subject test below looks at the field
    // the caller had current. It is not put back at the end.
    const int callersField = FldPointer();
    std::string out = "<?xml version=" + AddQuotes("1.0") + " encoding=" + AddQuotes("UTF-8") + " ?> " + kLineBreak;
    out += "<madsCollection xmlns:xlink=" + AddQuotes(xlinkNamespace_);
    // The MADS elements belong to the MADS namespace, and a schema location names the
    // namespace before the schema.
    out += kLineBreak + "     xmlns=" + AddQuotes(madsNamespace_);
    out += kLineBreak + "     xmlns:xsi=" + AddQuotes(xmlSchemaInstanceNamespace_);
    out += kLineBreak + "     xsi:schemaLocation=" + AddQuotes(madsNamespace_ + " " + madsSchemaLocation_) + ">";
    out += kLineBreak + "\t<mads>";

    // The first subfield of `code` of the current field, and whether there is one.
    auto firstText = [this](const std::string& code, std::string& text) {
        text.clear();
        if (!SfdFindFirst(code, "")) return false;
        text = SfdText();
        return true;
    };
    std::string text;

    // A subject authority takes its thesaurus from 008/11; a name authority is "naf".
    bool subject = false;
    // A negative pointer means there is no current field to test. Any one of $v, $x, $y or $z in
    // the caller's field is enough to make this a subject authority, so the result can depend on
    // where the caller stood.
    if (callersField >= 0) {
        SetFldPointer(callersField);
        subject = SfdFindFirst("vxyz", "");
    }
    // Failing that, a 150, 155 or 550 anywhere in the record decides it.
    if (!subject) subject = !FindFields("150 155 550").empty();
    std::string authority = "naf";
    if (subject) {
        const std::string code = Get008Value(11, 1);
        authority = code == "a" ? "lcsh" : code == "b" ? "lcshac" : code == "c" ? "mesh" : code == "d" ? "nal"
                  : code == "k" ? "csh" : code == "s" ? "sears" : code == "v" ? "rvm" : "";
        // An 008/11 code outside the list leaves the authority empty, and the first 040 $f is then
        // used: "z" with $f "fast" gives "fast". With no $f it stays empty. The text is escaped
        // because it comes from the record, unlike the fixed names above.
        if (authority.empty() && FldFindFirst("040", "") && firstText("f", text)) authority = XmlConditionText(text);
    }

    // "1" finds the first 1XX field, and XmlHeadingElements works on whichever field is current.
    // An empty heading writes no wrapper.
    if (FldFindFirst("1", "")) {
        const std::string heading = XmlHeadingElements(authority);
        if (!heading.empty())
            out += kLevel2Break + "<authority>" + kLineBreak + heading + kLevel2Break + "</authority>";
    }

    if (FldMoveTop()) {
        while (FldFindNext("5", "")) {
            const int at = FldPointer();
            const bool hasW = firstText("w", text);
            const std::string type = RelationType(hasW, text);
            // Reading $w moved the subfield position, so the field is set again before its heading
            // is built. It is set once more after that, so that the search for the next 5XX goes
            // on from here.
            SetFldPointer(at);
            const std::string heading = XmlHeadingElements("");
            if (!heading.empty())
                out += kLevel2Break + "<related type=" + AddQuotes(type) + ">" + kLineBreak + heading + kLevel2Break +
                       "</related>";
            SetFldPointer(at);
        }
    }
    if (FldMoveTop()) {
        while (FldFindNext("700 710 711 730 750 751 755", "")) {
            const int at = FldPointer();
            const std::string ind2 = FldInd2();
            // The second indicator names the thesaurus, and 7 hands the choice to $2. Any other
            // value, such as "4", leaves it empty and the field is skipped.
            std::string value = ind2 == "0" ? "lcsh" : ind2 == "1" ? "lcshac" : ind2 == "2" ? "mesh"
                              : ind2 == "3" ? "nal" : ind2 == "5" ? "csh" : ind2 == "6" ? "rvm" : "";
            if (ind2 == "7" && firstText("2", text)) value = XmlConditionText(text);
            // Placed before the `continue` so that both the skipped and the used field leave the
            // scan at the right position.
            SetFldPointer(at);
            if (value.empty()) continue;
            const std::string heading = XmlHeadingElements(value);
            if (!heading.empty())
                out += kLevel2Break + "<related >" + kLineBreak + heading + kLevel2Break + "</related>";
            SetFldPointer(at);
        }
    }
    if (FldMoveTop()) {
        while (FldFindNext("4", "")) {
            const int at = FldPointer();
            // Only a $w that begins with 'd' makes an acronym; a missing or empty $w, or any other
            // first character, gives "other".
            const bool acronym = firstText("w", text) && !text.empty() && text[0] == 'd';
            SetFldPointer(at);
            const std::string heading = XmlHeadingElements("");
            if (!heading.empty())
                out += kLevel2Break + "<variant type=" + AddQuotes(acronym ? "acronym" : "other") + ">" + kLineBreak +
                       heading + kLevel2Break + "</variant>";
            SetFldPointer(at);
        }
    }
    if (FldMoveTop()) {
        while (FldFindNext("856", "")) {
            const int at = FldPointer();
            std::string url, label;
            // A link without $u writes nothing at all.
            if (!firstText("u", url)) continue;
            SetFldPointer(at);
            // The label is the first $z, else the first $3. If neither exists, firstText has left
            // it empty and the attribute is dropped.
            if (!firstText("z", label)) {
                SetFldPointer(at);
                firstText("3", label);
            }
            const std::string attribute = label.empty() ? "" : " displayLabel=" + AddQuotes(XmlConditionText(label));
            out += kLevel2Break + "<url" + attribute + ">" + XmlConditionText(url) + "</url>";
            SetFldPointer(at);
        }
    }

    // The value is escaped here, so callers pass raw subfield text. The type is not, and must be a
    // plain literal.
    auto identifier = [](const std::string& type, const std::string& value) {
        return kLevel3Break + "<identifier type=" + AddQuotes(type) + ">" + XmlConditionText(value) + "</identifier>";
    };
    // The mere presence of an 010 rules out the 035 search, even when that 010 has no $a.
    if (FldFindFirst("010", "")) {
        if (firstText("a", text)) out += identifier("lccn", text);
    } else if (FldMoveTop()) {
        while (FldFindNext("035", "")) {
            // Looks only at the first subfield of each 035, whatever its code. The whole text is
            // written, with "(DNLM)" still in it, and the first match ends the search.
            if (SfdMoveFirst(true) && SfdText().find("(DNLM)") != std::string::npos) {
                out += identifier("dnlm", SfdText());
                break;
            }
        }
    }
    if (FldMoveTop()) {
        // ISBNs and ISSNs come out in record order, mixed as they stand, with the first $a of each
        // field.
        while (FldFindNext("020 022", "")) {
            const int at = FldPointer();
            const std::string type = FldTag() == "020" ? "isbn" : "issn";
            if (firstText("a", text)) out += identifier(type, text);
            SetFldPointer(at);
        }
    }

    // The line break is added here because the children begin with tabs alone. Passing false means
    // the language of cataloging appears only if the 040 has a $b.
    out += kLevel2Break + "<recordInfo>" + kLineBreak + XmlRecordInfoChildren(false) + kLevel2Break + "</recordInfo>";
    out += kLineBreak + "\t</mads>" + kLineBreak + "</madsCollection>";
    return out;
}

// The children of a recordInfo block, one to a line after three tabs.
std::string Utf8MarcRecordClass::XmlRecordInfoChildren(bool defaultLanguage) {
    auto firstText = [this](const std::string& code, std::string& text) {
        text.clear();
        if (!SfdFindFirst(code, "")) return false;
        text = SfdText();
        return true;
    };
    std::string info, text;
    // The first child gets tabs only, since the caller has already broken the line; later ones
    // bring their own break. `info` being empty is what marks the first, so all children must go
    // through here.
    auto child = [&info](const std::string& element) {
        info += (info.empty() ? kThreeTabs : kLevel3Break) + element;
    };
    const bool has040 = FldFindFirst("040", "");
    // The searches for 005, 001 and 003 move the current field, so the 040 is remembered for its
    // $b, which is written last. The value means something only when `has040` is true.
    const int field040 = FldPointer();
    if (has040 && firstText("a", text))
        child("<recordContentSource authority=" + AddQuotes("marcorg") + ">" + XmlConditionText(text) +
              "</recordContentSource>");
    // Written even if the record yields no date; the value is the first six characters of the 008.
    child("<recordCreationDate encoding=" + AddQuotes("marc") + ">" + XmlConditionText(Get008Value(0, 6)) +
          "</recordCreationDate>");
    if (FldFindFirst("005", ""))
        child("<recordChangeDate encoding=" + AddQuotes("iso8601") + ">" + XmlConditionText(FldText()) +
              "</recordChangeDate>");
    if (FldFindFirst("001", "")) {
        // Copied before the 003 is looked up, because that search makes another field current.
        const std::string number = FldText();
        std::string source;
        if (FldFindFirst("003", "")) source = " source=" + AddQuotes(XmlConditionText(FldText()));
        child("<recordIdentifier" + source + ">" + XmlConditionText(number) + "</recordIdentifier>");
    }
    bool language = false;
    if (has040) {
        SetFldPointer(field040);
        language = firstText("b", text);
    }
    // A $b in the 040 wins over the default. `text` is used only when `language` is true, as
    // otherwise it may hold the 040 $a or nothing.
    if (language || defaultLanguage)
        child("<languageOfCataloging><languageTerm authority=" + AddQuotes("iso639-2b") + ">" +
              (language ? XmlConditionText(text) : std::string("eng")) + "</languageTerm></languageOfCataloging>");
    return info;
}
