// Start-up to a shown main window, on the shipped configuration: the option set loaded
// from a saved settings store (the NACO symbol known, so nothing is asked), the window
// placed, the lists filled, the validator configured, the window shown and painted.
#ifdef DARO_BENCH_UI

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_configuration.h"
#include "bench_qt_app.h"
#include "scratch_folder.h"
#include "session/session_state.h"
#include "settings/settings_store.h"
#include "ui/main_window/frm_preview_plus.h"
#include "ui/startup/startup_sequence.h"

namespace {

// A size line of /proc/self/status ("VmHWM:", the peak resident size) in megabytes.
double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + field.size()) / 1024.0;
    return 0;
}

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
// program makes it. peak_MB is the process's peak resident size during the start (the
// window system's share included), before_MB its resident size when the start began.
void BM_StartupWithLargeSettingsStore(benchmark::State& state) {
    BenchApplication();
    RunSettings settings("daro-bench-large-store");
    const std::string config = ConfigurationCopy("daro-bench-startup-config");
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "ConfigurationPath", config);
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "DLC");
    const size_t half = static_cast<size_t>(state.range(0)) * 1024 * 1024 / 2;
    {
        std::ofstream out(PerUserStoreFile(kSettingsApplication), std::ios::binary | std::ios::app);
        out << "\n[MarcDefinitions]\n";
        const std::string definition(1500, 'd');
        for (long n = 0; static_cast<size_t>(out.tellp()) < half; ++n) out << "T" << n << "=" << definition << "\n";
        out << "[Notes]\n";
        for (long n = 0; static_cast<size_t>(out.tellp()) < 2 * half; ++n)
            out << "Note" << n << "=remember the folder of batch " << n % 97 << "\n";
    }
    const double storeMb = static_cast<double>(std::filesystem::file_size(PerUserStoreFile(kSettingsApplication))) / 1048576.0;
    // The peak resident size is counted from here: the start-up's own.
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = StatusMegabytes("VmRSS:");
    for (auto _ : state)
        if (!StartOnce(state)) break;
    state.counters["store_MB"] = storeMb;
    state.counters["before_MB"] = before;
    state.counters["peak_MB"] = StatusMegabytes("VmHWM:");
}
BENCHMARK(BM_StartupWithLargeSettingsStore)->Arg(6)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

#endif
