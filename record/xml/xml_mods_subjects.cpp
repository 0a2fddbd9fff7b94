// MODS subjects and classifications, then identifiers, locations and access conditions.

#include "record/model/utf8_marc_record.h"
#include "record/xml/xml_mods_support.h"

using namespace xml_mods;

namespace {

// One element per $v, $x, $y and $z, in field order.
std::string Subdivisions(Utf8MarcRecordClass& record) {
    std::string out;
    for (const auto& [at, code] : SubfieldsWith(record, "vxyz")) {
        const char* element = code == 'v' ? "genre" : code == 'x' ? "topic" : code == 'y' ? "temporal" : "geographic";
        out += RunAt(record, at, element, std::string(1, code), kEveryCode);
    }
    return out;
}

// One subject line holding `content`, nothing for empty content.
std::string SubjectLine(const std::string& content, const std::string& authority = "",
                        const std::string& altRepGroup = "") {
    if (content.empty()) return content;
    return kLevel2Break + "<subject" + Attribute("authority", authority) + altRepGroup + ">" + content + "</subject>";
}

// The content of a 6XX subject, "" for a tag that gives none.
std::string SubjectContent(Utf8MarcRecordClass& record, const std::string& tag) {
    std::string out;
    if (tag == "600") {
        std::string name = Run(record, "namePart", "aq");
        name += Run(record, "namePart type=\"termsOfAddress\"", "bc", "", "bc");
        name += Run(record, "namePart type=\"date\"", "d");
        name += RoleTexts(record, "e");
        name += RoleCodes(record);
        name += Run(record, "affiliation", "u");
        if (!name.empty()) out += "<name type=\"personal\">" + name + "</name>";
    } else if (tag == "610") {
        std::string name = Run(record, "namePart", "a");
        name += EachSubfield(record, "namePart", 'b');
        name += Run(record, "namePart", "cdnp");
        name += RoleTexts(record, "e");
        name += RoleCodes(record);
        if (!name.empty()) out += "<name type=\"corporate\">" + name + "</name>";
    } else if (tag == "611") {
        std::string name = Run(record, "namePart", "ancdeqp");
        name += RoleCodes(record);
        if (!name.empty()) out += "<name type=\"conference\">" + name + "</name>";
    } else if (tag == "630") {
        // The parts belong to the title (a subject's titleInfo holds them; a subject has no
        // element of its own for them, nor for a relator code).
        std::string title = Run(record, "title", "adfhklor", "np");
        for (const auto& [at, code] : SubfieldsWith(record, "np"))
            title += code == 'n' ? RunAt(record, at, "partNumber", "ndfhklmor", "np")
                                 : RunAt(record, at, "partName", "pdfhklmor", "np");
        out += "<titleInfo>" + title + "</titleInfo>";
    } else if (tag == "650") {
        out += Run(record, "topic", "abcd");
    } else if (tag == "651") {
        out += Run(record, "geographic", "a", kEveryCode, "a");
    } else if (tag == "653") {
        return EachSubfield(record, "topic", 'a');
    } else {
        return std::string();
    }
    return out + Subdivisions(record);
}

}  // namespace

