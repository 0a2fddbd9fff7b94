#pragma once

// Folders of one run of a driver or benchmark, made with mkdtemp under the temporary
// folder (never a fixed name another run or another user could hold) and removed at
// the end of the run.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "settings/settings_store.h"

class ScratchFolder {
public:
    // `prefix` begins the folder's name; the run exits with status 2 when none can be made.
    explicit ScratchFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "cannot make a scratch folder in " << std::filesystem::temp_directory_path().string() << "\n";
            std::exit(2);
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The settings of a run in a scratch folder of their own: XDG_CONFIG_HOME points there
// while the run lasts, so that whatever the run stores (a --settings file's values, a
// benchmark's set-up) never reaches the user's stored settings.
class RunSettings {
public:
    explicit RunSettings(const std::string& prefix) : folder_(prefix) {
        ::setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
    }
    const std::filesystem::path& Path() const { return folder_.Path(); }

    // Stores every section and key of an INI file in the run's store (for instance
    // [WebServices] LcLinkedData=http://127.0.0.1:8080, [General] options), as if the
    // window had saved them.
    static void StoreFile(const std::string& file) {
        std::ifstream in(file);
        std::string line, section;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == ';' || line[0] == '#') continue;
            if (line[0] == '[') {
                const size_t end = line.find(']');
                section = line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
                continue;
            }
            const size_t equals = line.find('=');
            if (equals == std::string::npos || section.empty()) continue;
            PellworthClassCode::SaveSettingValue(kSettingsApplication, section, line.substr(0, equals),
                                                 line.substr(equals + 1));
        }
    }

private:
    ScratchFolder folder_;
};
