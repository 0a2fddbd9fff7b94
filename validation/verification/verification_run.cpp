// One verification run over one authority record: every field of the verification tags
// that the verifiable-tag table knows is looked up term by term; found terms get their
// $2, $0 and $1 as the switches say, and every term goes into the report list.

#include "platform/error.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "settings/message_central.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"

using SettingsText::Trim;
using WebVerificationAssistant1::VerifiableTags;

namespace {

// The term of a subfield: its text without the closing punctuation of the field.
std::string TermOf(const std::string& text) {
    std::string term = Trim(text);
    while (!term.empty() && (term.back() == '.' || term.back() == ',' || term.back() == ';' || term.back() == ':'))
        term.pop_back();
    // A full stop that ends an abbreviation or an initial belongs to the term.
    if (term.size() < Trim(text).size() && !term.empty() && Trim(text)[term.size()] == '.' &&
        (term.size() < 2 || term[term.size() - 2] == ' ' || term.back() == ')'))
        term += '.';
    return Trim(term);
}

bool HasSubfield(const FieldView& field, char code) {
    for (const SubfieldView sub : field.Subfields())
        if (!sub.Code.empty() && sub.Code[0] == code) return true;
    return false;
}

}  // namespace

bool WebVerificationClass::SecondaryRdaVerification(Utf8MarcRecordClass& record) {
    return New_SecondaryRdaVerification(record);
}

bool WebVerificationClass::New_SecondaryRdaVerification(Utf8MarcRecordClass& record) {
    returnedWikimediaUrl_.clear();
    Reset(record);
    if (VerifiableTags().VerifiableTagCount() == 0) WebVerificationAssistant1::WebVerifPropsReset();
    const std::string snapshot = record.MarcRecordOut();
    std::string tag1xx = "000";
    for (const FieldView field : record.FindFields("1XX")) {
        tag1xx = std::string(field.Tag());
        break;
    }
    try {
        std::vector<int> indexes;
        for (const FieldView field : record.Fields()) indexes.push_back(field.Index());
        for (int index : indexes) {
            YieldToEvents();
            record.SetFldPointer(index);
            if (record.FldDeleted()) continue;
            const std::string tag = record.FldTag();
            bool wanted = InStr(verificationTags_, tag) > 0;
            if (!wanted && Left(tag, 1) == "4") wanted = InStr(verificationTags_, "4XX") > 0;
            if (!wanted && Left(tag, 1) == "5") wanted = InStr(verificationTags_, "5XX") > 0;
            if (!wanted) {
                if (tag == "024") Field024Inspection(tag1xx, record);
                continue;
            }
            const WebVerificationAssistant1::VerifiableTagRow* row = WebVerificationAssistant1::VerifiableTagRowFor(tag);
            if (!row) continue;
            VerifyOneField(record, *row);
            record.SetFldPointer(index);
        }
        // Notes that recorded added URIs go.
        for (const FieldView field : record.FindFields("667")) {
            YieldToEvents();
            for (const SubfieldView sub : field.Subfields()) {
                if (sub.Code != "a") continue;
                if (InStr(Normalized(record, std::string(sub.Text)), "URIS ADDED") > 0) {
                    const int pointer = field.Index();
                    if (makeNoChange_) {
                        MessageCentral().AddErrorMessage("667", 0, 0, "667 for URIs should be deleted",
                                                         "-F " + std::to_string(pointer), pointer);
                    } else {
                        record.SetFldPointer(pointer);
                        record.FldDelete();
                        MessageCentral().AddChangeMessage("667", 0, 0, "667 deleted", "", pointer);
                    }
                }
                break;
            }
        }
    } catch (const ProgramError& error) {
        // A run that cannot finish leaves the record as it was and says so.
        record.SetMarcRecordIn(snapshot);
        MessageCentral().AddErrorMessage("", 0, 0, std::string("Verification stopped: ") + error.what(), "", -1);
        return false;
    }
    if (reportOnlyNotFound_) {
        std::vector<std::string> kept;
        for (const std::string& entry : reportList_)
            if (entry == SafeUCase(true, entry)) kept.push_back(entry);
        reportList_ = kept;
    }
    std::vector<std::string> filled;
    for (const std::string& entry : reportList_)
        if (!entry.empty()) filled.push_back(entry);
    reportList_ = filled;
    bool changed = false;
    if (record.MarcRecordOut() != snapshot) {
        changed = true;
        AddRelatorUris(record);
    }
    Field024Work(record, returnedWikimediaUrl_);
    return changed;
}

