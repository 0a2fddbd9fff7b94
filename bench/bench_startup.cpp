// Start-up to a shown main window, on the shipped configuration: the option set loaded
// from a saved settings store (the NACO symbol known, so nothing is asked), the window
// placed, the lists filled, the validator configured, the window shown and painted.
#ifdef DARO_BENCH_UI

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_configuration.h"
#include "bench_qt_app.h"
#include "session/session_state.h"
#include "settings/settings_store.h"
#include "ui/main_window/frm_preview_plus.h"
#include "ui/startup/startup_sequence.h"

namespace {

void BM_StartupToShownWindow(benchmark::State& state) {
    BenchApplication();
    const std::filesystem::path settings = std::filesystem::temp_directory_path() / "daro-bench-startup-settings";
    std::filesystem::remove_all(settings);
    std::filesystem::create_directories(settings);
    ::setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    const std::string config = ConfigurationCopy("daro-bench-startup-config");
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "ConfigurationPath", config);
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "DLC");
    for (auto _ : state) {
        ResetSessionState();
        FrmPreviewPlus window;
        window.SetProgramEnder([] {});
        if (RunStartupSequence(window) != StartupOutcome::WindowShown) {
            state.SkipWithError("start-up ended without a window");
            break;
        }
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

#endif
