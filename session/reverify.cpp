#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/change_offers.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "settings/message_central.h"
#include "session/web_failures.h"
#include "settings/pellworth_state.h"

namespace {

// Every tag of the verifiable-tag table.
const char* const kAllVerifiableTags =
    " 111 336 368 370 372 373 374 376 376 377 380 381 382 385 386 388 4XX 5XX ";

bool HasSubfieldCoded(const FieldView& field, std::string_view code) {
    for (const SubfieldView sub : field.Subfields())
        if (sub.Code == code) return true;
    return false;
}

bool ConferenceMayNeedRealignment(const Utf8MarcRecordClass& record) {
    bool conferenceWithPlace = false;
    for (const FieldView field : record.FindFields("11")) {
        conferenceWithPlace = HasSubfieldCoded(field, "c");
        if (conferenceWithPlace) break;
    }
    if (!conferenceWithPlace) return false;
    for (const FieldView field : record.FindFields("370"))
        if (HasSubfieldCoded(field, "e")) return true;
    return false;
}

// The window as it was before the verification: enabled again, caption and pointer
// back, whatever way the run ends.
class WindowDuringVerification {
public:
    WindowDuringVerification() : caption_(View().Caption()) {
        View().EnableWindow(false);
        View().SetBusyCursor(true);
    }
    ~WindowDuringVerification() {
        if (!restored_) Restore();
    }
    void Enable() { View().EnableWindow(true); }
    void Restore() {
        restored_ = true;
        View().EnableWindow(true);
        View().SetCaption(caption_);
        View().SetBusyCursor(false);
    }

private:
    std::string caption_;
    bool restored_ = false;
};

// The lines of the list's web-services part.
std::vector<std::string> WebServiceLines() {
    const auto& lines = Session().MessageLines;
    auto header = std::find(lines.begin(), lines.end(), kWebServicesHeader);
    return header == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(header + 1, lines.end());
}

// With no change allowed, the verifier offers a note of URIs added for deletion by the
// note's pointer in the record as its run left it; the record changes after that (the
// $2 fixes, the validation reading it again), so the offer is kept by the note's text
// and its pointer found afresh whenever the list is made. A pointer that names no 667
// any more is dropped rather than offered.
void KeepVerifierDeletionsAsOffers(const Utf8MarcRecordClass& record) {
    MessageCentralClass& centre = MessageCentral();
    int index = 1;
    while (index <= centre.ErrorMessageCount()) {
        centre.SetErrorMessageIndex(index);
        const std::string correction = centre.ErrorMessageOperatorCorrection();
        if (centre.ErrorMessageTag() != "667" || correction.rfind("-F", 0) != 0) {
            ++index;
            continue;
        }
        const int pointer = centre.ErrorMessageFldPointer();
        for (const FieldView field : record.FindFields("667"))
            if (field.Index() == pointer)
                Session().ChangeOffers.push_back(
                    {ChangeOffer::Kind::DeleteField, "667", std::string(field.Indicators()), field.Text()});
        centre.RemoveErrorMessage();
    }
}

}  // namespace

WebVerificationRun Preview_RunWebVerification(Utf8MarcRecordClass& record,
                                              const std::function<void(const std::string&)>& onFailure) {
    const auto& options = PellworthState();
    SessionWebVerifier& verifier = SessionVerifier();
    WebVerificationRun run;
    const std::string before = record.MarcRecordOut();
    bool realign = ConferenceMayNeedRealignment(record);
    for (;;) {
        run.Step = "At LoopBackToVerifyAgain";
        verifier.SetVerificationTags(kAllVerifiableTags);
        verifier.SetVerificationOf372AllowsNafSeries(options.NafSeriesMayMatch372);
        verifier.SetVerificationReportIncludeOnlyNotFound(options.VerificationReportIncludeOnlyNotFound);
        run.Step = "Discombobulate";
        SessionRda().DiscombobulateFieldsInRecord_Separate(record);
        run.Step = "Ready for SecondaryRdaVerification";
        try {
            // A realignment already made counts as a change even when the second
            // verification changes nothing more.
            run.Changed = verifier.SecondaryRdaVerification(record) || run.Changed;
        } catch (const std::exception&) {
            run.Failed = true;
            if (onFailure) onFailure(run.Step);
            return run;
        }
        run.Step = "Exit from SecondaryRdaVerification";
        if (verifier.RunLeftRecordUnverified()) {
            // A run that could not verify every heading leaves the record as it found it.
            record.SetMarcRecordIn(before);
            run.Changed = false;
            return run;
        }
        run.Step = "Ready for RealignTags";
        if (realign && SessionFields().Add370373FromConference(record)) {
            run.Changed = true;
            realign = false;
            continue;
        }
        return run;
    }
}