void Utf8MarcRecordClass::XmlModsSubjectsAndClassifications(std::string& out) {
    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted()) continue;
            // An 880 is the subject its $6 names, in another script, paired with it.
            const std::string tag = LinkedTag(*this);
            if (tag.size() != 3 || tag[0] != '6') continue;
            const bool thesaurus = tag == "600" || tag == "610" || tag == "611" || tag == "630" || tag == "650" ||
                                   tag == "651";
            const std::string authority = thesaurus ? IndicatorThesaurus(*this) : std::string();
            out += SubjectLine(SubjectContent(*this, tag), authority, AltRepGroup(*this));
        }
    }

    if (FldFindFirst("045", "")) {
        const std::string ind1 = FldInd1();
        const auto dates = SubfieldsWith(*this, "b");
        const std::string element = "temporal encoding=\"iso8601\"";
        if (!dates.empty() && ind1 == "0") {
            out += SubjectLine(RunAt(*this, dates[0].first, element, "b", kEveryCode));
        } else if (ind1 == "1") {
            for (const auto& [at, code] : dates) out += SubjectLine(RunAt(*this, at, element, "b", kEveryCode));
        } else if (!dates.empty() && ind1 == "2") {
            out += SubjectLine(RunAt(*this, dates[0].first, element + " point=\"start\"", "b", kEveryCode));
            if (dates.size() > 1)
                out += SubjectLine(RunAt(*this, dates[1].first, element + " point=\"end\"", "b", kEveryCode));
        }
    }
    if (FldFindFirst("043", "")) {
        for (const auto& [at, code] : SubfieldsWith(*this, "ac")) {
            const std::string element =
                code == 'a' ? "geographicCode authority=\"marcgac\"" : "geographicCode authority=\"iso3166\"";
            out += SubjectLine(RunAt(*this, at, element, std::string(1, code), kEveryCode));
        }
    }
    for (const char* tag : {"752", "034", "255", "656"}) {
        if (!FldMoveTop()) break;
        while (FldMoveNext(true)) {
            if (FldDeleted() || FldTag() != tag) continue;
            const std::string which = tag;
            if (which == "752") {
                std::string places;
                for (const auto& [at, code] : SubfieldsWith(*this, "abcd")) {
                    const char* element = code == 'a' ? "country" : code == 'b' ? "state" : code == 'c' ? "county" : "city";
                    places += RunAt(*this, at, element, std::string(1, code), kEveryCode);
                }
                out += SubjectLine(Wrapped("hierarchicalGeographic", places));
            } else if (which == "034") {
                out += SubjectLine(Wrapped("cartographics", Run(*this, "coordinates", "defg")));
            } else if (which == "255") {
                for (const auto& [at, code] : SubfieldsWith(*this, "abc")) {
                    if (code == 'a') {
                        const std::string scale = RunAt(*this, at, "scale", "a", kEveryCode);
                        if (!scale.empty()) out += SubjectLine(Wrapped("cartographics", scale + "<coordinates></coordinates>"));
                    } else {
                        const std::string element = code == 'b' ? "projection" : "coordinates";
                        out += SubjectLine(Wrapped("cartographics", RunAt(*this, at, element, std::string(1, code), kEveryCode)));
                    }
                }
            } else if (SfdFindFirst("a", "")) {
                out += SubjectLine(RunAt(*this, SfdPointer(), "occupation", "a", kEveryCode));
            }
        }
    }

    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted()) continue;
            const std::string tag = FldTag();
            std::string authority, take = "ab";
            if (tag == "050") {
                authority = " authority=\"lcc\"";
            } else if (tag == "060") {
                authority = " authority=\"nlm\"";
            } else if (tag == "080") {
                authority = " authority=\"udc\"";
                take = "abx";
            } else if (tag == "082") {
                authority = " authority=\"ddc\"" + Attribute("edition", FirstText(*this, "2"));
            } else if (tag == "084") {
                authority = Attribute("authority", FirstText(*this, "2"));
            } else if (tag == "086") {
                const std::string ind1 = FldInd1();
                if (ind1 == "0") {
                    authority = " authority=\"sudocs\"";
                } else if (ind1 == "1") {
                    authority = " authority=\"candocs\"";
                } else {
                    authority = Attribute("authority", FirstText(*this, "2"));
                    take = "a";
                }
            } else {
                continue;
            }
            // A scheme named by $2 is written only when the field names one.
            if (authority.empty()) continue;
            const std::string element = Run(*this, "classification" + authority, take);
            if (!element.empty()) out += kLevel2Break + element;
        }
    }
}

