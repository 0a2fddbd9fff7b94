// MODS origin information and languages, then the physical description, abstracts,
// contents, audiences and notes.

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "record/xml/xml_mods_support.h"

using namespace xml_mods;

namespace {

// The children of a block element, one to a line after three tabs.
struct ChildLines {
    std::string Text;
    void Add(const std::string& element) {
        if (!element.empty()) Text += (Text.empty() ? kThreeTabs : kLevel3Break) + element;
    }
    // The block after its two-tab break; nothing when it has no child.
    std::string Block(const std::string& name, const std::string& attributes = "") const {
        if (Text.empty()) return std::string();
        return kLevel2Break + "<" + name + attributes + ">" + kLineBreak + Text + kLevel2Break + "</" + name + ">";
    }
};

// A three-character fixed-field code that is set: not all blanks and no fill character.
bool CodeCounts(const std::string& code) {
    return !code.empty() && code.find_first_not_of(' ') != std::string::npos && code.find('|') == std::string::npos;
}

const std::string kMarcCountryText = "place><placeTerm type=\"text\" authority=\"marccountry\"";

}  // namespace

void Utf8MarcRecordClass::XmlModsOriginAndLanguage(std::string& out) {
    ChildLines origin;
    const std::string place = Get008Value(15, 3);
    if (CodeCounts(place))
        origin.Add("<place>" + Element("placeTerm type=\"code\" authority=\"marccountry\"", place) + "</place>");
    if (FldFindFirst("044", "") && SfdFindFirst("a", ""))
        origin.Add(XmlSubfieldRunElement(kMarcCountryText, 0, "a", kEveryCode, " ", false, true));

    // The 245 date, and every 260 that follows the first 245. A record without a 260 (an
    // RDA record) gives its publication statements instead: each 264 of the publication
    // (second indicator 1) as a 260, and the dates of its 264 _4 as copyright dates.
    std::string imprintGroup;  // the altRepGroup of the imprint that has a form in another script
    if (FldFindFirst("245", "")) {
        const int title = FldPointer();
        if (SfdFindFirst("f", "") || SfdFindFirst("g", "")) {
            const std::string date = BeforeTab(SfdText());
            if (!date.empty()) origin.Add(Element("dateIssued", date));
        }
        bool any260 = false;
        for (bool more = FldFindFirst("260", ""); more && !any260; more = FldFindNext("260", "")) any260 = !FldDeleted();
        bool after = false;
        if (FldMoveTop()) {
            while (FldMoveNext(true)) {
                if (FldDeleted()) continue;
                if (FldPointer() == title) after = true;
                if (!after) continue;
                const std::string tag = FldTag();
                if (!any260 && tag == "264" && FldInd2() == "4") {
                    for (const auto& [at, code] : SubfieldsWith(*this, "c"))
                        origin.Add(RunAt(*this, at, "copyrightDate", "c", kEveryCode));
                    continue;
                }
                if (tag != "260" && (any260 || tag != "264" || FldInd2() != "1")) continue;
                if (imprintGroup.empty()) imprintGroup = AltRepGroup(*this);
                if (SfdFindFirst("a", "")) origin.Add(RunAt(*this, SfdPointer(), kMarcCountryText, "a", kEveryCode));
                if (SfdFindFirst("b", "")) origin.Add(RunAt(*this, SfdPointer(), "publisher", "b", kEveryCode));
                if (SfdFindFirst("c", "")) origin.Add(RunAt(*this, SfdPointer(), "dateIssued", "c", kEveryCode));
                if (tag == "260" && SfdFindFirst("g", ""))
                    origin.Add(RunAt(*this, SfdPointer(), "dateCreated", "g", kEveryCode));
            }
        }
    }

    // The dates of the 008; in enriched MODS the first one written is the key date.
    const std::string dateType = Get008Value(6, 1);
    const std::string date1 = Get008Value(7, 4), date2 = Get008Value(11, 4);
    std::string first, second;
    if (dateType.size() == 1) {
        switch (dateType[0]) {
            case 'e': case 'p': case 'r': case 's':
                first = "dateIssued encoding=\"marc\"";
                break;
            case 'c': case 'd': case 'i': case 'k': case 'm': case 'u':
                first = "dateIssued encoding=\"marc\" point=\"start\"";
                second = "dateIssued encoding=\"marc\" point=\"end\"";
                break;
            case 'q':
                first = "dateIssued qualifier=\"questionable\" encoding=\"marc\" point=\"start\"";
                second = "dateIssued qualifier=\"questionable\" encoding=\"marc\" point=\"end\"";
                break;
            case 't':
                first = "dateIssued encoding=\"marc\"";
                second = "copyrightDate";
                break;
            default:
                break;
        }
    }
    bool keyDateWritten = false;
    auto fixedDate = [&](std::string tag, const std::string& date) {
        if (tag.empty() || date.size() != 4 || date == "    ") return;
        if (xmlEnrichedMods_ && !keyDateWritten) {
            const size_t blank = tag.find(' ');
            tag.insert(blank == std::string::npos ? tag.size() : blank, " keyDate=\"yes\"");
            keyDateWritten = true;
        }
        origin.Add(Element(tag, date));
    };
    fixedDate(first, date1);
    fixedDate(second, date2);

    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted()) continue;
            const std::string tag = FldTag();
            if (tag == "033") {
                const std::string ind1 = FldInd1();
                const auto dates = SubfieldsWith(*this, "a");
                if (dates.empty() || (ind1 != "0" && ind1 != "1" && ind1 != "2")) continue;
                origin.Add(RunAt(*this, dates[0].first, "dateCaptured encoding=\"iso8601\" point=\"start\"", "a",
                                 kEveryCode));
                if (ind1 == "2" && dates.size() > 1)
                    origin.Add(RunAt(*this, dates[1].first, "dateCaptured encoding=\"iso8601\" point=\"end\"", "a",
                                     kEveryCode));
            } else if (tag == "046") {
                static const std::pair<char, const char*> kDates[] = {
                    {'b', "dateIssued encoding=\"marc\" point=\"start\""},
                    {'d', "dateIssued encoding=\"marc\" point=\"end\""},
                    {'j', "dateModified"},
                    {'k', "dateCreated point=\"start\""},
                    {'l', "dateCreated point=\"end\""},
                    {'m', "dateValid point=\"start\""},
                    {'n', "dateValid point=\"end\""}};
                for (const auto& [code, element] : kDates)
                    if (SfdFindFirst(std::string(1, code), ""))
                        origin.Add(RunAt(*this, SfdPointer(), element, std::string(1, code), kEveryCode));
            }
        }
    }
    if (FldFindFirst("250", "") && SfdFindFirst("a", ""))
        origin.Add(RunAt(*this, SfdPointer(), "edition", "a", kEveryCode));
    const std::string leader07 = GetLeaderValue(7, 1);
    origin.Add(XmlTags("issuance", leader07 == "b" || leader07 == "i" || leader07 == "s" ? "continuing"
                                                                                          : "monographic"));
    auto frequency = [&]() {
        if (SfdFindFirst("a", "") || SfdFindFirst("b", ""))
            origin.Add(XmlSubfieldRunElement("frequency", 0, "ab", "", " ", false, false));
    };
    if (FldFindFirst("310", "")) frequency();
    if (FldMoveTop()) {
        while (FldMoveNext(true))
            if (!FldDeleted() && FldTag() == "321") frequency();
    }
    out += origin.Block("originInfo", imprintGroup);

    // An imprint in another script (an 880 linked to a 260, or to a 264 of the publication)
    // is an originInfo of its own, paired with the field's by their altRepGroup.
    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted() || FldTag() != "880") continue;
            const std::string tag = LinkedTag(*this);
            if (tag != "260" && (tag != "264" || FldInd2() != "1")) continue;
            ChildLines other;
            if (SfdFindFirst("a", "")) other.Add(RunAt(*this, SfdPointer(), kMarcCountryText, "a", kEveryCode));
            if (SfdFindFirst("b", "")) other.Add(RunAt(*this, SfdPointer(), "publisher", "b", kEveryCode));
            if (SfdFindFirst("c", "")) other.Add(RunAt(*this, SfdPointer(), "dateIssued", "c", kEveryCode));
            out += other.Block("originInfo", AltRepGroup(*this));
        }
    }

    // Languages: the 041 fields in three-letter pieces, else the 008 code.
    bool any041 = false;
    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted() || FldTag() != "041") continue;
            any041 = true;
            std::string authority = "iso639-2b";
            if (SfdFindFirst("2", "")) {
                if (SfdText() != "rfc3066") continue;
                authority = "rfc3066";
            }
            const std::string term = "languageTerm type=\"code\" authority=" + AddQuotes(authority);
            for (const auto& [at, code] : SubfieldsWith(*this, "ade")) {
                SetSfdPointer(at);
                const std::string text = SfdText();
                for (size_t start = 0; start == 0 || start + 3 <= text.size(); start += 3)
                    out += kLevel2Break + "<language>" + Element(term, text.substr(start, 3)) + "</language>";
            }
        }
    }
    const std::string language = Get008Value(35, 3);
    if (!any041 && CodeCounts(language))
        out += kLevel2Break + "<language>" +
               Element("languageTerm type=\"code\" authority=\"iso639-2b\"", language) + "</language>";
}

