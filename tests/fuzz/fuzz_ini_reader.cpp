// The INI service on arbitrary file contents: every read never faults, and a value
// written into such a file reads back as written.
// Links: record

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "record/text/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("daro_fuzz_ini_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    const std::string file = (folder / "fuzz.ini").string();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Names for the reads come from the file itself: its first line, split at "=".
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string line = text.substr(0, text.find('\n'));
    const std::string section = line.substr(0, line.find('='));
    const std::string key = line.find('=') == std::string::npos ? line : line.substr(line.find('=') + 1);
    (void)Ini::ReadIniValue(file, section, key, "default", 255);
    (void)Ini::ReadIniValueOrEmpty(file, section, key, 64);
    (void)Ini::ReadIniKeyNames(file, section, "|");
    (void)Ini::ReadIniSection(file, section, "|");
    int equals = 0;
    (void)Ini::IsIniKeyLine(line, equals);

    if (Ini::WriteIniValue(file, "Fuzz Section", "FuzzKey", "written value")) {
        if (Ini::ReadIniValue(file, "fuzz section", "fuzzkey", "", 255) != "written value") __builtin_trap();
    }
    return 0;
}
