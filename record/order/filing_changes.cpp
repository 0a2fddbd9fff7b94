// What filing changed of the order of a record's fields and subfields.

#include "record/order/filing_changes.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "record/charset/record_labels.h"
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
    std::string_view Text;      // indicators and subfields (or the control data)
    std::string_view Compared;  // a field of the file: the text to find among the filed
    int Place = -1;             // a field of the file: the filed field it was found as
    bool Used = false;          // a filed field: found for a field of the file
    bool Moved = false;         // a field of the file: one given after it files ahead of it
    bool Settled = false;       // a field of the file not found, and compared by no other text
};

// The fields of an ISO 2709 record in directory order; none when its directory is no run
// of whole entries inside the record.
void FieldsInDirectoryOrder(std::string_view record, std::vector<FiledField>& fields) {
    fields.clear();
    size_t base = 0;
    if (record.size() < 25 || !marc_record_internal::FixedDigits<5>(record.data() + 12, base)) return;
    if (base < 25 || base > record.size()) return;
    fields.reserve((base - 25) / 12);
    const char* const text = record.data();
    for (size_t entry = 24; entry + 12 <= base - 1; entry += 12) {
        size_t length = 0, offset = 0;
        if (!marc_record_internal::DirectoryEntryNumbers(text + entry + 3, length, offset) || length < 1) return fields.clear();
        const size_t start = base + offset;
        if (start + length > record.size()) return fields.clear();
        const std::string_view fieldText(text + start, length - 1);
        fields.push_back({std::string_view(text + entry, 3), fieldText, fieldText});
    }
}

// The subfields of a field's text, sorted, into `pieces`: the same for two texts that hold
// the same subfields in another order. The indicators come first, as they stand.
void SortSubfieldsInto(std::string_view text, std::vector<std::string_view>& pieces) {
    pieces.clear();
    size_t at = text.find(kDelimiter);
    if (at == std::string_view::npos) return;
    pieces.push_back(text.substr(0, at));  // the indicators
    while (at != std::string_view::npos) {
        const size_t next = text.find(kDelimiter, at + 1);
        pieces.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        at = next;
    }
    std::sort(pieces.begin() + 1, pieces.end());
}

// Finds each field of the file not yet placed among the filed fields: by its tag and the
// octets it is compared by, else by its tag and the same subfields in another order (the
// field noted in `subfieldsMoved`).
void PlaceFields(std::vector<FiledField>& fromFile, std::vector<FiledField>& inFiling,
                 std::vector<std::string>& subfieldsMoved) {
    // Filing keeps most fields in the file's order: the search starts after the field placed
    // last and wraps round.
    const size_t count = inFiling.size();
    size_t from = 0;
    for (FiledField& field : fromFile) {
        if (field.Place >= 0 || field.Settled) continue;
        // Tags are three octets; most texts differ in length already.
        const std::string_view text = field.Compared;
        size_t j = from < count ? from : 0;
        for (size_t n = 0; n < count; ++n, j = j + 1 < count ? j + 1 : 0) {
            const FiledField& filed = inFiling[j];
            if (filed.Used || filed.Text.size() != text.size() || std::memcmp(filed.Tag.data(), field.Tag.data(), 3) != 0 ||
                std::memcmp(filed.Text.data(), text.data(), text.size()) != 0)
                continue;
            inFiling[j].Used = true;
            field.Place = static_cast<int>(j);
            from = j + 1;
            break;
        }
    }
    // The sorted subfields are kept from call to call with their memory; a field's are
    // made only once a filed field of its tag and length is left to compare them with.
    thread_local std::vector<std::string_view> subfields, candidate;
    for (FiledField& field : fromFile) {
        if (field.Place >= 0 || field.Settled) continue;
        bool sorted = false;
        // The same subfields in another order make a text of the same length.
        for (size_t j = 0; j < inFiling.size() && field.Place < 0; ++j) {
            if (inFiling[j].Used || inFiling[j].Text.size() != field.Compared.size() || inFiling[j].Tag != field.Tag)
                continue;
            if (!sorted) {
                SortSubfieldsInto(field.Compared, subfields);
                sorted = true;
            }
            if (subfields.size() < 3) break;
            SortSubfieldsInto(inFiling[j].Text, candidate);
            if (candidate != subfields) continue;
            inFiling[j].Used = true;
            field.Place = static_cast<int>(j);
            subfieldsMoved.emplace_back(field.Tag);
        }
    }
}

}  // namespace

namespace {

// What moved between the fields of the file and the filed fields (both in their order).
std::vector<std::string> FilingChangesOf(std::vector<FiledField>& fromFile, std::vector<FiledField>& inFiling,
                                         const KnownDecompositions& known = {});

}  // namespace

