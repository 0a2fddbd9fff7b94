#pragma once

// ISO 2709 records built from a leader and fields, for tests of every folder.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace test_records {

using Fields = std::vector<std::pair<std::string, std::string>>;  // tag, indicators + text (or data)

// An ISO 2709 record of the leader and fields, the texts taken as they are (delimiters
// already in place: a "$" of real data stays a "$").
inline std::string BuildRecordOfTexts(const std::string& leader, const Fields& fields) {
    std::string directory, data;
    for (const auto& [tag, body] : fields) {
        const std::string text = body + '\x1E';
        char entry[16];
        std::snprintf(entry, sizeof entry, "%.3s%04zu%05zu", tag.c_str(), text.size(), data.size());
        directory += entry;
        data += text;
    }
    std::string l = (leader + std::string(24, ' ')).substr(0, 24);
    const size_t base = 24 + directory.size() + 1;
    char number[8];
    std::snprintf(number, sizeof number, "%05zu", base + data.size() + 1);
    l.replace(0, 5, number);
    std::snprintf(number, sizeof number, "%05zu", base);
    l.replace(12, 5, number);
    return l + directory + "\x1E" + data + "\x1D";
}

// An ISO 2709 record of the leader and fields ("$" in a text stands for the delimiter).
inline std::string BuildRecord(const std::string& leader, const Fields& fields) {
    Fields texts = fields;
    for (auto& field : texts)
        for (char& c : field.second)
            if (c == '$') c = '\x1F';
    return BuildRecordOfTexts(leader, texts);
}

}  // namespace test_records
