#include "engine/working_record.h"

#include "engine/engine_text.h"
#include "settings/working_records.h"

Utf8MarcRecordClass& WorkingRecord() { return InputRecord1(); }

bool FirstSubfield(Utf8MarcRecordClass& record, const std::string& code, std::string& text) {
    text.clear();
    if (!record.SfdFindFirst(code, "")) return false;
    text = record.SfdText();
    return true;
}

std::string FieldLink(Utf8MarcRecordClass& record) {
    std::string six;
    if (!FirstSubfield(record, "6", six)) return {};
    const long dash = InStr(six, "-");
    if (dash == 0) return {};
    std::string link = record.FldTag() + Mid(six, dash);
    if (const long slash = InStr(link, "/"); slash > 0) link = Left(link, slash - 1);
    return link;
}

bool FindLinked880(Utf8MarcRecordClass& record, const std::string& link) {
    for (bool more = record.FldFindFirst("880", ""); more; more = record.FldFindNext("880", "")) {
        std::string six;
        if (FirstSubfield(record, "6", six) && StartsWith(six, link)) return true;
    }
    return false;
}