std::vector<std::string> FilingChangesBetween(std::string_view read, std::string_view filed,
                                              const KnownDecompositions& decomposed) {
    thread_local std::vector<FiledField> fromFile, inFiling;
    FieldsInDirectoryOrder(read, fromFile);
    FieldsInDirectoryOrder(filed, inFiling);
    return FilingChangesOf(fromFile, inFiling, decomposed);
}

bool DirectoryGivesFields(std::string_view read) {
    thread_local std::vector<FiledField> fields;
    FieldsInDirectoryOrder(read, fields);
    return !fields.empty();
}

namespace {

void FieldsAsWritten(const std::vector<std::pair<std::string, std::string>>& written, std::vector<FiledField>& fields) {
    fields.clear();
    fields.reserve(written.size());
    for (const auto& [tag, text] : written) fields.push_back({tag, text, text});
}

}  // namespace

std::vector<std::string> FilingChangesBetween(std::string_view read,
                                              const std::vector<std::pair<std::string, std::string>>& filed,
                                              const KnownDecompositions& decomposed) {
    thread_local std::vector<FiledField> fromFile, inFiling;
    FieldsInDirectoryOrder(read, fromFile);
    FieldsAsWritten(filed, inFiling);
    return FilingChangesOf(fromFile, inFiling, decomposed);
}

std::vector<std::string> FilingChangesBetween(const std::vector<std::pair<std::string, std::string>>& read,
                                              const std::vector<std::pair<std::string, std::string>>& filed) {
    thread_local std::vector<FiledField> fromFile, inFiling;
    FieldsAsWritten(read, fromFile);
    FieldsAsWritten(filed, inFiling);
    return FilingChangesOf(fromFile, inFiling);
}

namespace {

std::vector<std::string> FilingChangesOf(std::vector<FiledField>& fromFile, std::vector<FiledField>& inFiling,
                                         const KnownDecompositions& known) {
    std::vector<std::string> lines;
    std::vector<std::string> subfieldsMoved;
    PlaceFields(fromFile, inFiling, subfieldsMoved);
    // A field whose precomposed characters reading decomposed is found by its decomposed
    // text: the record holds it so.
    const auto high = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    bool undecomposed = false;
    for (const FiledField& field : fromFile)
        undecomposed = undecomposed || (field.Place < 0 && std::any_of(field.Text.begin(), field.Text.end(), high));
    if (undecomposed) {
        // The decomposition uses no setting of a record object: one object serves every
        // comparison (making one reads the user's record settings, a dozen file looks).
        static Utf8MarcRecordClass decomposer;
        std::vector<std::string> decomposed(fromFile.size());
        for (size_t i = 0; i < fromFile.size(); ++i) {
            const std::string_view text = fromFile[i].Text;
            // A text the decomposition gives back as it is was looked for already, among
            // filed fields that have only become fewer since: it is not looked for again.
            if (fromFile[i].Place >= 0) continue;
            if (fromFile[i].Tag < "010" || text.size() < 2 || !DecompositionChanges(text.substr(2))) {
                fromFile[i].Settled = true;
                continue;
            }
            // The indicators stand apart: decomposing closes up a run of blanks. Mostly the
            // record decomposed the same subfield text as it read it.
            const std::string_view subfields = text.substr(2);
            const auto same = std::find_if(known.begin(), known.end(),
                                           [subfields](const auto& pair) { return pair.first == subfields; });
            decomposed[i].assign(text.substr(0, 2));
            if (same != known.end()) {
                decomposed[i] += same->second;
            } else {
                bool changed = false;
                decomposed[i] += decomposer.DecomposeUnicodeCharactersInString(std::string(subfields), changed);
            }
            fromFile[i].Compared = decomposed[i];
        }
        PlaceFields(fromFile, inFiling, subfieldsMoved);
    }
    // A field moved when one the file gave after it files ahead of it.
    int firstFiledAfter = static_cast<int>(inFiling.size());
    for (size_t k = fromFile.size(); k-- > 0;) {
        if (fromFile[k].Place < 0) continue;
        fromFile[k].Moved = firstFiledAfter < fromFile[k].Place;
        firstFiledAfter = std::min(firstFiledAfter, fromFile[k].Place);
    }
    std::vector<std::string_view> movedTags;
    for (const FiledField& field : fromFile)
        if (field.Moved && std::find(movedTags.begin(), movedTags.end(), field.Tag) == movedTags.end())
            movedTags.push_back(field.Tag);
    if (!movedTags.empty()) {
        std::string line(kFieldsFiledStart);
        for (size_t t = 0; t < movedTags.size(); ++t) line.append(t == 0 ? "" : ", ").append(movedTags[t]);
        line.append(kFieldsFiledEnd);
        lines.push_back(std::move(line));
    }
    for (const std::string& tag : subfieldsMoved)
        lines.push_back("Field " + tag + ": the subfields were put in filing order.");
    return lines;
}

}  // namespace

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
