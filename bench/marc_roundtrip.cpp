// marc_roundtrip [--utf8] FILE: reads every record of FILE (ISO 2709, a segmented file
// or MARCXML, through the MARC file reader) into the record model, walks all its fields
// and subfields, and writes each record back to standard output as ISO 2709, back to
// back. With --utf8 every record is written in UTF-8 (Leader/09 "a"):
// a MARC-8 record is converted as it is read.
// Records are read one at a time, so memory does not grow with the file. Problems of
// records that could not be read or written are reported on standard error.

#include <cstdio>
#include <iostream>
#include <string>

#include "record/model/utf8_marc_record.h"
#include "sources/files/marc_file.h"

int main(int argc, char** argv) {
    bool toUtf8 = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--utf8")
            toUtf8 = true;
        else
            path = arg;
    }
    if (path.empty()) {
        std::cerr << "usage: marc_roundtrip [--utf8] FILE\n";
        return 2;
    }
    Utf8MarcFileClass reader;
    reader.OpenFile(path);
    if (reader.EndOfFile()) {
        std::cerr << "marc_roundtrip: cannot open " << path << " (or it holds fewer than 29 octets)\n";
        return 1;
    }
    const bool xml = reader.FileFormat() == Utf8MarcFileClass::Format::MarcXml;
    std::ios::sync_with_stdio(false);

    Utf8MarcRecordClass record;
    // Without --utf8 each record stays in the set its leader declares.
    if (!toUtf8) record.SetCharacterSetIn("M");
    std::string text;
    long number = 0;
    long failed = 0;
    while (reader.ReadNextRecord(text)) {
        ++number;
        if (xml) {
            // MARCXML text is UTF-8: read it so and write it out as ISO 2709.
            record.SetMarcRecordIn(std::string());
            record.SetCharacterSetOut("U");
            record.SetXmlRecordIn(text);
            text = record.MarcRecordOut();
            if (text.empty()) {
                ++failed;
                std::cerr << "record " << number << ": no leader or field could be read from the MARCXML.\n";
                continue;
            }
        }
        if (!toUtf8) {
            record.SetMarcRecordIn(std::string());
            record.SetCharacterSetOut(text.size() > 9 && text[9] == 'a' ? "U" : "M");
        }
        record.SetMarcRecordIn(text);
        if (record.MarcRecordIn().empty()) {
            ++failed;
            std::cerr << "record " << number << ": " << record.LoadReport();
            continue;
        }
        if (!record.LoadReport().empty()) std::cerr << "record " << number << ": " << record.LoadReport();
        long walked = 0;
        if (record.FldMoveTop()) {
            while (record.FldMoveNext(true)) {
                if (record.SfdMoveTop())
                    while (record.SfdMoveNext(true)) walked += static_cast<long>(record.SfdText().size());
            }
        }
        const std::string out = record.MarcRecordOut();
        if (out.empty()) {
            ++failed;
            const std::string why = record.MarcRecordOutError();
            std::cerr << "record " << number << ": " << (why.empty() ? "no field could be read." : why) << "\n";
            continue;
        }
        std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    }
    std::cout.flush();
    if (failed > 0) std::cerr << "marc_roundtrip: " << failed << " of " << number << " records not written\n";
    return 0;
}
