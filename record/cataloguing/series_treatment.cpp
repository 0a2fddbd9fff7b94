// Series treatment decisions of a series authority record (642 numbering, 644 analysis,
// 645 tracing, 646 classification) for the national library ("DLC"), the cooperative
// programme ("DPCC") or the local institution (the codes of Nuc), read from the $5 of
// each field. Read through the views: no cursor moves.

#include "record/cataloguing/series_treatment.h"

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

enum class SeriesInstitution { Dlc, Dpcc, Local };

bool SeriesTreatmentTestPasses(const Utf8MarcRecordClass& record) {
    const std::string type = record.Get008Value(12, 1);
    if (type != "" && type != "a" && type != "b" && type != "c" && type != "z") return false;
    return !record.FindFields("010").empty();
}

// 0 when the $5 names no local code, 1 when it names the first code of Nuc (or begins
// it), 2 for another local code.
int LocalCodeHit(const Utf8MarcRecordClass& record, const std::string& subfield5) {
    const size_t hyphen = subfield5.find('-');
    const std::string sought = "5" + (hyphen == std::string::npos ? subfield5 : subfield5.substr(0, hyphen));
    const size_t at = record.NucSubfield5List().find(sought);
    if (at == std::string::npos) return 0;
    return at == 1 ? 1 : 2;
}

std::string SeriesPolicy(const Utf8MarcRecordClass& record, const std::string& tag, SeriesInstitution who,
                         bool seriesTest, long& returnFieldPointer) {
    if (seriesTest && !SeriesTreatmentTestPasses(record)) return std::string();
    const bool numbering = tag == "642";
    long remembered = -1;
    std::string rememberedValue;
    for (const FieldView field : record.FindFields(tag)) {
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
                    const int local = LocalCodeHit(record, text);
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
    if (tag == "645" && record.Get008Value(12, 1) == "c") {
        returnFieldPointer = 0;
        return "n";
    }
    for (const FieldView field : record.FindFields(tag)) {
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
            if ((" " + record.Nuc()).find(" " + code) == std::string::npos) {
                returnFieldPointer = field.Index();
                return first;
            }
        }
    }
    returnFieldPointer = 0;
    return std::string();
}

}  // namespace

std::string SeriesTracingPolicyDpcc(const Utf8MarcRecordClass& record, long& returnFieldPointer) {
    return SeriesPolicy(record, "645", SeriesInstitution::Dpcc, true, returnFieldPointer);
}
std::string SeriesAnalysisPolicyDpcc(const Utf8MarcRecordClass&, long& returnFieldPointer) {
    returnFieldPointer = 0;
    return std::string();
}
std::string SeriesClassificationPolicyDpcc(const Utf8MarcRecordClass&, long& returnFieldPointer) {
    returnFieldPointer = 0;
    return std::string();
}
std::string SeriesAnalysisPolicyLocal(const Utf8MarcRecordClass& record, long& returnFieldPointer) {
    return SeriesPolicy(record, "644", SeriesInstitution::Local, false, returnFieldPointer);
}
std::string SeriesClassificationPolicyLocal(const Utf8MarcRecordClass& record, long& returnFieldPointer) {
    return SeriesPolicy(record, "646", SeriesInstitution::Local, false, returnFieldPointer);
}
std::string SeriesTracingPolicyLocal(const Utf8MarcRecordClass& record, long& returnFieldPointer) {
    return SeriesPolicy(record, "645", SeriesInstitution::Local, false, returnFieldPointer);
}
std::string SeriesAnalysisPolicyDlc(const Utf8MarcRecordClass& record, long& returnFieldPointer) {
    return SeriesPolicy(record, "644", SeriesInstitution::Dlc, true, returnFieldPointer);
}
std::string SeriesClassificationPolicyDlc(const Utf8MarcRecordClass& record, long& returnFieldPointer) {
    return SeriesPolicy(record, "646", SeriesInstitution::Dlc, true, returnFieldPointer);
}
std::string SeriesTracingPolicyDlc(const Utf8MarcRecordClass& record, long& returnFieldPointer) {
    return SeriesPolicy(record, "645", SeriesInstitution::Dlc, true, returnFieldPointer);
}
std::string SeriesNumberingPatternDlc(const Utf8MarcRecordClass& record, long& returnFieldPointer) {
    return SeriesPolicy(record, "642", SeriesInstitution::Dlc, true, returnFieldPointer);
}
std::string SeriesNumberingPatternDpcc(const Utf8MarcRecordClass& record, long& returnFieldPointer) {
    return SeriesPolicy(record, "642", SeriesInstitution::Dpcc, true, returnFieldPointer);
}
std::string SeriesNumberingPatternLocal(const Utf8MarcRecordClass& record, long& returnFieldPointer) {
    return SeriesPolicy(record, "642", SeriesInstitution::Local, false, returnFieldPointer);
}
