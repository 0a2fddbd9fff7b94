/*
 * Finds the record field that the caret or selection in the text pane designates, and returns its
 * pointer or -1. Preview_FieldPointerAtCaret tries three ways in turn: replaying the tags of the
 * lines up to the caret, looking for the selected text, and comparing the caret's line with the
 * fields of its tag. All of them move the record's field pointer; on success it rests on the field
 * returned, on failure its place is not restored.
 */
#include <string>
#include <vector>

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/preview.h"

namespace {

// The pane shows the subfield delimiter as a double dagger (U+2021).
const char* const kDoubleDagger = "\xE2\x80\xA1";

// In " *245:10: ..." position 1 holds the change mark or a blank, positions 2 to 4 the tag, and
// position 5 the colon.
bool IsFieldLine(const std::string& line) {
    return line.size() >= 6 && (line[1] == ' ' || line[1] == '*') && line[5] == ':';
}

// Each character of several octets counts as one "?", as the record's own octets and
// the pane's characters are compared.
std::string ComparisonForm(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c > 191)
            out += '?';
        else if (c < 128)
            out += static_cast<char>(c);
    }
    return out;
}

// Rebuilds a field as the pane writes it, "245:10: " and then the text; both text comparisons
// below rest on this layout.
std::string DisplayForm(Utf8MarcRecordClass& record) {
    return record.FldTag() + ":" + record.FldInd() + ": " + AddSpacesAroundDelimiters(record.FldText());
}

long CountingFieldLines(const PaneCaret& pane, Utf8MarcRecordClass& record) {
    if (pane.SelStart <= 0) return -1;
    const std::string& text = pane.Text;
    const size_t caret = std::min<size_t>(static_cast<size_t>(pane.SelStart), text.size());
    // Every line that begins at or before the caret counts, the caret's own line read whole:
    // a caret on the change mark or the tag designates that line's field, not the one above.
    std::vector<std::string> tags;
    // Lines are found by the break before them, so the first line of the pane is not counted.
    for (size_t hit = text.find("\r\n"); hit != std::string::npos && hit + 2 <= caret;
         hit = text.find("\r\n", hit + 2)) {
        const size_t lineStart = hit + 2;
        const size_t lineEnd = text.find("\r\n", lineStart);
        const std::string line = text.substr(lineStart, lineEnd == std::string::npos ? std::string::npos : lineEnd - lineStart);
        if (IsFieldLine(line)) tags.push_back(line.substr(2, 3));
    }
    if (tags.empty()) return -1;
    // Each tag is searched onward from the field found before, so repeated tags advance: 100, 400,
    // 400 ends on the second 400. A tag that cannot be found in that order gives -1, and the other
    // ways are tried.
    record.FldMoveTop();
    for (const std::string& tag : tags) {
        YieldToEvents();
        if (!record.FldFindNext(tag, "")) return -1;
    }
    return record.FldPointer();
}

// A selection designates the one field whose display form holds its text.
long SelectedText(const PaneCaret& pane, Utf8MarcRecordClass& record) {
    std::string wanted = TrimBlanks(pane.SelText);
    if (wanted.empty()) return -1;
    for (size_t at = wanted.find(kDoubleDagger); at != std::string::npos; at = wanted.find(kDoubleDagger, at + 1))
        wanted.replace(at, 3, kDelim);
    long found = -1;
    for (bool more = record.FldMoveTop() && record.FldMoveNext(true); more; more = record.FldMoveNext(true)) {
        if (record.FldIsControl()) continue;
        if (DisplayForm(record).find(wanted) != std::string::npos) {
            // A second field holding the same text makes the selection ambiguous, so neither is
            // chosen.
            if (found >= 0) return -1;
            found = record.FldPointer();
        }
    }
    // The loop ran on past the hit to look for a second one, so the pointer has to be brought
    // back.
    if (found >= 0) record.SetFldPointer(static_cast<int>(found));
    return found;
}

long CaretLine(const PaneCaret& pane, Utf8MarcRecordClass& record) {
    const std::string& text = pane.Text;
    const size_t caret = std::min<size_t>(static_cast<size_t>(std::max<long>(pane.SelStart, 0)), text.size());
    size_t start = 0;
    // Searching from caret - 1 keeps a caret that stands on a line break with the line it ends.
    // Caret 0 is handled apart because the subtraction would wrap around.
    const size_t lf = caret == 0 ? std::string::npos : text.rfind('\n', caret - 1);
    if (lf != std::string::npos) {
        start = lf + 1;
    } else if (caret > 0) {
        const size_t cr = text.rfind('\r', caret - 1);
        if (cr != std::string::npos) start = cr + 1;
    }
    size_t end = text.find('\r', caret);
    if (end == std::string::npos) end = text.find('\n', caret);
    if (end == std::string::npos) end = text.size();
    std::string line = TrimBlanks(text.substr(start, end - start));
    if (line.empty()) return -1;
    const bool changed = line[0] == '*';
    if (changed) line.erase(0, 1);
    const std::string tag = line.substr(0, 3);
    if (tag.size() < 3) return -1;
    for (char c : tag)
        if (c < '0' || c > '9') return -1;
    // Tags are three digits here, so comparing them as text orders them as numbers; 001 to 009,
    // the control fields, are refused.
    if (tag < "010") return -1;
    std::vector<int> fields;
    for (bool more = record.FldFindFirst(tag, ""); more; more = record.FldFindNext(tag, ""))
        fields.push_back(record.FldPointer());
    if (fields.empty()) return -1;
    // A tag that occurs once identifies the field by itself, even if the line's text differs from
    // the record.
    if (fields.size() == 1) {
        record.SetFldPointer(fields[0]);
        return fields[0];
    }
    for (size_t at = line.find(kDoubleDagger); at != std::string::npos; at = line.find(kDoubleDagger, at + 1))
        line.replace(at, 3, kDelim);
    const std::string wanted = ComparisonForm(line);
    // Among repeated tags the text decides. Fields that differ just in which non-ASCII characters
    // they hold look equal in this form, and the first one is taken.
    for (int pointer : fields) {
        record.SetFldPointer(pointer);
        if (ComparisonForm(DisplayForm(record)) == wanted) return pointer;
    }
    return -1;
}

}  // namespace

long Preview_FieldPointerAtCaret(const PaneCaret& pane, Utf8MarcRecordClass& record) {
    long pointer = CountingFieldLines(pane, record);
    if (pointer >= 0) return pointer;
    if (!pane.SelText.empty()) {
        pointer = SelectedText(pane, record);
        if (pointer >= 0) return pointer;
    }
    return CaretLine(pane, record);
}
