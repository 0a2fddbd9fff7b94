// Links: settings
// A settings file restored in Options, on arbitrary contents: the file restored from is
// not changed, and the settings it gave, written to a file and restored from that, write
// out the same file again (what a restore takes, it keeps).
// Input: the settings file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "config_fuzz_support.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"

namespace fs = std::filesystem;

namespace {

std::string RestoredText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    static const fs::path home = [] {
        const fs::path made = config_fuzz::MemoryRunFolder("restore");
        ::setenv("XDG_CONFIG_HOME", made.c_str(), 1);
        return made;
    }();
    const std::string picked(reinterpret_cast<const char*>(data), size);
    const fs::path file = home / "picked.ini";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << picked;
    PellworthClassCode::RestoreSettingsFromFile(file.string());
    if (RestoredText(file) != picked) __builtin_trap();
    const std::string first = (home / "first.ini").string(), second = (home / "second.ini").string();
    if (!PellworthClassCode::WriteSettingsToFile(first)) return 0;
    PellworthClassCode::RestoreSettingsFromFile(first);
    if (!PellworthClassCode::WriteSettingsToFile(second)) return 0;
    if (RestoredText(first) != RestoredText(second)) __builtin_trap();
    ResetSettingsNotices();
    return 0;
}
