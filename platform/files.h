#pragma once

#include <filesystem>
#include <string>

// The entry of `folder` whose name equals `name` ignoring ASCII case; an exact match
// wins over the others. The empty path when there is none (or the folder is missing).
// Configuration files are named in several spellings ("country.cfg", "Country.cfg").
std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, const std::string& name);

// `name` in `folder` as it exists on disk, or folder/name when no spelling exists yet.
std::filesystem::path ResolveFileNoCase(const std::filesystem::path& folder, const std::string& name);

// The per-user configuration folder: $XDG_CONFIG_HOME, or ~/.config when that is unset
// or not absolute.
std::filesystem::path UserConfigFolder();

// The whole content of a file as octets; false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& content);

// Writes the content to a temporary file beside `file` and renames it over `file`, so
// that a crash never leaves half a file. With `privateFile` the file gets mode 0600.
// False (and the old file untouched) when any step fails.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& content,
                         bool privateFile = false);
