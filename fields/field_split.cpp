#include "fields/field_split.h"

#include <algorithm>
#include <array>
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
    // The row of each three-digit tag, -1 for none: every field of a record settled is
    // looked up, and a map this small is searched key by key.
    std::array<int, 1000> rowByNumber = MakeNoRows();

    static std::array<int, 1000> MakeNoRows() {
        std::array<int, 1000> none;
        none.fill(-1);
        return none;
    }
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
    if (const int number = ThreeDigitTagNumber(tag); number >= 0)
        table.rowByNumber[static_cast<size_t>(number)] = static_cast<int>(table.rows.size() - 1);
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

const SplitTableRow* SplitTableRowFor(std::string_view tag) {
    LoadSplitTable();
    SplitTable& table = Table();
    if (const int number = ThreeDigitTagNumber(tag); number >= 0) {
        const int row = table.rowByNumber[static_cast<size_t>(number)];
        return row < 0 ? nullptr : &table.rows[static_cast<size_t>(row)];
    }
    const auto found = table.rowByTag.find(std::string(tag));
    return found == table.rowByTag.end() ? nullptr : &table.rows[found->second];
}

int SplitTableRowCount() {
    LoadSplitTable();
    return static_cast<int>(Table().rows.size());
}

bool IsContentTypeTag(const std::string& tag) { return tag == "336" || tag == "337" || tag == "338"; }

namespace {

// "$a text $a still image $b txt $b sti $2 rdacontent": the terms first, then their codes in
// the same order. Each code is put after its term; nothing else moves. Any other subfield
// but $2 and $3 between or among them (a $0 of one term) leaves the field as it stands.
std::vector<CodedText> TermsBeforeCodesPaired(const std::vector<CodedText>& subfields) {
    std::vector<size_t> terms, codes;
    for (size_t i = 0; i < subfields.size(); ++i) {
        const std::string& code = subfields[i].first;
        if (code == "a") {
            if (!codes.empty()) return subfields;
            terms.push_back(i);
        } else if (code == "b") {
            codes.push_back(i);
        } else if (code != "2" && code != "3") {
            return subfields;
        }
    }
    if (terms.size() < 2 || terms.size() != codes.size()) return subfields;
    for (size_t i = terms.back() + 1; i < codes.front(); ++i)
        if (subfields[i].first == "3") return subfields;
    std::vector<CodedText> paired;
    for (size_t i = 0; i < subfields.size(); ++i) {
        const std::string& code = subfields[i].first;
        if (code == "b") continue;
        paired.push_back(subfields[i]);
        if (code == "a") {
            const size_t k = static_cast<size_t>(std::find(terms.begin(), terms.end(), i) - terms.begin());
            paired.push_back(subfields[codes[k]]);
        }
    }
    return paired;
}

}  // namespace

std::vector<std::string> SplitContentTypeTerms(const std::vector<CodedText>& given, bool& unsplittable) {
    const std::vector<CodedText> subfields = TermsBeforeCodesPaired(given);
    unsplittable = false;
    std::string kept2, leading;
    std::vector<std::string> groups, materials;
    std::vector<int> groupMaterial;  // per group: index into materials, -1 for none
    int currentMaterial = -1;
    bool open = false, groupHasB = false;
    for (const auto& [code, text] : subfields) {
        const std::string piece = Sf(code.empty() ? ' ' : code[0]) + text;
        if (code == "3") {
            materials.push_back(piece);
            currentMaterial = static_cast<int>(materials.size()) - 1;
        } else if (code == "2") {
            if (kept2.empty()) kept2 = piece;
        } else if (code == "a" || (code == "b" && (!open || groupHasB))) {
            groups.push_back(piece);
            groupMaterial.push_back(currentMaterial);
            open = true;
            groupHasB = code == "b";
        } else if (code == "b") {
            groups.back() += piece;
            open = false;
        } else if (groups.empty()) {
            leading += piece;
        } else {
            groups.back() += piece;
        }
    }
    if (groups.size() < 2) return {};
    if (materials.size() == groups.size()) {
        for (size_t i = 0; i < groups.size(); ++i) groupMaterial[i] = static_cast<int>(i);
    } else if (!materials.empty() && groupMaterial.back() != currentMaterial) {
        groupMaterial.back() = currentMaterial;
    }
    std::vector<bool> used(materials.size(), false);
    for (const int m : groupMaterial)
        if (m >= 0) used[static_cast<size_t>(m)] = true;
    if (std::find(used.begin(), used.end(), false) != used.end()) {
        unsplittable = true;
        return {};
    }
    groups.front().insert(0, leading);
    std::vector<std::string> out;
    for (size_t i = 0; i < groups.size(); ++i) {
        const std::string material = groupMaterial[i] < 0 ? "" : materials[static_cast<size_t>(groupMaterial[i])];
        // A term the field names twice makes one field.
        const std::string text = material + groups[i] + kept2;
        if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
    }
    return out;
}

int SplitRepeatedSubfields(const Utf8MarcRecordClass& record, const std::string& tag, const std::string& fieldText,
                           std::string& pieces) {
    pieces.clear();
    const SplitTableRow* row = SplitTableRowFor(tag);
    if (!row || tag == "043") return kNotSplit;
    const std::string delimiter = record.MarcDelimiter();
    if (Left(fieldText, 1) != delimiter) return kNotSplit;
    if (IsContentTypeTag(tag)) {
        // A term takes the $3 that applies to it and one $2, not every $3 and $2 of the field.
        std::vector<CodedText> subfields;
        std::string rest = Mid(fieldText, 2);
        for (bool more = true; more;) {
            std::string piece;
            more = InStr(rest, delimiter) > 0;
            UtliMiscNonUtf8::SplitAtFirst(rest, piece, delimiter);
            if (!piece.empty()) subfields.emplace_back(piece.substr(0, 1), piece.substr(1));
        }
        bool unsplittable = false;
        const std::vector<std::string> terms = SplitContentTypeTerms(subfields, unsplittable);
        if (unsplittable) return kCannotPlace;
        if (terms.size() < 2) return kNotSplit;
        for (size_t i = 0; i < terms.size(); ++i) pieces += (i > 0 ? "\n" : "") + terms[i];
        return kSplit;
    }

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
