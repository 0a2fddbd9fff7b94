#include "fields/note678/note678_text.h"

#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"

namespace Generate678FromAuthority1 {

std::string FirstSubfield(const FieldView& field, char code) {
    for (const SubfieldView sub : field.Subfields())
        if (sub.Code.size() == 1 && sub.Code[0] == code) return std::string(sub.Text);
    return "";
}

bool HasSubfield(const FieldView& field, char code) {
    for (const SubfieldView sub : field.Subfields())
        if (sub.Code.size() == 1 && sub.Code[0] == code) return true;
    return false;
}

std::string DisplayForm(Utf8MarcRecordClass& record, std::string_view text) {
    return Marc2HexDisplay(record, std::string(text));
}

std::string MatchingForm(Utf8MarcRecordClass& record, const std::string& text) {
    return record.NormString(text, true, "V");
}

bool InStarList(const std::string& list, const std::string& word) { return list.find("*" + word + "*") != std::string::npos; }

}  // namespace Generate678FromAuthority1
