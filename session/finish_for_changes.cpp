#include <optional>
#include <string>
#include <vector>

#include "engine/working_record.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "session/web_failures.h"
#include "settings/pellworth_state.h"

namespace {

struct PendingFinish {
    Utf8MarcRecordClass* Record = nullptr;
    int32_t Kind = 0;
    std::string TagFilter;
    bool ResetMessages = true;
};

std::optional<PendingFinish>& Pending() {
    static std::optional<PendingFinish> pending;
    return pending;
}

// Set while Undo finishes the record it restored.
bool& Undoing() {
    static bool undoing = false;
    return undoing;
}

// Holds the finish-in-progress flag for one run, and clears it however the run ends.
class FinishingFlag {
public:
    FinishingFlag() { Session().m_bFinishingChangeRunning = true; }
    ~FinishingFlag() { Session().m_bFinishingChangeRunning = false; }
};

// Stores the record in slot 0 and shows it (pane and slot 0's display, one RTF at the
// pane's sizes; source-pane display).
void StoreAndShow(Utf8MarcRecordClass& record) {
    auto& slot = Session().SessionSlots[0];
    slot.Record.SetSettledCopyOf(record);
    View().SetAuthorityRtf("");
    YieldToEvents();
    slot.RtfDisplay = Preview_SlotDisplayRtf(record);
    View().SetAuthorityRtf(slot.RtfDisplay);
    View().SetAuthoritySelection(0, 0);
    slot.ShortDisplay = Preview_CopyHeldRecord(record, MyScratchRecord());
}

void Assign024Uris(Utf8MarcRecordClass& record) {
    std::string tag1xx;
    if (const auto heading = FirstField(record, "1")) tag1xx = std::string(heading->Tag());
    std::vector<int> fields;
    for (const FieldView field : record.FindFields("024")) fields.push_back(field.Index());
    for (int pointer : fields) {
        YieldToEvents();
        // Read afresh: the assignment before it changed the record.
        const FieldView field(record.FieldAt(pointer), pointer);
        if (HasSubfield(field, "0") || HasSubfield(field, "1")) continue;
        record.SetFldPointer(pointer);
        SessionVerifier().Field024AssignOne(record, tag1xx);
    }
}

// The validation that follows an automatic verification lists the record afresh: a
// verification that could not be made is said after it.
void SayFailedVerification() {
    if (!SessionVerifier().RunLeftRecordUnverified()) return;
    for (const std::string& line : SessionVerifier().RunFailureLines()) SessionReportWebFailure(line);
}

void SelectFirstValidationMessage() {
    const auto& lines = Session().MessageLines;
    if (lines.size() > 1 && lines[0] == "-- VALIDATION --") SessionSelectMessageLine(1);
}

void RunFinish(Utf8MarcRecordClass& record, int32_t changeKind, const std::string& tagFilter, bool resetMessages) {
    auto& s = Session();
    const auto& options = PellworthState();
    FinishingFlag finishing;
    // The finish tells what the command and its own steps changed, from the record the
    // window held before the command; an undo asked for the record it restores, and only
    // what the finish does to that is told.
    SlotRecord start;
    if (Undoing() || s.SessionSlots[0].Record.HoldsNoRecord())
        start.SetSettledCopyOf(record);
    else
        start = s.SessionSlots[0].Record.Copy();
    s.ChangeGuardBefore = std::move(start);
    // The validation below takes it; a finish that ends before leaves none to the next road.
    struct ForgetGuardStart {
        ~ForgetGuardStart() { Session().ChangeGuardBefore.reset(); }
    } forgetGuardStart;
    s.SessionSlots[0].CaretFieldPointer = 0;
    s.SessionSlots[0].CaretTag.clear();

    SessionRda().DiscombobulateFieldsInRecord(record);
    Assign024Uris(record);
    Preview_ValidateTheRecord(record, resetMessages, resetMessages);
    SessionEnable("mnuEditAddDeathDate", Preview_AddDeathDateApplies(record));

    StoreAndShow(record);
    if (s.m_iTextSourceIndex == 0) View().SetSourcePaneRtf(s.SessionSlots[0].ShortDisplay);

    ++s.gbllUndoLast;
    s.UndoStack.resize(static_cast<size_t>(s.gbllUndoLast) + 1);
    s.UndoStack[static_cast<size_t>(s.gbllUndoLast)] = RecordSnapshot::Of(s.SessionSlots[0].Record);
    View().SetCaptionOf("mnuEditUndo", "&Undo (" + std::to_string(s.gbllUndoLast) + ")");
    SessionEnable("mnuEditUndo", true);

    if (!s.m_bVerifyCommandRunning && changeKind != 0 && changeKind != 8) {
        const bool ownSwitchKind = changeKind >= 1 && changeKind <= 7;
        const bool ownSwitch = changeKind == 4 ? options.AutomaticVerificationAfterWebTab
                                               : options.AutomaticVerificationAfterChange;
        const bool filterPasses =
            tagFilter.empty() || SessionVerifier().VerificationTags().find(tagFilter) != std::string::npos;
        if (ownSwitchKind && ownSwitch && filterPasses) {
            ReverifyTheRecord(record, true);
            Preview_ValidateTheRecord(record, true, true);
            SayFailedVerification();
            SessionRda().DiscombobulateFieldsInRecord(record);
            StoreAndShow(record);
        } else if (options.AutomaticVerificationIfVerified && s.RecordVerified) {
            ReverifyTheRecord(record, true);
            Preview_ValidateTheRecord(record, true, true);
            SayFailedVerification();
        }
    }
    SelectFirstValidationMessage();
}

}  // namespace

