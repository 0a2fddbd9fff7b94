// The authority pre-steps driver and the 046 EDTF step.

#include <string>
#include <vector>

#include "fields/dates/iso8601_validation.h"
#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/validation_steps.h"
#include "validation/fixups/fixups.h"
#include "validation/record_fields.h"

namespace fixups {

std::string Dollars(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == kDelimiter) c = '$';
    return out;
}

std::vector<ValidatorField> FieldsTagged(const Utf8MarcRecordClass& record, const std::string& patterns) {
    return ReadRecordFieldsTagged(record, patterns);
}

void Error(const std::string& tag, int offset, int length, const std::string& text,
           const std::string& correction, int pointer) {
    MessageCentral().AddErrorMessage(tag, static_cast<int16_t>(offset), static_cast<int16_t>(length), text,
                                     correction, pointer);
}

void Change(CertanClassUtf8& v, const std::string& tag, int offset, int length, const std::string& text) {
    MessageCentral().AddChangeMessage(tag, static_cast<int16_t>(offset), static_cast<int16_t>(length), text, "", 0);
    v.SetMarcRecordModified(true);
}


}  // namespace fixups

using namespace fixups;

void AuthValidation__Start(CertanClassUtf8& v, Utf8MarcRecordClass& record, bool add510) {
    const RecordCursorGuard cursors(record);
    const bool makeNoChange = v.MakeNoChange();
    Test046Edtf(v, record, makeNoChange);
    Generate370Countries(v, record);
    Add410ForInitials(v, record);
    RemoveRedundant4xx(v, record);
    Test008SeriesAndReferenceCodes(v, record);
    Preview_DealWithHierarchicalSuperior(v, record, add510);
}

namespace {

constexpr const char* kDateCodes = "fgklopqrst";

long NumberAt(const std::string& text, long start, long length) { return LeadingDigitsValue(Mid(text, start, length)); }

// yyyymm(dd) as yyyy-mm(-dd), -yyyymm(dd) as -yyyy-mm(-dd); "" when the text is no
// compact date of the digits it should hold. `shaped` says whether the length and sign
// make it a candidate at all.
std::string CompactDateFixed(const std::string& old, bool& shaped) {
    const size_t n = old.size();
    const bool negative = !old.empty() && old[0] == '-';
    shaped = (!negative && (n == 6 || n == 8)) || (negative && (n == 7 || n == 9));
    if (!shaped) return "";
    const long lead = negative ? 1 : 0;
    if (!AllDigits(old.substr(static_cast<size_t>(lead)))) return "";
    std::string fixed = Left(old, 4 + lead) + "-" + Mid(old, 5 + lead, 2);
    if (n == static_cast<size_t>(8 + lead)) fixed += "-" + Mid(old, 7 + lead, 2);
    return fixed;
}

}  // namespace

bool Test046Edtf(CertanClassUtf8& v, Utf8MarcRecordClass& record, bool makeNoChange) {
    bool replaced = false;
    ISO8601ValidationClass& dates = SharedISO8601Validation();
    for (const ValidatorField& field : FieldsTagged(record, "046")) {
        YieldToEvents();
        record.SetFldPointer(field.Pointer);
        int fieldPointer = field.Pointer;
        bool hadSource = false;
        if (record.SfdFindFirst("2", "")) {
            if (record.SfdNorm() != "EDTF") continue;
            hadSource = true;
        }
        // A problem whose offer writes the date in EDTF leaves the field compliant once
        // taken, so the $2 edtf is offered beside it (Fix with star takes both at once).
        bool invalidSeen = false, problemReported = false, problemUnmended = false;
        record.SetFldPointer(fieldPointer);
        for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true)) {
            const std::string code = record.SfdCode();
            if (code.size() != 1 || std::string(kDateCodes).find(code[0]) == std::string::npos) continue;
            const std::string old = record.SfdText();
            std::string fresh = old;
            const std::string lead = "046 $" + code + " " + old;
            if (old.size() == 6 && AllDigits(old) && NumberAt(old, 5, 2) >= 1 && NumberAt(old, 5, 2) <= 12) {
                fresh = Left(old, 4) + "-" + Mid(old, 5, 2);
            } else if (old.size() == 7 && old[0] == '-') {
                if (AllDigits(old.substr(1))) {
                    if (NumberAt(old, 6, 2) >= 1 && NumberAt(old, 6, 2) <= 12) fresh = Left(old, 5) + "-" + Mid(old, 6, 2);
                } else if (makeNoChange) {
                    Error("046", 0, 0, lead + " $2 edtf is not EDTF", "", fieldPointer);
                    problemUnmended = true;
                }
            }
            const std::string subfieldCorrection = "%S " + std::to_string(record.SfdPointer()) + " " + code;
            std::string replacement;
            if (!dates.ValidateMARC_OneSubfield("046", code, fresh)) {
                // Reported in change mode too: the step cannot mend it, and a change run
                // must not pass the fault over in silence.
                invalidSeen = true;
                Error("046", 0, 0, lead + " is invalid", "", fieldPointer);
                problemReported = true;
                continue;
            }
            const int level = dates.ISO8601Level();
            if (fresh != old) {
                if (makeNoChange) {
                    Error("046", 0, 0, level == 0 ? lead + " change to " + fresh : lead + " $2 edtf is not EDTF",
                          subfieldCorrection + fresh, fieldPointer);
                    problemReported = true;
                    problemUnmended = problemUnmended || level != 0;
                } else {
                    replacement = fresh;
                }
            } else if (level == 0) {
                bool shaped = false;
                const std::string fixed = CompactDateFixed(old, shaped);
                if (shaped && makeNoChange) {
                    Error("046", 0, 0, lead + " $2 edtf is not EDTF", fixed.empty() ? "" : subfieldCorrection + fixed,
                          fieldPointer);
                    problemReported = true;
                    problemUnmended = true;
                } else if (!fixed.empty()) {
                    replacement = fixed;
                }
            }
            if (!replacement.empty()) {
                Change(v, field.Tag, 0, 0, field.Tag + " $" + code + " changed from " + old + " to " + replacement);
                record.SetSfdText(replacement);
                fieldPointer = record.FldPointer();
                replaced = true;
            }
        }
        if (hadSource || invalidSeen) continue;
        record.SetFldPointer(fieldPointer);
        if (!makeNoChange) {
            record.SfdAdd("2", "edtf");
            Change(v, "046", 0, 0, "046 $2 edtf added");
        } else if (!problemReported || !problemUnmended) {
            Error("046", 0, 0, "Add $2 edtf to compliant 046 field", "+S " + std::to_string(fieldPointer) + " 2edtf", fieldPointer);
        }
    }
    return replaced;
}
