#include "record/charset/record_labels.h"
#include "record/model/utf8_marc_record.h"

std::string Utf8MarcRecordClass::TranslateLabelsIntoDiacritics(const std::string& text) {
    return TranslateLabelsInText(text, CharacterSetOut());
}
