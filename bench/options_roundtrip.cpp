// options_roundtrip SETTINGS_FILE OUT_FILE: restores the settings file into a fresh
// store, fills the options dialog and presses OK (no window needed), and writes the
// settings out again. Without a change the two files hold the same options.
// options_roundtrip --bindings: every option of the option table with the control that
// shows it, or "not shown".

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "settings/option_set.h"
#include "settings/option_table.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"
#include "settings/settings_file.h"
#include "sources/z3950/profiles.h"
#include "ui/options/frm_options_model.h"
#include "validation/verification/verifiable_tags.h"
#include "web/resources/web_resource_table.h"
#include "driver_options.h"

namespace {

int ListBindings() {
    for (const PellworthClassCode::OptionRow& row : PellworthClassCode::OptionTable()) {
        if (row.Type == PellworthClassCode::OptionType::Step && !row.NotShown) continue;
        std::string controls;
        for (const FrmOptions::OptionBinding& b : FrmOptions::OptionBindings()) {
            if (b.Option != row.Name) continue;
            if (!controls.empty()) controls += ", ";
            controls += b.Tab + ": " + b.Name() + (b.Part.empty() ? "" : " (" + b.Part + ")");
        }
        std::printf("%s\t%s\n", row.Name, row.NotShown ? "not shown" : controls.empty() ? "(none)" : controls.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--bindings") return ListBindings();
    const char* const kUsage = "usage: options_roundtrip SETTINGS_FILE OUT_FILE | --bindings\n";
    for (int i = 1; i < argc && argc == 3; ++i)
        if (RefusedOption("options_roundtrip", argv[i], kUsage)) return 2;
    if (argc != 3) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const std::string in = std::filesystem::absolute(argv[1]).string();
    const std::string out = std::filesystem::absolute(argv[2]).string();
    if (!std::filesystem::exists(in)) {
        std::fprintf(stderr, "options_roundtrip: no such file: %s\n", in.c_str());
        return 1;
    }
    // A store of its own, so that the cataloguer's settings are never touched.
    char folder[] = "/tmp/daro-options-roundtrip-XXXXXX";
    if (::mkdtemp(folder) == nullptr) return 1;
    ::setenv("XDG_CONFIG_HOME", folder, 1);
    InstallWebResourceTable();
    Z3950Assistant1::InstallProfileHooks();
    WebVerificationAssistant1::InstallVerifySettingsHooks();
    RecreateEngineState();
    PellworthClassCode::ResetProperties("");
    PellworthClassCode::RestoreSettingsFromFile(in);
    FrmOptions::FrmOptionsModel dialog;
    dialog.FrmOptions_Populate();
    dialog.Ok();
    const bool written = PellworthClassCode::WriteSettingsToFile(out);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!written) {
        std::fprintf(stderr, "options_roundtrip: could not write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
