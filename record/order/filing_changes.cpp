// What filing changed of the order of a record's fields and subfields.

#include "record/order/filing_changes.h"

#include <algorithm>

#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"
#include "record/text/text_helpers.h"

namespace {

// The line that names the fields filing moved: the tags stand between the two.
constexpr std::string_view kFieldsFiledStart = "The fields were put in filing order: the file gave ";
constexpr std::string_view kFieldsFiledEnd = " before fields that file ahead of them.";

// Views into the record text the field was read from, which outlives it.
struct FiledField {
    std::string_view Tag;
    std::string_view Text;  // indicators and subfields (or the control data)
    bool Used = false;
};

// The fields of an ISO 2709 record in directory order; none when its directory is no run
// of whole entries inside the record.
std::vector<FiledField> FieldsInDirectoryOrder(std::string_view record) {
    std::vector<FiledField> fields;
    size_t base = 0;
    if (record.size() < 25 || !marc_record_internal::FixedDigits<5>(record.data() + 12, base)) return fields;
    if (base < 25 || base > record.size()) return fields;
    fields.reserve((base - 25) / 12);
    const char* const text = record.data();
    for (size_t entry = 24; entry + 12 <= base - 1; entry += 12) {
        size_t length = 0, offset = 0;
        if (!marc_record_internal::DirectoryEntryNumbers(text + entry + 3, length, offset) || length < 1) return {};
        const size_t start = base + offset;
        if (start + length > record.size()) return {};
        fields.push_back({std::string_view(text + entry, 3), std::string_view(text + start, length - 1)});
    }
    return fields;
}

// The subfields of a field's text, sorted: the same for two texts that hold the same
// subfields in another order.
std::vector<std::string_view> SortedSubfields(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t at = text.find(kDelimiter);
    if (at == std::string_view::npos) return pieces;
    pieces.push_back(text.substr(0, at));  // the indicators
    while (at != std::string_view::npos) {
        const size_t next = text.find(kDelimiter, at + 1);
        pieces.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        at = next;
    }
    std::sort(pieces.begin() + 1, pieces.end());
    return pieces;
}

// Finds each field of the file not yet placed among the filed fields: by its tag and its
// octets, else by its tag and the same subfields in another order (the field noted in
// `subfieldsMoved`). `texts` holds the text of each field of the file to compare.
void PlaceFields(const std::vector<FiledField>& fromFile, std::vector<FiledField>& inFiling, std::vector<int>& place,
                 std::vector<std::string>& subfieldsMoved, const std::vector<std::string_view>& texts) {
    // Filing keeps most fields in the file's order: the search starts after the field placed
    // last and wraps round.
    size_t from = 0;
    for (size_t i = 0; i < fromFile.size(); ++i) {
        if (place[i] >= 0) continue;
        for (size_t n = 0; n < inFiling.size() && place[i] < 0; ++n) {
            const size_t j = (from + n) % inFiling.size();
            if (!inFiling[j].Used && inFiling[j].Tag == fromFile[i].Tag && inFiling[j].Text == texts[i]) {
                inFiling[j].Used = true;
                place[i] = static_cast<int>(j);
                from = j + 1;
            }
        }
    }
    for (size_t i = 0; i < fromFile.size(); ++i) {
        if (place[i] >= 0) continue;
        const std::vector<std::string_view> subfields = SortedSubfields(texts[i]);
        if (subfields.size() < 3) continue;
        for (size_t j = 0; j < inFiling.size() && place[i] < 0; ++j)
            if (!inFiling[j].Used && inFiling[j].Tag == fromFile[i].Tag && SortedSubfields(inFiling[j].Text) == subfields) {
                inFiling[j].Used = true;
                place[i] = static_cast<int>(j);
                subfieldsMoved.emplace_back(fromFile[i].Tag);
            }
    }
}

}  // namespace

std::vector<std::string> FilingChangesBetween(std::string_view read, std::string_view filed) {
    std::vector<std::string> lines;
    const std::vector<FiledField> fromFile = FieldsInDirectoryOrder(read);
    std::vector<FiledField> inFiling = FieldsInDirectoryOrder(filed);
    std::vector<int> place(fromFile.size(), -1);
    std::vector<std::string> subfieldsMoved;
    std::vector<std::string_view> texts;
    texts.reserve(fromFile.size());
    for (const FiledField& field : fromFile) texts.push_back(field.Text);
    PlaceFields(fromFile, inFiling, place, subfieldsMoved, texts);
    // A field whose precomposed characters reading decomposed is found by its decomposed
    // text: the record holds it so.
    const auto high = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    bool undecomposed = false;
    for (size_t i = 0; i < fromFile.size(); ++i)
        undecomposed = undecomposed || (place[i] < 0 && std::any_of(fromFile[i].Text.begin(), fromFile[i].Text.end(), high));
    if (undecomposed) {
        Utf8MarcRecordClass decomposer;
        std::vector<std::string> decomposed(fromFile.size());
        for (size_t i = 0; i < fromFile.size(); ++i) {
            const std::string_view text = fromFile[i].Text;
            if (place[i] >= 0 || fromFile[i].Tag < "010" || text.size() < 2) continue;
            bool changed = false;
            // The indicators stand apart: decomposing closes up a run of blanks.
            decomposed[i] = std::string(text.substr(0, 2)) +
                            decomposer.DecomposeUnicodeCharactersInString(std::string(text.substr(2)), changed);
            texts[i] = decomposed[i];
        }
        PlaceFields(fromFile, inFiling, place, subfieldsMoved, texts);
    }
    // A field moved when one the file gave after it files ahead of it.
    std::vector<std::string> movedTags;
    int firstFiledAfter = static_cast<int>(inFiling.size());
    std::vector<bool> moved(fromFile.size(), false);
    for (size_t k = fromFile.size(); k-- > 0;) {
        if (place[k] < 0) continue;
        moved[k] = firstFiledAfter < place[k];
        firstFiledAfter = std::min(firstFiledAfter, place[k]);
    }
    for (size_t i = 0; i < fromFile.size(); ++i)
        if (moved[i] && std::find(movedTags.begin(), movedTags.end(), fromFile[i].Tag) == movedTags.end())
            movedTags.emplace_back(fromFile[i].Tag);
    if (!movedTags.empty()) {
        std::string tags;
        for (const std::string& tag : movedTags) tags += (tags.empty() ? "" : ", ") + tag;
        lines.push_back(std::string(kFieldsFiledStart) + tags + std::string(kFieldsFiledEnd));
    }
    for (const std::string& tag : subfieldsMoved)
        lines.push_back("Field " + tag + ": the subfields were put in filing order.");
    return lines;
}

std::vector<std::string> TagsPutInFilingOrder(std::string_view line) {
    std::vector<std::string> tags;
    const size_t start = line.find(kFieldsFiledStart);
    if (start == std::string_view::npos || line.size() < kFieldsFiledEnd.size() ||
        line.substr(line.size() - kFieldsFiledEnd.size()) != kFieldsFiledEnd)
        return tags;
    const size_t from = start + kFieldsFiledStart.size(), to = line.size() - kFieldsFiledEnd.size();
    for (size_t at = from; at < to;) {
        size_t comma = line.find(", ", at);
        if (comma == std::string_view::npos || comma > to) comma = to;
        tags.emplace_back(line.substr(at, comma - at));
        at = comma + 2;
    }
    return tags;
}
