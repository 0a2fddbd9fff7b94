// Links: fields
// A record from arbitrary bytes through the 781 and 043 derivation, with the shipped
// term table: it must end in an answer, and a 781 text or a 043 candidate it gives
// must hold no terminator and come with a status of 1 or -1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fields/geographic/indirect_subdivision.h"
#include "record/model/utf8_marc_record.h"

namespace {

// No terminators (a NUL the record read keeps in a subfield may pass through).
bool FieldText(const std::string& text) { return text.find_first_of("\x1E\x1D") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One record object for the run: reading the order tables of its folder is slow.
    static Utf8MarcRecordClass record;
    static bool ready = false;
    if (!ready) {
        record.SetFldOrderFolder(DARO_CONFIG_DIR);
        ready = true;
    }
    record.SetMarcRecordIn(std::string(reinterpret_cast<const char*>(data), size));
    std::string text043, text781;
    int status = 0;
    const bool produced = IndirectSubdivision::Generate781(record, text043, text781, status);
    if (produced != (!text043.empty() || !text781.empty())) std::abort();
    if (produced && status != 1 && status != -1) std::abort();
    if (!produced && status != 0) std::abort();
    if (!FieldText(text043) || !FieldText(text781)) std::abort();
    return 0;
}
