// Loads arbitrary octets as an ISO 2709 record, walks every field and subfield, writes
// the record back and loads what was written.

#include <cstddef>
#include <cstdint>
#include <string>

#include "record/model/utf8_marc_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Utf8MarcRecordClass* record = new Utf8MarcRecordClass();
    const std::string text(reinterpret_cast<const char*>(data), size);
    record->SetMarcRecordIn(text);
    if (record->FldMoveTop()) {
        while (record->FldMoveNext(true)) {
            (void)record->FldTagTrue();
            (void)record->FldNorm();
            if (record->SfdMoveTop())
                while (record->SfdMoveNext(true)) (void)record->SfdNormNaco();
        }
    }
    const std::string out = record->MarcRecordOut();
    // What is written must read back, except a record below the 50 octets the structure
    // check asks for or one whose leader lost its entry map (the reader then repairs it).
    if (out.size() >= 50 && out.compare(20, 2, "45") == 0) {
        if (!record->IsMarc(out)) __builtin_trap();
        Utf8MarcRecordClass again;
        again.SetMarcRecordIn(out);
        if (again.MarcRecordIn().empty()) __builtin_trap();
    }
    return 0;
}
