// Decimal coordinates in 034 $d, $e, $f and $g turned into the coded hemisphere, degrees,
// minutes and seconds form, when the validator's ConvertDecimalCoordinates is on.

#include <string>

#include "fields/geographic/coordinates.h"
#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "validation/certan.h"
#include "validation/validation_steps.h"
#include "validation/fixups/fixups_report.h"
#include "validation/record_fields.h"

void Convert034Coordinates(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (!v.ConvertDecimalCoordinates()) return;
    RecordCursorGuard guard(record);
    for (const ValidatorField& f : ReadRecordFields(record)) {
        if (f.Tag != "034") continue;
        YieldToEvents();
        fixups::VisitSubfields(record, f.Pointer, [&](const SubfieldAt& s) {
            std::string coded;
            if (!ConvertDecimalCoordinatesToMinutesSeconds_OneSfd(s.Code, s.Text, coded) || coded == s.Text) return;
            if (v.MakeNoChange()) {
                fixups::Error("034", "034: convert coordinates " + s.Text + " to decimal: " + coded,
                              "%S" + std::to_string(s.Pointer) + " " + s.Code + coded, record.FldPointer());
                return;
            }
            record.SetSfdPointer(s.Pointer);
            record.SetSfdText(coded);
            fixups::Changed(v, "034", "034 $" + s.Code + " changed from " + s.Text + " to " + coded);
        });
    }
}