void WebVerificationClass::VerifyOneField(Utf8MarcRecordClass& record,
                                          const WebVerificationAssistant1::VerifiableTagRow& row) {
    const std::string tag = record.FldTag();
    const int pointer = record.FldPointer();
    CurrentFieldTag = tag;
    CurrentFieldPointer = pointer;
    FieldMatchCount = 0;
    Is370Field = tag == "370" ? 1 : 0;
    bool stop375 = false, languageCodes = false;
    long media = 0;
    if (!CheckFieldPreconditions(record, stop375, tag, languageCodes, media)) return;
    const FieldView field(record.FieldAt(pointer), pointer);
    if (DoNotVerifyIf0Or1Present() && (HasSubfield(field, '0') || HasSubfield(field, '1'))) return;

    // The vocabularies: the field's own $2 when it names one of the row's, else all of them.
    std::string rowCodes;
    for (const auto& entry : row.SubfieldEntries)
        for (const auto& method : entry.Methods) rowCodes += " " + method.Subfield2codes;
    rowCodes += " ";
    std::string own2;
    for (const SubfieldView sub : field.Subfields())
        if (sub.Code == "2") {
            own2 = Trim(std::string(sub.Text));
            break;
        }
    std::string codes = Trim(rowCodes);
    if (!own2.empty()) {
        if (InStr(rowCodes, " " + LowerAscii(own2) + " ") == 0) {
            fieldsNotVerified_ += (fieldsNotVerified_.empty() ? "" : "\n") + FieldDisplayText(record);
            return;
        }
        codes = LowerAscii(own2);
    }

    // The terms: the whole heading of a reference, else each verifiable subfield.
    std::vector<std::string> terms;
    if (row.IsReferenceTag) {
        std::string heading;
        for (const SubfieldView sub : field.Subfields()) {
            const char code = sub.Code.empty() ? ' ' : sub.Code[0];
            if (InStr(row.IdentifyingSubfields + row.NotVerifiableSubfields, std::string(1, code)) > 0) continue;
            heading += (heading.empty() ? "" : " ") + Trim(std::string(sub.Text));
        }
        if (!heading.empty()) terms.push_back(TermOf(heading));
    } else {
        std::string verifiable;
        for (const auto& entry : row.SubfieldEntries) verifiable += entry.VerifiableSubfields;
        for (const SubfieldView sub : field.Subfields())
            if (!sub.Code.empty() && InStr(verifiable, std::string(sub.Code)) > 0 && !sub.Text.empty())
                terms.push_back(TermOf(std::string(sub.Text)));
    }
    const int count = static_cast<int>(terms.size());
    std::string found2, found0;
    int foundCount = 0;
    for (const std::string& term : terms) {
        YieldToEvents();
        if (term.empty()) continue;
        std::string sub2, sub0;
        int detail = LookupOneTerm(record, term, tag, codes, false, sub2, sub0, count);
        record.SetFldPointer(pointer);
        if (detail == 0) continue;
        if (!(Detail(detail).Flags & kVerifiedFound) && !own2.empty() && VerificationNotFoundContinue()) {
            // Not under the field's own vocabulary: tried as if the field had no $2, and
            // a hit there is one in the wrong vocabulary.
            prvbIfFoundForceFoundInWrongFile = true;
            std::string other2, other0;
            const int again = LookupOneTerm(record, term, tag, Trim(rowCodes), false, other2, other0, count);
            prvbIfFoundForceFoundInWrongFile = false;
            record.SetFldPointer(pointer);
            if (again > 0 && (Detail(again).Flags & kVerifiedFound)) detail = again;
        }
        // A heading not found is reported in its matching form: upper case, so the
        // not-found filter keeps it.
        const bool hit = Detail(detail).Flags & (kVerifiedFound | kVerifiedNotValid);
        Detail(detail).ReportHeading = hit ? Detail(detail).DisplayHeading : Normalized(record, term);
        AddReportHeading(record, Detail(detail).ReportHeading);
        // A heading found in another vocabulary than the field's completes nothing.
        if ((Detail(detail).Flags & kVerifiedFound) && !(Detail(detail).Flags & kVerifiedWrongFile)) {
            ++foundCount;
            if (found2.empty()) found2 = sub2;
            if (found0.empty()) found0 = sub0;
        }
    }
    // Completion: only a field whose every term was found gets its links, and a $0 only
    // when it names one heading.
    if (foundCount == 0 || foundCount != count) return;
    const bool is1xx = Left(tag, 1) == "1";
    // References are headings of the record's own file: they take no $2.
    if (own2.empty() && !found2.empty() && !is1xx && !row.IsReferenceTag && !languageCodes) record.SfdAdd("2", found2);
    const long hundred = tag.empty() ? 0 : tag[0] - '0' + 1;
    const bool add0 = hundred >= 1 && hundred <= 10 && IsTrue(Mid(addSubfield0_, hundred, 1));
    if (add0 && count == 1 && media < 2 && !found0.empty() && !HasSubfield(field, '0')) {
        const std::string uri = Mid(found0, 3);
        record.SfdAdd("0", uri);
        const std::string lccn = Mid(uri, InStrRev(uri, "/") + 1);
        if (InStr(uri, "/authorities/names/") > 0 && !HasSubfield(FieldView(record.FieldAt(pointer), pointer), '1')) {
            const std::string rwo = FindRwoUriForLccn(lccn, record);
            record.SetFldPointer(pointer);
            if (!rwo.empty()) record.SfdAdd("1", rwo);
        }
    }
}
