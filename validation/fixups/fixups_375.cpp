// 375 gender: every 375 removed when ForceRdaGenderToLcdgt asks for it, and a bare
// ISO 5218 code given its $2 (with, when DuplicateIso375AsLcdgt is on, the matching
// demographic group term as a second 375).

#include <algorithm>
#include <string>
#include <vector>

#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "validation/certan.h"
#include "validation/validation_steps.h"
#include "validation/fixups/fixups_report.h"
#include "validation/record_fields.h"

namespace {

// The demographic group term of an ISO 5218 code; "" for the codes that have none.
std::string TermOfIsoCode(const std::string& code) {
    if (code == "1") return "Males";
    if (code == "2") return "Females";
    return "";
}

bool IsIsoCode(const std::string& code) { return code == "0" || code == "1" || code == "2" || code == "9"; }

void AddTermField(Utf8MarcRecordClass& record, const std::string& term) {
    record.FldAdd("375", "  ", "");
    record.SfdAdd("a", term);
    record.SfdAdd("2", "lcdgt");
}

struct GenderField {
    int Pointer = 0;
    std::string Source;  // the comparison form of the first $2 ("ISO5218", "LCDGT"); "" without $2
    bool HasA = false;
    std::string A;       // the first $a
};

// The undeleted 375 fields in field order (moves the record's cursors).
std::vector<GenderField> GenderFields(Utf8MarcRecordClass& record) {
    std::vector<GenderField> out;
    for (const ValidatorField& f : ReadRecordFields(record)) {
        if (f.Tag != "375") continue;
        YieldToEvents();
        GenderField g;
        g.Pointer = f.Pointer;
        const std::vector<SubfieldAt> subs = SubfieldsAt(record, f.Pointer);
        if (const SubfieldAt* a = FirstSubfieldOf(subs, "a")) {
            g.HasA = true;
            g.A = a->Text;
        }
        if (record.SfdFindFirst("2", "")) g.Source = record.SfdNorm();
        out.push_back(g);
    }
    return out;
}

}  // namespace

void Delete375Fields(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (!v.ForceRdaGenderToLcdgt() || record.MarcRecordFormat() != "A" || v.MakeNoChange()) return;
    RecordCursorGuard guard(record);
    // A 375 already in the demographic-group form is what this option asks for: it stays.
    // An ISO 5218 code with a term leaves that term behind, so no gender is lost.
    std::vector<std::string> termsHeld, termsWanted;
    for (const GenderField& g : GenderFields(record)) {
        if (g.Source == "LCDGT") {
            if (g.HasA) termsHeld.push_back(g.A);
            continue;
        }
        if (g.HasA && (g.Source == "ISO5218" || (g.Source.empty() && IsIsoCode(g.A))) && !TermOfIsoCode(g.A).empty())
            termsWanted.push_back(TermOfIsoCode(g.A));
        record.SetFldPointer(g.Pointer);
        record.FldDelete();
        fixups::Changed(v, "375", "375 field deleted");
    }
    for (const std::string& term : termsWanted) {
        if (std::find(termsHeld.begin(), termsHeld.end(), term) != termsHeld.end()) continue;
        AddTermField(record, term);
        termsHeld.push_back(term);
        fixups::Changed(v, "375", "375 added");
    }
}

void Process375Gender(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (record.MarcRecordFormat() != "A" || v.MakeNoChange()) return;
    RecordCursorGuard guard(record);
    std::string lastIsoCode;
    bool isoField = false, lcdgtField = false;
    for (const GenderField& g : GenderFields(record)) {
        if (!g.Source.empty()) {
            if (g.Source == "ISO5218" && g.HasA) {
                lastIsoCode = g.A;
                isoField = true;
            } else if (g.Source == "LCDGT") {
                lcdgtField = true;
            }
        } else if (g.HasA && IsIsoCode(g.A)) {
            record.SetFldPointer(g.Pointer);
            record.SfdAdd("2", "iso5218");
            fixups::Changed(v, "375", "375 $2 iso5218 added");
            lastIsoCode = g.A;
            isoField = true;
        }
    }
    const std::string term = TermOfIsoCode(lastIsoCode);
    if (!v.DuplicateIso375AsLcdgt() || !isoField || lcdgtField || term.empty()) return;
    AddTermField(record, term);
    fixups::Changed(v, "375", "375 added");
}
