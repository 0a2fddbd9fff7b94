// create_authority [--nuc SYMBOL] FILE: for each bibliographic record of FILE, the
// create operation on each access point that the File menu accepts (1XX, 240, 6XX and
// 7XX names and titles, 651, 8XX series, and a 490 with first indicator 0; never an
// 880), taken whole as a double-click takes it (the subfields File, Open keeps) and run
// as File, Open runs it (a second run without a 670 $b when the first asks for one),
// with every question answered by its default; each new record then takes the steps
// the window's opening runs on an arriving record (a 430 from a title part, the RDA
// changes, a conference's 368, the 046's $2 edtf, the 382 vocabulary), through the
// window's own routines. Each authority record is written
// to standard output as ISO 2709 UTF-8, back to back; standard error gets one line per
// access point: record number, tag, return code and the error text, if any, and after it
// a line "<tab>changed: TEXT" for each change the arrival steps made (their own messages,
// and the change guard's line for a change none of them names). FILE is
// ISO 2709, segmented or MARCXML; exit status 1 when part of it could not be read (the
// reason on standard error).

#include <iostream>
#include <string>
#include <vector>

#include "create_road.h"
#include "driver_input.h"
#include "settings/message_central.h"
#include "driver_options.h"

namespace {

struct AccessPoint {
    std::string tag, indicators, text;
};

}  // namespace

int main(int argc, char** argv) {
    const char* const kUsage = "usage: create_authority [--nuc SYMBOL] FILE\n";
    std::string path;
    std::string nuc = "DLC";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--nuc" && i + 1 < argc) nuc = argv[++i];
        else if (RefusedOption("create_authority", arg, kUsage)) return 2;
        else path = arg;
    }
    if (path.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    DriverInput input("create_authority");
    if (!input.Open(path)) return 1;
    std::ios::sync_with_stdio(false);

    CreateRoad road(nuc);

    Utf8MarcRecordClass reader;
    long number = 0;
    long created = 0;
    for (std::string text; input.NextRecord(reader, text);) {
        number = input.Number();
        const std::string kind = reader.MarcRecordFormat();
        if (kind == "A" || kind == "H") continue;
        std::vector<AccessPoint> points;
        // The fields File, Open accepts, taken whole: the subfields its filter keeps.
        for (bool more = reader.FldMoveFirst(true); more; more = reader.FldMoveNext(true)) {
            const std::string tag = reader.FldTag();
            if (AccessPointRefusal(tag, reader.FldInd()).empty())
                points.push_back({tag, reader.FldInd(), reader.FldText()});
        }
        for (const AccessPoint& p : points) {
            const CreateRoad::Outcome outcome = road.Create(reader, p.tag, p.indicators, p.text);
            if (!outcome.record.empty()) {
                std::cout.write(outcome.record.data(), static_cast<std::streamsize>(outcome.record.size()));
                ++created;
            }
            std::cerr << number << '\t' << p.tag << '\t' << outcome.result << '\t' << outcome.error << '\n';
            if (!outcome.record.empty()) {
                MessageCentralClass& centre = MessageCentral();
                for (int m = 1; m <= centre.ChangeMessageCount(); ++m) {
                    centre.SetChangeMessageIndex(m);
                    std::cerr << "\tchanged: " << centre.ChangeMessageText() << '\n';
                }
            }
        }
    }
    std::cout.flush();
    std::cerr << "create_authority: " << created << " authority records from " << input.Number() << " records\n";
    return input.Finish();
}
