// Loads arbitrary octets as an ISO 2709 record, walks every field and subfield, writes
// the record back and loads what was written: it must read back with the same fields.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
    // What is written is well formed and reads back with the same fields.
    if (!record->IsMarc(out) || out.compare(20, 4, "4500") != 0 || out.compare(10, 2, "22") != 0) __builtin_trap();
    again->SetMarcRecordIn(out);
    if (again->MarcRecordIn().empty()) __builtin_trap();
    // Octets of a record whose character set was converted or newly declared may be
    // taken otherwise the second time; the fields are compared when neither happened, in
    // either reading. (A record read as UTF-8 whose written form still holds an octet that
    // is no UTF-8 is judged MARC-8 the second time: known, not yet mended.)
    const bool writtenAsDeclared = out[9] != 'a' || IsWellFormedUtf8(std::string_view(out).substr(24));
    const bool sameSet = !record->MarcRecordTranslated() && !again->MarcRecordTranslated() && text.size() > 9 &&
                         text[9] == out[9] && writtenAsDeclared;
    if (sameSet && FieldsOf(*again) != FieldsOf(*record)) __builtin_trap();
    return 0;
}
