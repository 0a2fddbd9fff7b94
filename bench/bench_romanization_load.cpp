#include <benchmark/benchmark.h>

#include "romanization/romanization_class.h"

// Loading every shipped language file, as a switch of the configuration folder does.
static void BM_LoadAllRomanizationLanguages(benchmark::State& state) {
    for (auto _ : state) {
        RomanizationClass r;
        r.SetConfigurationFilePath(DARO_CONFIG_DIR);
        benchmark::DoNotOptimize(r.RomanizationLanguageCount());
    }
}
BENCHMARK(BM_LoadAllRomanizationLanguages)->Unit(benchmark::kMillisecond);
