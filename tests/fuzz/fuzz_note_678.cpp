// Links: session
// A record from arbitrary bytes through the 678 note at every default: the note must
// come back with every placeholder resolved, no record structure in it, and, when there
// is one, closed by a full stop or an open date's hyphen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "record/model/utf8_marc_record.h"
#include "session/note678/generate_678.h"
#include "settings/config_lists.h"
#include "settings/option_set.h"
#include "settings/reset_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Utf8MarcRecordClass record;
    static bool ready = false;
    if (!ready) {
        PellworthClassCode::ResetOptionDefaults(false);
        PellworthClassCode::FldOrderFolder_Let(DARO_CONFIG_DIR);
        Preview_LoadLanguageCodes();
        ready = true;
    }
    try {
        record.SetMarcRecordIn(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;
    }
    std::string indicator;
    const std::string note = Generate678FromAuthority1::Default678Note(record, indicator);
    if (note.empty()) return indicator.empty() ? 0 : (std::abort(), 0);
    if (indicator != "0" && indicator != "1") std::abort();
    for (const char* placeholder : {"{COM}", "{PERIOD}", "<RIVEZOZ>"})
        if (note.find(placeholder) != std::string::npos) std::abort();
    if (note.find_first_of(std::string("\x1D\x1E\x1F", 3)) != std::string::npos) std::abort();
    if (!note.ends_with(".") && !note.ends_with("-")) std::abort();
    return 0;
}
