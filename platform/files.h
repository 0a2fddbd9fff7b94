#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The entry of `folder` whose name equals `name` ignoring ASCII case; an exact match
// wins over the others. The empty path when there is none (or the folder is missing).
// Configuration files are named in several spellings ("country.cfg", "Country.cfg").
std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, const std::string& name);

// `name` in `folder` as it exists on disk, or folder/name when no spelling exists yet.
std::filesystem::path ResolveFileNoCase(const std::filesystem::path& folder, const std::string& name);

// The per-user configuration folder: $XDG_CONFIG_HOME, or ~/.config when that is unset
// or not absolute.
std::filesystem::path UserConfigFolder();

// The whole content of a file as octets; false when it cannot be read (a folder, a
// missing or unreadable file), `reason` then saying why in the system's words ("Is a
// directory"). Never throws.
bool ReadWholeFile(const std::filesystem::path& file, std::string& content, std::string* reason = nullptr);

// As ReadWholeFile, raising the program's error (number 75, source "Files") with the file
// and the reason when the file cannot be read.
std::string ReadWholeFileOrRaise(const std::filesystem::path& file);

// Writes the content to a temporary file beside `file` and renames it over `file`, so
// that a crash never leaves half a file. With `privateFile` the file gets mode 0600.
// False when any step fails: the old file is then untouched, the temporary file gone,
// and `reason` says why in the system's words ("No space left on device").
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& content,
                         bool privateFile = false, std::string* reason = nullptr);
// The same, the content given piece by piece: `next` gives the next piece, empty after
// the last, so that a large file is written without being held whole a second time.
bool WriteFileAtomicallyInPieces(const std::filesystem::path& file, const std::function<std::string_view()>& next,
                                 bool privateFile = false, std::string* reason = nullptr);

// The temporary files of WriteFileAtomically are named "." + the file's name +
// kTemporaryFileMark + six random characters.
inline constexpr const char* kTemporaryFileMark = ".daro-tmp.";
bool IsTemporaryFileName(const std::string& name);

// Removes from `folder` the temporary files that a write killed before its rename left
// behind: files of the temporary-file pattern last written before `olderThan` (the start
// of the running program, so that a write under way in another run is left alone).
// The number removed; a missing folder removes nothing.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder, std::filesystem::file_time_type olderThan);
