#pragma once

#include <filesystem>
#include <string>

// The validator writes its cache into its configuration folder: benchmarks work on a
// copy of the shipped tables, in a folder of the given name under the temporary folder.
inline std::string ConfigurationCopy(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / name;
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(DARO_CONFIG_DIR))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
    fs::remove(folder / "CTTagTableC.txt");
    return folder.string() + "/";
}
