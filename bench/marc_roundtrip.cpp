// marc_roundtrip [--utf8 | --marc8 | --xml] FILE: reads every record of FILE (ISO 2709; a
// segmented or MARCXML file through the MARC file reader) into the record model, walks all its fields and subfields, and writes each record back to
// standard output, back to back. With --utf8 every record is written in UTF-8
// (Leader/09 "a"): a MARC-8 record is converted as it is read. With --marc8 every
// record is written in MARC-8 (Leader/09 blank): a UTF-8 record is converted before it
// is written. With --xml every record is written as a MARCXML document (UTF-8), one
// after the other.
// The file is read in pieces and the records one at a time, so memory does not grow
// with the file; octets between records that cannot start one are skipped. Problems of
// records that could not be read or written are reported on standard error.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "record/model/iso2709_splitter.h"
#include "record/model/utf8_marc_record.h"
#include "sources/files/marc_file.h"

int main(int argc, char** argv) {
    bool toUtf8 = false;
    bool toMarc8 = false;
    bool toXml = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--utf8")
            toUtf8 = true;
        else if (arg == "--marc8")
            toMarc8 = true;
        else if (arg == "--xml")
            toXml = true;
        else
            path = arg;
    }
    if (path.empty() || (toUtf8 ? 1 : 0) + (toMarc8 ? 1 : 0) + (toXml ? 1 : 0) > 1) {
        std::cerr << "usage: marc_roundtrip [--utf8 | --marc8 | --xml] FILE\n";
        return 2;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "marc_roundtrip: cannot open " << path << "\n";
        return 1;
    }
    std::ios::sync_with_stdio(false);

    Utf8MarcRecordClass record;
    // Without either option each record stays in the set its leader declares.
    const bool keepSet = !toUtf8 && !toMarc8 && !toXml;
    if (keepSet) record.SetCharacterSetIn("M");
    // The file is read in pieces; the buffer holds at most one piece and the part of a
    // record that ran over its end.
    constexpr size_t kPiece = 1 << 20;
    std::string buffer;
    size_t at = 0;
    bool endOfInput = false;
    std::string text;
    long number = 0;
    long failed = 0;
    // Loads `text` (record `number`), walks it and writes it out.
    auto process = [&] {
        if (keepSet) {
            record.SetMarcRecordIn(std::string());
            record.SetCharacterSetOut(text.size() > 9 && text[9] == 'a' ? "U" : "M");
        }
        record.SetMarcRecordIn(text);
        // Read in UTF-8 (a MARC-8 record converted as it is read), then converted to
        // MARC-8 as a whole.
        if (toMarc8 && !record.MarcRecordIn().empty()) record.SetCharacterSetOut("M");
        if (record.MarcRecordIn().empty()) {
            ++failed;
            std::cerr << "record " << number << ": " << record.LoadReport();
            return;
        }
        if (!record.LoadReport().empty()) std::cerr << "record " << number << ": " << record.LoadReport();
        long walked = 0;
        if (record.FldMoveTop()) {
            while (record.FldMoveNext(true)) {
                if (record.SfdMoveTop())
                    while (record.SfdMoveNext(true)) walked += static_cast<long>(record.SfdText().size());
            }
        }
        if (toXml) {
            const int form = 0;
            const std::string xml = record.XMLRecordOut(form) + "\r\n";
            std::cout.write(xml.data(), static_cast<std::streamsize>(xml.size()));
            return;
        }
        const std::string out = record.MarcRecordOut();
        if (out.empty()) {
            ++failed;
            const std::string why = record.MarcRecordOutError();
            std::cerr << "record " << number << ": " << (why.empty() ? "no field could be read." : why) << "\n";
            return;
        }
        std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    };

    // Segmented and MARCXML files go through the MARC file reader.
    Utf8MarcFileClass reader;
    reader.OpenFile(path);
    if (reader.FileFormat() != Utf8MarcFileClass::Format::Iso2709) {
        const bool xml = reader.FileFormat() == Utf8MarcFileClass::Format::MarcXml;
        while (reader.ReadNextRecord(text)) {
            ++number;
            if (xml) {
                // MARCXML text is UTF-8: read so, and written as ISO 2709.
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
            process();
        }
        std::cout.flush();
        if (failed > 0) std::cerr << "marc_roundtrip: " << failed << " of " << number << " records not written\n";
        return 0;
    }
    for (;;) {
        Iso2709Span span;
        const Iso2709Next next = NextIso2709Record(buffer, at, endOfInput, span);
        if (next != Iso2709Next::kRecord) {
            if (next == Iso2709Next::kEnd && endOfInput) {
                if (span.Skipped > 0)
                    std::cerr << "after record " << number << ": " << span.Skipped
                              << " octets that cannot start a record were skipped.\n";
                break;
            }
            buffer.erase(0, at + span.Skipped);
            at = 0;
            const size_t held = buffer.size();
            buffer.resize(held + kPiece);
            in.read(buffer.data() + held, static_cast<std::streamsize>(kPiece));
            buffer.resize(held + static_cast<size_t>(in.gcount()));
            if (!in) endOfInput = true;
            continue;
        }
        at = span.Start + span.Length;
        text.assign(buffer, span.Start, span.Length);
        ++number;
        const std::string boundary = span.Report();
        if (!boundary.empty()) std::cerr << "record " << number << ": " << boundary;
        process();
    }
    std::cout.flush();
    if (failed > 0) std::cerr << "marc_roundtrip: " << failed << " of " << number << " records not written\n";
    return 0;
}
