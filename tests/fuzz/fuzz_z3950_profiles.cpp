// Links: sources
// Stored Z39.50 connection profiles on arbitrary lines: each line read as a stored value
// must be written back to a value that reads as the same profile, and every password,
// scrambled, must unscramble to itself. The editor's result of the same boxes reads as
// the profile the boxes name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sources/z3950/profiles.h"

namespace {

bool Same(const Z3950Profile& a, const Z3950Profile& b) {
    return a.Name == b.Name && a.Host == b.Host && a.Port == b.Port && a.Database == b.Database && a.User == b.User &&
           a.Password == b.Password && a.WebSite == b.WebSite;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    using namespace Z3950Assistant1;
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(start, end - start);
        start = end + 1;
        const Z3950Profile read = ProfileFromSettingValue(line);
        if (read.Port < 0) __builtin_trap();
        const Z3950Profile again = ProfileFromSettingValue(ProfileSettingValue(read, true));
        if (!Same(read, again)) __builtin_trap();
        // Without passwords the stored value holds none.
        if (!ProfileFromSettingValue(ProfileSettingValue(read, false)).Password.empty()) __builtin_trap();
        if (Password::UnscramblePassword(Password::ScramblePassword(line)) != line) __builtin_trap();
        Z3950EditModel editor;
        editor.ForProfile(read);
        std::string message;
        if (editor.Save(message)) {
            const Z3950Profile edited = Z3950EditModel::ProfileFromResult(editor.Result);
            if (edited.Name.empty() || edited.Host.empty()) __builtin_trap();
        } else if (message.empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
