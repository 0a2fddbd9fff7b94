#include "settings/settings_file.h"

#include <exception>

#include "platform/events.h"
#include "record/text/ini.h"
#include "settings/my_texts.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_hooks.h"
#include "settings/reset_properties.h"
#include "settings/saved_settings.h"
#include "settings/ui_sink.h"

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

void RestoreSettingsFromFile(const std::string& file, bool storeMyFields) {
    BusyScope restoring;
    PellworthClassCodeState& s = PellworthState();
    long remembered = s.ParameterSaveMode;
    s.ParameterSaveMode = 2;
    ResetProperties(file);
    Preview_LoadMyTexts(file);
    ParameterSaveMode_Let(remembered);
    if (storeMyFields) Preview_SaveMyTexts("");
}

SettingsInForce TakeSettingsInForce() { return SettingsInForce{PellworthState(), MyTexts()}; }

void PutSettingsInForce(const SettingsInForce& kept) {
    const PellworthClassCodeState& k = kept.State;
    // These setters hand a value on only when it differs from what the receivers hold, so
    // they run while the values to be replaced still stand.
    FldOrderFolder_Let(k.FldOrderFolder);
    UseDoubleWidthDiacritics_Let(k.UseDoubleWidthDiacritics);
    CharacterSetIn_Let(k.CharacterSetIn);
    CharacterSetOut_Let(k.CharacterSetOut);
    PellworthState() = k;
    MyTexts() = kept.MyFields;
    PellworthClassCodeState& s = PellworthState();
    OptionUi().SetAssistTabLocked(s.AssistTabLocked);
    OptionUi().SelectAssistRadioButton(s.AssistRadioButton);
    OptionUi().ApplyCaptionFontSize(s.CaptionFontSize);
    OptionUi().FillSubfield2List(s.Subfield2Terms, s.Subfield2Selected < 0 ? 0 : s.Subfield2Selected);
    const OptionSetHooks& hooks = OptionHooks();
    if (hooks.BatchHeadingsRead) hooks.BatchHeadingsRead(s.Batch.Headings);
    OptionUi().EnableBatchMenu(s.Batch.Headings.size() > 1);
    if (hooks.NoFormerHeadingForNameTitleChanged) hooks.NoFormerHeadingForNameTitleChanged(s.Batch.NoFormerHeadingForNameTitle);
    if (hooks.RestoreRequestTimes) hooks.RestoreRequestTimes(s.VerificationDateTimeString);
}

}  // namespace PellworthClassCode
