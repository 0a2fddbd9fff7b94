// Links: sources
// Reads arbitrary octets as a MARC file in each of its formats and loads every record
// it hands back into a record object.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "record/model/utf8_marc_record.h"
#include "sources/files/marc_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Utf8MarcFileClass* reader = new Utf8MarcFileClass();
    static Utf8MarcRecordClass* record = new Utf8MarcRecordClass();
    static const std::string path = "/tmp/daro-fuzz-marc-file-" + std::to_string(getpid());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    reader->OpenFile(path);
    std::string text;
    int count = 0;
    while (reader->ReadNextRecord(text)) {
        if (text.empty() || ++count > 10000) __builtin_trap();
        if (reader->FileFormat() == Utf8MarcFileClass::Format::MarcXml) {
            record->SetXmlRecordIn(text);
        } else if (record->IsMarc(text)) {
            record->SetMarcRecordIn(text);
        }
    }
    reader->CloseFile();
    return 0;
}
