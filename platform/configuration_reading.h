#pragma once

// The one reader of configuration files: the tables, lists and rules of the configuration
// folder, and the files their rows name (a romanization language file).

#include <filesystem>
#include <string>

// The most octets a configuration file may hold: 64 MB, ninety times the largest shipped
// file (the code lists, 0.7 MB), so that a row naming a device or a huge file is refused
// before it is read.
inline constexpr long long kConfigurationFileLimit = 64LL << 20;

// The whole file as octets, read as ReadWholeRegularFile reads it (a folder, a device, a
// pipe or a socket, or a link to one, is refused unopened, its kind named; the read stops
// at the size the file had when it was opened); a file larger than kConfigurationFileLimit
// is refused before it is read. False with `reason` saying why.
bool ReadWholeConfigurationFile(const std::filesystem::path& file, std::string& content, std::string* reason = nullptr);
