#pragma once

// The record files of tests/fixtures and their records, for the tests that run a writer or
// a note over every real record the fixtures hold.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "record/model/iso2709_splitter.h"
#include "record/model/utf8_marc_record.h"

namespace fixture_records {

// Every ISO 2709 or MARCXML file under the fixtures folder (or `folder`), sorted.
inline std::vector<std::filesystem::path> RecordFiles(const std::filesystem::path& folder = DARO_FIXTURES_DIR) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".mrc" || ext == ".marc" || ext == ".usmarc" || ext == ".dat" || ext == ".xml"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The records of a file: a MARCXML file's records one by one, an ISO 2709 file's by the splitter.
inline std::vector<std::string> RecordsOf(const std::filesystem::path& file) {
    std::string content;
    ReadWholeFile(file, content);
    std::vector<std::string> records;
    if (file.extension() == ".xml") {
        for (size_t at = content.find("<record"); at != std::string::npos; at = content.find("<record", at + 7)) {
            const size_t end = content.find("record>", at + 7);
            if (end == std::string::npos) break;
            records.push_back(content.substr(at, end + 7 - at));
        }
    } else {
        Iso2709Splitter splitter(content);
        for (Iso2709Span span; splitter.Next(span);) records.push_back(content.substr(span.Start, span.Length));
    }
    return records;
}

// One record of RecordsOf into `record`, MARCXML or ISO 2709 by its first character; false
// for a record the reader refuses.
inline bool LoadRecord(Utf8MarcRecordClass& record, const std::string& text) {
    try {
        if (text.starts_with("<")) record.SetXmlRecordIn(text);
        else record.SetMarcRecordIn(text);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace fixture_records
