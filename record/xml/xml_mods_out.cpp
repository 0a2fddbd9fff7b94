// MODS form of XMLRecordOut for a bibliographic record: the document head and the order
// of its parts, then titles, names, the type of resource and genres. An 880 is written as
// the field its $6 names, and both carry the altRepGroup of their link. The other parts
// are in xml_mods_origin.cpp, xml_mods_subjects.cpp and xml_mods_related.cpp.

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/xml/xml_mods_support.h"

using namespace xml_mods;

namespace {

const char* const kMods32Schema = "http://www.loc.gov/standards/mods/v3/mods-3-2.xsd";
// The first MODS schema that defines altRepGroup.
const char* const kMods34Schema = "http://www.loc.gov/standards/mods/v3/mods-3-4.xsd";

}  // namespace

std::string Utf8MarcRecordClass::XmlModsDocument() {
    std::string out = kLineBreak + "\t<mods>";
    XmlModsTitlesNamesGenres(out);
    XmlModsOriginAndLanguage(out);
    XmlModsDescriptionAndNotes(out);
    XmlModsSubjectsAndClassifications(out);
    XmlModsRelatedItems(out);
    XmlModsIdentifiersToAccess(out);
    out += kLevel2Break + "<recordInfo>" + kLineBreak + XmlRecordInfoChildren(xmlEnrichedMods_) + kLevel2Break +
           "</recordInfo>";
    out += kLineBreak + "\t</mods>" + kLineBreak + "</modsCollection>";
    // A document that pairs elements by altRepGroup names a schema that defines it; the
    // others keep the 3.2 schema they have always named.
    const std::string schema = modsSchemaLocation_ == kMods32Schema && out.find(" altRepGroup=") != std::string::npos
                                   ? std::string(kMods34Schema)
                                   : modsSchemaLocation_;
    std::string head = "<?xml version=" + AddQuotes("1.0") + " encoding=" + AddQuotes("UTF-8") + " ?> " + kLineBreak;
    head += "<modsCollection xmlns:xlink=" + AddQuotes(xlinkNamespace_);
    head += kLineBreak + "     xmlns:xsi=" + AddQuotes(xmlSchemaInstanceNamespace_);
    head += kLineBreak + "     xmlns=" + AddQuotes(modsNamespace_);
    head += kLineBreak + "     xsi:schemaLocation=" + AddQuotes(modsNamespace_ + " " + schema) + ">";
    return head + out;
}

namespace {

// The titleInfo type and nonsort count of a title field; false for a field that gives
// no titleInfo.
bool TitleKind(const std::string& tag, const std::string& ind2, std::string& type, int& nonsort) {
    nonsort = 0;
    type.clear();
    if (tag == "130" || tag == "240") {
        type = "uniform";
    } else if (tag == "210") {
        type = "abbreviated";
    } else if (tag == "242") {
        type = "translated";
    } else if (tag == "245") {
        if (ind2.size() == 1 && ind2[0] >= '0' && ind2[0] <= '9') nonsort = ind2[0] - '0';
    } else if (tag == "246") {
        type = ind2 == "1" ? "translated" : "alternative";
    } else if (tag == "730" || tag == "740") {
        if (ind2 == "2") return false;
        type = tag == "730" ? "uniform" : "alternative";
    } else {
        return false;
    }
    return true;
}

std::string ResourceType(char leader06) {
    switch (leader06) {
        case 'a': case 't': return "text";
        case 'c': case 'd': return "notated music";
        case 'e': case 'f': return "cartographic";
        case 'g': return "moving image";
        case 'i': return "sound recording - nonmusical";
        case 'j': return "sound recording - musical";
        case 'k': return "still image";
        case 'm': return "software, multimedia";
        case 'p': return "mixed material";
        case 'r': return "three dimensional object";
        default: return std::string();
    }
}

}  // namespace

