// finish_in_window [--rounds N] [--warmup N] [--record ID] [--change NAME] [--config DIR]
//
// Times what the cataloguer waits for after every change, in the program's own main
// window: the window is made and started by the program's start-up sequence on a copy of
// the shipped configuration (--config, default the source tree's config/) and fresh
// settings (NacoSymbol DLC, every web service on a loopback port where nothing listens),
// offscreen unless QT_QPA_PLATFORM says otherwise. Real authority records of the
// fixtures are opened in turn:
//
//   111            20 fields (100)   tests/fixtures/engine/evergreen-concerto_enhanced-authorities.xml
//   n79021164      63 fields (100)   tests/fixtures/web/n79021164.marcxml.xml
//   n78095332     140 fields (100)   tests/fixtures/records/auth-lc-rda.mrc (the largest real one)
//   n0001           6 fields (100)   tests/fixtures/finish/open-slow-670-record.mrc (a fuzz-found 670)
//
// Each record is first opened, round after round, as the program opens a record it was
// handed (the checks on arrival, the 046 against the 670s among them, validation, the
// displays): the "open" row, with the opening's events and paint.
// and in each, round after round, one change is made as the Edit menu's commands make it
// and undone with Edit, Undo:
//
//   add 670     a 670 added to the record (MyMarcRecord2), the finish of kind 1
//   change 1XX  the heading's $a changed in place, the finish of kind 2
//   delete 4XX  the caret on the first 4XX and Edit, Delete (the command itself)
//
// "finish" is the change and everything up to the window standing still again: the
// finish (settling, validation, the displays, the undo push), the events it left queued
// and a forced paint of the authority pane, the source pane and the message list.
// "undo" is Edit, Undo with the same events and paint. Each (record, change) runs
// --warmup rounds untimed (default 3), then --rounds timed ones (default 40); the table
// gives the median, the 95th percentile and the maximum in milliseconds. --record and
// --change (open, add, change, delete) keep one record or one change (for a profiler).

#include <QApplication>
#include <QListWidget>
#include <QTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_configuration.h"
#include "driver_config.h"
#include "engine/operation_frame.h"
#include "platform/files.h"
#include "record/model/record_view.h"
#include "session/editing/marc_definitions.h"
#include "record/model/utf8_marc_record.h"
#include "scratch_folder.h"
#include "record/text/text_helpers.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "settings/settings_store.h"
#include "sources/files/marc_file.h"
#include "ui/main_window/frm_preview_plus.h"
#include "ui/startup/startup_sequence.h"
#include "ui/widgets/event_hooks.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/rich_text_box.h"
#include "web/fetch/web_fetch.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNowhere = "http://127.0.0.1:9";

struct BenchRecord {
    std::string Id;
    std::string Text;  // ISO 2709
    int Fields = 0;
};

std::string ControlNumber(const std::string& iso) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(iso);
    for (const FieldView field : record.Fields())
        if (field.Tag() == "001") return TrimBlanks(std::string(field.ControlData()));
    return {};
}

// The record with this 001 in a fixture file (ISO 2709 or MARCXML), read by the program's
// own file reader.
BenchRecord RecordFrom(const std::string& file, const std::string& id) {
    Utf8MarcFileClass reader;
    reader.OpenFile(std::string(DARO_FIXTURES_DIR) + "/" + file);
    std::string text;
    while (reader.ReadNextRecord(text)) {
        if (reader.FileFormat() == Utf8MarcFileClass::Format::MarcXml) {
            Utf8MarcRecordClass xml;
            xml.SetCharacterSetOut("U");
            reader.LoadXmlRecord(xml, text);
            text = xml.MarcRecordOut();
        }
        if (ControlNumber(text) != id) continue;
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(text);
        return BenchRecord{id, text, record.FldCount()};
    }
    // A single record with a prefix and no declaration, as the national library's
    // service hands it out: the record reader of the model takes it whole.
    if (ReadWholeFile(std::string(DARO_FIXTURES_DIR) + "/" + file, text)) {
        Utf8MarcRecordClass xml;
        xml.SetCharacterSetOut("U");
        xml.SetXmlRecordIn(text);
        text = xml.MarcRecordOut();
        if (ControlNumber(text) == id) return BenchRecord{id, text, xml.FldCount()};
    }
    std::cerr << "finish_in_window: no record " << id << " in " << file << "\n";
    std::exit(1);
}

struct Figures {
    double Median = 0, P95 = 0, Max = 0;
};

Figures FiguresOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return {};
    auto at = [&ms](double q) {
        const size_t i = static_cast<size_t>(q * static_cast<double>(ms.size() - 1) + 0.5);
        return ms[std::min(i, ms.size() - 1)];
    };
    return Figures{at(0.5), at(0.95), ms.back()};
}

double LoadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

