// Records per second through the record model: every record of an ISO 2709 file is
// loaded, walked field by field and subfield by subfield, and written back. The file is
// read one record at a time. DARO_BENCH_MARC_FILE names a large file to measure; by
// default the authority fixture is used.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "record/model/utf8_marc_record.h"

namespace {

std::string BenchFile() {
    const char* file = std::getenv("DARO_BENCH_MARC_FILE");
    if (file && *file) return file;
    return std::string(DARO_FIXTURES_DIR) + "/records/auth-subset100.mrc";
}

void BM_MarcRecordRoundTrip(benchmark::State& state) {
    const std::string path = BenchFile();
    Utf8MarcRecordClass record;
    int64_t records = 0;
    int64_t octets = 0;
    std::string text;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            state.SkipWithError("cannot open the record file");
            return;
        }
        while (std::getline(in, text, '\x1D')) {
            if (in.eof()) break;  // trailing octets after the last record
            text += '\x1D';
            record.SetMarcRecordIn(text);
            size_t walked = 0;
            if (record.FldMoveTop()) {
                while (record.FldMoveNext(true)) {
                    walked += record.FldTag().size();
                    if (record.SfdMoveTop())
                        while (record.SfdMoveNext(true)) walked += record.SfdText().size();
                }
            }
            benchmark::DoNotOptimize(walked);
            const std::string out = record.MarcRecordOut();
            benchmark::DoNotOptimize(out.data());
            ++records;
            octets += static_cast<int64_t>(text.size());
        }
    }
    state.SetItemsProcessed(records);
    state.SetBytesProcessed(octets);
}
BENCHMARK(BM_MarcRecordRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
