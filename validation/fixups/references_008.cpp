// Redundant 4XX references, and 008/13, 008/29 and the non-Latin 667 in line with the
// record's fields.

#include <string>
#include <vector>

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/fixups/fixups.h"
#include "validation/record_fields.h"

using namespace fixups;

void RemoveRedundant4xx(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (record.MarcRecordFormat() != "A") return;
    const std::vector<ValidatorField> fields = ReadRecordFields(record);
    size_t at = 0;
    while (at < fields.size() && (fields[at].Tag.empty() || fields[at].Tag[0] != '1')) ++at;
    if (at == fields.size()) return;
    record.SetFldPointer(fields[at].Pointer);
    const std::string heading = record.FldNormNaco();
    const bool makeNoChange = v.MakeNoChange();
    std::vector<int> redundant;
    for (size_t i = at + 1; i < fields.size(); ++i) {
        YieldToEvents();
        if (fields[i].Tag.empty() || fields[i].Tag[0] != '4') continue;
        record.SetFldPointer(fields[i].Pointer);
        if (record.FldNormNaco() != heading) continue;
        if (makeNoChange) {
            redundant.push_back(fields[i].Pointer);
        } else {
            record.FldDelete();
            Change(v, fields[i].Tag, 0, 0, fields[i].Tag + " redundant with the 1XX deleted");
        }
    }
    if (redundant.size() == 1)
        Error("4XX", 0, 0, "Remove redundant 4XX field", "-F " + std::to_string(redundant[0]), 0);
    else if (redundant.size() > 1)
        Error("4XX", 0, 0, "There are " + std::to_string(redundant.size()) + " 4XX fields redundant with the 1XX",
              "", 0);
}

namespace {

// Brings one 008 position to the wanted value, or proposes it.
void Bring008(CertanClassUtf8& v, Utf8MarcRecordClass& record, int position, const std::string& wanted,
              const std::string& reportText, const std::string& changeText) {
    // Without an 008 (or one too short) there is no position to bring in line.
    const std::string now = record.Get008Value(position, 1);
    if (now.empty() || now == wanted) return;
    if (v.MakeNoChange()) {
        Error("008", position, 1, reportText, "%8 " + std::to_string(position) + " 1 " + wanted, 0);
    } else {
        record.Change008Value(position, wanted);
        Change(v, "008", position, 1, changeText);
    }
}

void Bring008_29(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& wanted) {
    // "b" says the references were not evaluated: a cataloguer's "b" stands beside
    // references that could be "a", unless the option asks for "a".
    if (wanted == "a" && record.Get008Value(29, 1) == "b" && !v.ForceReferenceEvaluationA()) return;
    Bring008(v, record, 29, wanted, "Reference evaluation (008/29) should be '" + wanted + "'",
             "008/29 (reference evaluation) changed to '" + wanted + "'");
}

bool IsNonLatinNote(const std::string& text) {
    return InStrNoCase(text, "script reference") > 0 && InStrNoCase(text, "not eval") > 0;
}

}  // namespace

void Test008SeriesAndReferenceCodes(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    const bool makeNoChange = v.MakeNoChange();

    // 008/13 follows the presence of a series numbering example (642).
    const std::string series = record.Get008Value(13, 1);
    std::string wanted, reportText;
    if (!FieldsTagged(record, "642").empty()) {
        if (series != "a" && series != "c" && !series.empty()) {
            wanted = "a";
            reportText = "642 field means series numbering (008/13) should be 'a' or 'c'";
        }
    } else if (record.Get008Value(12, 1) == "n") {
        // A heading that is no series (008/12 "n") has no series numbering either.
        if (series != "n") {
            wanted = "n";
            reportText = "008/12 says the heading is no series, so series numbering (008/13) should be 'n'";
        }
    } else if (series == "a" || series == "c" || series == "z") {
        wanted = "b";
    } else if (series != "b" && series != "n") {
        wanted = "n";
    }
    if (!wanted.empty()) {
        if (reportText.empty()) reportText = "No 642 field, so series numbering (008/13) should be '" + wanted + "'";
        Bring008(v, record, 13, wanted, reportText, "008/13 (series numbering) changed to '" + wanted + "'");
    }

    // References, and how many 4XX hold non-Latin script.
    bool references = false;
    int vernacular = 0;
    const std::vector<ValidatorField> fourXX = FieldsTagged(record, "4");
    if (!fourXX.empty()) {
        references = true;
        for (const ValidatorField& f : fourXX) {
            YieldToEvents();
            record.SetFldPointer(f.Pointer);
            if (record.FldContainsVernacularData()) ++vernacular;
        }
    } else if (!FieldsTagged(record, "5").empty()) {
        references = true;
        Bring008_29(v, record, "a");
    }

    // The note that non-Latin references are not evaluated.
    bool notePresent = false;
    for (const ValidatorField& f : FieldsTagged(record, "667")) {
        YieldToEvents();
        if (!IsNonLatinNote(f.Text)) continue;
        notePresent = true;
        if (vernacular > 0) continue;
        if (makeNoChange) {
            Error("667", 0, 0, "No vernacular 4XX, so 667 is not wanted", "-F " + std::to_string(f.Pointer), f.Pointer);
        } else {
            record.SetFldPointer(f.Pointer);
            record.FldDelete();
            Change(v, "667", 0, 0, "667 deleted (no vernacular 4XX fields)");
        }
    }

    if (references && notePresent) return;
    if (references && vernacular > 0) {
        // In report mode the record-convention step, which runs on every record the host
        // validates, proposes this note and 008/29 "b" itself, naming the note: one finding,
        // one message.
        if (makeNoChange && v.PccModelGiven()) return;
        const std::string note = vernacular == 1 ? "Non-Latin script reference not evaluated."
                                                 : "Non-Latin script references not evaluated.";
        if (makeNoChange) {
            Error("667", 0, 0, "Vernacular 4XX field requires corresponding 667", "+F 667  " + Sf('a') + note, 0);
        } else {
            record.FldAdd("667", "  ", Sf('a') + note);
            Change(v, "667", 0, 0, "667 added");
        }
        Bring008_29(v, record, "b");
    } else {
        Bring008_29(v, record, references ? "a" : "n");
    }
}
