#pragma once

// A configuration file that is there but cannot be read (a folder in its place, no
// permission) is named once in a run, with its path, the system's reason and what the
// program does without it: "The configuration file PATH could not be read: REASON.
// WITHOUT", titled "Reading the configuration", as the validator names its own files.
// The readers below the validator have no message channel of their own: they tell it
// here, and the program shows it where the validator's notices go.

#include <filesystem>
#include <functional>
#include <string>

// The notice's title and text for an unreadable configuration file.
inline constexpr const char* kConfigurationNoticeTitle = "Reading the configuration";
std::string ConfigurationFileProblem(const std::filesystem::path& file, const std::string& reason,
                                     const std::string& without);

// The notice for `file`, told once per text through the display (kept for the display
// when none is installed yet).
void NoteUnreadableConfigurationFile(const std::filesystem::path& file, const std::string& reason,
                                     const std::string& without);

// The file `name`, looked up case-insensitively in `folder`, read whole: true with its
// content. False when it is not there (in silence: each reader knows whether it may be
// missing) or is listed in the folder but cannot be read (told as above).
bool ReadConfigurationText(const std::filesystem::path& folder, const std::string& name, std::string& content,
                           const std::string& without);

// Where the notices are shown (title, text); empty: they wait, and are shown when a
// display is installed.
void SetConfigurationNoticeDisplay(std::function<void(const std::string&, const std::string&)> display);

// The notices' memory forgotten (a new run, in tests).
void ResetConfigurationNotices();
