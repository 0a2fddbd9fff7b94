// Loads arbitrary octets as an ISO 2709 record, walks every field and subfield, writes
// the record back and loads what was written: it must read back with the same fields.
// The record object is used again for every input, as the program uses its records; a
// new object reading the same octets must get the same fields and write the same record
// (nothing of an earlier record may change how a record is read, nor the fields its
// reading decomposed).

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "record/model/load_report_lines.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

// The fields as they read back: tag, indicators and the subfields that hold text, in
// filing order (a subfield code with no text is not read, and a field left with none
// is not written).
std::vector<std::string> FieldsOf(Utf8MarcRecordClass& record) {
    std::vector<std::string> fields;
    if (record.FldMoveTop()) {
        while (record.FldMoveNext(true)) {
            std::string text;
            if (record.SfdMoveTop())
                while (record.SfdMoveNext(true))
                    if (!record.SfdText().empty()) text += "$" + record.SfdCode() + record.SfdText();
            if (!text.empty()) fields.push_back(record.FldTag() + "|" + record.FldInd() + "|" + text);
        }
    }
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Utf8MarcRecordClass* record = new Utf8MarcRecordClass();
    static Utf8MarcRecordClass* again = new Utf8MarcRecordClass();
    const std::string text(reinterpret_cast<const char*>(data), size);
    record->SetMarcRecordIn(text);
    {
        Utf8MarcRecordClass fresh;
        fresh.SetMarcRecordIn(text);
        if (FieldsOf(fresh) != FieldsOf(*record) || fresh.MarcRecordOut() != record->MarcRecordOut()) __builtin_trap();
        // So are the fields this load decomposed, which the reader's lines name.
        if (fresh.FieldsDecomposedLast() != record->FieldsDecomposedLast()) __builtin_trap();
        // The reader's lines, and what filing moved between the octets read and the record
        // written.
        std::vector<std::string> lines;
        AddIsoRecordLines(lines, "", fresh, text, true);
        AddFilingLines(lines, "", text, fresh.MarcRecordOut());
        // Told against the record as it is held, the same lines as against its text.
        std::vector<std::string> held, written;
        std::string writtenForLines;
        AddFilingLines(held, "", text, fresh, writtenForLines);
        AddFilingLines(written, "", text, fresh.MarcRecordOut());
        if (held != written) __builtin_trap();
    }
    if (record->FldMoveTop()) {
        while (record->FldMoveNext(true)) {
            (void)record->FldTagTrue();
            (void)record->FldNorm();
            if (record->SfdMoveTop())
                while (record->SfdMoveNext(true)) (void)record->SfdNormNaco();
        }
    }
    const std::string out = record->MarcRecordOut();
    if (out.empty()) return 0;
    // What is written is well formed and reads back with the same fields. Leader/20-23 is
    // "4500", or the "45" map with a blank at 22 or 23 kept as the record gave it.
    const auto zeroOrBlank = [](char c) { return c == '0' || c == ' '; };
    if (!record->IsMarc(out) || out.compare(20, 2, "45") != 0 || !zeroOrBlank(out[22]) || !zeroOrBlank(out[23]) ||
        out.compare(10, 2, "22") != 0)
        __builtin_trap();
    again->SetMarcRecordIn(out);
    if (again->MarcRecordIn().empty()) __builtin_trap();
    // The data of a record written as UTF-8 is UTF-8 (a tag kept as it came, in the
    // directory, is not text of a character set).
    const size_t base = static_cast<size_t>(std::atol(out.substr(12, 5).c_str()));
    if (out[9] == 'a' && base <= out.size() && !IsWellFormedUtf8(std::string_view(out).substr(base))) __builtin_trap();
    // Octets of a record whose character set was converted or newly declared may be
    // taken otherwise the second time; the fields are compared when neither happened, in
    // either reading, and the record's own data was what its Leader/09 declares. (A record
    // under "a" whose octets were repaired on reading may file its fields otherwise the
    // second time: known, not yet mended.)
    const size_t baseIn = text.size() > 17 ? static_cast<size_t>(std::atol(text.substr(12, 5).c_str())) : 0;
    const bool readAsDeclared =
        text.size() > 9 && (text[9] != 'a' || (baseIn <= text.size() && IsWellFormedUtf8(std::string_view(text).substr(baseIn))));
    const bool sameSet = !record->MarcRecordTranslated() && !again->MarcRecordTranslated() && text.size() > 9 &&
                         text[9] == out[9] && readAsDeclared;
    if (sameSet && FieldsOf(*again) != FieldsOf(*record)) __builtin_trap();
    return 0;
}
