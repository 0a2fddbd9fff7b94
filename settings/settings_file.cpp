#include "settings/settings_file.h"

#include <exception>

#include "platform/events.h"
#include "record/text/ini.h"
#include "settings/my_texts.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"
#include "settings/saved_settings.h"

namespace PellworthClassCode {

bool WriteSettingsToFile(const std::string& file, std::string* reason) {
    BusyScope exporting;
    PellworthClassCodeState& s = PellworthState();
    long remembered = s.ParameterSaveMode;
    s.ParameterSaveMode = 2;
    bool written = false;
    {
        Ini::WriteBatch batch;
        // The file holds only what this export writes.
        batch.StartAfresh(file);
        // A step that fails is skipped and the next one runs, so that the store mode is
        // always set back.
        try {
            Preview_SaveSettings(false, file);
        } catch (const std::exception&) {
        }
        try {
            Preview_SaveMyTexts(file);
        } catch (const std::exception&) {
        }
        written = batch.Commit();
    }
    ParameterSaveMode_Let(remembered);
    if (!written && reason != nullptr) *reason = Ini::LastWriteFailure();
    return written;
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