class WindowBench {
public:
    explicit WindowBench(std::string configSource) : configSource_(std::move(configSource)) {}

    void Start();
    void Open(const BenchRecord& record);
    // Milliseconds of an opening through its events and paint.
    double TimedOpen(const BenchRecord& record);
    // Milliseconds of one change through its finish, and of its undo.
    double Change(const std::string& change);
    double Undo();
    int UndoLevel() const { return Session().gbllUndoLast; }
    size_t Questions() const { return questions_; }

private:
    void Settle();
    double Timed(const std::function<void()>& step);

    std::string configSource_;
    // Removed when the run ends (the window goes first: it holds files in it open).
    ScratchFolder scratchFolder_{"finish-in-window"};
    fs::path scratch_;
    std::unique_ptr<FrmPreviewPlus> window_;
    size_t questions_ = 0;
};

void WindowBench::Start() {
    scratch_ = scratchFolder_.Path();
    fs::create_directories(scratch_ / "settings");
    ::setenv("XDG_CONFIG_HOME", (scratch_ / "settings").c_str(), 1);
    for (const char* proxy : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        ::setenv(proxy, kNowhere, 1);
    // The validator writes its table cache beside the tables: a copy, without a cache.
    const fs::path config = scratch_ / "config";
    CopyConfigurationFolder(configSource_, config);
    using PellworthClassCode::SaveSettingValue;
    SaveSettingValue(kSettingsApplication, "General", "ConfigurationPath", config.string() + "/");
    SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "DLC");
    SaveSettingValue(kSettingsApplication, "General", "FieldChangeFormShowMarcDefinition", "False");
    for (const char* service : {"LcLinkedData", "LcDomain", "LcPermalink", "Mesh", "Viaf", "Cerl", "CerlSru", "Getty",
                                "GettyAnswers", "CanadianNames", "CanadianNamesAnswers", "CanadianNamesSite",
                                "FindAGrave", "Wikidata", "Wikipedia", "GeoNames", "Gnis", "Gns", "OpenVivo", "Devi",
                                kMarcFormatPagesKey})
        SaveSettingValue(kSettingsApplication, kWebServicesSection, service, kNowhere);

    // A question would stop the run: each is answered No (or Cancel) and counted.
    DialogAnswerer answers;
    answers.message = [this](const std::string&, const std::string&) { ++questions_; };
    answers.yesNo = [this](const std::string&, const std::string&) { return ++questions_, false; };
    answers.yesNoCancel = [this](const std::string&, const std::string&) { return ++questions_, 0; };
    answers.input = [this](const std::string&, const std::string&, const std::string&) {
        ++questions_;
        return InputBoxAnswer{false, ""};
    };
    answers.choice = [this](const std::string&, const std::string&, const std::vector<std::string>&) {
        return ++questions_, -1;
    };
    answers.openUrl = [](const std::string&) {};
    SetDialogAnswerer(answers);

    window_ = std::make_unique<FrmPreviewPlus>();
    window_->SetProgramEnder([] {});
    if (RunStartupSequence(*window_) != StartupOutcome::WindowShown) {
        std::cerr << "finish_in_window: the start-up ended without a window\n";
        std::exit(1);
    }
    Settle();
}

void WindowBench::Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

double WindowBench::Timed(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    // What the window still has to do before it shows the result: the queued events
    // (layout, updates), then a paint of the panes that changed, forced.
    Settle();
    window_->AuthorityPane()->viewport()->repaint();
    window_->SourcePane()->viewport()->repaint();
    window_->MessageList()->viewport()->repaint();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void WindowBench::Open(const BenchRecord& record) {
    std::string text = record.Text;
    Operations().BaseRecordType = 2;
    Operations().OperationKind = 3;
    InvokePreviewForm(text, "", "");
    Settle();
}

double WindowBench::TimedOpen(const BenchRecord& record) {
    return Timed([this, &record] {
        std::string text = record.Text;
        Operations().BaseRecordType = 2;
        Operations().OperationKind = 3;
        InvokePreviewForm(text, "", "");
    });
}

double WindowBench::Change(const std::string& change) {
    return Timed([this, &change] {
        const std::string& stored = Session().SessionSlots[0].RecordText();
        if (change == "add") {
            Utf8MarcRecordClass& record = MyMarcRecord2();
            record.SetMarcRecordIn(stored);
            record.FldAdd("670", "  ", std::string(1, kDelimiter) + "aHer book, 2001:" + kDelimiter +
                                           "bt.p. (Eileen Maloy, b. 1950)", false);
            Preview_GenericFinishForChanges(record, 1, "670", true);
        } else if (change == "change") {
            Utf8MarcRecordClass& record = MyMarcRecord2();
            record.SetMarcRecordIn(stored);
            if (!record.FldFindFirst("1", "") || !record.SfdFindFirst("a", "")) return;
            record.SfdChange("a", record.SfdText() + " Test");
            Preview_GenericFinishForChanges(record, 2, record.FldTag(), true);
        } else {
            // The caret on the first 4XX line of the pane, as a click there puts it.
            const std::string pane = window_->AuthorityPane()->Text();
            size_t line = 0;
            for (size_t at = 0; at < pane.size(); at = line + 2) {
                line = pane.find("\r\n", at);
                if (line == std::string::npos) line = pane.size();
                if (line - at > 6 && pane[at + 2] == '4' && pane[at + 5] == ':') {
                    window_->AuthorityPane()->SetSelection(static_cast<long>(at + 8), 0);
                    window_->UpdateEditMenu();
                    window_->RunCommand("mnuEditDelete");
                    return;
                }
            }
        }
    });
}

double WindowBench::Undo() { return Timed([this] { window_->RunCommand("mnuEditUndo"); }); }

}  // namespace

