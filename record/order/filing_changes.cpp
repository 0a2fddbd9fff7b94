// What filing changed of the order of a record's fields and subfields.

#include "record/order/filing_changes.h"

#include <algorithm>

#include "record/text/text_helpers.h"

namespace {

struct FiledField {
    std::string Tag;
    std::string Text;  // indicators and subfields (or the control data)
    bool Used = false;
};

// The fields of an ISO 2709 record in directory order; none when its directory is no run
// of whole entries inside the record.
std::vector<FiledField> FieldsInDirectoryOrder(std::string_view record) {
    std::vector<FiledField> fields;
    if (record.size() < 25) return fields;
    const long base = LeadingDigitsValue(record.substr(12, 5));
    if (base < 25 || static_cast<size_t>(base) > record.size()) return fields;
    for (size_t entry = 24; entry + 12 <= static_cast<size_t>(base - 1); entry += 12) {
        const size_t length = static_cast<size_t>(LeadingDigitsValue(record.substr(entry + 3, 4)));
        const size_t start = static_cast<size_t>(base) + static_cast<size_t>(LeadingDigitsValue(record.substr(entry + 7, 5)));
        if (length < 1 || start + length > record.size()) return {};
        fields.push_back({std::string(record.substr(entry, 3)), std::string(record.substr(start, length - 1))});
    }
    return fields;
}

// The subfields of a field's text, sorted: the same for two texts that hold the same
// subfields in another order.
std::vector<std::string> SortedSubfields(const std::string& text) {
    std::vector<std::string> pieces;
    size_t at = text.find(kDelimiter);
    if (at == std::string::npos) return pieces;
    pieces.push_back(text.substr(0, at));  // the indicators
    while (at != std::string::npos) {
        const size_t next = text.find(kDelimiter, at + 1);
        pieces.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    std::sort(pieces.begin() + 1, pieces.end());
    return pieces;
}

}  // namespace

std::vector<std::string> FilingChangesBetween(std::string_view read, std::string_view filed) {
    std::vector<std::string> lines;
    const std::vector<FiledField> fromFile = FieldsInDirectoryOrder(read);
    std::vector<FiledField> inFiling = FieldsInDirectoryOrder(filed);
    std::vector<int> place(fromFile.size(), -1);
    std::vector<std::string> subfieldsMoved;
    for (size_t i = 0; i < fromFile.size(); ++i) {
        for (size_t j = 0; j < inFiling.size() && place[i] < 0; ++j)
            if (!inFiling[j].Used && inFiling[j].Tag == fromFile[i].Tag && inFiling[j].Text == fromFile[i].Text) {
                inFiling[j].Used = true;
                place[i] = static_cast<int>(j);
            }
    }
    for (size_t i = 0; i < fromFile.size(); ++i) {
        if (place[i] >= 0) continue;
        const std::vector<std::string> subfields = SortedSubfields(fromFile[i].Text);
        if (subfields.size() < 3) continue;
        for (size_t j = 0; j < inFiling.size() && place[i] < 0; ++j)
            if (!inFiling[j].Used && inFiling[j].Tag == fromFile[i].Tag && SortedSubfields(inFiling[j].Text) == subfields) {
                inFiling[j].Used = true;
                place[i] = static_cast<int>(j);
                subfieldsMoved.push_back(fromFile[i].Tag);
            }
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
            movedTags.push_back(fromFile[i].Tag);
    if (!movedTags.empty()) {
        std::string tags;
        for (const std::string& tag : movedTags) tags += (tags.empty() ? "" : ", ") + tag;
        lines.push_back("The fields were put in filing order: the file gave " + tags +
                        " before fields that file ahead of them.");
    }
    for (const std::string& tag : subfieldsMoved)
        lines.push_back("Field " + tag + ": the subfields were put in filing order.");
    return lines;
}
