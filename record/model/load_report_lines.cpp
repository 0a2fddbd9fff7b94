#include "record/model/load_report_lines.h"

#include <algorithm>

#include "record/charset/record_labels.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"
#include "record/order/filing_changes.h"
#include "record/text/outside_text.h"

std::string LoadLinePrefix(long number, const std::string& place) {
    return "record " + std::to_string(number) + " (" + place + "): ";
}

void AddReportLines(std::vector<std::string>& lines, const std::string& prefix, const std::string& report) {
    size_t at = 0;
    while (at < report.size()) {
        size_t end = report.find('\n', at);
        if (end == std::string::npos) end = report.size();
        if (end > at) lines.push_back(prefix + report.substr(at, end - at));
        at = end + 1;
    }
}

std::vector<std::string> XmlFieldsDecomposed(Utf8MarcRecordClass& record, const std::string& element) {
    std::vector<std::string> tags;
    constexpr std::string_view attribute = "tag=\"";
    const std::string_view whole = element;
    // Most records hold neither anywhere, and no piece of them needs to be found.
    if (whole.find('&') == std::string_view::npos && !DecompositionChanges(whole)) return tags;
    // The element cut at each tag attribute, each piece tried. A piece is read in place: most
    // hold no reference and nothing the decomposition changes, and are passed over without a
    // copy (a piece starts with "t", so no character runs across two pieces, and what holds
    // for the whole element holds for each piece).
    for (size_t at = whole.find(attribute); at != std::string_view::npos;) {
        const size_t next = whole.find(attribute, at + 1);
        const std::string_view tag = whole.substr(at + attribute.size(), 3);
        const std::string_view piece = whole.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
        at = next;
        if (tag < "010") continue;
        // A character may be written as a reference (&#x113;).
        const bool references = piece.find('&') != std::string_view::npos;
        if (!references && !DecompositionChanges(piece)) continue;
        bool changed = false;
        record.DecomposeUnicodeCharactersInString(
            references ? ReadCharacterReferences(piece) : std::string(piece), changed);
        if (changed && std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.emplace_back(tag);
    }
    return tags;
}

void AddDecomposedLine(std::vector<std::string>& lines, const std::string& prefix, const std::vector<std::string>& tags) {
    if (tags.empty()) return;
    // By tag: the same line whatever order the record reading them holds its fields in
    // (the file's, or filed by the order file).
    std::vector<std::string> sorted = tags;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::string listed;
    for (const std::string& tag : sorted) listed += (listed.empty() ? "" : ", ") + tag;
    lines.push_back(prefix + "The text was decomposed (Unicode NFD) in " + (sorted.size() == 1 ? "the field " : "the fields ") +
                    listed + ".");
}

void AddMarc8KeptInUtf8Line(std::vector<std::string>& lines, const std::string& prefix) {
    lines.push_back(prefix + "Leader/09 is blank: the record was read from MARC-8 into UTF-8, in which the window keeps "
                             "it and File, Save writes it (Leader/09 \"a\").");
}

void AddIsoRecordLines(std::vector<std::string>& lines, const std::string& prefix, const Utf8MarcRecordClass& record,
                       std::string_view asRead, bool keptInUtf8) {
    AddReportLines(lines, prefix, record.LoadReport());
    AddDecomposedLine(lines, prefix, record.FieldsDecomposedLast());
    if (keptInUtf8 && asRead.size() > 9 && asRead[9] == ' ') AddMarc8KeptInUtf8Line(lines, prefix);
}

void AddFilingLines(std::vector<std::string>& lines, const std::string& prefix, std::string_view asRead,
                    std::string_view filed, const Utf8MarcRecordClass* read) {
    if (asRead == filed) return;
    const KnownDecompositions none;
    for (const std::string& line : FilingChangesBetween(asRead, filed, read ? read->FieldTextsDecomposedLast() : none))
        lines.push_back(prefix + line);
}

void AddFilingLines(std::vector<std::string>& lines, const std::string& prefix, std::string_view asRead,
                    Utf8MarcRecordClass& filed, std::string& written) {
    written.clear();
    const size_t length = filed.MarcRecordOutLength();
    // Unwritable (no field, or a field too long): the text form compares the empty text.
    if (length == 0) {
        AddFilingLines(lines, prefix, asRead, std::string_view());
        return;
    }
    // A text that is no ISO 2709 record (a MARCXML record's) gives no field to compare.
    if (!DirectoryGivesFields(asRead)) return;
    if (length > marc_record_internal::kMaxRecordOctets) {
        written = filed.MarcRecordOut();
        AddFilingLines(lines, prefix, asRead, std::string_view(written), &filed);
        return;
    }
    for (const std::string& line : FilingChangesBetween(asRead, filed.FieldTextsAsWritten(), filed.FieldTextsDecomposedLast()))
        lines.push_back(prefix + line);
}

void AddFilingLines(std::vector<std::string>& lines, const std::string& prefix, Utf8MarcRecordClass& asRead,
                    Utf8MarcRecordClass& filed) {
    // As the text form: a record read that writes no text gives no field to compare, and
    // an unwritable filed record is compared as the empty text.
    if (asRead.MarcRecordOutLength() == 0) return;
    const std::vector<std::pair<std::string, std::string>> read = asRead.FieldTextsAsWritten();
    const std::vector<std::pair<std::string, std::string>> none;
    const auto changes =
        FilingChangesBetween(read, filed.MarcRecordOutLength() == 0 ? none : filed.FieldTextsAsWritten());
    for (const std::string& line : changes) lines.push_back(prefix + line);
}

void AddXmlFilingLines(std::vector<std::string>& lines, const std::string& prefix, Utf8MarcRecordClass& record) {
    const std::vector<std::pair<std::string, std::string>>& read = record.XmlFieldsAsRead();
    // A record that writes no text is compared as the empty text, as on the other roads.
    if (read.empty()) return;
    const std::vector<std::pair<std::string, std::string>> none;
    const bool writes = record.MarcRecordOutLength() != 0;
    // Most records write their fields as the document gave them: nothing moved, and no
    // text of them is made to tell it.
    if (writes && record.FieldTextsAsWrittenAre(read)) return;
    const auto changes = FilingChangesBetween(read, writes ? record.FieldTextsAsWritten() : none);
    for (const std::string& line : changes) lines.push_back(prefix + line);
}
