/*
 * Gives the engine read access to its working record: lookups by tag pattern, by field cursor, by
 * subfield code and by $6 link. The lookups walk views of the fields, and an empty optional, an
 * empty string or false stands for "not found". FieldLink and FindLinked880 work as a pair, the
 * first making the key that the second searches for.
 */
#include "engine/working_record.h"

#include "engine/engine_text.h"
#include "record/model/utf8_marc_record.h"
#include "settings/working_records.h"

Utf8MarcRecordClass& WorkingRecord() { return InputRecord1(); }

std::optional<FieldView> FirstField(const Utf8MarcRecordClass& record, const std::string& tagPatterns) {
    for (const FieldView field : record.FindFields(tagPatterns)) return field;
    return std::nullopt;
}

std::optional<FieldView> CursorField(const Utf8MarcRecordClass& record) {
    const int index = record.FldPointer();
    // Both ends are checked because FieldAt needs a real index and the cursor may stand on no
    // field.
    if (index < 0 || index >= record.FldCount()) return std::nullopt;
    return FieldView(record.FieldAt(index), index);
}

bool FirstSubfield(const FieldView& field, const std::string& code, std::string& text) {
    text.clear();
    for (const SubfieldView sub : field.Subfields()) {
        if (sub.Code != code) continue;
        text = std::string(sub.Text);
        return true;
    }
    return false;
}

bool HasSubfield(const FieldView& field, const std::string& code) {
    for (const SubfieldView sub : field.Subfields())
        if (sub.Code == code) return true;
    return false;
}

std::optional<SubfieldView> LastSubfield(const FieldView& field) {
    std::optional<SubfieldView> last;
    for (const SubfieldView sub : field.Subfields()) last = sub;
    return last;
}

// A 100 whose $6 is "880-02/$1" gives "100-02", and the 880 carrying "100-02/$1" then begins with
// that link.
std::string FieldLink(const FieldView& field) {
    std::string six;
    if (!FirstSubfield(field, "6", six)) return {};
    const long dash = InStr(six, "-");
    if (dash == 0) return {};
    std::string link = std::string(field.Tag()) + Mid(six, dash);
    if (const long slash = InStr(link, "/"); slash > 0) link = Left(link, slash - 1);
    return link;
}

std::optional<FieldView> FindLinked880(const Utf8MarcRecordClass& record, const std::string& link) {
    for (const FieldView field : record.FindFields("880")) {
        std::string six;
        if (FirstSubfield(field, "6", six) && StartsWith(six, link)) return field;
    }
    return std::nullopt;
}
