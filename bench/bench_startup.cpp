// Start-up to a shown main window, on the shipped configuration: the option set loaded
// from a saved settings store (the NACO symbol known, so nothing is asked), the window
// placed, the lists filled, the validator configured, the window shown and painted.
#ifdef DARO_BENCH_UI

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <string>

#include "bench_configuration.h"
#include "bench_qt_app.h"
#include "scratch_folder.h"
#include "session/session_state.h"
#include "settings/settings_store.h"
#include "ui/main_window/frm_preview_plus.h"
#include "ui/startup/startup_sequence.h"

namespace {

// One start-up to the shown window; false (the benchmark told) when it ended without one.
bool StartOnce(benchmark::State& state) {
    ResetSessionState();
    FrmPreviewPlus window;
    window.SetProgramEnder([] {});
    if (RunStartupSequence(window) != StartupOutcome::WindowShown) {
        state.SkipWithError("start-up ended without a window");
        return false;
    }
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.isVisible());
    return true;
}

void BM_StartupToShownWindow(benchmark::State& state) {
    BenchApplication();
    RunSettings settings("daro-bench-startup-settings");
    const std::string config = ConfigurationCopy("daro-bench-startup-config");
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "ConfigurationPath", config);
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "DLC");
    for (auto _ : state)
        if (!StartOnce(state)) break;
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same start-up with a settings store of state.range(0) MB: the program's own values,
// then the panel's field definitions (values of 1,500 octets) for half the size and
// short notes (lines of about 40 octets) for the other half. One start, as a run of the
// program makes it: run it alone (--benchmark_filter=LargeSettingsStore/60) so that
// peak_MB, the process's peak resident size, is this start's.
void BM_StartupWithLargeSettingsStore(benchmark::State& state) {
    BenchApplication();
    RunSettings settings("daro-bench-large-store");
    const std::string config = ConfigurationCopy("daro-bench-startup-config");
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "ConfigurationPath", config);
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "DLC");
    const size_t half = static_cast<size_t>(state.range(0)) * 1024 * 1024 / 2;
    std::string big = "\n[MarcDefinitions]\n";
    const std::string definition(1500, 'd');
    for (long n = 0; big.size() < half; ++n) big += "T" + std::to_string(n) + "=" + definition + "\n";
    big += "[Notes]\n";
    for (long n = 0; big.size() < 2 * half; ++n) big += "Note" + std::to_string(n) + "=remember the folder of batch " + std::to_string(n % 97) + "\n";
    {
        std::ofstream out(PerUserStoreFile(kSettingsApplication), std::ios::binary | std::ios::app);
        out << big;
    }
    const double storeMb = static_cast<double>(std::filesystem::file_size(PerUserStoreFile(kSettingsApplication))) / 1048576.0;
    big.clear();
    big.shrink_to_fit();
    for (auto _ : state)
        if (!StartOnce(state)) break;
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["store_MB"] = storeMb;
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartupWithLargeSettingsStore)->Arg(6)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

#endif