void Utf8MarcRecordClass::XmlModsIdentifiersToAccess(std::string& out) {
    auto identifier = [&out](const std::string& attributes, const std::string& text) {
        out += kLevel2Break + "<identifier" + attributes + ">" + text + "</identifier>";
    };
    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted() || FldTag() != "856") continue;
            std::string type, value;
            if (SfdFindFirst("u", "")) {
                if (PersistentIdentifier(SfdText(), type, value))
                    identifier(" type=" + AddQuotes(type), XmlConditionText(value));
            } else if (SfdFindFirst("9", "")) {
                const std::string object = SfdText();
                identifier(" displayLabel=\"Object ID\" type=\"local\"", XmlConditionText(object));
                identifier(" displayLabel=\"Handle\" type=\"hdl\"", XmlConditionText(modsHandlePrefix_ + object));
            }
        }
    }
    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted()) continue;
            const std::string tag = FldTag(), ind1 = FldInd1();
            std::string type, take = "ab";
            bool firstOnly = false, invalid = false;
            if (tag == "010" || tag == "020" || tag == "022") {
                type = tag == "010" ? "lccn" : tag == "020" ? "isbn" : "issn";
                firstOnly = invalid = true;
            } else if (tag == "024" && (ind1 == "0" || ind1 == "2")) {
                type = ind1 == "0" ? "isrc" : "ismn";
                firstOnly = true;
            } else if (tag == "024" && (ind1 == "1" || ind1 == "4")) {
                type = ind1 == "1" ? "upd" : "sici";
                take = ind1 == "1" ? "a" : "ab";
                invalid = true;
            } else if (tag == "028" && ind1.size() == 1 && ind1[0] >= '0' && ind1[0] <= '4') {
                static const char* const kMusic[] = {"issue number", "matrix number", "music publisher",
                                                     "music plate", "videorecording identifier"};
                type = kMusic[ind1[0] - '0'];
            } else if (tag == "037") {
                type = "stock number";
            } else {
                continue;
            }
            const std::string attributes = " type=" + AddQuotes(type);
            if (firstOnly) {
                if (SfdFindFirst("a", "")) identifier(attributes, XmlConditionText(SfdText()));
            } else if (MoveToStart(*this, "ab")) {
                identifier(attributes, XmlSubfieldRunElement("", 0, take, "", " ", false, false));
            }
            if (invalid && SfdFindFirst("z", "")) {
                const std::string text = firstOnly ? XmlConditionText(SfdText())
                                                   : XmlSubfieldRunElement("", 0, "z", "", " ", false, false);
                identifier(attributes + " invalid=\"yes\"", text);
            }
        }
    }

    if (FldFindFirst("852", "")) {
        const std::string label = Attribute("displayLabel", FirstText(*this, "3"));
        const std::string place = Run(*this, "physicalLocation" + label, "abje", "", "", !label.empty());
        if (!place.empty()) out += kLevel2Break + "<location>" + place + "</location>";
    }
    bool first856 = true;
    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted() || FldTag() != "856") continue;
            const bool primary = first856 && xmlEnrichedMods_;
            first856 = false;
            if (!SfdFindFirst("u", "")) continue;
            const std::string address = SfdText();
            std::string attributes;
            if (SfdMoveTop()) {
                const std::string label = XmlSubfieldRunElement("", 0, "y3", "", " ", false, false);
                if (!label.empty()) attributes += " displayLabel=" + AddQuotes(label);
            }
            if (primary) attributes += " usage=\"primary display\"";
            out += kLevel2Break + "<location>" + Element("url" + attributes, address) + "</location>";
        }
    }

    for (const char* tag : {"506", "540"}) {
        if (!FldMoveTop()) break;
        const std::string element = std::string("accessCondition type=") +
                                    (std::string(tag) == "506" ? "\"restrictionOnAccess\"" : "\"useAndReproduction\"");
        while (FldMoveNext(true)) {
            if (FldDeleted() || FldTag() != tag) continue;
            const std::string condition = Run(*this, element, "abcd35");
            if (!condition.empty()) out += kLevel2Break + condition;
        }
    }
}
