#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "tests/configuration_copy.h"

// The records of a fixture file of ISO 2709 records (tests/fixtures/records/).
inline std::vector<std::string> FixtureRecordsOf(const std::string& name) {
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/records/" + name, std::ios::binary);
    std::vector<std::string> records;
    std::string text;
    while (std::getline(in, text, '\x1D'))
        if (text.size() > 24) records.push_back(text + "\x1D");
    return records;
}

// The validator writes its cache into its configuration folder: benchmarks work on a
// copy of the shipped tables, in a scratch folder whose name begins with `name`, kept
// for the run (made once per name) and removed at its end.
inline std::string ConfigurationCopy(const std::string& name) {
    namespace fs = std::filesystem;
    static std::map<std::string, std::unique_ptr<ScratchFolder>> made;
    std::unique_ptr<ScratchFolder>& kept = made[name];
    if (kept) return kept->Path().string() + "/";
    kept = std::make_unique<ScratchFolder>(name);
    const fs::path folder = kept->Path();
    CopyConfigurationFolder(DARO_CONFIG_DIR, folder);
    return folder.string() + "/";
}
