// Series treatment decisions of a series authority record (642 numbering, 644 analysis,
// 645 tracing, 646 classification) for the national library ("DLC"), the cooperative
// programme ("DPCC") or the local institution (the codes of Nuc), read from the $5 of
// each field. Read through the views: no cursor moves.

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

// A $5 code cut before its first hyphen, or before its first "/" when it has none.
std::string InstitutionOf(const std::string& subfield5) {
    const std::string text = TrimBlanks(subfield5);
    size_t cut = text.find('-');
    if (cut == std::string::npos) cut = text.find('/');
    return cut == std::string::npos ? text : text.substr(0, cut);
}

}  // namespace

bool Utf8MarcRecordClass::SeriesTreatmentTestPasses() const {
    const std::string type = Get008Value(12, 1);
    if (type != "" && type != "a" && type != "b" && type != "c" && type != "z") return false;
    return !FindFields("010").empty();
}

// 0 when the $5 names no local code, 1 when it names the first code of Nuc (or begins
// it), 2 for another local code.
int Utf8MarcRecordClass::LocalCodeHit(const std::string& subfield5) const {
    const size_t hyphen = subfield5.find('-');
    const std::string sought = "5" + (hyphen == std::string::npos ? subfield5 : subfield5.substr(0, hyphen));
    const size_t at = nucSubfield5List_.find(sought);
    if (at == std::string::npos) return 0;
    return at == 1 ? 1 : 2;
}

std::string Utf8MarcRecordClass::SeriesPolicy(const std::string& tag, SeriesInstitution who, bool seriesTest,
                                              long& returnFieldPointer) const {
    if (seriesTest && !SeriesTreatmentTestPasses()) return std::string();
    const bool numbering = tag == "642";
    long remembered = -1;
    std::string rememberedValue;
    for (const FieldView field : FindFields(tag)) {
        std::string value;
        bool started = false;
        for (const SubfieldView sub : field.Subfields()) {
            if (!started) {
                // The $5 that count follow the first subfield (for 642 the first $a).
                if (numbering && sub.Code != "a") continue;
                started = true;
                value = numbering ? std::string(sub.Text) : std::string(sub.Text.substr(0, 1));
                continue;
            }
            if (sub.Code != "5") continue;
            const std::string text(sub.Text);
            bool hit = false;
            switch (who) {
                case SeriesInstitution::Dlc: hit = text.compare(0, 3, "DLC") == 0; break;
                case SeriesInstitution::Dpcc: hit = text.compare(0, 4, "DPCC") == 0; break;
                case SeriesInstitution::Local: {
                    const int local = LocalCodeHit(text);
                    if (local == 2 && tag == "645") {
                        if (remembered < 0) {
                            remembered = field.Index();
                            rememberedValue = value;
                        }
                    } else {
                        hit = local != 0;
                    }
                    break;
                }
            }
            if (hit) {
                returnFieldPointer = field.Index();
                return value;
            }
        }
    }
    if (remembered > 0) {
        returnFieldPointer = remembered;
        return rememberedValue;
    }
    if (who != SeriesInstitution::Dpcc) return std::string();

    // The cooperative programme follows a tracing or numbering that no local code set.
    if (tag == "645" && Get008Value(12, 1) == "c") {
        returnFieldPointer = 0;
        return "n";
    }
    for (const FieldView field : FindFields(tag)) {
        std::string first;
        bool started = false;
        for (const SubfieldView sub : field.Subfields()) {
            if (!started) {
                started = true;
                first = std::string(sub.Text);
                if (tag == "645" && first.compare(0, 1, "t") != 0) break;
                continue;
            }
            if (sub.Code != "5") continue;
            if (tag == "642" && TrimBlanks(std::string(sub.Text)).compare(0, 3, "DLC") == 0) continue;
            const std::string code = InstitutionOf(std::string(sub.Text));
            if ((" " + nuc_).find(" " + code) == std::string::npos) {
                returnFieldPointer = field.Index();
                return first;
            }
        }
    }
    returnFieldPointer = 0;
    return std::string();
}

std::string Utf8MarcRecordClass::SeriesTracingPolicyDpcc(long& returnFieldPointer) const {
    return SeriesPolicy("645", SeriesInstitution::Dpcc, true, returnFieldPointer);
}
std::string Utf8MarcRecordClass::SeriesAnalysisPolicyDpcc(long& returnFieldPointer) const {
    returnFieldPointer = 0;
    return std::string();
}
std::string Utf8MarcRecordClass::SeriesClassificationPolicyDpcc(long& returnFieldPointer) const {
    returnFieldPointer = 0;
    return std::string();
}
std::string Utf8MarcRecordClass::SeriesAnalysisPolicyLocal(long& returnFieldPointer) const {
    return SeriesPolicy("644", SeriesInstitution::Local, false, returnFieldPointer);
}
std::string Utf8MarcRecordClass::SeriesClassificationPolicyLocal(long& returnFieldPointer) const {
    return SeriesPolicy("646", SeriesInstitution::Local, false, returnFieldPointer);
}
std::string Utf8MarcRecordClass::SeriesTracingPolicyLocal(long& returnFieldPointer) const {
    return SeriesPolicy("645", SeriesInstitution::Local, false, returnFieldPointer);
}
std::string Utf8MarcRecordClass::SeriesAnalysisPolicyDlc(long& returnFieldPointer) const {
    return SeriesPolicy("644", SeriesInstitution::Dlc, true, returnFieldPointer);
}
std::string Utf8MarcRecordClass::SeriesClassificationPolicyDlc(long& returnFieldPointer) const {
    return SeriesPolicy("646", SeriesInstitution::Dlc, true, returnFieldPointer);
}
std::string Utf8MarcRecordClass::SeriesTracingPolicyDlc(long& returnFieldPointer) const {
    return SeriesPolicy("645", SeriesInstitution::Dlc, true, returnFieldPointer);
}
std::string Utf8MarcRecordClass::SeriesNumberingPatternDlc(long& returnFieldPointer) const {
    return SeriesPolicy("642", SeriesInstitution::Dlc, true, returnFieldPointer);
}
std::string Utf8MarcRecordClass::SeriesNumberingPatternDpcc(long& returnFieldPointer) const {
    return SeriesPolicy("642", SeriesInstitution::Dpcc, true, returnFieldPointer);
}
std::string Utf8MarcRecordClass::SeriesNumberingPatternLocal(long& returnFieldPointer) const {
    return SeriesPolicy("642", SeriesInstitution::Local, false, returnFieldPointer);
}
