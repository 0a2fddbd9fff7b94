#pragma once

// A configuration file of the validator read whole. A file that is not there reads as
// before (each reader knows whether it may be missing); one that is there but cannot be
// read (a folder in its place, no permission) is named with its path and the reason in
// one notice, which also says what the validator does without it.

#include <filesystem>
#include <string>

class CertanClassUtf8;

// True with the file's content; false when it cannot be read, after the notice
// "The configuration file PATH could not be read: REASON. WITHOUT" (given once per text)
// unless the file does not exist.
bool ReadConfigurationFile(CertanClassUtf8& validator, const std::filesystem::path& file, std::string& content,
                           const std::string& without);
