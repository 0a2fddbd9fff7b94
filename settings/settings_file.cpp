#include "settings/settings_file.h"

#include <filesystem>

#include "platform/events.h"
#include "record/text/ini.h"
#include "settings/my_texts.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"
#include "settings/saved_settings.h"

namespace PellworthClassCode {

bool WriteSettingsToFile(const std::string& file) {
    BusyScope exporting;
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::remove(file, ec)) return false;
    PellworthClassCodeState& s = PellworthState();
    long remembered = s.ParameterSaveMode;
    s.ParameterSaveMode = 2;
    bool written = false;
    {
        Ini::WriteBatch batch;
        Preview_SaveSettings(false, file);
        Preview_SaveMyTexts(file);
        written = batch.Commit();
    }
    ParameterSaveMode_Let(remembered);
    return written && std::filesystem::exists(file, ec);
}

void RestoreSettingsFromFile(const std::string& file) {
    BusyScope restoring;
    PellworthClassCodeState& s = PellworthState();
    long remembered = s.ParameterSaveMode;
    s.ParameterSaveMode = 2;
    ResetProperties(file);
    Preview_LoadMyTexts(file);
    ParameterSaveMode_Let(remembered);
    Preview_SaveMyTexts("");
}

}  // namespace PellworthClassCode
