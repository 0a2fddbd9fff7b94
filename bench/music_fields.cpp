// music_fields [--host URL] FILE: the music fields of every record of an ISO 2709,
// segmented or MARCXML file, one line each on standard output, "record N: tag indicators text" ("$"
// for the delimiter): the 382, 655 (and 385, 386, 046, 370) and 348 candidates of music
// bibliographic records, the 382 and 383 of name/title authority records. The shipped
// configuration folder is used. Without --host nothing is looked up; with it the
// look-ups ask the linked-data and permalink services at URL (an http or https address),
// through a settings folder of the run's own that is removed at the end, so the user's
// stored settings are neither read nor changed. Exit status 1 when part of FILE could
// not be read (the reason on standard error).

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "driver_input.h"
#include "fields/music/music650_to_382.h"
#include "fields/music/music_fields.h"
#include "record/model/utf8_marc_record.h"
#include "platform/http.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "web/fetch/web_fetch.h"
#include "driver_options.h"

namespace {

// A settings folder for this run only, removed when the run ends.
class RunSettingsFolder {
public:
    bool Make() {
        std::error_code ec;
        std::string name = (std::filesystem::temp_directory_path(ec) / "music_fields_XXXXXX").string();
        if (ec || ::mkdtemp(name.data()) == nullptr) return false;
        folder_ = name;
        ::setenv("XDG_CONFIG_HOME", name.c_str(), 1);
        RecreateEngineState();
        return true;
    }
    ~RunSettingsFolder() {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

private:
    std::filesystem::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
    const char* const kUsage = "usage: music_fields [--host URL] FILE\n";
    std::string host, file;
    bool hostGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--host" && i + 1 < argc) {
            host = argv[++i];
            hostGiven = true;
        } else if (RefusedOption("music_fields", arg, kUsage) || !TakeOperand(file, arg, kUsage)) {
            return 2;
        }
    }
    if (NoOperand(file, kUsage)) return 2;
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (hostGiven && (host.find("://") == std::string::npos || !IsHttpUrl(host))) {
        std::cerr << "music_fields: the host must be an http or https address\n";
        return 2;
    }
    DriverInput input("music_fields");
    if (!input.Open(file)) return 1;
    RunSettingsFolder settings;
    if (!host.empty()) {
        if (!settings.Make()) {
            std::cerr << "music_fields: cannot make a settings folder\n";
            return 1;
        }
        for (const char* service : {"LcLinkedData", "LcPermalink"})
            PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, host);
    }
    PellworthState().FldOrderFolder = std::string(DARO_CONFIG_DIR) + "/";
    Music650To382::Music650To382Class converter;
    converter.SetParm_InstrumentNameConfigurationFile(std::string(DARO_CONFIG_DIR) + "/MusicMedium.Lcmpt.txt");
    converter.SetParm_Subfield2Code("lcmpt");
    converter.SetParm_Music382TargetRecordIsAuthority(true);
    converter.SetParm_Bibliographic655Spreadsheet(std::string(DARO_CONFIG_DIR) + "/X");
    converter.SetLookupsAllowed(!host.empty());

    for (std::string text; input.Next(text);) {
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(DARO_CONFIG_DIR);
        record.SetMarcRecordIn(text);
        input.TellRecordAsRead(record, text, record.MarcRecordOut());
        for (std::string line : PellworthMusicFieldsEtc::MusicFieldLines(record, converter)) {
            for (char& c : line)
                if (c == '\x1f') c = '$';
            std::cout << "record " << input.Number() << ": " << line << "\n";
        }
    }
    return input.Finish();
}
