// One full save of every setting into the store, in store modes 0 and 1.

#include <benchmark/benchmark.h>

#include <string>

#include "scratch_folder.h"
#include "settings/pellworth_state.h"
#include "settings/saved_settings.h"

namespace {

// A private configuration folder, so that the benchmark never touches the user's files.
class BenchConfigHome {
public:
    BenchConfigHome() { RecreateEngineState(); }
    ~BenchConfigHome() { RecreateEngineState(); }

private:
    RunSettings settings_{"daro_bench_settings"};
};

void BM_SaveAllSettings(benchmark::State& state) {
    BenchConfigHome home;
    PellworthState().ParameterSaveMode = state.range(0);
    PellworthState().Subfield2Terms = {"aat", "fast", "lcgft"};
    // The first save creates the files; the timed ones rewrite them, as the options
    // dialog's OK does.
    Preview_SaveSettings(false, "");
    for (auto _ : state) {
        Preview_SaveSettings(false, "");
    }
}
BENCHMARK(BM_SaveAllSettings)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
