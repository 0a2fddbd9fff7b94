#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "sources/files/marc_file.h"

namespace sources_test {

// "tag ind $a..." of every data field, in record order.
inline std::vector<std::string> DataFieldLines(Utf8MarcRecordClass& record) {
    std::vector<std::string> lines;
    for (const FieldView field : record.Fields()) {
        if (field.IsControl()) continue;
        std::string line = std::string(field.Tag()) + " " + std::string(field.Indicators()) + " ";
        for (const SubfieldView sub : field.Subfields()) line += "$" + std::string(sub.Code) + std::string(sub.Text);
        lines.push_back(line);
    }
    return lines;
}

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
