// Reads arbitrary octets as a MARCXML record and as unescaped text; no field may then
// hold a structure character, what the record writes out must read back, and the record
// read with each subfield stored through SfdAdd must be the same record with the same
// load report.

#include <cstddef>
#include <cstdint>
#include <string>

#include "record/model/utf8_marc_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Utf8MarcRecordClass* record = new Utf8MarcRecordClass();
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)record->XmlUnconditionText(text);
    record->XmlRecordInWithScrewyDiacritics(text, 1);
    record->SetXmlRecordIn(text);
    if (record->FldMoveTop()) {
        while (record->FldMoveNext(true)) {
            const std::string field = record->FldText();
            for (size_t i = 0; i < field.size(); ++i) {
                if (field[i] == '\x1D' || field[i] == '\x1E' || field[i] == '\0') __builtin_trap();
            }
        }
    }
    const std::string out = record->MarcRecordOut();
    if (!out.empty() && !record->IsMarc(out)) __builtin_trap();
    static Utf8MarcRecordClass* oneByOne = new Utf8MarcRecordClass();
    oneByOne->LoadXmlRecordIn(text, Utf8MarcRecordClass::SubfieldLoading::ThroughSfdAdd);
    if (oneByOne->MarcRecordOut() != record->MarcRecordOut() || oneByOne->LoadReport() != record->LoadReport() ||
        oneByOne->FldsWithSfdsOutOfOrder() != record->FldsWithSfdsOutOfOrder())
        __builtin_trap();
    return 0;
}
