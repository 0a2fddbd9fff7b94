// Links: sources
// Reads arbitrary octets as a MARC file in each of its formats and loads every record
// it hands back into a record object. A MARCXML record handed back is a document of one
// record by itself (its prefix bound in its own start tag), unless the file has a document
// type declaration (the record may use an entity declared there); a record read from the
// elements the file's parser found is the one its text gives; and a file not read whole
// says what could not be read.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "record/model/utf8_marc_record.h"
#include "sources/files/marc_file.h"
#include "sources/files/marcxml_splitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Utf8MarcFileClass* reader = new Utf8MarcFileClass();
    static Utf8MarcRecordClass* record = new Utf8MarcRecordClass();
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("daro-fuzz-marc-file-" + std::to_string(getpid()))).string();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    reader->OpenFile(path);
    const bool declaresItsType = std::string_view(reinterpret_cast<const char*>(data), size).find("<!DOCTYPE") !=
                                 std::string_view::npos;
    std::string text;
    int count = 0;
    while (reader->ReadNextRecord(text)) {
        if (text.empty() || ++count > 10000) __builtin_trap();
        if (reader->FileFormat() == Utf8MarcFileClass::Format::MarcXml && !declaresItsType) {
            MarcXmlRecordSplitter alone;
            alone.Feed(text, true);
            MarcXmlRecordText again;
            if (alone.Failed() || !alone.NextRecord(again) || again.Text != text) __builtin_trap();
        }
        if (reader->FileFormat() == Utf8MarcFileClass::Format::MarcXml) {
            // The record read from the elements the file's parser found is the one its text
            // gives on its own.
            static Utf8MarcRecordClass* alone = new Utf8MarcRecordClass();
            reader->LoadXmlRecord(*record, text);
            if (reader->XmlRecordParsed()) {
                alone->SetXmlRecordIn(text);
                if (record->MarcRecordOut() != alone->MarcRecordOut() || record->LoadReport() != alone->LoadReport())
                    __builtin_trap();
            }
        } else if (record->IsMarc(text)) {
            record->SetMarcRecordIn(text);
        }
    }
    if (!reader->ReadWhole() && reader->ReadProblems().empty()) __builtin_trap();
    reader->CloseFile();
    return 0;
}
