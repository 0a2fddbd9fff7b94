#include "record/display/didivar.h"

#include "platform/events.h"
#include "platform/configuration_reading.h"
#include "platform/files.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace {

std::string TakeColumn(std::string& text) {
    std::string column;
    UtliMiscNonUtf8::SplitAtFirst(text, column, "\t");
    return column;
}

// A line the reader passes over without a word: empty or blank, a section head, a comment.
bool IsPassedOver(std::string_view row) {
    return row.find_first_not_of(' ') == std::string_view::npos || row[0] == '[' || row[0] == '#' || row[0] == '}';
}

// The positions of the element a tag names; 0 for a tag no definition may name.
int DidIvarElementSize(std::string_view tag) {
    if (tag == "000") return 24;
    if (tag == "005") return 16;
    if (tag == "008") return 40;
    return 0;
}

// Why the second column (tag "/" position "/" length, further "/" parts not read) cannot
// be taken; empty when it can.
std::string DidIvarPlaceProblem(std::string_view where) {
    const int size = DidIvarElementSize(where.substr(0, 3));
    if (size == 0) return "the tag is not 000 (the leader), 005 or 008";
    const size_t second = where.size() > 4 ? where.find('/', 4) : std::string_view::npos;
    if (where.size() < 4 || where[3] != '/' || second == std::string_view::npos)
        return "the second column is not the tag, the position and the length apart by \"/\"";
    const std::string_view position = where.substr(4, second - 4);
    const size_t third = where.find('/', second + 1);
    const std::string_view length =
        where.substr(second + 1, third == std::string_view::npos ? std::string_view::npos : third - second - 1);
    // The display reads the position from the two characters after the tag's "/".
    if (position.size() > 2 || !AllDigits(position)) return "the position is not a number of one or two digits";
    if (!AllDigits(length)) return "the length is not a number";
    const long from = LeadingDigitsValue(position), count = LeadingDigitsValueAtMost(length, 32767);
    if (count == 0) return "the length is 0";
    if (from + count > size)
        return "position " + std::string(position) + " and length " + std::string(length) + " run past the " +
               std::to_string(size) + " positions of the " + (size == 24 ? std::string("leader") : std::string(where.substr(0, 3)));
    return "";
}

}  // namespace

std::string DidIvarRowProblem(std::string_view row) {
    if (IsPassedOver(row)) return "";
    if (!IsWellFormedUtf8(row)) return "the row is not UTF-8 text";
    std::string rest(row);
    std::string columns[5];
    for (int i = 0; i < 5; ++i) {
        if (i < 4 && rest.find('\t') == std::string::npos)
            return "the row has " + std::to_string(i + 1) + (i == 0 ? " column" : " columns") +
                   ", not the five of a definition apart by tabs";
        columns[i] = TakeColumn(rest);
    }
    if (std::string why = DidIvarPlaceProblem(columns[1]); !why.empty()) return why;
    if (!AllDigits(columns[3])) return "the value box is not a number";
    for (const char c : columns[4])
        if (c < '!' || c > '~') return "the allowed codes hold a character that is not printable ASCII";
    return "";
}

void RemoveFirstCatalogingSourceD(std::string& codes) {
    const auto at = codes.find('d');
    if (at != std::string::npos) codes.erase(at, 1);
}

std::vector<DidIvarEntry> ParseDidIvarText(const std::string& content, bool onlyNacoValues,
                                           std::vector<RefusedRow>* refused) {
    std::vector<DidIvarEntry> entries;
    std::size_t start = 0;
    long number = 0;
    while (start < content.size()) {
        YieldToEvents();
        auto end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsPassedOver(line)) continue;
        if (std::string why = DidIvarRowProblem(line); !why.empty()) {
            if (refused != nullptr) refused->push_back({number, std::move(why)});
            continue;
        }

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

bool ReadDidIvarFile(const std::filesystem::path& file, bool onlyNacoValues, std::vector<DidIvarEntry>& entries,
                     RefusedRowsReport& refused) {
    entries.clear();
    refused = RefusedRowsReport{};
    refused.file = file.string();
    std::string content, reason;
    if (!ReadWholeConfigurationFile(file, content, &reason)) {
        // A file that is not there is no fault (the callers find it in its folder first); a
        // folder in its place, a link that leads nowhere or one without permission is.
        std::error_code ec;
        if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found && !ec) {
            refused.unreadable = reason;
            refused.without = kDidIvarUnreadable;
        }
        return false;
    }
    entries = ParseDidIvarText(content, onlyNacoValues, &refused.rows);
    return true;
}

bool ReadDidIvarFile(const std::filesystem::path& file, bool onlyNacoValues, std::vector<DidIvarEntry>& entries) {
    RefusedRowsReport refused;
    const bool read = ReadDidIvarFile(file, onlyNacoValues, entries, refused);
    ReportRefusedRows(std::move(refused));
    return read;
}

std::string DidIvarDisplayCodes(const std::string& allowedCodes) {
    std::string codes = allowedCodes;
    for (char& c : codes) {
        if (c == '#') c = ' ';
        else if (c == '|') c = '?';
    }
    return codes;
}
