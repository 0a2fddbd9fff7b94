// MODS related items: series, linking entries, host and constituent items, originals
// and the other versions of a resource.

#include "record/model/utf8_marc_record.h"
#include "record/xml/xml_mods_support.h"

using namespace xml_mods;

namespace {

bool IsLinkingEntry(const std::string& tag) {
    return std::string(" 760 762 765 767 770 772 773 774 775 776 777 780 785 786 787 ").find(" " + tag + " ") !=
           std::string::npos;
}

// The relation type of a field; false for a field that gives no related item.
bool RelationOf(Utf8MarcRecordClass& record, const std::string& tag, std::string& type) {
    type.clear();
    if (tag == "440" || (tag == "490" && record.FldInd1() == "0")) {
        type = "series";
    } else if (tag == "534") {
        type = "original";
    } else if (tag == "700" || tag == "710" || tag == "711") {
        if (!HasSubfield(record, "t")) return false;
        type = "constituent";
    } else if (tag == "730" || tag == "740") {
        if (record.FldInd2() != "2") return false;
        type = "constituent";
    } else if (tag == "760" || tag == "762") {
        type = "series";
    } else if (tag == "770" || tag == "774") {
        type = "constituent";
    } else if (tag == "772" || tag == "773") {
        type = "host";
    } else if (tag == "775") {
        type = "otherVersion";
    } else if (tag == "776") {
        type = "otherFormat";
    } else if (tag == "780") {
        type = "preceding";
    } else if (tag == "785") {
        type = "succeeding";
    } else if (tag == "786") {
        type = "original";
    } else if (tag >= "760" && tag <= "787") {
        // a linking entry without a relation of its own
    } else if (tag >= "800" && tag <= "830") {
        type = "series";
    } else if (tag == "856") {
        return record.FldInd2() == "2" && HasSubfield(record, "q");
    } else {
        // 510 has a relation but nothing to write; every other tag has neither.
        return false;
    }
    return true;
}

// A partNumber for each $n and $p after the first subfield of `after`, each up to the
// next letter subfield.
std::string PartsAfter(Utf8MarcRecordClass& record, char after) {
    std::string out;
    bool seen = false;
    for (const auto& [at, code] : SubfieldsWith(record, std::string("np") + after)) {
        if (code == after && !seen) {
            seen = true;
            continue;
        }
        if (seen && (code == 'n' || code == 'p')) out += RunAt(record, at, "partNumber", std::string(1, code), kLetters);
    }
    return out;
}

// physicalDescription holding a form from the first $h.
std::string FormFromH(Utf8MarcRecordClass& record) {
    if (!HasSubfield(record, "h")) return std::string();
    return "<physicalDescription>" + Element("form", record.SfdText()) + "</physicalDescription>";
}

// The enumeration of a host item's $q: up to three levels of detail, then the rest.
std::string Enumeration(const std::string& escaped) {
    std::string out, rest = escaped;
    for (int level = 1; level <= 3; ++level) {
        const size_t colon = rest.find(':');
        const std::string piece = rest.substr(0, colon);
        out += "<detail level=" + Utf8MarcRecordClass::AddQuotes(std::to_string(level)) + "><number>" + piece +
               "</number></detail>";
        if (colon == std::string::npos) return Wrapped("part", out);
        rest.erase(0, colon + 1);
    }
    return Wrapped("part", out + "<extent><start>" + rest + "</start></extent>");
}

}  // namespace

