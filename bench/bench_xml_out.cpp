// Records per second written as XML: every bibliographic record of four real files in
// each form of XMLRecordOut (0 MARCXML, 1 and 3 MODS, 2 and 4 Dublin Core, 5 enriched
// MODS), and the authority records of a real file as MADS. The records are loaded
// before the timing starts; only the writing is timed.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "record/model/utf8_marc_record.h"

namespace {

std::vector<std::unique_ptr<Utf8MarcRecordClass>> LoadRecords(const std::vector<std::string>& files,
                                                              bool authority) {
    std::vector<std::unique_ptr<Utf8MarcRecordClass>> records;
    for (const std::string& name : files) {
        std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/records/" + name, std::ios::binary);
        std::string text;
        while (std::getline(in, text, '\x1D')) {
            if (in.eof()) break;
            auto record = std::make_unique<Utf8MarcRecordClass>();
            record->SetMarcRecordIn(text + '\x1D');
            if (record->FldCount() == 0 || (record->MarcRecordFormat() == "A") != authority) continue;
            records.push_back(std::move(record));
        }
    }
    return records;
}

void WriteAll(benchmark::State& state, std::vector<std::unique_ptr<Utf8MarcRecordClass>>& records, int form) {
    if (records.empty()) {
        state.SkipWithError("no records");
        return;
    }
    int64_t written = 0, octets = 0;
    for (auto _ : state) {
        for (auto& record : records) {
            const std::string xml = record->XMLRecordOut(form);
            benchmark::DoNotOptimize(xml.data());
            octets += static_cast<int64_t>(xml.size());
            ++written;
        }
    }
    state.SetItemsProcessed(written);
    state.SetBytesProcessed(octets);
}

void BM_XmlRecordOutBibliographic(benchmark::State& state) {
    static auto records = LoadRecords({"camel.usmarc", "chabon.mrc", "hebrew.marc", "lul_fre_100.mrc"}, false);
    WriteAll(state, records, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_XmlRecordOutBibliographic)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_XmlRecordOutMads(benchmark::State& state) {
    static auto records = LoadRecords({"auth-subset100.mrc"}, true);
    WriteAll(state, records, 1);
}
BENCHMARK(BM_XmlRecordOutMads)->Unit(benchmark::kMillisecond);

}  // namespace
