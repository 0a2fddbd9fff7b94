#pragma once

// Access to the saved settings: the per-user store (mode 0), the INI file "RIVEZOZ"
// (mode 1) or a settings file chosen by the cataloguer (mode 2). The mode is the option
// ParameterSaveMode. Section and key names compare without regard to letter case.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The application name of the program's own settings.
inline constexpr const char* kSettingsApplication = "DaroridudAvirad";
// The bare name of the mode-1 INI file.
inline constexpr const char* kIniFileName = "RIVEZOZ";
// The default that tells an absent value from an empty one.
inline constexpr const char* kAbsentSentinel = "NO9!9!9!9NE";

namespace PellworthClassCode {

// Writes one value; nothing in a mode other than 0, 1 and 2. A failed write is noted
// (NoteSettingsWriteFailure) and otherwise lost: the other values go on being written.
void SaveSettingValue(const std::string& application, const std::string& section,
                      const std::string& key, const std::string& value);
// The stored text, or `fallback` when the key is absent ("" in other modes).
std::string GetSettingValueOrDefault(const std::string& application, const std::string& section,
                                     const std::string& key, const std::string& fallback);
// The stored text, or "" when the key is absent. Mode 0 reads under "DaroridudAvirad"
// whatever application is given.
std::string GetSettingValue(const std::string& application, const std::string& section,
                            const std::string& key);

// True when the key is present (any mode); used where absence and emptiness differ.
bool SettingExists(const std::string& application, const std::string& section,
                   const std::string& key);

}  // namespace PellworthClassCode

// The file behind an application name in mode 0:
// UserConfigFolder()/DaroridudAvirad/<application>.ini, the application name reduced to
// safe file-name characters.
std::filesystem::path PerUserStoreFile(const std::string& application);
// The mode-1 file: UserConfigFolder()/RIVEZOZ.
std::filesystem::path RivezozFile();
// The file a settings access with this application name uses in the current mode
// (empty path in other modes).
std::filesystem::path SettingsFileFor(const std::string& application, bool forReading);

// A damaged line of a settings file: its number (from 1) and what is wrong with it.
struct DamagedSettingsLine {
    size_t Line = 0;
    std::string Damage;  // "it holds a NUL character", "it is 2000000 octets long", ...
};
// The damaged lines of a settings file's content, in file order. A line is damaged when
// it holds a NUL, is longer than kLongestSettingsLine octets, or is no settings line (not
// blank, a comment, a section or a key) and holds control octets or is not UTF-8: nothing
// the store writes. A stray line of text a person typed is not damage.
std::vector<DamagedSettingsLine> DamagedSettingsLines(const std::string& content);
// The first damaged line in words ("it holds a NUL character on line 3"); empty for a
// file without one.
std::string SettingsFileDamage(const std::string& content);
inline constexpr size_t kLongestSettingsLine = 1 << 20;

// Looks at the files of the settings store (the per-user store's files and "RIVEZOZ") at
// start-up. Of a file with damaged lines, the damaged file is kept whole as FILE.damaged
// (FILE.damaged.2 and on when that name is taken, so that no earlier copy is written
// over) and FILE keeps every other line, so that the program starts with the settings
// the good lines hold. The one message that names each such file and its damaged lines,
// or "".
std::string SetAsideDamagedSettingsFiles();

// --- what the store tells the cataloguer of its faults ---------------------------------
//
// A store that cannot be written is told once at start-up (SettingsWriteProblemAtStartup,
// or the first write of the start-up that fails), and after start-up at every save that
// fails (Options, OK; the settings saved on the way out), each time as "The settings
// could not be saved: FILE: REASON". Single values written on their own (a list's
// selection, one option) that go on failing are told once, until a write succeeds again.
// A stored value of the wrong type is told once per key in a run.

// The message when the store of the current mode cannot be written (tried with a
// scratch file beside it, removed at once), or "". Start-up calls it once, after the
// store mode is read; writes that fail before EndSettingsStartup are then not told again.
std::string SettingsWriteProblemAtStartup();
// Start-up has ended: the next write that fails is told through the notice display.
void EndSettingsStartup();
// A write of one value to `file` failed for `reason` (the system's words): told through the
// notice display unless already told as said above.
void NoteSettingsWriteFailure(const std::filesystem::path& file, const std::string& reason);
// A save of many values at once begins (Options, OK; the start-up's reset): its first
// failure is told, whatever was told before.
void NoteSettingsSaveStarting();
// That save's batch could not be written: told as said above.
void NoteSettingsSaveFailure(const std::filesystem::path& file, const std::string& reason);
// A value was written: the next single write that fails is told again.
void NoteSettingsWriteSucceeded();
// The message for a write of `file` that failed for `reason`.
std::string SettingsWriteFailureMessage(const std::filesystem::path& file, const std::string& reason);
// Where the store's notices are shown (the main window's message box); empty: none.
void SetSettingsNoticeDisplay(std::function<void(const std::string&)> display);

// A stored value the option set could not read as its option's type: the key's section
// and name, the text and the default taken instead. Told once per key in a run.
void NoteWrongTypedSetting(const std::string& section, const std::string& key, const std::string& text,
                           const std::string& defaultTaken, const char* type);
// A stored number outside its option's range: told with the wrong-typed values, once per
// key ("holds 99, outside 0-5; its default 0 is used instead"). `outside` names what
// the option allows ("outside 0-5"), `taken` what is used ("its default 0", "0").
void NoteOutOfRangeSetting(const std::string& section, const std::string& key, long value,
                           const std::string& outside, const std::string& taken);
// The wrong-typed values noted since the last call, as one message ("" when none).
std::string TakeWrongTypedSettingsMessage();
// After start-up (a settings file restored): that message shown through the notice
// display. During start-up nothing: the start-up takes the message and shows it.
void TellWrongTypedSettings();

// The notices' memory forgotten (a new run, in tests).
void ResetSettingsNotices();

// Values longer than this come back cut in the INI modes.
inline constexpr size_t kIniReadBuffer = 5000;