bool Preview_AddDeathDateApplies(Utf8MarcRecordClass& record) {
    const auto heading = FirstField(record, "100");
    if (!heading) return false;
    // The 100's last subfield is an open $d.
    const auto last = LastSubfield(*heading);
    if (!last || last->Code != "d" || last->Text.empty() || last->Text.back() != '-') return false;
    for (const FieldView field : record.FindFields("046"))
        if (HasSubfield(field, "g")) return true;
    return false;
}

// A finish asked for while one runs (from a command let in by a yield) never runs
// inside it: it is kept and run as soon as the running one has ended, so that the
// change it settles still reaches slot 0 and the undo history.
void Preview_GenericFinishForChanges(Utf8MarcRecordClass& record, int32_t changeKind, const std::string& tagFilter,
                                     bool resetMessages) {
    if (Session().m_bFinishingChangeRunning) {
        Pending() = PendingFinish{&record, changeKind, tagFilter, resetMessages};
        return;
    }
    SessionStepGuard busy;
    try {
        RunFinish(record, changeKind, tagFilter, resetMessages);
        while (Pending()) {
            const PendingFinish next = *Pending();
            Pending().reset();
            RunFinish(*next.Record, next.Kind, next.TagFilter, next.ResetMessages);
        }
    } catch (...) {
        Pending().reset();
        throw;
    }
}

void Preview_Undo() {
    auto& s = Session();
    if (s.gbllUndoLast <= 0 || s.UndoStack.size() < static_cast<size_t>(s.gbllUndoLast)) return;
    SessionStepGuard busy;
    const int32_t lowered = s.gbllUndoLast - 1;
    s.gbllUndoLast = lowered;
    auto& slot = s.SessionSlots[0];
    slot.Record = s.UndoStack[static_cast<size_t>(lowered)].Copy();
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(slot.RecordText());
    // The finish shows the restored record (pane, 10-point display, source-pane copy)
    // and pushes the restored state one place above the new top; the top then goes
    // back to the lowered position.
    {
        struct UndoingFlag {
            UndoingFlag() { Undoing() = true; }
            ~UndoingFlag() { Undoing() = false; }
        } undoing;
        Preview_GenericFinishForChanges(record, 5, "", true);
    }
    s.gbllUndoLast = lowered;
    if (lowered > 0) {
        View().SetCaptionOf("mnuEditUndo", "&Undo (" + std::to_string(lowered) + ")");
    } else {
        View().SetCaptionOf("mnuEditUndo", "U&ndo");
        SessionEnable("mnuEditUndo", false);
    }
}
