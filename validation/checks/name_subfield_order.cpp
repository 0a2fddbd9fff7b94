// The order of the name subfields of personal and meeting names in headings, references
// and links (before any $t): a fuller form ($q) and a numeration ($b) stand before the dates
// ($d) of a person, a meeting's number ($n) before its date ($d) and place ($c). The order
// patterns of the field-order file let the name subfields come in any order, since a title
// ($c) may stand before or after the dates.

#include <span>
#include <string>

#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/record_fields.h"
#include "validation/validation_steps.h"

namespace {

struct OrderFault {
    char later;            // the subfield that stands too late
    const char* earlier;   // the subfields it must precede
    const char* laterName;
    const char* earlierNames;
    const char* rule;
};

const OrderFault kPersonalName[] = {
    {'q', "d", "fuller form of name", "dates", "the fuller form stands before the dates"},
    {'b', "cdq", "numeration", "titles, dates or fuller form", "the numeration follows the forename it numbers"},
};
const OrderFault kMeetingName[] = {
    {'n', "dc", "number of meeting", "date or place", "the number comes before the date and place of the meeting"},
};

}  // namespace

void TestNameSubfieldOrder(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (v.MarcRecordFormat() != "A") return;
    RecordCursorGuard guard(record);
    for (const ValidatorField& f : ReadRecordFields(record)) {
        if (f.Tag.size() != 3 || std::string("1457").find(f.Tag[0]) == std::string::npos) continue;
        const bool personal = f.Tag.substr(1) == "00", meeting = f.Tag.substr(1) == "11";
        if (!personal && !meeting) continue;
        YieldToEvents();
        std::string seen;
        for (const SubfieldAt& s : SubfieldsAt(record, f.Pointer)) {
            if (s.Code == "t") break;
            if (s.Code.size() != 1) continue;
            bool reported = false;
            for (const OrderFault& fault : personal ? std::span<const OrderFault>(kPersonalName)
                                                    : std::span<const OrderFault>(kMeetingName)) {
                if (s.Code[0] != fault.later || seen.find_first_of(fault.earlier) == std::string::npos) continue;
                MessageCentral().AddErrorMessage(f.Tag, 0, 0,
                                                 f.Tag + " $" + std::string(1, fault.later) + " (" + fault.laterName +
                                                     ") comes after the " + fault.earlierNames + ": " + fault.rule,
                                                 "", f.Pointer);
                reported = true;
                break;
            }
            if (reported) break;
            seen += s.Code;
        }
    }
}
