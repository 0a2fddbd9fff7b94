#include "validation/rules/rule_text.h"

#include "record/text/text_helpers.h"

std::string FieldTextOf(const FieldView& field) {
    return field.IsControl() ? std::string(field.ControlData()) : field.SubfieldText();
}

std::string FirstSubfieldValue(const std::string& fieldText, char code) {
    const size_t at = fieldText.find(std::string{kDelimiter, code});
    if (at == std::string::npos) return "";
    const size_t next = fieldText.find(kDelimiter, at + 2);
    return TrimBlanks(fieldText.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2));
}
