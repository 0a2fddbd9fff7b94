// marc_roundtrip [--utf8 | --marc8] FILE: reads every ISO 2709 record of FILE into the
// record model, walks all its fields and subfields, and writes each record back to
// standard output, back to back. With --utf8 every record is written in UTF-8
// (Leader/09 "a"): a MARC-8 record is converted as it is read. With --marc8 every
// record is written in MARC-8 (Leader/09 blank): a UTF-8 record is converted before it
// is written.
// Records are read one at a time, so memory does not grow with the file. Problems of
// records that could not be read or written are reported on standard error.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "record/model/utf8_marc_record.h"

int main(int argc, char** argv) {
    bool toUtf8 = false;
    bool toMarc8 = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--utf8")
            toUtf8 = true;
        else if (arg == "--marc8")
            toMarc8 = true;
        else
            path = arg;
    }
    if (path.empty() || (toUtf8 && toMarc8)) {
        std::cerr << "usage: marc_roundtrip [--utf8 | --marc8] FILE\n";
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
    const bool keepSet = !toUtf8 && !toMarc8;
    if (keepSet) record.SetCharacterSetIn("M");
    std::string text;
    long number = 0;
    long failed = 0;
    while (std::getline(in, text, '\x1D')) {
        const bool terminated = !in.eof();
        if (!terminated && text.find_first_not_of("\r\n \x1A") == std::string::npos) break;
        if (terminated) text += '\x1D';
        ++number;
        const size_t start = text.find_first_not_of("\r\n");
        if (start != std::string::npos && start > 0) text.erase(0, start);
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
