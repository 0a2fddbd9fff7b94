/*
 * Turns option values into their stored text and saves them through the rows of the option table.
 * The settings store chooses the medium from the current store mode, not from the arguments given
 * here, so a caller exporting to a file sets mode 2 first. The web-resource functions pack a
 * source's flags into a string by position and read it back.
 */
#include "settings/saved_settings.h"

#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "settings/option_table.h"
#include "settings/option_walk.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"

std::string RetentionText() {
    const auto& r = PellworthState().ChoicesTabRetention;
    std::string text(8, 'T');
    for (int i = 0; i < 8; ++i) {
        if (!r[i]) text[i] = 'F';
    }
    // The ninth switch adds a character only when it is off: all nine on give eight "T", the ninth
    // alone off gives "TTTTTTTTF".
    if (!r[8]) text += 'F';
    return text;
}

std::string AutomaticVerificationText() {
    const PellworthClassCodeState& s = PellworthState();
    std::string t;
    t += s.AutomaticVerificationOnArrival ? 'T' : 'F';
    t += s.AutomaticVerificationAfterChange ? 'T' : 'F';
    t += s.AutomaticVerificationAfterWebTab ? 'T' : 'F';
    t += s.AutomaticVerificationIfVerified ? 'T' : 'F';
    return t;
}

void Preview_SaveChoicesSelection(int listNumber, const std::string& text) {
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "ChoicesTab",
                                         "SelectedItem" + std::to_string(listNumber), text);
}

void Preview_SaveSettings(bool selectionOnly, const std::string& settingsFile) {
    using namespace PellworthClassCode;
    // Each file is written once, when the save ends (also when a writer raises an error).
    Ini::WriteBatch batch;
    // Clears the note that a failure was already told, so that this save can report its own.
    NoteSettingsSaveStarting();
    OptionSaveContext w;
    w.App = settingsFile.empty() ? std::string(kSettingsApplication) : settingsFile;
    // An exported settings file never carries a password.
    w.WithPasswords = PellworthState().ParameterSaveMode != 2;
    for (const OptionRow& row : OptionTable()) {
        if (!selectionOnly || row.InSelectionSave) SaveOptionRow(row, w);
    }
    if (!batch.Commit()) NoteSettingsSaveFailure(Ini::LastWriteFailedFile(), Ini::LastWriteFailure());
}

void Preview_SaveOneOption(const std::string& name) {
    using namespace PellworthClassCode;
    const OptionRow* row = FindOptionRow(name);
    if (row == nullptr) return;
    OptionSaveContext w;
    w.App = kSettingsApplication;
    SaveOptionRow(*row, w);
}

std::string WebResourceSettingText(const WebResourceFlags& f) {
    std::string t;
    t += f.DefaultUseCode < 0 ? ' ' : static_cast<char>(50 + f.DefaultUseCode);
    // A use that is on but not offered is stored as "F", so it reads back as off.
    t += (f.Offers670 && f.Use670) ? 'T' : 'F';
    t += (f.OffersSecondary && f.UseSecondary) ? 'T' : 'F';
    t += (f.OffersText && f.UseText) ? 'T' : 'F';
    t += (f.Offers024 && f.Use024) ? 'T' : 'F';
    if (f.OffersInternal024) t += f.UseInternal024 ? 'T' : 'F';
    return t;
}

// An empty value leaves the default use and the first three flags as they were, but turns both 024
// flags on. "3TF" gives use code 1 (51 - 50), 670 on, secondary off, text unchanged and both 024
// flags on.
void ReadWebResourceSetting(const std::string& value, WebResourceFlags& f) {
    // Each position is read as the record reads a truth word ("T", "Y", "1").
    auto on = [&](size_t i) { return IsTrue(value.substr(i, 1)); };
    auto flag = [&](size_t i) { return i >= value.size() || on(i); };
    if (!value.empty()) {
        unsigned char c = static_cast<unsigned char>(value[0]);
        f.DefaultUseCode = c == ' ' ? -1 : static_cast<int>(c) - 50;
    }
    if (value.size() > 1) f.Use670 = on(1);
    if (value.size() > 2) f.UseSecondary = on(2);
    if (value.size() > 3) f.UseText = on(3);
    f.Use024 = flag(4);
    f.UseInternal024 = flag(5);
}
