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

#include "driver_input.h"
#include "engine/authority_operations.h"
#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/operation_frame.h"
#include "platform/error.h"
#include "record/model/utf8_marc_record.h"
#include "settings/change_guard.h"
#include "settings/message_central.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"
#include "session/opening_steps.h"
#include "sources/files/file_commands.h"
#include "driver_options.h"

namespace {

// The default of every question: No, the text offered, the first row, the panel
// cancelled.
class DefaultAnswers : public EngineQuestions {
public:
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    std::string AskText(const std::string&, const std::string&, const std::string& defaultText) override {
        return defaultText;
    }
    ChoiceAnswer AskChoice(const std::string&, const std::string&, const std::vector<std::string>& rows) override {
        return {!rows.empty(), rows.empty() ? -1 : 0};
    }
    PanelAnswer AskPanel670b(const std::string&, const std::string&) override { return {}; }
    PanelAnswer AskFieldPanel(const std::string&, const std::string&, const std::string&, const std::string&) override {
        return {};
    }
};

// The record as the window's opening leaves it before its validation: the arrival
// steps that act on the record alone, in the window's order.
// The change list then holds the steps' messages and a line for each change they made
// that none of them names.
std::string AsArrived(const std::string& created) {
    MessageCentral().ResetAll();
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    // A field the steps add takes its place in the tag order, as in the window's record.
    record.SetFldOrderFolder(PellworthState().FldOrderFolder.empty() ? std::string(DARO_CONFIG_DIR)
                                                                     : PellworthState().FldOrderFolder);
    record.SetMarcRecordIn(created);
    OpeningSteps::RecordArrivalSteps(record);
    const std::string out = record.MarcRecordOut();
    if (out.empty()) return created;
    TellUntoldChanges(created, out, MessageCentral());
    return out;
}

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

    RecreateEngineState();
    PellworthClassCode::ResetOptionDefaults(true);
    // Through "???" first: replacing the start-up placeholder would save the symbol
    // in the user's settings.
    PellworthClassCode::Nuc_Let("???");
    PellworthClassCode::Nuc_Let(nuc);
    PellworthState().NucSeriesUsage = nuc;
    DefaultAnswers answers;
    SetEngineQuestions(&answers);

    Utf8MarcRecordClass reader;
    long number = 0;
    long created = 0;
    for (std::string text; input.Next(text);) {
        number = input.Number();
        reader.SetMarcRecordIn(text);
        if (reader.MarcRecordIn().empty()) {
            input.NotWritten("not a MARC record: " + reader.LoadReport());
            continue;
        }
        const std::string kind = reader.MarcRecordFormat();
        if (kind == "A" || kind == "H") continue;
        const std::string bibliographic = reader.MarcRecordOut();
        std::vector<AccessPoint> points;
        // The fields File, Open accepts, taken whole: the subfields its filter keeps.
        for (bool more = reader.FldMoveFirst(true); more; more = reader.FldMoveNext(true)) {
            const std::string tag = reader.FldTag();
            if (AccessPointRefusal(tag, reader.FldInd()).empty())
                points.push_back({tag, reader.FldInd(), FilterFieldBySubfieldCodes(SubfieldCodesForTag(tag), reader.FldText())});
        }
        for (const AccessPoint& p : points) {
            int result = kOperationError;
            std::string error;
            Operations().MarcOut.clear();
            try {
                OperationInputs inputs;
                inputs.MarcIn1 = bibliographic;
                inputs.InputTag = p.tag;
                inputs.InputInd = p.indicators;
                inputs.InputField = p.text;
                result = CreateWithSecondRun(inputs, [](const OperationInputs& given, int& status) {
                    return RunCreateOperation(given, true, status);
                });
            } catch (const ProgramError& e) {
                // An input setter refused the heading: its own text.
                error = e.Text();
            }
            std::string out = Operations().MarcOut;
            if (result == kOperationError && error.empty()) error = out;
            if (result == kOperationDone && !out.empty()) out = AsArrived(out);
            if (result == kOperationDone && !out.empty()) {
                std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
                ++created;
            }
            std::cerr << number << '\t' << p.tag << '\t' << result << '\t' << error << '\n';
            if (result == kOperationDone && !out.empty()) {
                MessageCentralClass& centre = MessageCentral();
                for (int m = 1; m <= centre.ChangeMessageCount(); ++m) {
                    centre.SetChangeMessageIndex(m);
                    std::cerr << "\tchanged: " << centre.ChangeMessageText() << '\n';
                }
            }
        }
    }
    std::cout.flush();
    SetEngineQuestions(nullptr);
    std::cerr << "create_authority: " << created << " authority records from " << number << " records\n";
    return input.Finish();
}