void Utf8MarcRecordClass::XmlModsRelatedItems(std::string& out) {
    auto write = [&out](const std::string& type, const std::string& label, const std::string& fragment) {
        out += kLevel2Break + "<relatedItem" + (type.empty() ? "" : " type=" + AddQuotes(type)) +
               Attribute("displayLabel", label) + ">" + fragment + "</relatedItem>";
    };
    if (!FldMoveTop()) return;
    while (FldMoveNext(true)) {
        if (FldDeleted()) continue;
        const int field = FldPointer();
        const std::string tag = FldTag();
        std::string type;
        if (!RelationOf(*this, tag, type)) continue;
        std::string label;
        bool titleLabelDropped = false;
        if (tag == "773") {
            label = HasSubfield(*this, "3") ? SfdText() : FirstText(*this, "i");
            titleLabelDropped = !HasSubfield(*this, "3") && !HasSubfield(*this, "i");
        } else if (IsLinkingEntry(tag)) {
            label = FirstText(*this, "i");
        }

        std::string fragment;
        if (tag == "440") {
            std::string title = Run(*this, "title", "a", "avx");
            title += Run(*this, "partNumber", "v", "avx", "v");
            write(type, "", "<titleInfo>" + title + "</titleInfo>");
        } else if (tag == "490") {
            std::string pending;
            for (const auto& [at, code] : SubfieldsWith(*this, "av")) {
                if (code == 'a') {
                    if (!pending.empty()) write("", "", pending);
                    pending = RunAt(*this, at, "title", "a", "av");
                } else {
                    const std::string number = RunAt(*this, at, "partNumber", "v", "a");
                    if (pending.empty()) continue;
                    write("", "", "<titleInfo>" + pending + number + "</titleInfo>");
                    pending.clear();
                }
            }
            if (!pending.empty()) write("series", "", "<titleInfo>" + pending + "</titleInfo>");
        } else if (tag == "534") {
            fragment += Run(*this, "title", "t", "", "t");
            fragment += Run(*this, "name", "a");
            fragment += Wrapped("originInfo", Run(*this, "publisher", "c") + Run(*this, "edition", "b"));
            fragment += Run(*this, "identifier type=\"issn\"", "x");
            fragment += Run(*this, "identifier type=\"isbn\"", "z");
        } else if (tag == "700" || tag == "710" || tag == "711" || tag == "800" || tag == "810" || tag == "811") {
            const bool personal = tag[1] == '0', conference = tag[1] == '1' && tag[2] == '1';
            std::string role;
            if (personal) {
                role = HasSubfield(*this, "e") ? SfdText() : "contributor";
                XmlModsAssembleNamePersonal(fragment, role, "personal", kLevel2Break, "naf");
            } else if (conference) {
                role = FirstText(*this, "4");
                XmlModsAssembleNameConference(fragment, role, "conference", kLevel2Break, "naf");
            } else {
                role = HasSubfield(*this, "4") ? SfdText() : FirstText(*this, "e");
                XmlModsAssembleNameCorporate(fragment, role, "corporate", kLevel2Break, "naf");
            }
            std::string group = Run(*this, "title", conference ? "tgfklsv" : "tgfklmors", "", "t");
            if (tag[0] == '8') group += Run(*this, "partNumber", "v", kLetters, "v");
            group += PartsAfter(*this, 't');
            fragment += Wrapped("titleInfo", group);
        } else if (tag == "730" || tag == "740") {
            std::string group = Run(*this, "title", tag == "730" ? "adfgklmors" : "a");
            group += PartsAfter(*this, 'a');
            group += FormFromH(*this);
            if (tag == "730") {
                fragment = group + Run(*this, "identifier type=\"issn\"", "x", "", "x");
            } else {
                fragment = Wrapped("titleInfo", group);
            }
        } else if (tag == "830") {
            std::string group = Run(*this, "title", "adfgklmors");
            group += Run(*this, "partNumber", "v", kLetters, "v");
            group += PartsAfter(*this, 'a');
            group += FormFromH(*this);
            group += Run(*this, "identifier type=\"issn\"", "x", "", "x");
            if (!group.empty()) write(type, "", "<titleInfo>" + group + "</titleInfo>");
        } else if (IsLinkingEntry(tag)) {
            if (HasSubfield(*this, "a"))
                fragment += "<name>" + Run(*this, "namePart", "a") +
                            "<role><roleTerm type=\"text\">creator</roleTerm></role></name>";
            std::string group = Run(*this, "title", "t", "", "", titleLabelDropped);
            if (HasSubfield(*this, "p"))
                group = "<titleInfo type=\"abbreviated\">" + group + Run(*this, "title", "p") + "</titleInfo>";
            if (HasSubfield(*this, "s"))
                group = "<titleInfo type=\"abbreviated\">" + group + Run(*this, "title", "s") + "</titleInfo>";
            if (HasSubfield(*this, "g")) group += Run(*this, "partNumber", "g");
            fragment += "<titleInfo>" + group + "</titleInfo>";
            std::string origin;
            if (tag == "775" && HasSubfield(*this, "f"))
                origin += "<place>" + Run(*this, "placeTerm type=\"code\"", "f") + "</place>";
            origin += Run(*this, "publisher", "d");
            origin += Run(*this, "edition", "b");
            fragment += Wrapped("originInfo", origin);
            if (tag == "775" && HasSubfield(*this, "e"))
                fragment += "<language>" +
                            Element("languageTerm type=\"code\" authority=\"iso639-2b\"", SfdText()) + "</language>";
            if (HasSubfield(*this, "h"))
                fragment += "<physicalDescription>" + Element("extent", SfdText()) + "</physicalDescription>";
            if (tag == "786" && HasSubfield(*this, "j"))
                fragment += "<subject>" + Element("temporal encoding=\"iso8601\"", SfdText()) + "</subject>";
            if (HasSubfield(*this, "n")) fragment += Element("note", SfdText());
            if (tag == "760") fragment += Run(*this, "identifier", "o");
            fragment += Run(*this, "identifier type=\"issn\"", "x");
            fragment += Run(*this, "identifier type=\"isbn\"", "z");
            if (!Nuc().empty() && HasSubfield(*this, "w") && SfdText().find(Nuc()) != std::string::npos)
                fragment += Run(*this, "identifier type=\"local\"", "w");
            if (tag == "773") {
                if (HasSubfield(*this, "9")) {
                    const std::string text = SfdText();
                    std::string kind, value;
                    if (!PersistentIdentifier(text, kind, value)) {
                        kind = "unknown";
                        value = text;
                    }
                    fragment += Element("identifier type=" + AddQuotes(kind), value);
                }
                if (HasSubfield(*this, "g")) fragment += Wrapped("part", Run(*this, "text", "g"));
                if (HasSubfield(*this, "q")) fragment += Enumeration(XmlConditionText(SfdText()));
            }
        } else if (tag == "856") {
            fragment = Element("internetMediaType", FirstText(*this, "q"));
        }
        if (!fragment.empty()) write(type, label, fragment);
        SetFldPointer(field);
    }
}