namespace {

std::string CarrierForm(const std::string& code, bool blankIsPrint) {
    if (code == " " || code == "r") return blankIsPrint ? "print" : "";
    if (code == "a") return "microfilm";
    if (code == "b") return "microfiche";
    if (code == "f") return "braille";
    if (code == "s") return "electronic";
    return std::string();
}

std::string AudienceTerm(const std::string& code) {
    if (code == "a") return "preschool";
    if (code == "b" || code == "c" || code == "j") return "juvenile";
    if (code == "d") return "adolescent";
    if (code == "e") return "adult";
    if (code == "f") return "specialized";
    if (code == "g") return "general";
    return std::string();
}

bool IsOneOf(const std::string& tag, const std::string& list) {
    return tag.size() == 3 && (" " + list + " ").find(" " + tag + " ") != std::string::npos;
}

}  // namespace

void Utf8MarcRecordClass::XmlModsDescriptionAndNotes(std::string& out) {
    const std::string kind = MarcRecordFormat();
    ChildLines physical;
    std::string form;
    if (kind == "B") {
        form = CarrierForm(Get008Value(23, 1), true);
    } else if (kind == "F" || kind == "P") {
        form = CarrierForm(Get008Value(29, 1), true);
    } else if (kind == "M") {
        const std::string leader06 = GetLeaderValue(6, 1);
        form = CarrierForm(Get008Value(23, 1), leader06 == "c" || leader06 == "d");
    } else if (kind == "D") {
        form = "electronic";
    }
    if (!form.empty()) physical.Add(XmlTags("form authority=\"marcform\"", form));
    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted() || !IsOneOf(FldTag(), "242 245 246") || !SfdFindFirst("h", "")) continue;
            physical.Add(Element("form authority=\"gmd\"", SfdText()));
        }
    }
    if (xmlEnrichedMods_) {
        physical.Add(XmlTags("internetMediaType", "image"));
        physical.Add(XmlTags("digitalOrigin", "reformatted digital"));
    }
    if (FldFindFirst("256", "") && SfdFindFirst("a", "")) physical.Add(Element("form", SfdText()));
    // Every 300, then every 856, then every 007.
    for (const char* tag : {"300", "856", "007"}) {
        if (!FldMoveTop()) break;
        while (FldMoveNext(true)) {
            if (FldDeleted() || FldTag() != tag) continue;
            if (tag[0] == '3') {
                physical.Add(Run(*this, "extent", "abce", "", "abce", true));
            } else if (tag[0] == '8') {
                if (SfdFindFirst("q", "")) physical.Add(Element("internetMediaType", SfdText()));
            } else {
                const std::string data = FldText();
                if (data.size() < 14 || data[0] != 'c') continue;
                const char quality = data[13];
                physical.Add(quality == 'a'   ? XmlTags("reformattingQuality", "access")
                             : quality == 'p' ? XmlTags("reformattingQuality", "preservation")
                             : quality == 'r' ? XmlTags("reformattingQuality", "replacement")
                                              : std::string());
            }
        }
    }
    if (FldFindFirst("300", "")) {
        if (SfdFindFirst("n", "")) {
            std::string after = SfdText(), before;
            UtliMiscNonUtf8::SplitAtFirst(after, before, "//");
            if (!before.empty() && !after.empty()) physical.Add(Element("note" + Attribute("type", before), after));
        }
        if (SfdFindFirst("d", "")) physical.Add(Element("note displayLabel=\"Physical facets\"", SfdText()));
    }
    out += physical.Block("physicalDescription");

    // Abstracts, contents and audiences, each field its own element.
    auto linked = [this](const std::string& element, const std::string& attribute, const std::string& take) {
        const std::string link = Attribute(attribute, FirstText(*this, "u")) + AltRepGroup(*this);
        if (!SfdMoveTop()) return std::string();
        const std::string text = XmlSubfieldRunElement(element + link, 0, take, "", " ", false, false);
        return text.empty() ? text : kLevel2Break + text;
    };
    for (const char* tag : {"520", "505"}) {
        if (!FldMoveTop()) break;
        while (FldMoveNext(true))
            if (!FldDeleted() && LinkedTag(*this) == tag)
                out += std::string(tag) == "520" ? linked("abstract", "xlink:href", "ab")
                                                 : linked("tableOfContents", "xlink:href", "agrt");
    }
    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted() || FldTag() != "521") continue;
            const std::string audience = Run(*this, "targetAudience", "ab");
            if (!audience.empty()) out += kLevel2Break + audience;
        }
    }
    if (kind == "B" || kind == "D" || kind == "F" || kind == "M") {
        const std::string audience = AudienceTerm(Get008Value(22, 1));
        if (!audience.empty()) out += kLevel2Break + XmlTags("targetAudience authority=\"marctarget\"", audience);
    }

    // Notes: the 5XX not written elsewhere, then the statement of responsibility.
    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted()) continue;
            // An 880 is the note its $6 names, in another script, paired with it.
            const std::string tag = LinkedTag(*this);
            if (tag.size() != 3 || tag[0] != '5' || IsOneOf(tag, "505 506 510 520 521 539 540")) continue;
            const std::string group = AltRepGroup(*this);
            if (xmlEnrichedMods_ && FldNorm().rfind("ALSO AVAILABLE AS", 0) == 0) continue;
            std::string note;
            if (tag == "500") {
                const std::string label = SfdMoveFirst(true) ? AfterTab(SfdText()) : std::string();
                note = Run(*this, "note" + Attribute("displayLabel", label) + group, "a", "", "", true);
            } else {
                const std::string link = Attribute("xlink:href", FirstText(*this, "u"));
                const std::string type = tag == "511" ? " type=\"performers\"" : tag == "518" ? " type=\"venue\"" : "";
                note = Run(*this, "note" + link + type + group, "abcdefghijklmnopqrstvwxyz01234579");
            }
            if (!note.empty()) out += kLevel2Break + note;
        }
    }
    // The statement of responsibility, then its form in another script (an 880 linked to
    // the 245), paired by their altRepGroup.
    bool first245 = true;
    if (FldMoveTop()) {
        while (FldMoveNext(true)) {
            if (FldDeleted() || LinkedTag(*this) != "245") continue;
            if (FldTag() == "245") {
                if (!first245) continue;
                first245 = false;
            }
            if (!SfdFindFirst("c", "")) continue;
            const std::string text = SfdText();
            out += kLevel2Break + Element("note type=\"statement of responsibility\"" +
                                              Attribute("displayLabel", AfterTab(text)) + AltRepGroup(*this),
                                          BeforeTab(text));
        }
    }
}
