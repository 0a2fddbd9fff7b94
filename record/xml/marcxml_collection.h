#pragma once

// The record elements of a MARCXML document (a collection or a single record), with or
// without a namespace prefix, each as its own text for SetXmlRecordIn.

#include <string>
#include <vector>

inline std::vector<std::string> MarcXmlRecordTexts(const std::string& xml) {
    std::vector<std::string> records;
    for (const char* prefix : {"", "marc:", "marcxml:"}) {
        const std::string open = std::string("<") + prefix + "record";
        const std::string close = std::string("</") + prefix + "record>";
        for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + open.size())) {
            const size_t after = at + open.size();
            if (after >= xml.size() || (xml[after] != '>' && xml[after] != ' ' && xml[after] != '\n')) continue;
            const size_t end = xml.find(close, after);
            if (end == std::string::npos) break;
            records.push_back(xml.substr(at, end + close.size() - at));
            at = end;
        }
        if (!records.empty()) break;
    }
    return records;
}
