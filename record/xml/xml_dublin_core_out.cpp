// Dublin Core forms of XMLRecordOut for a bibliographic record: form 2 in RDF with
// qualified subjects, form 4 as an OAI Dublin Core record. One element a line.

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/xml/xml_mods_support.h"

namespace {

using xml_mods::kLetters;
using xml_mods::kLineBreak;

// The fall-through answers for 651, the one tag in the caller's list that is not named here. A tag
// added to that list without its own case would also come out as "geographic".
std::string SubjectQualifier(const std::string& tag) {
    if (tag == "600") return "namePersonal";
    if (tag == "610") return "nameCorporate";
    if (tag == "611") return "nameConference";
    if (tag == "630") return "titleUniform";
    if (tag == "650") return "topical";
    return "geographic";
}

// Neither argument is escaped here, so the value must already be XML text when it comes in.
std::string QualifiedSubject(const std::string& qualifier, const std::string& value) {
    return "<dc:subject><rdf:Description><dcq:subjectQualifier>" + qualifier +
           "</dcq:subjectQualifier><rdf:value>" + value + "</rdf:value></rdf:Description></dc:subject>";
}

}  // namespace

// Works by moving the record's own field and subfield pointers and does not put them back, so a
// caller that needs its current field afterwards must save it first.
std::string Utf8MarcRecordClass::XmlDublinCoreDocument(bool oai) {
    std::string out = "<?xml version=" + AddQuotes("1.0") + " encoding=" + AddQuotes("UTF-8") + " ?> " + kLineBreak;
    // The choice of root element made here must match the closing tag chosen by the same flag at
    // the end.
    if (!oai) {
        out += "<!DOCTYPE rdf:RDF PUBLIC " + AddQuotes("-//DUBLIN CORE//DCMES DTD 2001 11 28//EN") + " " +
               AddQuotes(dublinCoreDtd_) + ">" + kLineBreak;
        out += "<rdf:RDF xmlns:rdf=" + AddQuotes(rdfNamespace_);
        out += kLineBreak + "     xmlns:dc=" + AddQuotes(dublinCoreNamespace_);
        out += kLineBreak + "     xmlns:dcq=" + AddQuotes(dublinCoreQualifierNamespace_) + ">";
    } else {
        out += "<oai_dc:dc xmlns:dc=" + AddQuotes(dublinCoreNamespace_);
        out += kLineBreak + "     xmlns:oai_dc=" + AddQuotes(oaiDublinCoreNamespace_);
        out += kLineBreak + "     xmlns:xsi=" + AddQuotes(xmlSchemaInstanceNamespace_);
        out += kLineBreak + "     xsi:schemaLocation=" +
               AddQuotes(oaiDublinCoreNamespace_ + " " + oaiDublinCoreSchemaLocation_) + ">";
    }
    // The break goes before the element, so the root tag above needs none of its own. An empty
    // element still adds its break.
    auto line = [&out](const std::string& element) { out += kLineBreak + element; };
    // The run of `codes` from the current field's first subfield (or its first `start`).
    auto run = [this](const std::string& element, const std::string& codes, const std::string& start,
                      const std::string& separators = " ") -> std::string {
        // Without a `start` the run begins at the first subfield; with one it begins at the first
        // subfield of that code. If there is no such subfield the result is empty.
        if (start.empty() ? !SfdMoveTop() : !SfdFindFirst(start, "")) return std::string();
        return XmlSubfieldRunElement(element, 0, codes, "", separators, false, false);
    };
    // The text is cleared before the search, so a failed lookup cannot leave a value from an
    // earlier field in the shared `text`.
    auto firstText = [this](const std::string& code, std::string& text) {
        text.clear();
        if (!SfdFindFirst(code, "")) return false;
        text = SfdText();
        return true;
    };
    // Every field of `tags` in record order; `each` sees the field current.
    auto forEach = [this](const std::string& tags, const auto& each) {
        if (!FldMoveTop()) return;
        while (FldFindNext(tags, "")) {
            // The callback may move to another field, and the search goes on from the current one,
            // so the position is saved and put back. A `return` inside a callback only ends the
            // work on that field; the scan continues.
            const int at = FldPointer();
            each();
            SetFldPointer(at);
        }
    };
    std::string text;

    if (FldFindFirst("245", "")) line(run("dc:title", kLetters, ""));
    forEach("130 210 240 242 246 730 740", [&] { line(run("dc:title", kLetters, "")); });
    forEach("100 110 111", [&] { line(run("dc:creator", kLetters, "")); });
    forEach("700 710 711 720", [&] { line(run("dc:contributor", kLetters, "")); });
    if (oai && FldFindFirst("001", "")) line(XmlTags("dc:identifier", XmlConditionText(FldText())));
    forEach("020 050 080 082", [&] {
        if (FldTag() == "020") {
            // ISBNs go into the OAI form only, and from the first $a only. The return keeps an 020
            // from reaching the classification code below.
            if (!oai || !SfdFindFirst("a", "")) return;
            const std::string norm = SfdNorm();
            std::string number;
            // A text of exactly 10 or 13 characters is taken whole. Otherwise the first blank must
            // stand at 10 or 13: "0123456789 pbk" has it at 10 and gives "0123456789". Text of
            // another shape leaves `number` empty and writes no line.
            if (norm.size() == 10 || norm.size() == 13) {
                number = norm;
            } else {
                const size_t blank = norm.find(' ');
                if (blank == 10 || blank == 13) number = norm.substr(0, blank);
            }
            if (!number.empty()) line("<dc:identifier>URN:ISBN:" + XmlConditionText(number) + "</dc:identifier>");
            return;
        }
        // The element name is empty because the wrapper is added on the next line, and it differs
        // between the two forms.
        const std::string value = run("", kLetters, "");
        line(oai ? XmlTags("dc:subject", value) : QualifiedSubject("class", value));
    });
    forEach("600 610 611 630 650 651", [&] {
        const std::string separators = FldTag() == "630" ? "v -- x -- y -- z-- " : "v -- x -- y -- z -- ";
        if (oai) {
            line(run("dc:subject", kLetters, "", separators));
        } else {
            const std::string qualifier = SubjectQualifier(FldTag());
            line(QualifiedSubject(qualifier, run("", kLetters, "", separators)));
        }
    });
    if (oai) forEach("540", [&] { line(run("dc:rights", kLetters, "")); });
    // "5" stands for all 5XX tags. 546 is passed over because it becomes dc:language further down.
    forEach("5", [&] {
        const std::string tag = FldTag();
        if (tag == "506" || tag == "530" || tag == "546" || (!oai && tag == "540")) return;
        line(run("dc:description", kLetters, ""));
    });
    // Set only when a $c date has been written from the 260 or a 264. In the OAI form it then
    // keeps out the 008 date; a $g date or a 533 date does not count.
    bool dateFromImprint = false;
    // The imprint: the 260, else (an RDA record) the 264 of the publication (second
    // indicator 1), whose copyright date (264 _4) stands in for a date it lacks.
    int copyright = -1;
    bool imprint = FldFindFirst("260", "");
    if (!imprint) {
        int publication = -1;
        for (bool more = FldFindFirst("264", ""); more; more = FldFindNext("264", "")) {
            if (FldInd2() == "1" && publication < 0) publication = FldPointer();
            if (FldInd2() == "4" && copyright < 0) copyright = FldPointer();
        }
        if (publication >= 0) {
            // The loop has moved past the publication field, so it is made current again. From
            // here on a 260 and a 264 are handled alike.
            SetFldPointer(publication);
            imprint = true;
        }
    }
    if (!imprint && copyright >= 0) {
        SetFldPointer(copyright);
        if (SfdFindFirst("c", "")) {
            line(run("dc:date", "c", "c"));
            dateFromImprint = true;
        }
    }
    if (imprint) {
        // Each part returns to the saved imprint field, so the output order is place, name, $g
        // date, $c date, whatever the order of the subfields.
        const int at = FldPointer();
        const std::string place = run("dc:publisher", "a", "");
        if (!place.empty()) line(place);
        SetFldPointer(at);
        if (SfdFindFirst("b", "")) {
            const std::string name = run("dc:publisher", "b", "b");
            if (!name.empty()) line(name);
        }
        SetFldPointer(at);
        if (SfdFindFirst("g", "")) line(run("dc:date", "g", "g"));
        SetFldPointer(at);
        if (SfdFindFirst("c", "")) {
            line(run("dc:date", "c", "c"));
            // Reached only when the imprint has no $c. A 264 _1 with just $a and $b beside a 264
            // _4 with $c 2015 gives the date 2015.
            dateFromImprint = true;
        } else if (copyright >= 0) {
            SetFldPointer(copyright);
            if (SfdFindFirst("c", "")) {
                line(run("dc:date", "c", "c"));
                dateFromImprint = true;
            }
        }
    }
    std::string reproductionFormat;
    if (FldFindFirst("533", "")) {
        const int at = FldPointer();
        if (SfdFindFirst("d", "")) line(run("dc:date", "d", "d"));
        SetFldPointer(at);
        // Kept for the format section, where a $e found here takes the place of the 300 $a.
        firstText("e", reproductionFormat);
    }
    // The RDF form has the 008 date in every case, even after an imprint date.
    if (!oai || !dateFromImprint) line(XmlTags("dc:date", XmlConditionText(Get008Value(7, 4))));

    const std::string type = GetLeaderValue(6, 1);
    if (type == "a" || type == "c" || type == "d" || type == "t") line("<dc:type>Text data</dc:type>");
    else if (type == "e" || type == "f" || type == "g" || type == "k") line("<dc:type>image</dc:type>");
    else if (type == "i" || type == "j") line("<dc:type>sound</dc:type>");
    // Adds to the type above instead of replacing it: leader values "a" and "s" give both "Text
    // data" and "collection".
    const std::string level = GetLeaderValue(7, 1);
    if (level == "c" || level == "s" || level == "p") line("<dc:type>collection</dc:type>");

    forEach("856", [&] {
        const int at = FldPointer();
        if (firstText("q", text)) line(XmlTags("dc:format", XmlConditionText(text)));
        SetFldPointer(at);
        if (firstText("u", text)) line(XmlTags("dc:identifier", XmlConditionText(text)));
    });
    std::string format = reproductionFormat;
    // The 300 is read only when the 533 gave no format. The 340 fields below add theirs in either
    // case.
    if (format.empty() && FldFindFirst("300", "")) firstText("a", format);
    if (!format.empty()) line(XmlTags("dc:format", XmlConditionText(format)));
    forEach("340", [&] {
        if (firstText("a", text)) line(XmlTags("dc:format", XmlConditionText(text)));
    });
    forEach("786", [&] { line(run("dc:source", "ot", "")); });
    forEach("546", [&] {
        const int at = FldPointer();
        const bool hasA = SfdFindFirst("a", "");
        SetFldPointer(at);
        const bool hasB = SfdFindFirst("b", "");
        if (!hasA && !hasB) return;
        SetFldPointer(at);
        // The run starts at the first $a when there is one, otherwise at the first $b.
        line(run("dc:language", "ab", hasA ? "a" : "b"));
    });
    if (FldFindFirst("041", "")) {
        for (const SubfieldView sub : FieldView(FieldAt(FldPointer()), FldPointer()).Subfields()) {
            // Cut before escaping, so that no piece ends inside an entity.
            const std::string codes(sub.Text);
            // Older fields may hold several codes in one subfield: "engfre" gives "eng" and "fre",
            // and "engfr" gives only "eng" because the tail is under three characters. The `at ==
            // 0` test lets a text shorter than three through once, whole.
            for (size_t at = 0; at == 0 || at + 3 <= codes.size(); at += 3)
                line(XmlTags("dc:language", XmlConditionText(codes.substr(std::min(at, codes.size()), 3))));
        }
    }
    // Written whether or not the 041 has already given the same code.
    line(XmlTags("dc:language", XmlConditionText(Get008Value(35, 3))));
    out += kLineBreak + (oai ? "</oai_dc:dc>" : "</rdf:RDF>");
    return out;
}
