// Music subject headings converted to 382 texts per second, against the shipped medium
// vocabulary (after the first round every term is in the converter's table).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fields/music/music650_to_382.h"
#include "record/model/utf8_marc_record.h"

namespace {

const std::vector<std::string>& MusicHeadings() {
    static const std::vector<std::string> headings = [] {
        std::vector<std::string> out;
        for (const char* h :
             {"Sonatas (Violin and piano)", "Trios (Piano, violin, cello)", "String quartets", "Piano music (4 hands)",
              "Violin and piano music", "Concertos (Violin)\x1fvSolo with piano", "Choruses (Mixed voices, 4 parts)",
              "Songs (High voice) with piano", "Brass quintets", "Ballets\x1fvPiano scores", "Madrigals",
              "Suites (Flute, oboe, and string orchestra)", "Piano\x1fvMethods\x1fvJuvenile", "Bassoon with orchestra",
              "Monologues with music (Orchestra)", "Symphonies\x1fvScores", "Xyz music", "Sonatas"})
            out.push_back(std::string("\x1f" "a") + h);
        return out;
    }();
    return headings;
}

void BM_MusicHeadingsTo382(benchmark::State& state) {
    Music650To382::Music650To382Class converter;
    converter.SetParm_InstrumentNameConfigurationFile(std::string(DARO_CONFIG_DIR) + "/MusicMedium.Lcmpt.txt");
    converter.SetParm_Subfield2Code("lcmpt");
    Utf8MarcRecordClass record;
    record.SetFldOrderFolder(DARO_CONFIG_DIR);
    std::string s3;
    size_t built = 0;
    for (auto _ : state) {
        for (const std::string& h : MusicHeadings()) {
            built += converter.Convert650To382_Text("c", h, record, "1", s3) == 1 ? 1 : 0;
            benchmark::DoNotOptimize(converter.Return_Finished382Field());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * MusicHeadings().size()));
    state.counters["headings_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * MusicHeadings().size()), benchmark::Counter::kIsRate);
    state.counters["built"] = benchmark::Counter(static_cast<double>(built), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MusicHeadingsTo382);

}  // namespace
