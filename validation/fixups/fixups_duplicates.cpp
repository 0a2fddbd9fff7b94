// Fields of an authority record that repeat another: a 373, 375, 377, 667 or 670 that
// equals an earlier one of its tag, a 4XX equal to an earlier 4XX, a 5XX equal
// to the 1XX, a 4XX or an earlier 5XX. Repeated 377, 667 and 670 fields are deleted in
// change mode; the others are only reported.

#include <map>
#include <set>
#include <string>

#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "validation/certan.h"
#include "validation/validation_steps.h"
#include "validation/fixups/fixups_report.h"
#include "validation/record_fields.h"

namespace {

// The comparison key of the current field: its NACO form, and for a 377 its source.
std::string KeyOfCurrentField(Utf8MarcRecordClass& record) {
    std::string key = record.FldNormNaco();
    if (record.FldTag() == "377" && record.SfdFindFirst("2", "")) key += " " + record.SfdText();
    return key;
}

bool IsIdentityMarker(const std::string& text) {
    return text.size() >= 2 && text.front() == '[' && text.back() == ']';
}

}  // namespace

void MyValidateMarcRecordCheckAuthorityForDuplication(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (record.MarcRecordFormat() != "A") return;
    RecordCursorGuard guard(record);
    const bool undifferentiated = record.Get008Value(32, 1) == "b";
    const std::vector<ValidatorField> fields = ReadRecordFields(record);
    size_t heading = 0;
    while (heading < fields.size() && fields[heading].Tag[0] != '1') ++heading;
    if (heading == fields.size()) return;
    record.SetFldPointer(fields[heading].Pointer);
    const std::string headingKey = record.FldNormNaco();

    std::map<std::string, std::set<std::string>> seen;  // "373" ... "670", "4XX", "5XX"
    std::set<std::string> identityMarkers;
    for (size_t i = heading + 1; i < fields.size(); ++i) {
        const ValidatorField& f = fields[i];
        const std::string& tag = f.Tag;
        const bool kept = tag == "373" || tag == "375" || tag == "377" || tag == "667" || tag == "670";
        if (!kept && tag[0] != '4' && tag[0] != '5') continue;
        YieldToEvents();
        record.SetFldPointer(f.Pointer);
        const std::string key = KeyOfCurrentField(record);
        // The field's display form is only quoted in a message: most fields draw none, and
        // normalising a whole field is the dearest part of the comparison.
        auto form = [&] {
            record.SetFldPointer(f.Pointer);
            return record.FldNorm();
        };
        const std::string deletion = "-F " + std::to_string(f.Pointer);
        // The repeated field: deleted in change mode where `deletable`, else reported.
        auto repeated = [&](bool deletable, bool withCorrection) {
            if (deletable && !v.MakeNoChange()) {
                record.SetFldPointer(f.Pointer);
                record.FldDelete();
                fixups::Changed(v, tag, tag + " duplicate deleted");
                return;
            }
            fixups::Error(tag, tag + " field duplicates " + tag + " (" + form() + ")", withCorrection ? deletion : "",
                          f.Pointer);
        };
        if (tag[0] == '4') {
            // A 4XX equal to the 1XX is the redundant reference of the pre-steps, which run
            // on every authority record first: they propose its removal (report mode) or
            // remove it (change mode). One fault, one message: nothing is said here.
            // Several 4XX equal to the 1XX are also equal to one another: they are the
            // redundant references already named, not duplicates of one another.
            if (key == headingKey) continue;  // a 4XX's key is its NACO form
            if (seen["4XX"].count(key))
                fixups::Error(tag, "4XX field duplicates 4XX (" + form() + ")", deletion, f.Pointer);
            seen["4XX"].insert(key);
            continue;
        }
        if (tag[0] == '5') {
            if (key == headingKey) fixups::Error(tag, "5XX field matches 1XX ", "", f.Pointer);
            if (seen["4XX"].count(key)) fixups::Error(tag, "5XX field matches 4XX (" + form() + ")", "", f.Pointer);
            if (seen["5XX"].count(key))
                fixups::Error(tag, "5XX field matches 5XX (" + form() + ")", deletion, f.Pointer);
            seen["5XX"].insert(key);
            continue;
        }
        if (tag == "670" && undifferentiated && !record.SfdFindFirst("b", "")) {
            // Each identity of an undifferentiated name starts its own group of citations.
            if (!record.SfdFindFirst("a", "")) continue;
            if (IsIdentityMarker(record.SfdText())) {
                seen["670"].clear();
                if (!identityMarkers.insert(key).second) repeated(true, true);
                continue;
            }
        }
        std::set<std::string>& earlier = seen[tag];
        if (earlier.count(key)) repeated(tag != "373" && tag != "375", tag != "375");
        earlier.insert(key);
    }
}
