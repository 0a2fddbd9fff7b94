// Opening the options dialog: the fill from the option set, the widgets brought up to
// date and the window shown and painted, then hidden again (as Cancel does), on the
// shipped configuration. The first opening also builds the window.
#ifdef DARO_BENCH_UI

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench_configuration.h"
#include "bench_qt_app.h"
#include "scratch_folder.h"
#include "settings/reset_properties.h"
#include "settings/settings_store.h"
#include "sources/z3950/profiles.h"
#include "ui/options/frm_options.h"
#include "validation/verification/verifiable_tags.h"
#include "web/resources/web_resource_table.h"

namespace {


void PrepareSettings() {
    // Fresh settings for each benchmark.
    static std::unique_ptr<RunSettings> settings;
    settings.reset();
    settings = std::make_unique<RunSettings>("daro-bench-options-settings");
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "ConfigurationPath",
                                         ConfigurationCopy("daro-bench-options-config"));
    InstallWebResourceTable();
    Z3950Assistant1::InstallProfileHooks();
    WebVerificationAssistant1::InstallVerifySettingsHooks();
    PellworthClassCode::ResetProperties("");
}

void Open(FrmOptionsDialog& dialog) {
    dialog.Model().FrmOptions_Populate();
    dialog.Sync();
    dialog.show();
    QApplication::processEvents();
    dialog.hide();
}

void BM_OptionsDialogFirstOpening(benchmark::State& state) {
    BenchApplication();
    PrepareSettings();
    for (auto _ : state) {
        FrmOptions::FrmOptionsModel model;
        FrmOptionsDialog dialog(model);
        Open(dialog);
    }
}
BENCHMARK(BM_OptionsDialogFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OptionsDialogOpening(benchmark::State& state) {
    BenchApplication();
    PrepareSettings();
    FrmOptions::FrmOptionsModel model;
    FrmOptionsDialog dialog(model);
    Open(dialog);
    for (auto _ : state) Open(dialog);
}
BENCHMARK(BM_OptionsDialogOpening)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

#endif
