#include "settings/settings_store.h"

#include "platform/files.h"
#include "record/text/ini.h"
#include "settings/pellworth_state.h"

namespace fs = std::filesystem;

namespace {

// The per-user store has no read buffer of its own.
constexpr int kUnlimitedRead = 1 << 30;

std::string SafeFileName(const std::string& application) {
    std::string name;
    for (char c : application) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_' || c == '.';
        name += ok ? c : '_';
    }
    if (name.empty() || name[0] == '.') name = "_" + name;
    return name;
}

long Mode() { return PellworthState().ParameterSaveMode; }

int ReadSize() { return Mode() == 0 ? kUnlimitedRead : static_cast<int>(kIniReadBuffer); }

// Reads one value; false when the key is absent (a stored sentinel counts as absent).
bool ReadValue(const fs::path& file, const std::string& section, const std::string& key,
               std::string& value) {
    if (file.empty()) return false;
    value = Ini::ReadIniValue(file.string(), section, key, kAbsentSentinel, ReadSize());
    return value != kAbsentSentinel;
}

}  // namespace

fs::path PerUserStoreFile(const std::string& application) {
    return UserConfigFolder() / kSettingsApplication / (SafeFileName(application) + ".ini");
}

fs::path RivezozFile() { return Ini::IniFilePath(kIniFileName); }

fs::path SettingsFileFor(const std::string& application, bool forReading) {
    switch (Mode()) {
        case 0:
            return PerUserStoreFile(forReading ? std::string(kSettingsApplication) : application);
        case 1: return RivezozFile();
        case 2: return application.empty() ? fs::path() : fs::path(application);
        default: return {};
    }
}

namespace PellworthClassCode {

void SaveSettingValue(const std::string& application, const std::string& section,
                      const std::string& key, const std::string& value) {
    fs::path file = SettingsFileFor(application, false);
    if (file.empty()) return;
    // A line break would end the line in the file; the stored text stays on one line.
    std::string v = value;
    for (char& c : v) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    // The profile routines drop blanks at the ends of a value and one pair of enclosing
    // quotes; such a value is written quoted so that it reads back as it was.
    bool edgeBlank = !v.empty() && (v.front() == ' ' || v.front() == '\t' || v.back() == ' ' ||
                                    v.back() == '\t');
    bool enclosed = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
    if (edgeBlank || enclosed) v = "\"" + v + "\"";
    std::error_code ec;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
    // Settings files may hold scrambled passwords: they are private to the user.
    Ini::WriteIniValue(file.string(), section, key, v, true);
}

std::string GetSettingValueOrDefault(const std::string& application, const std::string& section,
                                     const std::string& key, const std::string& fallback) {
    long mode = Mode();
    if (mode < 0 || mode > 2) return "";
    std::string value;
    if (ReadValue(SettingsFileFor(application, false), section, key, value)) return value;
    return fallback;
}

std::string GetSettingValue(const std::string& application, const std::string& section,
                            const std::string& key) {
    long mode = Mode();
    if (mode < 0 || mode > 2) return "";
    std::string value;
    if (ReadValue(SettingsFileFor(application, true), section, key, value)) return value;
    return "";
}

bool SettingExists(const std::string& application, const std::string& section,
                   const std::string& key) {
    std::string value;
    return ReadValue(SettingsFileFor(application, true), section, key, value);
}

}  // namespace PellworthClassCode
