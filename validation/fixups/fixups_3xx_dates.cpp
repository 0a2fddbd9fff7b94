// The start and end periods ($s, $t), URIs ($u) and sources ($v) of the RDA attribute
// fields 368 and 370-376: texts that do not belong there, dates that fail, and dates the
// date validator writes in another (canonical) form.

#include <string>

#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/utli_misc_non_utf8.h"
#include "validation/certan.h"
#include "validation/validation_steps.h"
#include "validation/fixups/fixup_caches.h"
#include "validation/fixups/fixups_report.h"
#include "validation/record_fields.h"

namespace {

bool IsExaminedTag(const std::string& tag) {
    return tag == "368" || (tag >= "370" && tag <= "376" && tag.size() == 3);
}

// The date parser's answer, which also takes a year, or a year and what follows a
// hyphen ("1950", "1950-03"), as a date: the commonest periods of these fields.
bool LooksLikeDate(const std::string& text) {
    if (UtliMiscNonUtf8::IsDateText(text)) return true;
    const std::string year = text.substr(0, text.find('-'));
    return year.size() == 4 && year.find_first_not_of("0123456789") == std::string::npos;
}

void TestDate(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag, const SubfieldAt& s) {
    const std::string& text = s.Text;
    const bool dateLike = LooksLikeDate(text);
    if (dateLike && text.size() <= 4) return;
    const int field = record.FldPointer();
    auto bad = [&] { fixups::Error(tag, "Bad date in " + tag + " $" + s.Code + " (" + text + ")?", "", field); };
    if (!dateLike && !v.AllowEdtfInSAndT()) return bad();
    std::string canonical = text;
    if (!v.Fixups().Dates.ValidateMARC_OneSubfield(tag, s.Code, canonical)) return bad();
    if (canonical == text) return;
    if (v.MakeNoChange()) {
        fixups::Error(tag, tag + " change " + text + " to " + canonical,
                      "%S " + std::to_string(s.Pointer) + " " + s.Code + canonical, field);
        return;
    }
    record.SetSfdPointer(s.Pointer);
    record.SetSfdText(canonical);
    fixups::Changed(v, tag, tag + " $" + s.Code + " changed from " + text);
}

}  // namespace

void RdaValidation_08_3XX_Subfields(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (record.MarcRecordFormat() != "A") return;
    RecordCursorGuard guard(record);
    for (const ValidatorField& f : ReadRecordFields(record)) {
        if (!IsExaminedTag(f.Tag)) continue;
        YieldToEvents();
        fixups::VisitSubfields(record, f.Pointer, [&](const SubfieldAt& s) {
            if (s.Code == "v" && s.Text.find("source of info") != std::string::npos) {
                fixups::Error(f.Tag, "Unexpected text 'source of info' in " + f.Tag + " $v", "", record.FldPointer());
            } else if (s.Code == "u") {
                record.SetSfdPointer(s.Pointer);
                if (record.SfdNorm() == "URL")
                    fixups::Error(f.Tag, "Unexpected text 'URL' in " + f.Tag + " $u", "", record.FldPointer());
            } else if (s.Code == "s" || s.Code == "t") {
                TestDate(v, record, f.Tag, s);
            }
        });
    }
}
