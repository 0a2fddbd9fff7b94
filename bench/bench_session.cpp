/*
 * Times the work that follows an edit to an authority record in the session, once on a series of
 * records and once on a single record grown by many edits. Both benchmarks work on program-wide
 * state, so they recreate the engine state, reset the session and configure the validator before a
 * record is opened. An edit loads a record text into the shared working record, adds a field and
 * passes it to the finishing call. The message centre is cleared at the end, so that no messages
 * are left for whatever runs next in the process.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_configuration.h"
#include "engine/operation_frame.h"
#include "platform/files.h"
#include "record/model/utf8_marc_record.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"
#include "validation/certan.h"

namespace {

// Splits the file at 0x1D, the MARC record terminator, which stays with its record: "abc", 0x1D,
// "de", 0x1D gives records of 4 and 3 octets. Octets after the last terminator are dropped.
std::vector<std::string> AuthorityRecords() {
    std::string file;
    ReadWholeFile(std::filesystem::path(DARO_FIXTURES_DIR) / "records" / "auth-subset100.mrc", file);
    std::vector<std::string> records;
    size_t start = 0;
    for (size_t end = file.find('\x1D'); end != std::string::npos; end = file.find('\x1D', start)) {
        records.push_back(file.substr(start, end + 1 - start));
        start = end + 1;
    }
    return records;
}

// The session's own validator over a copy of the shipped tables.
void ConfigureValidator() {
    PellworthState().FldOrderFolder = ConfigurationCopy("daro-bench-session-config");
    Preview_InitializeMyCertan();
    // The tag tables are read here, ahead of the timed loops.
    Certan().ValidateMarcRecordReadUpTagTablesEtc();
}

// Opens each real authority record in turn and times the finish after one added field:
// validation with the program's validator, the three displays, the undo push.
void BM_FinishAfterOneChange(benchmark::State& state) {
    RecreateEngineState();
    ResetSessionState();
    ConfigureValidator();
    auto& options = PellworthState();
    options.DisplayFontSize = 10;
    options.RecordFixedFieldFontSize = 10;
    options.ValidationShowChangesMade = true;
    const std::vector<std::string> records = AuthorityRecords();
    size_t next = 0;
    double lines = 0;
    for (auto _ : state) {
        // Opening the record and adding the field happen with the clock stopped, so only the
        // finish is measured.
        state.PauseTiming();
        // The index wraps, so a run with more iterations than records starts again at the first.
        std::string record = records[next++ % records.size()];
        Operations().BaseRecordType = 2;
        Operations().OperationKind = 3;
        InvokePreviewForm(record, "", "");
        Utf8MarcRecordClass& working = MyMarcRecord2();
        // The edit starts from the text the session holds after opening, not from the string read
        // from the file.
        working.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        // The literals are split after \x1F because a and b are hex digits and would otherwise be
        // read as part of the escape.
        working.FldAdd("670", "  ", "\x1F" "aHer book, 2001:\x1F" "bt.p. (Eileen Maloy, b. 1950)", false);
        state.ResumeTiming();
        Preview_GenericFinishForChanges(working, 1, "670", true);
        lines += static_cast<double>(Session().MessageLines.size());
    }
    // Message-list lines per finish: shows the validator ran.
    state.counters["lines"] = benchmark::Counter(lines, benchmark::Counter::kAvgIterations);
    MessageCentral().ResetAll();
}
BENCHMARK(BM_FinishAfterOneChange)->Unit(benchmark::kMillisecond);

// The same finish on a record grown by 40 edits (46 fields), the undo stack growing.
void BM_FinishAfterManyChanges(benchmark::State& state) {
    RecreateEngineState();
    ResetSessionState();
    ConfigureValidator();
    PellworthState().DisplayFontSize = 10;
    // The fourth record of the file, so the file must hold at least four.
    std::string record = AuthorityRecords()[3];
    Operations().BaseRecordType = 2;
    InvokePreviewForm(record, "", "");
    Utf8MarcRecordClass& working = MyMarcRecord2();
    for (int i = 0; i < 40; ++i) {
        // Each round starts from the session's current text, which is how the added fields pile
        // up; the running number keeps them distinct.
        working.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        working.FldAdd("670", "  ", "\x1F" "aSource " + std::to_string(i) + ", 2001", false);
        Preview_GenericFinishForChanges(working, 1, "670", true);
    }
    const std::string grown = Session().SessionSlots[0].RecordText();
    for (auto _ : state) {
        // Going back to the saved text keeps the record at the same size in each iteration;
        // otherwise it would gain a 667 every time. Unlike in the benchmark above, loading and
        // adding are timed here.
        working.SetMarcRecordIn(grown);
        working.FldAdd("667", "  ", "\x1F" "aNote", false);
        Preview_GenericFinishForChanges(working, 1, "667", true);
    }
    MessageCentral().ResetAll();
}
BENCHMARK(BM_FinishAfterManyChanges)->Unit(benchmark::kMillisecond);

}  // namespace
