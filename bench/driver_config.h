#pragma once

// The configuration folder a driver is given with --config: one that is missing or no
// folder is named on standard error and the driver ends with status 1, before it reads
// anything from it.

#include <filesystem>
#include <iostream>
#include <string>

inline bool ConfigurationFolderUsable(const std::string& program, const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::cerr << program << ": the configuration folder " << folder.string()
              << (std::filesystem::exists(folder, ec) ? " is not a folder" : " does not exist") << "\n";
    return false;
}
