// A medium designator ($h in brackets) put into the current field: in a 245 before the
// subtitle or statement of responsibility, elsewhere at the end, with the punctuation
// that closed the subfield before it carried behind the $h.

#include "record/cataloguing/subfield_h.h"

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

void FldInsertSubfieldH(Utf8MarcRecordClass& record, const std::string& subfieldHText) {
    if (!record.HasCurrentField() || record.SfdFindFirst("h", "")) return;
    const bool title = record.FldTag() == "245";
    bool atEnd = true;
    if (title) {
        for (const char* code : {"b", "c"}) {
            if (!record.SfdFindFirst(code, "")) continue;
            if (record.SfdMovePrev(true)) atEnd = false;
            break;
        }
    }
    if (atEnd && !record.SfdMoveLast(true)) return;
    const bool titleWithoutParts = title && atEnd;

    std::string text = record.SfdText();
    std::string tail;
    while (!text.empty() && std::string(".,  /:;=").find(text.back()) != std::string::npos) {
        tail.insert(tail.begin(), text.back());
        text.pop_back();
    }
    if (!tail.empty()) record.SetSfdText(text);
    if (tail.empty() && titleWithoutParts) tail = ".";

    std::string designator = subfieldHText;
    if (designator.empty() || designator[0] != '[') designator.insert(0, "[");
    if (designator.find(']') == std::string::npos) designator += "]";
    if (!tail.empty()) designator = designator.substr(0, designator.rfind(']') + 1) + tail;
    record.SfdInsertAfter("h", designator);
}
