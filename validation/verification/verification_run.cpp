// One verification run over one authority record: every field of the verification tags
// that the verifiable-tag table knows is looked up term by term; found terms get their
// $2, $0 and $1 as the switches say, and every term goes into the report list.

#include <algorithm>
#include <unordered_map>

#include "platform/error.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "settings/message_central.h"
#include "validation/verification/record_walk.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/web_fetch.h"

using WebVerificationAssistant1::VerifiableTags;


bool WebVerificationClass::SecondaryRdaVerification(Utf8MarcRecordClass& record) {
    return New_SecondaryRdaVerification(record);
}

namespace {

bool TagWanted(const std::string& tags, const std::string& tag) {
    if (InStr(tags, tag) > 0) return true;
    if (Left(tag, 1) == "4") return InStr(tags, "4XX") > 0;
    if (Left(tag, 1) == "5") return InStr(tags, "5XX") > 0;
    return false;
}

std::string HeadingCount(int n) {
    return std::to_string(n) + (n == 1 ? " heading was" : " headings were") + " not verified.";
}

// "370 Nowhere Elsewhere": the tag and the subfields' texts, for a list of headings.
std::string HeadingShown(const FieldView& field) {
    return std::string(field.Tag()) + " " + CollapseBlanksAndTrim(RemoveDelimiters(field.SubfieldText(), " "));
}

}  // namespace

void WebVerificationClass::ReportFailedServices(bool cancelled) {
    // Headings none of whose lookups was answered: they are neither found nor missing.
    std::unordered_map<std::string, int> unverifiedBy;  // service -> headings
    std::vector<std::string> unverified;                // normalized headings
    for (const VerificationMaster& m : masters_) {
        std::string service;
        bool answered = false;
        for (const VerificationRawForm& raw : m.RawForms)
            for (const VerificationDetailRef& ref : raw.DetailRefs) {
                const VerificationDetail& d = Detail(ref.DetailNumber);
                if (d.Flags & kVerifiedFailed) {
                    if (service.empty()) service = d.FailedService;
                } else {
                    answered = answered || (d.Flags & (kVerifiedFound | kVerifiedNotValid | kVerifiedWrongFile)) != 0;
                }
            }
        if (service.empty() || answered) continue;
        ++unverifiedBy[service];
        unverified.push_back(m.NormalizedHeading);
    }
    std::vector<std::string> kept;
    for (const std::string& entry : reportList_) {
        const std::string norm = Normalized(ScratchRecord(), entry);
        if (std::find(unverified.begin(), unverified.end(), norm) == unverified.end()) kept.push_back(entry);
    }
    reportList_ = kept;
    runFailureLines_.clear();
    if (cancelled) {
        // Nothing of a cancelled run is applied: every heading of the run stays unverified,
        // those whose turn never came as much as the one that was under way.
        std::string which;
        for (const std::string& heading : runHeadings_) which += (which.empty() ? "" : "; ") + heading;
        std::string line = "Verification was cancelled; " + HeadingCount(static_cast<int>(runHeadings_.size()));
        if (!which.empty()) line.back() = ':', line += " " + which + ".";
        runFailureLines_.push_back(line);
    } else {
        for (const WebServiceFailure& failure : WebRunFailures()) {
            const auto n = unverifiedBy.find(failure.Service);
            // A step after the headings (a Wikipedia article, an identifier page) says what
            // the Web tab says of it.
            runFailureLines_.push_back(failure.Text + (n == unverifiedBy.end() ? "; nothing was taken from it."
                                                                               : "; " + HeadingCount(n->second)));
        }
    }
    reportList_.insert(reportList_.end(), runFailureLines_.begin(), runFailureLines_.end());
}

bool WebVerificationClass::New_SecondaryRdaVerification(Utf8MarcRecordClass& record) {
    // One run: a service that fails is asked once, and every answer is remembered.
    WebRunScope webRun;
    ProgressScope progress;
    returnedWikimediaUrl_.clear();
    Reset(record);
    failedLookups_ = 0;
    runUnverified_ = false;
    runFailureLines_.clear();
    if (VerifiableTags().VerifiableTagCount() == 0) WebVerificationAssistant1::WebVerifPropsReset();
    const std::string snapshot = record.MarcRecordOut();
    const MessageCentralClass::Saved messagesBefore = MessageCentral().Save();
    std::string tag1xx = "000";
    for (const FieldView field : record.FindFields("1XX")) {
        tag1xx = std::string(field.Tag());
        break;
    }
    runHeadings_.clear();
    for (const FieldView field : record.Fields()) {
        const std::string tag(field.Tag());
        if (TagWanted(verificationTags_, tag) && WebVerificationAssistant1::VerifiableTagRowFor(tag))
            runHeadings_.push_back(HeadingShown(field));
    }
    const int headings = static_cast<int>(runHeadings_.size());
    int verifying = 0;
    std::string with2 = " ", without2 = " ";
    bool splittingForbidden = false;
    bool reformed = false;
    try {
        WebVerificationAssistant1::ForEachField(record, [&](int index) {
            if (CancelRequested()) return;
            const std::string tag = record.FldTag();
            if (!TagWanted(verificationTags_, tag)) {
                if (tag == "024") Field024Inspection(tag1xx, record);
                return;
            }
            const WebVerificationAssistant1::VerifiableTagRow* row = WebVerificationAssistant1::VerifiableTagRowFor(tag);
            if (!row) return;
            progress.Report("Verifying " + std::to_string(++verifying) + " of " + std::to_string(headings) +
                            " headings");
            New_SecondaryRdaVerification_OneField(record, *row, with2, without2, splittingForbidden);
            record.SetFldPointer(index);
        });
        // Headings that could not be looked up are not "not found": nothing of the run
        // is applied, the record stays as it was.
        runUnverified_ = failedLookups_ > 0 || CancelRequested();
        if (runUnverified_) {
            record.SetMarcRecordIn(snapshot);
            MessageCentral().Restore(messagesBefore);
        }
        if (!runUnverified_) reformed = ReformSplitFields(record, with2, without2, splittingForbidden);
        // Notes that recorded added URIs go.
        for (const FieldView field : record.FindFields("667")) {
            if (runUnverified_) break;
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
        // The entries hold the headings as written; the marks of one not found, not valid
        // or of the wrong vocabulary put it in upper case.
        std::vector<std::string> kept;
        for (const std::string& entry : reportList_)
            if (const std::string marked = MarkedReportHeading(entry); marked == SafeUCase(true, marked))
                kept.push_back(entry);
        reportList_ = kept;
    }
    std::vector<std::string> filled;
    for (const std::string& entry : reportList_)
        if (!entry.empty()) filled.push_back(entry);
    reportList_ = filled;
    if (runUnverified_) {
        ReportFailedServices(CancelRequested());
        return false;
    }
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
    // Services that failed after the headings were verified (relator pages, identifier
    // pages, the Wikidata link) are named too.
    if (!WebRunFailures().empty()) ReportFailedServices(false);
    return changed;
}
