#pragma once

// Access to the saved settings: the per-user store (mode 0), the INI file "RIVEZOZ"
// (mode 1) or a settings file chosen by the cataloguer (mode 2). The mode is the option
// ParameterSaveMode. Section and key names compare without regard to letter case.

#include <filesystem>
#include <string>

// The application name of the program's own settings.
inline constexpr const char* kSettingsApplication = "DaroridudAvirad";
// The bare name of the mode-1 INI file.
inline constexpr const char* kIniFileName = "RIVEZOZ";
// The default that tells an absent value from an empty one.
inline constexpr const char* kAbsentSentinel = "NO9!9!9!9NE";

namespace PellworthClassCode {

// Writes one value; nothing in a mode other than 0, 1 and 2; a failed write is silent.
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

// What makes a settings file damaged, in words ("it holds a NUL character on line 3");
// empty for a file the store can read. A file is damaged when it holds a NUL, a line of
// more than kLongestSettingsLine octets, or a line that is no settings line (not blank, a
// comment, a section or a key) and holds binary octets: nothing the store writes. A stray
// line of text a person typed is not damage.
std::string SettingsFileDamage(const std::string& content);
inline constexpr size_t kLongestSettingsLine = 1 << 20;

// Looks at the files of the settings store (the per-user store's files and "RIVEZOZ") at
// start-up. A damaged file is renamed FILE.damaged (FILE.damaged.2 and on when that name
// is taken, so that no earlier copy is written over), and the program starts with the
// defaults of what it held. The one message that names each such file, or "".
std::string SetAsideDamagedSettingsFiles();

// Values longer than this come back cut in the INI modes.
inline constexpr size_t kIniReadBuffer = 5000;
