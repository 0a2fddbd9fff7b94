/*
 * Classifies a record's heading from its first 1XX field, and deletes a field whose normalized
 * form another heading or reference already has. The duplicate check works by moving the record's
 * current-field pointer, which the classification does not set.
 */
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "session/editing/editing_commands.h"

int Preview_HeadingType(Utf8MarcRecordClass& record) {
    for (const FieldView field : record.FindFields("1XX")) {
        const std::string tag(field.Tag());
        if (tag == "150") return 1;
        std::string last;
        bool hasT = false, hasK = false;
        for (const SubfieldView sub : field.Subfields()) {
            last = std::string(sub.Code);
            if (sub.Code == "t") hasT = true;
            if (sub.Code == "k") hasK = true;
        }
        // The order of the tests decides: a 100 with $t and a final $v gives 1 here, not 3, and a
        // series code in the 008 also outranks $t.
        if (last == "v" || last == "x" || last == "y" || last == "z") return 1;
        const std::string series = record.Get008Value(12, 1);
        if (series == "a" || series == "b" || series == "c" || series == "z") return 2;
        if (hasT) return 3;
        if (tag == "100") return 4;
        if (tag == "110") return hasK ? 3 : 5;
        if (tag == "111") return 5;
        if (tag == "130") return 6;
        if (tag == "151") return 7;
        return 0;
    }
    return 0;
}

void Preview_RemoveDuplicateAfterRomanize(Utf8MarcRecordClass& record, int fieldPointer) {
    record.SetFldPointer(fieldPointer);
    if (record.FldPointer() < 0) return;
    const std::string ending = record.FldTag().substr(1);
    const std::string naco = record.FldNormNaco();
    for (const FieldView field : record.Fields()) {
        if (field.Index() == fieldPointer) continue;
        const std::string tag(field.Tag());
        if (tag.size() != 3 || (tag[0] != '1' && tag[0] != '4' && tag[0] != '5') || tag.substr(1) != ending) continue;
        // FldNormNaco reads the current field, so each candidate is made current first. With no
        // match the pointer stays on the last one compared.
        record.SetFldPointer(field.Index());
        if (record.FldNormNaco() != naco) continue;
        record.SetFldPointer(fieldPointer);
        record.FldDelete();
        return;
    }
}
