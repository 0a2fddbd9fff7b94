// Links: fields
// Reads arbitrary octets as a music subject heading for the 382 parser and as an ISO 2709
// record for the record-level music fields: nothing may fail, the heading parser answers
// one of its four results, and the record's fields are not changed.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fields/music/music650_to_382.h"
#include "fields/music/music_fields.h"
#include "record/model/utf8_marc_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Music650To382::Music650To382Class* converter = [] {
        auto* c = new Music650To382::Music650To382Class();
        c->SetParm_InstrumentNameConfigurationFile(std::string(DARO_CONFIG_DIR) + "/MusicMedium.Lcmpt.txt");
        c->SetParm_Subfield2Code("lcmpt");
        c->SetParm_Bibliographic655Spreadsheet(std::string(DARO_CONFIG_DIR) + "/X");
        c->SetLookupsAllowed(false);
        return c;
    }();
    static Utf8MarcRecordClass* record = [] {
        auto* r = new Utf8MarcRecordClass();
        r->SetFldOrderFolder(DARO_CONFIG_DIR);
        return r;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Utf8MarcRecordClass scratch;
    std::string s3;
    const std::string heading = size > 0 && data[0] == 0x1F ? text : "\x1f" "a" + text;
    const int answer = converter->Convert650To382_Text("c", heading, scratch, "1", s3);
    if (answer < -2 || answer > 1) __builtin_trap();
    (void)converter->Convert650To382_SubfieldM("c", heading, scratch, "1", s3);

    record->SetMarcRecordIn(text);
    const std::string before = record->MarcRecordOut();
    converter->SetParm_Music382TargetRecordIsAuthority(size > 0 && (data[size - 1] & 1));
    (void)PellworthMusicFieldsEtc::MusicFieldLines(*record, *converter);
    if (record->MarcRecordOut() != before) __builtin_trap();
    return 0;
}
