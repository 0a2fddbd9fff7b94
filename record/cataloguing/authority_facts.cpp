// What an authority record says of itself: national record evidence, former headings,
// suppressed references and RDA cataloguing. Nothing here changes the record.

#include "record/cataloguing/authority_facts.h"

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

bool NationalAuthorityRecord(Utf8MarcRecordClass& record, std::string& returnedAuthorityStandardNumber) {
    returnedAuthorityStandardNumber.clear();
    if (record.MarcRecordFormat() != "A") return false;
    const int savedField = record.FldPointer();
    bool found = false;
    for (const FieldView field : record.FindFields("010")) {
        record.SetFldPointer(field.Index());
        returnedAuthorityStandardNumber = "010: " + record.FldText();
        found = true;
        break;
    }
    if (!found) {
        for (const FieldView field : record.FindFields("035")) {
            for (const SubfieldView sub : field.Subfields()) {
                if (sub.Code != "a") continue;
                const std::string text(sub.Text);
                const std::string norm = record.NormString(text, true, "V");
                std::string codes = record.NationalAuthorityInstitutions();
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
        for (const FieldView field : record.FindFields("040")) {
            // The field text is searched, so "aDNLM" may begin a longer code.
            const std::string text = field.SubfieldText();
            found = text.find(kDelim + "aDNLM") != std::string::npos;
            break;
        }
    }
    record.SetFldPointer(savedField);
    return found;
}

bool FldFormerHeading(const Utf8MarcRecordClass& record) {
    if (record.MarcRecordFormat() != "A" || !record.HasCurrentField()) return false;
    const Utf8MarcRecordClass::FieldEntry& field = record.FieldAt(record.FldPointer());
    int guard = field.SfdTop + 1;
    for (int s = field.FirstSfd; s >= 0 && s <= field.SfdTop; s = field.Subfields[static_cast<size_t>(s)].NextSfd) {
        if (--guard < 0) break;
        const Utf8MarcRecordClass::SubfieldEntry& sub = field.Subfields[static_cast<size_t>(s)];
        if (sub.Deleted || sub.Code != "w") continue;
        return ControlSubfieldPosition(TrimBlanks(sub.Text), 2) != 'n';
    }
    return false;
}

namespace {

// The first undeleted $w of a current 4XX or 5XX, read at `position` without trimming;
// 'n' when there is none.
char TracingControlCode(const Utf8MarcRecordClass& record, size_t position) {
    if (record.MarcRecordFormat() != "A" || !record.HasCurrentField()) return 'n';
    const Utf8MarcRecordClass::FieldEntry& field = record.FieldAt(record.FldPointer());
    const std::string& tag = field.Tag;
    if (tag.empty() || (tag[0] != '4' && tag[0] != '5')) return 'n';
    int guard = field.SfdTop + 1;
    for (int s = field.FirstSfd; s >= 0 && s <= field.SfdTop; s = field.Subfields[static_cast<size_t>(s)].NextSfd) {
        if (--guard < 0) break;
        const Utf8MarcRecordClass::SubfieldEntry& sub = field.Subfields[static_cast<size_t>(s)];
        if (!sub.Deleted && sub.Code == "w") return ControlSubfieldPosition(sub.Text, position);
    }
    return 'n';
}

}  // namespace

bool FldIsFormerHeading(const Utf8MarcRecordClass& record) { return TracingControlCode(record, 2) != 'n'; }

bool FldIsSuppressedReference(const Utf8MarcRecordClass& record) { return TracingControlCode(record, 3) != 'n'; }

bool RdaRecord(const Utf8MarcRecordClass& record) {
    if (record.IsAuthority() && record.Get008Value(10, 1) != "z") return false;
    for (const FieldView field : record.FindFields("040")) {
        bool first = true;
        for (const SubfieldView sub : field.Subfields()) {
            // The walk starts on the first subfield and looks at the ones after it.
            if (first) {
                first = false;
                continue;
            }
            if (sub.Code == "e" && record.NormString(std::string(sub.Text), true, "V") == "RDA") return true;
        }
        return false;
    }
    return false;
}
