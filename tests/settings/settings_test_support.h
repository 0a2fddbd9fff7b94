/*
 * Keeps a settings test away from the user's real configuration and reads INI files back for
 * comparison. The environment variable is changed before the engine state is recreated, on the way
 * in and on the way out, so the new state never starts with the old folder. Both belong to the
 * whole process, so tests using this cannot run side by side in threads.
 */
#pragma once

// A temporary configuration folder for one test: XDG_CONFIG_HOME points at it, the
// engine state is created anew and the settings store forgets its files.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "platform/files.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"

class TempConfigHome {
public:
    TempConfigHome() {
        char tmpl[] = "/tmp/daro_settings_XXXXXX";
        char* made = ::mkdtemp(tmpl);
        folder_ = made ? made : "/tmp/daro_settings_fallback";
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // Tells a variable that was unset from one that was set but empty.
        hadOld_ = old != nullptr;
        // Copied because setenv may make the pointer from getenv invalid.
        if (old) old_ = old;
        ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        RecreateEngineState();
    }
    ~TempConfigHome() {
        // With an error code remove_all reports failure instead of throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        if (hadOld_) ::setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
        RecreateEngineState();
    }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::string old_;
    bool hadOld_ = false;
};

// The key=value lines of an INI-form file, by "section/key" upper-cased.
inline std::map<std::string, std::string> ReadIniLines(const std::filesystem::path& file) {
    std::map<std::string, std::string> out;
    std::string content;
    if (!ReadWholeFile(file, content)) return out;
    std::string section;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty()) continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        // Only the first equals sign splits the line, so a value may contain more of them.
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = section + "/" + line.substr(0, eq);
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out[key] = line.substr(eq + 1);
    }
    return out;
}