void Utf8MarcRecordClass::XmlModsTitlesNamesGenres(std::string& out) {
    const bool trim = xmlEnrichedMods_;
    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted()) continue;
            std::string type;
            int nonsort = 0;
            if (!TitleKind(LinkedTag(*this), FldInd2(), type, nonsort)) continue;
            const std::string group = AltRepGroup(*this);
            std::string pieces, label;
            if (SfdFindFirst("a", "")) {
                // The label of a title's $a belongs to the titleInfo, never to the title.
                label = AfterTab(SfdText());
                pieces += XmlSubfieldRunElement("title", nonsort, "adhklmor", "np", " ", trim, true);
            }
            if (SfdFindFirst("b", "")) pieces += XmlSubfieldRunElement("subTitle", 0, "bhk", "", " ", trim, false);
            if (SfdFindFirst("i", "")) label = SfdText();
            for (const auto& [at, code] : SubfieldsWith(*this, "np")) {
                SetSfdPointer(at);
                pieces += code == 'n' ? XmlSubfieldRunElement("partNumber", 0, "ndhklmor", "np", " ", trim, false)
                                      : XmlSubfieldRunElement("partName", 0, "pdhklmor", "np", " ", trim, false);
            }
            if (pieces.empty()) continue;
            out += kLevel2Break + "<titleInfo" + (type.empty() ? "" : " type=" + AddQuotes(type)) +
                   Attribute("displayLabel", label) + group + ">" + pieces + "</titleInfo>";
        }
    }

    const std::string authority = xmlEnrichedMods_ ? "naf" : "";
    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted()) continue;
            const std::string tag = LinkedTag(*this);
            if (tag != "100" && tag != "110" && tag != "111" && tag != "700" && tag != "710" && tag != "711" &&
                tag != "720")
                continue;
            // A name with a title is a related item.
            if (tag[0] == '7' && tag != "720" && SfdFindFirst("t", "")) continue;
            std::string role = tag[0] == '1' ? "Creator" : xmlEnrichedMods_ ? "Contributor" : "";
            if (SfdFindFirst("8", "")) role = SfdText();
            if (tag[1] == '0' || tag == "720") {
                const std::string type = tag == "720" ? (FldInd1() == "1" ? "personal" : "") : "personal";
                XmlModsAssembleNamePersonal(out, role, type, kLevel2Break, authority);
            } else if (tag[2] == '1') {
                XmlModsAssembleNameConference(out, role, "conference", kLevel2Break, authority);
            } else {
                XmlModsAssembleNameCorporate(out, role, "corporate", kLevel2Break, authority);
            }
        }
    }

    const std::string leader06 = GetLeaderValue(6, 1), leader07 = GetLeaderValue(7, 1);
    const std::string resource = leader06.empty() ? std::string() : ResourceType(leader06[0]);
    if (!resource.empty()) {
        std::string attributes;
        if (leader07 == "c") attributes += " collection=" + AddQuotes("yes");
        if (leader06 == "d" || leader06 == "f" || leader06 == "p" || leader06 == "t")
            attributes += " manuscript=" + AddQuotes("yes");
        out += kLevel2Break + XmlTags("typeOfResource" + attributes, resource);
    }

    out = XmlRecordOutGenreSection(out, kLevel2Break);
    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted() || FldTag() != "655") continue;
            const std::string genre = "genre" + Attribute("authority", IndicatorThesaurus(*this));
            if (!SfdMoveTop()) continue;
            const std::string element = XmlSubfieldRunElement(genre, 0, "abvxyz", "", " - ", false, false);
            if (!element.empty()) out += kLevel2Break + element;
        }
    }
}

void Utf8MarcRecordClass::XmlModsAssembleNameGeneric(std::string& out, const std::string& field,
                                                     const std::string& type, const std::string& role,
                                                     const std::string& crlfTabTab, const std::string& authority) {
    if (field.empty()) return;
    std::string attributes;
    if (!type.empty()) attributes += " type=" + AddQuotes(type);
    if (!authority.empty())
        attributes += authority.find('"') != std::string::npos ? " " + authority : " authority=" + AddQuotes(authority);
    attributes += AltRepGroup(*this);
    attributes = TrimBlanks(attributes);
    out += crlfTabTab + "<name" + (attributes.empty() ? "" : " " + attributes) + ">";
    if (!role.empty()) out += "<role>" + Element("roleTerm type=" + AddQuotes("text"), role) + "</role>";
    out += field + "</name>";
}

void Utf8MarcRecordClass::XmlModsAssembleNamePersonal(std::string& out, const std::string& role,
                                                      const std::string& type, const std::string& crlfTabTab,
                                                      const std::string& authority) {
    if (!SfdFindFirst("a", "")) return;
    std::string parts = Run(*this, "namePart", "aq", "", "a");
    parts += Run(*this, "namePart type=\"date\"", "d", "", "d");
    parts += Run(*this, "namePart type=\"termsOfAddress\"", "bc", "", "bc");
    parts += xml_mods::RoleCodes(*this);
    parts += Run(*this, "affiliation", "u", "", "u");
    parts += Run(*this, "displayForm", "9", "", "9");
    const std::string takenRole = role.empty() ? FirstText(*this, "e") : role;
    XmlModsAssembleNameGeneric(out, parts, type, takenRole, crlfTabTab, authority);
}

void Utf8MarcRecordClass::XmlModsAssembleNameCorporate(std::string& out, const std::string& role,
                                                       const std::string& type, const std::string& crlfTabTab,
                                                       const std::string& authority) {
    if (!SfdFindFirst("a", "")) return;
    std::string parts = Run(*this, "namePart", "a", "", "a");
    parts += EachSubfield(*this, "namePart", 'b');
    parts += Run(*this, "namePart", "cdn", "", "cdn");
    // The relator term of a corporate name is a name part, never its role.
    parts += Run(*this, "namePart", "e", "", "e");
    parts += xml_mods::RoleCodes(*this);
    XmlModsAssembleNameGeneric(out, parts, type, role, crlfTabTab, authority);
}

void Utf8MarcRecordClass::XmlModsAssembleNameConference(std::string& out, const std::string& role,
                                                        const std::string& type, const std::string& crlfTabTab,
                                                        const std::string& authority) {
    if (!SfdFindFirst("a", "")) return;
    std::string parts = Run(*this, "namePart", "acdenq", "", "a");
    parts += xml_mods::RoleCodes(*this);
    XmlModsAssembleNameGeneric(out, parts, type, role, crlfTabTab, authority);
}
