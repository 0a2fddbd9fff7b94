// What an authority record says of itself: national record evidence, former headings,
// suppressed references and RDA cataloguing. Nothing here changes the record.

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace {

// $w is read by position; a short $w counts as "n" where it ends.
char ControlSubfieldPosition(std::string_view w, size_t position) {
    const std::string padded = std::string(w) + "nnnn";
    return padded[position];
}

}  // namespace

void Utf8MarcRecordClass::SetNationalAuthorityInstitutions(const std::string& value) {
    nationalAuthorityInstitutions_ = NormString(value, true, "V");
}

bool Utf8MarcRecordClass::NationalAuthorityRecord(std::string& returnedAuthorityStandardNumber) {
    returnedAuthorityStandardNumber.clear();
    if (MarcRecordFormat() != "A") return false;
    const int savedField = FldPointer();
    bool found = false;
    for (const FieldView field : FindFields("010")) {
        SetFldPointer(field.Index());
        returnedAuthorityStandardNumber = "010: " + FldText();
        found = true;
        break;
    }
    if (!found) {
        for (const FieldView field : FindFields("035")) {
            for (const SubfieldView sub : field.Subfields()) {
                if (sub.Code != "a") continue;
                const std::string text(sub.Text);
                const std::string norm = NormString(text, true, "V");
                std::string codes = nationalAuthorityInstitutions_;
                while (!codes.empty() && !found) {
                    std::string code;
                    UtliMiscNonUtf8::SplitAtFirst(codes, code, " ");
                    if (!code.empty() && norm.find(code) != std::string::npos) found = true;
                }
                if (!found && norm.size() >= 2 &&
                    std::string("*SH *N *NO *NB *NR *NS*").find(norm.substr(0, 2)) != std::string::npos)
                    found = true;
                if (found) returnedAuthorityStandardNumber = "035: " + text;
                break;  // only the first $a of an 035 counts
            }
            if (found) break;
        }
    }
    if (!found) {
        for (const FieldView field : FindFields("040")) {
            // The field text is searched, so "aDNLM" may begin a longer code.
            const std::string text = field.SubfieldText();
            found = text.find(kDelim + "aDNLM") != std::string::npos;
            break;
        }
    }
    SetFldPointer(savedField);
    return found;
}

bool Utf8MarcRecordClass::FldFormerHeading() const {
    if (MarcRecordFormat() != "A" || !HasCurrentField()) return false;
    const FieldEntry& field = Cur();
    int guard = field.SfdTop + 1;
    for (int s = field.FirstSfd; s >= 0 && s <= field.SfdTop; s = field.Subfields[static_cast<size_t>(s)].NextSfd) {
        if (--guard < 0) break;
        const SubfieldEntry& sub = field.Subfields[static_cast<size_t>(s)];
        if (sub.Deleted || sub.Code != "w") continue;
        return ControlSubfieldPosition(TrimBlanks(sub.Text), 2) != 'n';
    }
    return false;
}

// The first undeleted $w of a current 4XX or 5XX, read at `position` without trimming;
// 'n' when there is none.
char Utf8MarcRecordClass::TracingControlCode(size_t position) const {
    if (MarcRecordFormat() != "A" || !HasCurrentField()) return 'n';
    const std::string& tag = Cur().Tag;
    if (tag.empty() || (tag[0] != '4' && tag[0] != '5')) return 'n';
    const FieldEntry& field = Cur();
    int guard = field.SfdTop + 1;
    for (int s = field.FirstSfd; s >= 0 && s <= field.SfdTop; s = field.Subfields[static_cast<size_t>(s)].NextSfd) {
        if (--guard < 0) break;
        const SubfieldEntry& sub = field.Subfields[static_cast<size_t>(s)];
        if (!sub.Deleted && sub.Code == "w") return ControlSubfieldPosition(sub.Text, position);
    }
    return 'n';
}

bool Utf8MarcRecordClass::FldIsFormerHeading() const { return TracingControlCode(2) != 'n'; }

bool Utf8MarcRecordClass::FldIsSuppressedReference() const { return TracingControlCode(3) != 'n'; }

bool Utf8MarcRecordClass::RdaRecord() {
    if (IsAuthority() && Get008Value(10, 1) != "z") return false;
    for (const FieldView field : FindFields("040")) {
        bool first = true;
        for (const SubfieldView sub : field.Subfields()) {
            // The walk starts on the first subfield and looks at the ones after it.
            if (first) {
                first = false;
                continue;
            }
            if (sub.Code == "e" && NormString(std::string(sub.Text), true, "V") == "RDA") return true;
        }
        return false;
    }
    return false;
}
