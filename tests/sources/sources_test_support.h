#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "sources/files/marc_file.h"

namespace sources_test {

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(DARO_FIXTURES_DIR) / "records" / name;
}

inline std::vector<std::string> ReadAll(Utf8MarcFileClass& reader, const std::filesystem::path& file) {
    std::vector<std::string> records;
    reader.OpenFile(file.string());
    std::string record;
    while (reader.ReadNextRecord(record)) records.push_back(record);
    reader.CloseFile();
    return records;
}

// A folder of its own under the system's temporary folder, removed with its content.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "daro-sources-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Write(const std::string& name, const std::string& content) const {
        const auto file = path_ / name;
        WriteFileAtomically(file, content);
        return file;
    }

private:
    std::filesystem::path path_;
};

}  // namespace sources_test