int main(int argc, char** argv) {
    int rounds = 40;
    int warmup = 3;
    std::string onlyRecord, onlyChange, config = DARO_CONFIG_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--rounds" && more) rounds = std::atoi(argv[++i]);
        else if (arg == "--warmup" && more) warmup = std::atoi(argv[++i]);
        else if (arg == "--record" && more) onlyRecord = argv[++i];
        else if (arg == "--change" && more) onlyChange = argv[++i];
        else if (arg == "--config" && more) config = argv[++i];
        else {
            std::cerr << "usage: finish_in_window [--rounds N] [--warmup N] [--record ID] [--change open|add|change|delete]"
                         " [--config DIR]\n";
            return 2;
        }
    }
    if (!ConfigurationFolderUsable("finish_in_window", config)) return 1;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int qtArgc = 1;
    static char name[] = "finish_in_window";
    static char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);
    InstallQtEventHooks();

    const std::vector<BenchRecord> records = {
        RecordFrom("engine/evergreen-concerto_enhanced-authorities.xml", "111"),
        RecordFrom("web/n79021164.marcxml.xml", "n79021164"),
        RecordFrom("records/auth-lc-rda.mrc", "n78095332"),
        RecordFrom("finish/open-slow-670-record.mrc", "n0001"),
    };
    WindowBench bench(config);
    bench.Start();
    std::printf("load average %.1f at the start\n", LoadAverage());
    std::printf("%-13s %6s %-11s %27s %27s\n", "record", "fields", "change", "finish ms: median  p95   max",
                "undo ms: median  p95   max");
    for (const BenchRecord& record : records) {
        if (!onlyRecord.empty() && record.Id != onlyRecord) continue;
        if (onlyChange.empty() || onlyChange == "open") {
            std::vector<double> open;
            for (int round = 0; round < warmup + rounds; ++round) {
                const double o = bench.TimedOpen(record);
                if (round >= warmup) open.push_back(o);
            }
            const Figures fo = FiguresOf(open);
            std::printf("%-13s %6d %-11s %15.2f %5.2f %5.2f %27s\n", record.Id.c_str(), record.Fields, "open", fo.Median,
                        fo.P95, fo.Max, "-");
            std::fflush(stdout);
        }
        // The fuzz-found record is there for its opening.
        if (record.Id == "n0001") continue;
        for (const char* change : {"add", "change", "delete"}) {
            if (!onlyChange.empty() && onlyChange != change) continue;
            bench.Open(record);
            std::vector<double> finish, undo;
            for (int round = 0; round < warmup + rounds; ++round) {
                const double f = bench.Change(change);
                if (bench.UndoLevel() != 1) {
                    std::cerr << "finish_in_window: " << change << " on " << record.Id << " changed nothing\n";
                    return 1;
                }
                const double u = bench.Undo();
                if (bench.UndoLevel() != 0) {
                    std::cerr << "finish_in_window: " << change << " on " << record.Id << " left undo level "
                              << bench.UndoLevel() << "\n";
                    return 1;
                }
                if (round < warmup) continue;
                finish.push_back(f);
                undo.push_back(u);
            }
            const Figures ff = FiguresOf(finish), fu = FiguresOf(undo);
            const std::string label = std::string(change) + (std::string(change) == "add" ? " 670" : std::string(change) == "change" ? " 1XX" : " 4XX");
            std::printf("%-13s %6d %-11s %15.2f %5.2f %5.2f %15.2f %5.2f %5.2f\n", record.Id.c_str(), record.Fields,
                        label.c_str(), ff.Median, ff.P95, ff.Max, fu.Median, fu.P95, fu.Max);
            std::fflush(stdout);
        }
    }
    std::printf("load average %.1f at the end; %d rounds after %d untimed; %zu questions answered No\n", LoadAverage(),
                rounds, warmup, bench.Questions());
    return 0;
}
