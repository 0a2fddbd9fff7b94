// One full save of every setting into the store, in store modes 0 and 1.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "settings/pellworth_state.h"
#include "settings/saved_settings.h"

namespace {

// A private configuration folder, so that the benchmark never touches the user's files.
class BenchConfigHome {
public:
    BenchConfigHome() {
        char tmpl[] = "/tmp/daro_bench_settings_XXXXXX";
        char* made = ::mkdtemp(tmpl);
        folder_ = made ? made : "/tmp/daro_bench_settings";
        ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        RecreateEngineState();
    }
    ~BenchConfigHome() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        RecreateEngineState();
    }

private:
    std::filesystem::path folder_;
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
