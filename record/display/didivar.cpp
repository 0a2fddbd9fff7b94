#include "record/display/didivar.h"

#include "platform/events.h"
#include "platform/files.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace {

std::string TakeColumn(std::string& text) {
    std::string column;
    UtliMiscNonUtf8::SplitAtFirst(text, column, "\t");
    return column;
}

}  // namespace

void RemoveFirstCatalogingSourceD(std::string& codes) {
    const auto at = codes.find('d');
    if (at != std::string::npos) codes.erase(at, 1);
}

std::vector<DidIvarEntry> ParseDidIvarText(const std::string& content, bool onlyNacoValues) {
    std::vector<DidIvarEntry> entries;
    std::size_t start = 0;
    while (start < content.size()) {
        YieldToEvents();
        auto end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '[' || line[0] == '#' || line[0] == '}') continue;

        DidIvarEntry entry;
        entry.label = TakeColumn(line);
        std::string where = TakeColumn(line);
        entry.editable = TakeColumn(line) == "Y";
        // The numbers are 16-bit: a larger one is read as 32,767.
        entry.valueList = static_cast<int>(LeadingDigitsValueAtMost(TakeColumn(line), 32767));
        entry.allowedCodes = TakeColumn(line);

        entry.tag = where.substr(0, 3);
        // The position is read from the two characters after the tag's "/".
        entry.position = where.size() > 4 ? static_cast<int>(LeadingDigitsValueAtMost(where.substr(4, 2), 32767)) : 0;
        entry.key = entry.position + 1;
        const auto secondSlash = where.find('/', 4);
        if (where.size() > 3 && secondSlash != std::string::npos)
            entry.length = static_cast<int>(LeadingDigitsValueAtMost(where.substr(secondSlash + 1), 32767));

        if (onlyNacoValues && entry.tag == "008" && entry.key == 40)
            RemoveFirstCatalogingSourceD(entry.allowedCodes);
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool ReadDidIvarFile(const std::filesystem::path& file, bool onlyNacoValues,
                     std::vector<DidIvarEntry>& entries) {
    entries.clear();
    std::string content;
    if (!ReadWholeFile(file, content)) return false;
    entries = ParseDidIvarText(content, onlyNacoValues);
    return true;
}

std::string DidIvarDisplayCodes(const std::string& allowedCodes) {
    std::string codes = allowedCodes;
    for (char& c : codes) {
        if (c == '#') c = ' ';
        else if (c == '|') c = '?';
    }
    return codes;
}
