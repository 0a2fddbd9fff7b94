#pragma once

// The one copy of a configuration folder that the test programs, the program scripts, the
// drivers and the benchmarks work on: the validator writes its table cache beside the
// tables, so no run may work in the shipped folder itself. Reached from the tests as
// "configuration_copy.h" and from bench/ as "tests/configuration_copy.h".

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"

// What a copy holds besides the top folder's files.
struct ConfigurationCopyScope {
    // The subfolders too (the romanization language files), at every depth. Without
    // them a master list names files that are not there and no language is read.
    bool Folders = false;
    // Files of the top folder left out besides the validator's cache.
    std::vector<std::string> AlsoLeftOut;

    static ConfigurationCopyScope WithFolders() {
        ConfigurationCopyScope scope;
        scope.Folders = true;
        return scope;
    }
};

// The validator's cache of the tag tables, made again from the tables when it is missing:
// a copy of another run's cache could be one that run is halfway through writing.
inline bool IsValidatorCacheFileName(const std::string& name) {
    return name == "CTTagTableC.txt" || name == "FfdStanzas.cfg";
}

namespace configuration_copy_detail {

inline void CopyFolderFiles(const std::filesystem::path& from, const std::filesystem::path& to, bool top,
                            const ConfigurationCopyScope& scope) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        // Other runs may be writing into the same folder meanwhile (their table cache made
        // again): a write's temporary file is no part of the configuration, and may be
        // renamed away between the listing and its copy.
        if (IsTemporaryFileName(name)) continue;
        if (entry.is_directory()) {
            if (scope.Folders) CopyFolderFiles(entry.path(), to / name, false, scope);
            continue;
        }
        if (!entry.is_regular_file()) continue;
        if (top && IsValidatorCacheFileName(name)) continue;
        bool leftOut = false;
        if (top)
            for (const std::string& other : scope.AlsoLeftOut) leftOut = leftOut || name == other;
        if (!leftOut) fs::copy_file(entry.path(), to / name);
    }
}

}  // namespace configuration_copy_detail

// Copies the configuration folder `from` into `to` (made if missing; a file already there
// is a fault: std::filesystem_error, as is a folder that cannot be read).
inline void CopyConfigurationFolder(const std::filesystem::path& from, const std::filesystem::path& to,
                                    const ConfigurationCopyScope& scope = {}) {
    configuration_copy_detail::CopyFolderFiles(from, to, true, scope);
}
