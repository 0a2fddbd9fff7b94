// Links: settings
// The settings store as it is found at start-up, on arbitrary contents: the damage check
// and the option values read from it.
// The damage check: a file with damaged lines is kept whole beside the store as
// FILE.damaged and the store keeps the other lines, with no damaged line left; a file
// without one is left alone, octet for octet.
// The option values: whatever the store holds, the options read from it and written to a
// settings file read back to the same file (no value changes on a second reading).
// Input: the store's file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "config_fuzz_support.h"
#include "settings/my_texts.h"
#include "settings/reset_properties.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"

namespace fs = std::filesystem;

namespace {

std::string StoreText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    static const fs::path home = [] {
        const fs::path made = config_fuzz::MemoryRunFolder("store");
        ::setenv("XDG_CONFIG_HOME", made.c_str(), 1);
        return made;
    }();
    const std::string found(reinterpret_cast<const char*>(data), size);
    const fs::path store = PerUserStoreFile(kSettingsApplication);
    std::error_code ignored;
    fs::remove_all(home, ignored);
    fs::create_directories(store.parent_path());
    std::ofstream(store, std::ios::binary) << found;

    const bool damaged = !DamagedSettingsLines(found).empty();
    if (damaged == SettingsFileDamage(found).empty()) __builtin_trap();
    const std::string message = SetAsideDamagedSettingsFiles();
    const fs::path copy = store.string() + ".damaged";
    if (damaged) {
        if (message.empty() || StoreText(copy) != found) __builtin_trap();
        if (!DamagedSettingsLines(StoreText(store)).empty()) __builtin_trap();
    } else if (fs::exists(copy) || StoreText(store) != found) {
        __builtin_trap();
    }

    // What start-up reads: the options, then the "My fields" list.
    PellworthClassCode::ResetProperties("");
    Preview_LoadMyTexts("");
    const std::string first = (home / "first.ini").string(), second = (home / "second.ini").string();
    if (!PellworthClassCode::WriteSettingsToFile(first)) return 0;
    PellworthClassCode::RestoreSettingsFromFile(first);
    if (!PellworthClassCode::WriteSettingsToFile(second)) return 0;
    if (StoreText(first) != StoreText(second)) __builtin_trap();
    ResetSettingsNotices();
    return 0;
}
