// create_authority [--nuc SYMBOL] FILE: for each bibliographic record of FILE, the
// create operation on each access point that the File menu accepts (1XX, 240, 6XX and
// 7XX names and titles, 651, 8XX series, and a 490 with first indicator 0; never an
// 880), with every question answered by its default. Each authority record is written
// to standard output as ISO 2709 UTF-8, back to back; standard error gets one line per
// access point: record number, tag, return code and the error text, if any. FILE is
// ISO 2709, segmented or MARCXML; exit status 1 when part of it could not be read (the
// reason on standard error).

#include <iostream>
#include <string>

#include "driver_input.h"
#include "engine/authority_operations.h"
#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/heading_state.h"
#include "engine/operation_frame.h"
#include "platform/error.h"
#include "record/model/utf8_marc_record.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"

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

bool QualifyingAccessPoint(const std::string& tag, const std::string& indicators) {
    static const std::string kTags =
        " 100 110 111 130 240 600 610 611 630 651 700 710 711 730 800 810 811 830 ";
    if (tag == "490") return !indicators.empty() && indicators[0] == '0';
    return kTags.find(" " + tag + " ") != std::string::npos;
}

struct AccessPoint {
    std::string tag, indicators, text;
};

// The heading a cataloguer selects in a series field: the text before its numbering
// ($v) and ISSN ($x), which the formulation reads from the field itself.
std::string SelectedHeading(const std::string& tag, const std::string& text) {
    if (tag != "490" && tag[0] != '8') return text;
    for (size_t at = 0; at + 1 < text.size(); ++at)
        if (text[at] == '\x1f' && (text[at + 1] == 'v' || text[at + 1] == 'x')) return text.substr(0, at);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    std::string nuc = "DLC";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--nuc" && i + 1 < argc) nuc = argv[++i];
        else path = arg;
    }
    if (path.empty()) {
        std::cerr << "usage: create_authority [--nuc SYMBOL] FILE\n";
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
        for (bool more = reader.FldMoveFirst(true); more; more = reader.FldMoveNext(true)) {
            const std::string tag = reader.FldTag();
            if (QualifyingAccessPoint(tag, reader.FldInd())) points.push_back({tag, reader.FldInd(), SelectedHeading(tag, reader.FldText())});
        }
        for (const AccessPoint& p : points) {
            int result = kOperationError;
            std::string error;
            try {
                MarcIn1_Let(bibliographic);
                InputTag_Let(p.tag);
                InputInd_Let(p.indicators);
                InputField_Let(p.text);
                result = DaroridudAvirad_Sub(true);
                if (result == kOperationRunAgain) {
                    const int fullStop = HeadingState().ReturnStatusOfTerminalFullStop;
                    MarcIn1_Let(bibliographic);
                    InputTag_Let(p.tag);
                    InputInd_Let(p.indicators);
                    InputField_Let(p.text);
                    EngineOption::SetTextToUseIn670b("");
                    EngineOption::SetNo670b(true);
                    EngineOption::SetInputStatusOfTerminalFullStop(fullStop);
                    result = DaroridudAvirad_Sub(true);
                }
            } catch (const ProgramError& e) {
                error = e.Text();
            }
            const std::string& out = Operations().MarcOut;
            if (result == kOperationError) error = out;
            if (result == kOperationDone && !out.empty()) {
                std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
                ++created;
            }
            std::cerr << number << '\t' << p.tag << '\t' << result << '\t' << error << '\n';
        }
    }
    std::cout.flush();
    SetEngineQuestions(nullptr);
    std::cerr << "create_authority: " << created << " authority records from " << number << " records\n";
    return input.Finish();
}