void ReverifyTheRecord(Utf8MarcRecordClass& record, bool useRecordAsIs) {
    SessionStepGuard busy;
    auto& s = Session();
    SessionWebVerifier& verifier = SessionVerifier();
    std::string step = "Entry";
    // What the list shows now stays when the run cannot verify every heading.
    const MessageCentralClass::Saved listed = MessageCentral().Save();
    const std::vector<std::string> webLinesBefore = WebServiceLines();
    MessageCentral().ResetAll();
    WindowDuringVerification window;
    s.RecordVerified = true;

    if (!useRecordAsIs) record.SetMarcRecordIn(s.SessionSlots[0].RecordText());
    const WebVerificationRun run = Preview_RunWebVerification(record, [&window, &step](const std::string& reached) {
        step = reached;
        View().SetBusyCursor(false);
        window.Enable();
        View().ShowMessage("Something very bad happened during verification; sorry. You may wish to try again in a "
                           "while.\n\nFor the program's maintainer, the last step reached: " +
                               reached,
                           "Verify authority record");
    });
    bool changed = run.Changed;
    const bool failed = run.Failed;
    if (!failed && !verifier.RunLeftRecordUnverified() && PellworthState().MakeNoChange)
        KeepVerifierDeletionsAsOffers(record);
    if (!failed) step = run.Step;

    // What the run's web steps said in the list (a cited Wikipedia article that is not
    // there): the list is made afresh below, and these lines must stay in it.
    std::vector<std::string> saidDuringRun;
    for (const std::string& line : WebServiceLines())
        if (std::find(webLinesBefore.begin(), webLinesBefore.end(), line) == webLinesBefore.end())
            saidDuringRun.push_back(line);
    if (!failed && verifier.RunLeftRecordUnverified()) {
        // Nothing of the run is applied and nothing is validated afresh: the record and
        // the message list stay as they were, and the list says what failed.
        MessageCentral().Restore(listed);
        window.Enable();
        for (const std::string& line : verifier.RunFailureLines()) SessionReportWebFailure(line);
    } else if (!failed) {
        step = "Ready to FixSubfield2";
        if (s.m_bFinishingChangeRunning) {
            window.Enable();
        } else {
            changed = verifier.FixSubfield2AndShowChanges(record) || changed;
            window.Enable();
            if (changed) {
                Preview_GenericFinishForChanges(record, 2, "", false);
            } else if (verifier.VerificationReportCount() == 0) {
                if (!verifier.FieldsNotVerified().empty()) {
                    Preview_GenericFinishForChanges(record, 9, "", false);
                } else {
                    // Nothing was looked up: the messages of the last validation still
                    // hold, so the list keeps them and says why nothing changed (unless
                    // a web step of the run failed, which the list then names instead).
                    MessageCentral().Restore(listed);
                    if (saidDuringRun.empty()) SessionAddMessageLine(kNothingToVerifyLine);
                }
            } else {
                Preview_GenericFinishForChanges(record, 0, "", false);
            }
        }
    }
    step = "Just past ErrorThrownResume";
    window.Restore();
    for (const std::string& line : saidDuringRun) {
        const auto& lines = Session().MessageLines;
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) SessionReportWebFailure(line);
    }

    const std::string url = verifier.ReturnedWikimediaURL();
    if (!url.empty()) {
        YieldToEvents();
        View().ShowTab(3);
        YieldToEvents();
        SessionFields().DigestWikidataUrl(record, url);
    }
}

void Preview_VerifyCommand() {
    struct VerifyRunning {
        VerifyRunning() { Session().m_bVerifyCommandRunning = true; }
        ~VerifyRunning() { Session().m_bVerifyCommandRunning = false; }
    } running;
    ReverifyTheRecord(MyMarcRecord2(), false);
}
