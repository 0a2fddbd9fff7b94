// Records per second through the MARC file reader: an ISO 2709 file, a segmented file
// and a MARCXML file read record by record; for MARCXML each record is also read into
// the record object.

#include <benchmark/benchmark.h>

#include <string>

#include "record/model/utf8_marc_record.h"
#include "sources/files/marc_file.h"

namespace {

std::string Fixture(const char* name) { return std::string(DARO_FIXTURES_DIR) + "/records/" + name; }

void ReadFile(benchmark::State& state, const std::string& path, bool loadXml) {
    Utf8MarcFileClass reader;
    Utf8MarcRecordClass record;
    int64_t records = 0;
    int64_t octets = 0;
    std::string text;
    for (auto _ : state) {
        reader.OpenFile(path);
        while (reader.ReadNextRecord(text)) {
            ++records;
            octets += static_cast<int64_t>(text.size());
            if (loadXml) reader.LoadXmlRecord(record, text);
        }
        reader.CloseFile();
    }
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(octets);
}

void BM_MarcFileIso2709(benchmark::State& state) { ReadFile(state, Fixture("auth-subset100.mrc"), false); }
void BM_MarcFileSegmented(benchmark::State& state) { ReadFile(state, Fixture("chabon-segmented.seg"), false); }
void BM_MarcFileMarcXml(benchmark::State& state) { ReadFile(state, Fixture("evergreen-auth_lc.xml"), false); }
void BM_MarcFileMarcXmlRecords(benchmark::State& state) { ReadFile(state, Fixture("evergreen-auth_lc.xml"), true); }

BENCHMARK(BM_MarcFileIso2709);
BENCHMARK(BM_MarcFileSegmented);
BENCHMARK(BM_MarcFileMarcXml);
BENCHMARK(BM_MarcFileMarcXmlRecords);

}  // namespace
