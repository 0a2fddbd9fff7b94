// One verification run over one authority record: every field of the verification tags
// that the verifiable-tag table knows is looked up term by term; found terms get their
// $2, $0 and $1 as the switches say, and every term goes into the report list.

#include "platform/error.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "settings/message_central.h"
#include "validation/verification/record_walk.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"

using SettingsText::Trim;
using WebVerificationAssistant1::VerifiableTags;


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
    std::string with2 = " ", without2 = " ";
    bool splittingForbidden = false;
    bool reformed = false;
    try {
        WebVerificationAssistant1::ForEachField(record, [&](int index) {
            const std::string tag = record.FldTag();
            bool wanted = InStr(verificationTags_, tag) > 0;
            if (!wanted && Left(tag, 1) == "4") wanted = InStr(verificationTags_, "4XX") > 0;
            if (!wanted && Left(tag, 1) == "5") wanted = InStr(verificationTags_, "5XX") > 0;
            if (!wanted) {
                if (tag == "024") Field024Inspection(tag1xx, record);
                return;
            }
            const WebVerificationAssistant1::VerifiableTagRow* row = WebVerificationAssistant1::VerifiableTagRowFor(tag);
            if (!row) return;
            New_SecondaryRdaVerification_OneField(record, *row, with2, without2, splittingForbidden);
            record.SetFldPointer(index);
        });
        reformed = ReformSplitFields(record, with2, without2, splittingForbidden);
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
    bool changed = reformed;
    if (record.MarcRecordOut() != snapshot) {
        changed = true;
        try {
            Verification_Endgame(record);
        } catch (const ProgramError& error) {
            record.SetMarcRecordIn(snapshot);
            MessageCentral().AddErrorMessage("", 0, 0, std::string("Verification stopped: ") + error.what(), "", -1);
            return false;
        }
    }
    Field024Work(record, returnedWikimediaUrl_);
    return changed;
}
