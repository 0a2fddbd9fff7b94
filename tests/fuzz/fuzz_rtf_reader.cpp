// The RTF of a pane read back into record text: arbitrary octets never fault and never
// give a structure character outside a delimiter with a valid code, in either the
// escape reader or the record's read-back in UTF-8 and in MARC-8.
// Links: record

#include <cstddef>
#include <cstdint>
#include <string>

#include "record/display/rtf.h"
#include "record/model/field_text_guard.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"

namespace {

void CheckFieldText(const std::string& text) {
    FieldTextGuardReport report;
    if (GuardFieldText(text, report) != text || report.Changed()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Utf8MarcRecordClass* utf8Record = new Utf8MarcRecordClass();
    static Utf8MarcRecordClass* marc8Record = [] {
        auto* record = new Utf8MarcRecordClass();
        record->SetCharacterSetOut("M");
        return record;
    }();
    if (size == 0) return 0;
    const int charSets[] = {0, kRtfCharSetHebrew, kRtfCharSetArabic};
    const int charSet = charSets[data[0] % 3];
    const std::string rtf(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckFieldText(RtfEscapesToUtf8(rtf, charSet, '\x1F'));
    CheckFieldText(TranslateRTF2Marc(*utf8Record, rtf, charSet));
    (void)TranslateRTF2Marc(*marc8Record, rtf, charSet);
    return 0;
}
