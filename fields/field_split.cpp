#include "fields/field_split.h"

#include <unordered_map>
#include <vector>

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace AuthorityFieldSplit {

namespace {

struct SplitTable {
    bool loaded = false;
    std::vector<SplitTableRow> rows;
    std::unordered_map<std::string, size_t> rowByTag;
};

SplitTable& Table() {
    static SplitTable table;
    return table;
}

bool Holds(const std::string& codes, char code) { return codes.find(code) != std::string::npos; }

}  // namespace

void AddSplitTableRow(const std::string& tag, const std::string& valueCodes, const std::string& attachedCodes,
                      const std::string& sharedCodes, const std::string& droppedCodes) {
    SplitTable& table = Table();
    if (table.rowByTag.count(tag)) return;
    table.rows.push_back({tag, valueCodes, attachedCodes, sharedCodes, droppedCodes});
    table.rowByTag.emplace(tag, table.rows.size() - 1);
}

void LoadSplitTable() {
    SplitTable& table = Table();
    if (table.loaded) return;
    table.loaded = true;
    AddSplitTableRow("043", "a", "0", "", "");
    AddSplitTableRow("336", "a", "b", "23", "0168");
    AddSplitTableRow("348", "a", "b", "23", "0168");
    AddSplitTableRow("368", "abcd", "", "stuv2", "0168");
    AddSplitTableRow("370", "abcefg", "i", "stuv234", "0168");
    AddSplitTableRow("372", "a", "", "stuv2", "0168");
    AddSplitTableRow("373", "a", "", "stuv2", "0168");
    AddSplitTableRow("374", "a", "", "stuv2", "0168");
    AddSplitTableRow("376", "a", "bc", "stuv2", "0168");
    AddSplitTableRow("380", "a", "", "2", "0168");
    AddSplitTableRow("381", "a", "", "uv2", "0168");
    AddSplitTableRow("385", "a", "bmn", "23", "0168");
    AddSplitTableRow("386", "a", "bimn", "23", "01468");
    AddSplitTableRow("388", "a", "", "23", "0168");
    for (const char* tag : {"500", "510", "511", "530", "551"}) AddSplitTableRow(tag, "a", "", "", "");
}

const SplitTableRow* SplitTableRowFor(const std::string& tag) {
    LoadSplitTable();
    const auto found = Table().rowByTag.find(tag);
    return found == Table().rowByTag.end() ? nullptr : &Table().rows[found->second];
}

int SplitTableRowCount() {
    LoadSplitTable();
    return static_cast<int>(Table().rows.size());
}

int SplitRepeatedSubfields(const Utf8MarcRecordClass& record, const std::string& tag, const std::string& fieldText,
                           std::string& pieces) {
    pieces.clear();
    const SplitTableRow* row = SplitTableRowFor(tag);
    if (!row || tag == "043") return kNotSplit;
    const std::string delimiter = record.MarcDelimiter();
    if (Left(fieldText, 1) != delimiter) return kNotSplit;

    struct Value {
        std::string text;
        std::string attachedSeen;
    };
    std::vector<Value> values;
    std::string shared;
    std::string rest = Mid(fieldText, 2);
    bool more = true;
    while (more) {
        YieldToEvents();
        std::string piece;
        more = InStr(rest, delimiter) > 0;
        UtliMiscNonUtf8::SplitAtFirst(rest, piece, delimiter);
        if (piece.empty()) continue;  // an empty code: nothing to place
        const char code = piece[0];
        const std::string subfield = delimiter + piece;
        if (Holds(row->DroppedCodes, code)) continue;
        if (Holds(row->AttachedCodes, code)) {
            if (values.empty() || Holds(values.back().attachedSeen, code)) return kCannotPlace;
            values.back().text += subfield;
            values.back().attachedSeen += code;
        } else if (Holds(row->SharedCodes, code)) {
            shared += subfield;
        } else if (Holds(row->ValueCodes, code)) {
            values.push_back({subfield, ""});
        } else {
            return kCannotPlace;
        }
    }
    if (values.size() < 2) return kNotSplit;
    for (size_t i = 0; i < values.size(); ++i) {
        YieldToEvents();
        if (i > 0) pieces += '\n';
        pieces += values[i].text + shared;
    }
    return kSplit;
}

}  // namespace AuthorityFieldSplit
