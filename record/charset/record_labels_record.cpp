#include "record/charset/record_labels.h"
#include "record/model/field_text_guard.h"
#include "record/model/utf8_marc_record.h"

std::string Utf8MarcRecordClass::TranslateLabelsIntoDiacritics(const std::string& text) {
    // Labelled text is typed outside the record; its delimiters are meant as structure.
    FieldTextGuardReport changes;
    std::string result = GuardFieldText(TranslateLabelsInText(text, CharacterSetOut()), changes);
    outsideTextReport_ = changes.Text();
    return result;
}
