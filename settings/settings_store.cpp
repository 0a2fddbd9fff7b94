#include "settings/settings_store.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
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

std::string SettingsFileDamage(const std::string& content) {
    size_t line = 1;
    size_t start = 0;
    while (start <= content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        const std::string_view text(content.data() + start, end - start);
        const std::string where = " on line " + std::to_string(line);
        if (text.find('\0') != std::string_view::npos) return "it holds a NUL character" + where;
        if (text.size() > kLongestSettingsLine)
            return "line " + std::to_string(line) + " is " + std::to_string(text.size()) + " octets long";
        const std::string trimmed = TrimWhitespace(std::string(text));
        int equals = 0;
        const bool settingsLine = trimmed.empty() || trimmed[0] == ';' ||
                                  (trimmed[0] == '[' && trimmed.find(']') != std::string::npos) ||
                                  (Ini::IsIniKeyLine(trimmed, equals) && equals > 0);
        if (!settingsLine) {
            bool binary = false;
            for (unsigned char c : trimmed)
                if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F) binary = true;
            if (binary || !IsWellFormedUtf8(trimmed)) return "line " + std::to_string(line) + " is not a settings line";
        }
        if (end == content.size()) break;
        start = end + 1;
        ++line;
    }
    return {};
}

namespace {

// FILE.damaged, or FILE.damaged.N for the first N from 2 that names no file yet.
fs::path DamagedName(const fs::path& file) {
    fs::path name = file.string() + ".damaged";
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec); ++n) name = file.string() + ".damaged." + std::to_string(n);
    return name;
}

}  // namespace

std::string SetAsideDamagedSettingsFiles() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(UserConfigFolder() / kSettingsApplication, ec))
        if (entry.path().extension() == ".ini" && entry.is_regular_file(ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    const fs::path rivezoz = RivezozFile();
    if (fs::is_regular_file(rivezoz, ec)) files.push_back(rivezoz);
    std::string message;
    for (const fs::path& file : files) {
        std::string content;
        if (!ReadWholeFile(file, content)) continue;
        const std::string damage = SettingsFileDamage(content);
        if (damage.empty()) continue;
        const fs::path kept = DamagedName(file);
        fs::rename(file, kept, ec);
        if (!message.empty()) message += "\n\n";
        message += "The settings file " + file.string() + " is damaged (" + damage + ") and was not read. ";
        message += ec ? "The program starts with the default settings, and the damaged file could not be moved aside: " +
                            ec.message() + "."
                      : "The program starts with the default settings; the damaged file is kept as " + kept.string() + ".";
    }
    return message;
}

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
