/*
 * Moves two identifier lists between the shared PellworthState() and the settings store, and holds
 * a few independent conversions. In memory the entries are separated by line feeds; in the store
 * each line feed is written as <LF>, so a list stays on one line of a settings file.
 * Preview_WikimediaSkipLists carries both lists in either direction through the FromStored and
 * ToStored pairs.
 */
#include "settings/skip_lists.h"

#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"


namespace {
const std::string kLf = "\n";
const std::string kLfMark = "<LF>";

std::string SettingsApplication(const std::string& application) {
    return application.empty() ? kSettingsApplication : application;
}
}  // namespace

// "a<LF>b" becomes "\na\nb\n": the first and last entries also stand between line feeds, as the
// middle ones do. An empty list stays empty and gets no frame.
std::string AlwaysSkipFromStored(const std::string& stored) {
    std::string held = ReplaceAll(stored, kLfMark, kLf);
    if (held.empty()) return held;
    if (held.front() != '\n') held = kLf + held;
    if (held.back() != '\n') held += kLf;
    return held;
}

std::string AlwaysSkipToStored(const std::string& held) {
    std::string t = held;
    if (!t.empty() && t.front() == '\n') t.erase(0, 1);
    // Empty is tested again because a held text of a single "\n" has just lost its only character,
    // and back() needs one.
    if (!t.empty() && t.back() == '\n') t.pop_back();
    return ReplaceAll(t, kLf, kLfMark);
}

std::string NeverSkipFromStored(const std::string& stored) { return ReplaceAll(stored, kLfMark, kLf); }
std::string NeverSkipToStored(const std::string& held) { return ReplaceAll(held, kLf, kLfMark); }

void Preview_WikimediaSkipLists(bool save, const std::string& application) {
    PellworthClassCodeState& s = PellworthState();
    std::string app = SettingsApplication(application);
    if (save) {
        PellworthClassCode::SaveSettingValue(app, "General", "WikimediaIdentifiersAlwaysSkip",
                                             AlwaysSkipToStored(s.WikimediaIdentifiersAlwaysSkip));
        PellworthClassCode::SaveSettingValue(app, "General", "WikimediaIdentifiersNeverSkip",
                                             NeverSkipToStored(s.WikimediaIdentifiersNeverSkip));
        return;
    }
    // Loading replaces what is held: an absent key reads as "" and leaves that list empty.
    s.WikimediaIdentifiersAlwaysSkip = AlwaysSkipFromStored(
        PellworthClassCode::GetSettingValue(app, "General", "WikimediaIdentifiersAlwaysSkip"));
    s.WikimediaIdentifiersNeverSkip = NeverSkipFromStored(
        PellworthClassCode::GetSettingValue(app, "General", "WikimediaIdentifiersNeverSkip"));
}

// Positions 1 to 19 give codes 0 to 18; position 0, no selection (negative) and anything higher
// give 19. Going back, 19 falls outside 0 to 18 and returns to position 0.
int Preview_WebComboToResource(int listPosition) {
    if (listPosition <= 0) return 19;
    if (listPosition <= 19) return listPosition - 1;
    return 19;
}

int Preview_ResourceToWebCombo(int code) {
    if (code >= 0 && code <= 18) return code + 1;
    return 0;
}

int Preview_GetSaveMode() {
    PellworthClassCodeState& s = PellworthState();
    if (s.OutputSaveMode >= 1 && s.OutputSaveMode <= 3) return s.OutputSaveMode;
    if (s.ProgramFolderState < 0) s.ProgramFolderState = 0;
    // The program folder is worked out by ProgramFolder() on every use.
    (void)PellworthClassCode::ProgramFolder();
    // Stored in the shared state, so the next call returns at the range test above.
    s.OutputSaveMode = 1;
    return 1;
}

void SplitMarcRecord(const std::string& record, std::string& leader, std::string& directory,
                     std::string& data) {
    size_t p = record.find(kEndOfField);
    if (p == std::string::npos) {
        leader.clear();
        directory.clear();
        data.clear();
        return;
    }
    leader = record.substr(0, 24);
    // The test keeps p - 24 from wrapping round when the terminator comes early. With p = 60 the
    // directory is the 36 characters at 24 to 59, and the data starts at 61.
    directory = p > 24 ? record.substr(24, p - 24) : std::string();
    data = record.substr(p + 1);
}
