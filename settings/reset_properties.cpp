#include "settings/reset_properties.h"

#include <ctime>
#include <filesystem>
#include <sys/stat.h>

#include "platform/events.h"
#include "record/text/ini.h"
#include "settings/conversions.h"
#include "settings/option_set.h"
#include "settings/option_table.h"
#include "settings/option_walk.h"
#include "settings/pellworth_state.h"
#include "settings/reset_hooks.h"
#include "settings/settings_store.h"
#include "settings/ui_sink.h"

namespace PellworthClassCode {

namespace {

void ReadBatch(const OptionReadContext& r) {
    BatchPushes().Headings.clear();
    std::string first = r.Text("Field1xx", "Batch");
    if (!first.empty()) {
        auto hand = [](const std::string& v) {
            AddBatchHeading(SettingsText::Mid(v, 1, 3), SettingsText::Mid(v, 4, 2),
                            SettingsText::Mid(v, 6));
        };
        hand(first);
        for (int n = 1;; ++n) {
            std::string v = r.Text("Field4xx" + std::to_string(n), "Batch");
            YieldToEvents();
            if (v.empty() || v == "NONE") break;
            hand(v);
        }
    }
    if (OptionHooks().BatchHeadingsRead) OptionHooks().BatchHeadingsRead(BatchPushes().Headings);
    OptionUi().EnableBatchMenu(BatchPushes().Headings.size() > 1);
}

}  // namespace

void AddBatchHeading(const std::string& tag, const std::string& indicators, const std::string& text) {
    bool tagOk = tag.size() == 3 && (tag[0] == '1' || tag[0] == '4') && tag[1] >= '0' &&
                 tag[1] <= '9' && tag[2] >= '0' && tag[2] <= '9';
    if (!tagOk || text.size() <= 2) return;
    BatchPushes().Headings.push_back(BatchHeading{tag, indicators, text});
}

std::string CompanionLibraryBuildTime() {
    std::string file = ProgramFolder() + "PellmoreUtf8.dll";
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return "";
    std::tm local{};
    if (localtime_r(&st.st_mtime, &local) == nullptr) return "";
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) return "";
    return text;
}

void ResetOptionDefaults(bool firstRun) { ApplyOptionDefaults(firstRun); }

void ResetProperties(const std::string& settingsSource) {
    // What the reset records is written once, when it ends: a large store is written
    // once instead of once a value.
    Ini::WriteBatch batch;
    NoteSettingsSaveStarting();
    PellworthClassCodeState& s = PellworthState();
    OptionSetHooks& hooks = OptionHooks();
    // 1.
    if (hooks.AuthorityCacheReset) hooks.AuthorityCacheReset();
    // 2.
    OptionReadContext r;
    r.App = settingsSource.empty() ? std::string(kSettingsApplication) : settingsSource;
    // 3.
    const bool firstRun = r.Text("DefaultTab").empty();
    // A settings file being restored is only read: the values the reset records go to
    // the program's own store alone.
    r.Restoring = s.ParameterSaveMode == 2;
    auto record = [&](const std::string& key, const std::string& value) {
        if (!r.Restoring) SaveSettingValue(r.App, "General", key, value);
    };
    // 4.
    if (r.Text("Add377Title").empty()) {
        std::string old = r.TextOr("Field377", "False");
        r.Migrated377Title = old.substr(0, old.find('/'));
        record("Add377Title", r.Migrated377Title);
    }
    // 5.
    if (hooks.WebVerifPropsReset) hooks.WebVerifPropsReset(r.App);
    BatchPushes().Headings.clear();
    // 6.
    ResetProperties_GlobalMemory();
    if (hooks.LoadConnectionProfiles) hooks.LoadConnectionProfiles(r.App, s.Nuc);
    // An exported settings file holds no password: a restore keeps the one in use.
    r.PasswordInUse = s.DeviPassword;
    // 7.
    ResetOptionDefaults(firstRun);

    // 8. What the settings keep besides the options.
    ReadBatch(r);
    s.CurrentVersion = Version_Get();
    s.BuildTimeText = CompanionLibraryBuildTime();
    record("CurrentVersion", s.CurrentVersion);
    for (const char* key : {"ResumeAuthorityRecord", "ResumeBibliographicRecord", "ResumeSaveFileIdentifier"}) {
        record(key, "");
    }
    s.VerificationDateTimeString = r.Text("VerificationDateTimeString");
    if (hooks.RestoreRequestTimes) hooks.RestoreRequestTimes(s.VerificationDateTimeString);

    // 9. The saved options: those read from the per-user store, the store mode, then
    // the rest from the medium the store mode names.
    for (OptionPhase phase : {OptionPhase::Early, OptionPhase::SaveMode, OptionPhase::Late}) {
        for (const OptionRow& row : OptionTable()) {
            if (row.Phase == phase) ReadOptionRow(row, r);
        }
    }
    if (!batch.Commit()) NoteSettingsSaveFailure(Ini::LastWriteFailedFile(), Ini::LastWriteFailure());
    TellWrongTypedSettings();
}

}  // namespace PellworthClassCode
