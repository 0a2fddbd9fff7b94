#include <optional>
#include <string>

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/load_report_lines.h"
#include "record/text/text_helpers.h"
#include "engine/operation_frame.h"
#include "engine/authority_operations.h"
#include "session/opening_steps.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "settings/conversions.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"

namespace {

// The notes of the operation that made the record; a note of the record before stays
// only while the record holds its 670 (Resume opens the same record again), and never
// for a record opened as it was stored: a file's record is another record, whatever
// its 670 says.
void TakeRecordNotes(const SlotRecord& incomingRecord, bool asOpened) {
    auto& s = Session();
    std::vector<RecordNote> kept;
    // Read (when handed in as text) only when there is a note to keep or drop.
    if (!asOpened && !s.RecordNotes.empty()) {
        const Utf8MarcRecordClass& incoming = incomingRecord.Record();
        for (RecordNote& note : s.RecordNotes)
            if (RecordNoteStands(incoming, note)) kept.push_back(std::move(note));
    }
    for (RecordNote& note : Operations().RecordNotes) kept.push_back(std::move(note));
    Operations().RecordNotes.clear();
    s.RecordNotes = std::move(kept);
}

void ResetSession(bool& modify046ByAssistant) {
    auto& s = Session();
    const auto& options = PellworthState();
    modify046ByAssistant = Modify046ByAssistant();
    ClearModify046ByAssistant();
    s.RecordVerified = false;
    for (Utf8MarcRecordClass* record :
         {&MyMarcRecord1(), &MyMarcRecord2(), &MyScratchRecord(), &MyScratchRecord2(), &MyOutputRecord()}) {
        record->SetRtfColorTableExtension(options.FixedFieldErrorBackgroundColorRtf);
        record->SetFixedFieldsContainOnlyNacoValues(options.FixedFieldsContainOnlyNacoValues);
    }
    View().ApplyFontSizes(options.CaptionFontSize, options.OtherTextFontSize);
    s.RemovedReferenceTexts = "\n";
    s.DeletedCountries = "\n";
    s.RemovedReferenceForms = "\n";
    SessionVerifier().Reset(MyMarcRecord2());
    SessionCertan().ResetForNewRecord();
}

void ResetWindow() {
    auto& s = Session();
    const auto& options = PellworthState();
    s.MessageLines.clear();
    s.SelectedMessageLine = -1;
    s.MessageList.Visible = false;
    // The list is emptied now but keeps its place until the validation shows or hides
    // it: hidden and shown again in one opening, it lays the window out twice.
    View().SetMessageLines(s.MessageLines);
    s.AuthorityPaneHeight = View().WindowHeight() - 900;
    View().SetAuthorityPaneHeight(s.AuthorityPaneHeight);
    // Disabled with their own captions: a caption left from the record before ("Undo (1)",
    // "Change 100") would name a change or a field this record does not have.
    const std::pair<const char*, const char*> items[] = {
        {"mnuEditAddDeathDate", "Add dea&th date"}, {"mnuEditChange", "C&hange"}, {"mnuEditCombine", "Combi&ne"},
        {"mnuEditCreate410", "Create &4XX"},        {"mnuEditCreate678", "Create &678"}, {"mnuEditDelete", "&Delete"},
        {"mnuRomanize", "&Romanize"},               {"mnuEditUndo", "&Undo"}};
    for (const auto& [item, caption] : items) {
        SessionEnable(item, false);
        View().SetCaptionOf(item, caption);
    }
    SessionEnable("mnuEditCreate670DEVI", true);
    View().SetValueOf("optAssist(" + std::to_string(options.AssistRadioButton == 1 ? 1 : 0) + ")", true);
    PellworthClassCode::AssistTabLocked_Let(options.AssistTabLocked);
    s.CorruptDataWarning = false;
    if (Operations().BaseRecordTypeForBehavior == 0) Operations().BaseRecordTypeForBehavior = Operations().BaseRecordType;
}

// What the record being opened counts as, as its road declared (OpeningRoad).
OpenedRecordCounts CountsOfOpening() {
    const OpenedRecordCounts counts = Session().NextOpeningCounts;
    if (counts != OpenedRecordCounts::ByOperation) return counts;
    return Operations().OperationKind >= 1 && Operations().OperationKind <= 2 ? OpenedRecordCounts::New
                                                                               : OpenedRecordCounts::AsOpened;
}

// What the operation that made the record would have changed in it (MakeNoChange); a
// record opened again (Resume) keeps the offers it had.
void TakeChangeOffers() {
    auto& s = Session();
    if (CountsOfOpening() != OpenedRecordCounts::AsBefore) s.ChangeOffers.clear();
    auto& made = Operations().ChangeOffers;
    s.ChangeOffers.insert(s.ChangeOffers.end(), made.begin(), made.end());
    made.clear();
}

// The saved state of the record just opened: the record as opened is the cataloguer's
// starting point (File, Open and New record ask only for work done since), and the record
// as its file or the cataloguing client handed it over, `asHanded`, what quitting measures
// it against, so that the opening's own changes are not lost without a question.
// The record as opened is the undo history's first step, `opened`, which the saved state
// shares.
void NoteOpenedRecord(const RecordSnapshot& opened, SlotRecord asHanded) {
    auto& s = Session();
    const OpenedRecordCounts counts = CountsOfOpening();
    if (counts == OpenedRecordCounts::AsBefore) return;
    s.SavedAtUndo = -1;
    s.SavedRecordTextValid = counts == OpenedRecordCounts::AsOpened;
    s.SavedRecord = s.SavedRecordTextValid ? opened : RecordSnapshot();
    s.RecordAsHanded = s.SavedRecordTextValid ? std::move(asHanded) : SlotRecord();
}

void SetChoicesButtons(int headingType) {
    const bool music = headingType == 2 || headingType == 3 || headingType == 6;
    for (const char* button : {"cmdChoices(0)", "cmdChoicesExtra(1)", "cmdChoices(3)", "cmdChoices(4)"})
        SessionEnable(button, music);
    SessionEnable("cmdChoices(1)", false);
    SessionEnable("cmdChoices(5)", headingType == 7);
}

void SetHeadingTypeMenus(Utf8MarcRecordClass& record, int headingType) {
    if (headingType == 4) {
        SessionEnable("mnuEditCreate678", true);
        View().SetCaptionOf("optTexts(7)", "$e Res");
        SessionEnable("mnuEditAddDeathDate", Preview_AddDeathDateApplies(record));
    } else if (headingType == 5) {
        SessionEnable("mnuEditCreate678", true);
        View().SetCaptionOf("optTexts(7)", "$e HQ");
    } else {
        SessionEnable("mnuEditCreate678", false);
    }
}

}  // namespace

std::string Preview_WindowCaption(Utf8MarcRecordClass& record, int baseRecordTypeForBehavior) {
    // The heading's subfields without their codes, in the record's own characters: the
    // window takes UTF-8, so no diacritic is lost to a plain form.
    std::string heading;
    if (record.FldFindFirst("1", "")) {
        const std::string spaced = AddSpacesAroundDelimiters(
            record.FldTextWithOnlyCertainSubfields("0123456789abcdefghijklmnopqrstuvwxyz", ""));
        heading = TrimBlanks(RemoveRepeatedCharacters(RemoveDelimiters(spaced, "", ""), " "));
    }
    // Cut by characters, so that no character is split.
    if (SafeLen(true, heading) > 60) heading = SafeMid(true, heading, 1, 58) + " ...";
    return heading + (baseRecordTypeForBehavior == 2 ? " -- Modify authority record" : " -- Create new authority record");
}

namespace {

void OpenInWindow(SlotRecord& sAuthRecord, SlotRecord sBibliographicRecord, std::string sThirdRecord,
                  bool handedOver);

}  // namespace

int ShowHandedBackRecords(const std::string& errorPrefix, HandedBackRecords& made) {
    return RunTrapped(
        errorPrefix,
        [&] {
            OpenInWindow(made.Record, std::move(made.Source), std::move(made.Third), true);
            return kOperationHandedOver;
        },
        &made.ErrorLine);
}

int ModifyAndShow(const SlotRecord& input, bool& fromFileMenu) {
    HandedBackRecords made;
    const int code = AuthorityModify_Sub(input, fromFileMenu, made);
    // A record of another kind is left as it is, not shown.
    if (code != kOperationDone || made.Record.HoldsNoRecord()) return code;
    return ShowHandedBackRecords("Authority modify error: ", made);
}

int UndifferentiateAndShow(const SlotRecord& input) {
    HandedBackRecords made;
    const int code = AuthorityUndifferentiate_Sub(input, made);
    if (code != kOperationNoRecord || made.Record.HoldsNoRecord()) return code;
    return ShowHandedBackRecords("Authority undifferentiate error: ", made);
}

int ResumeAndShow(const SlotRecord& thirdRecord) {
    HandedBackRecords made;
    const int code = AuthorityResume_Sub(thirdRecord, made);
    if (code != kOperationNoRecord) return code;
    return ShowHandedBackRecords("Authority resume error #2: ", made);
}

void InvokePreviewForm(std::string& sAuthRecord, const std::string& sBibliographicRecord, std::string sThirdRecord) {
    SlotRecord handed;
    handed.SetText(sAuthRecord);
    InvokePreviewForm(handed, sBibliographicRecord, std::move(sThirdRecord));
    sAuthRecord = handed.Text();
}

void InvokePreviewForm(SlotRecord& sAuthRecord, const std::string& sBibliographicRecord, std::string sThirdRecord) {
    SlotRecord bibliographic;
    bibliographic.SetText(sBibliographicRecord);
    InvokePreviewForm(sAuthRecord, std::move(bibliographic), std::move(sThirdRecord));
}

void InvokePreviewForm(SlotRecord& sAuthRecord, SlotRecord sBibliographicRecord, std::string sThirdRecord) {
    OpenInWindow(sAuthRecord, std::move(sBibliographicRecord), std::move(sThirdRecord), false);
}

namespace {

// `handedOver`: the record was handed over to the window (an operation's record shown), and
// nobody reads `sAuthRecord` once the opening has begun.
void OpenInWindow(SlotRecord& sAuthRecord, SlotRecord sBibliographicRecord, std::string sThirdRecord,
                  bool handedOver) {
    SessionStepGuard busy;
    auto& s = Session();
    const auto& options = PellworthState();
    Utf8MarcRecordClass& record = MyMarcRecord2();
    // What the opening's steps change in the record they are handed is told; a road that
    // changed the record before (File, Open's modify operation) named its own start. A
    // record handed over as read is the start as it is held. Copied only where no road
    // named a start before: the start named first is the one that counts. A record handed
    // over to the window is its own start, moved to the guard once the opening has read it
    // for the last time (no step between asks for the start), unless quitting is to measure
    // against it as well or an arrival step rewrites it first.
    std::optional<ChangeGuardStart> guardStart;
    bool startMovedAfterArrival = false;
    if (!s.ChangeGuardBefore) {
        if (sAuthRecord.TextUnread())
            guardStart.emplace(sAuthRecord.Text());
        else if (handedOver && CountsOfOpening() != OpenedRecordCounts::AsOpened &&
                 !OpeningSteps::MyFieldsAddedOnArrival())
            startMovedAfterArrival = true;
        else
            guardStart.emplace(sAuthRecord.Parsed().Copy());
    }
    // The same start is what quitting measures the opened record against (the validation
    // takes the guard's own copy).
    SlotRecord asHanded;
    if (CountsOfOpening() == OpenedRecordCounts::AsOpened && s.ChangeGuardBefore) asHanded = s.ChangeGuardBefore->Copy();

    bool modify046ByAssistant = false;
    TakeRecordNotes(sAuthRecord, CountsOfOpening() == OpenedRecordCounts::AsOpened);
    TakeChangeOffers();
    ResetSession(modify046ByAssistant);                                    // 1
    ResetWindow();                                                         // 2
    // Only what the reader said of this record: File, Open hands it on for this opening.
    s.LoadReportLines = std::move(s.NextLoadReportLines);
    s.NextLoadReportLines.clear();
    s.LeaderAsRead = std::move(s.NextLeaderAsRead);
    s.NextLeaderAsRead.clear();
    const std::string loadPlace = std::move(s.NextLoadReportPlace);
    s.NextLoadReportPlace.clear();
    const SlotRecord recordAsRead = std::move(s.NextRecordAsRead);
    s.NextRecordAsRead.Clear();
    // However the opening ends, the message list is left shown or hidden as the session
    // holds it (the validation sets it; see ResetWindow).
    struct ListLayoutOnExit {
        ~ListLayoutOnExit() { View().SetMessageListLayout(Session().MessageList); }
    } listLayoutOnExit;
    OpeningSteps::Offer382s();                                             // 3
    View().SetValueOf(options.LanguageCodeList == 1 ? "opt377(1)" : "opt377(0)", true);  // 4
    OpeningSteps::OfferVariants();                                         // 5
    OpeningSteps::AddMyFieldsOnArrival(sAuthRecord);                       // 6
    OpeningSteps::TakeBibliographicRecord(std::move(sBibliographicRecord));  // 7
    std::string rest = OpeningSteps::SplitAdditionalRecords(sThirdRecord);
    sAuthRecord.CopyInto(record);                                          // 8
    // What filing the record opened from a file put in another order is told with what the
    // reader said of it: saved unchanged, the record is written in filing order.
    // Told without a write, but for a record longer than a leader can state handed on as a
    // text, whose text written for it serves the Texts tab copy, where one is read, while no
    // arrival step has changed the record; one handed on as the record read is compared as
    // it is held.
    std::string filed;
    unsigned long filedRevision = 0;
    if (!loadPlace.empty()) {
        if (recordAsRead.TextKept())
            AddFilingLines(s.LoadReportLines, loadPlace, recordAsRead.Text(), record, filed);
        else
            AddFilingLines(s.LoadReportLines, loadPlace, recordAsRead.Record(), record);
        filedRevision = record.Revision();
    }
    OpeningSteps::Add430FromTitlePart(record);                             // 9
    OpeningSteps::RdaConversion(record);
    OpeningSteps::NoteWorkDateRefusal(record);
    OpeningSteps::NoteCorruptData(sAuthRecord);
    if (startMovedAfterArrival) guardStart.emplace(std::move(sAuthRecord.Parsed()));
    OpeningSteps::Add368ForConference(record);
    SessionEnable("mnuEditCreate410", false);                              // 10
    OpeningSteps::TakeAdditionalRecords(sThirdRecord, rest);
    s.SessionHeadingType = SessionFields().Preview_HeadingType(record);    // 11
    SetChoicesButtons(s.SessionHeadingType);
    View().SetCaption(Preview_WindowCaption(record, Operations().BaseRecordTypeForBehavior));  // 12
    OpeningSteps::Add046Subfield2(record);                                 // 13
    OpeningSteps::Add382sAndCarriedForwardFields(record);                  // 14
    OpeningSteps::Apply382Vocabulary(record);
    OpeningSteps::Offer372s(record);                                       // 15
    OpeningSteps::ApplyChosenVariants(record);                             // 16
    OpeningSteps::RdaCodingOfExistingRecord(record, modify046ByAssistant); // 17
    SetHeadingTypeMenus(record, s.SessionHeadingType);                     // 18
    // Whether slot 0's copy for the Texts tab was made here, and the text written for it,
    // where one was.
    bool copied = false;
    std::optional<std::string> copiedText;
    unsigned long copiedRevision = 0;
    if (Operations().BaseRecordType != 1) {                                       // 19
        // Slot 0's 10-point display is made once, at step 22: only the message detail
        // reads it, and no command runs before the opening has ended.
        // Slot 0's record and the copy take the record itself, nothing written. Only where
        // slot 0's record refuses the record is a text written (or the one written for the
        // filing lines taken); it serves the copy and the validation.
        copied = true;
        copiedRevision = record.Revision();
        if (MyMarcRecord1().TakeRecordOf(record)) {
            s.SessionSlots[0].ShortDisplay = Preview_CopyHeldRecord(MyMarcRecord1(), MyScratchRecord());
        } else {
            copiedText = !filed.empty() && filedRevision == record.Revision() ? filed : record.MarcRecordOut();
            MyMarcRecord1().SetMarcRecordIn(*copiedText);
            const RecordCopySource source{*copiedText, MyMarcRecord1().CharacterSetOut(),
                                          MyMarcRecord1().MarcRecordFormat() == "A"};
            s.SessionSlots[0].ShortDisplay = Preview_CopyRecord(source, &MyMarcRecord1(), MyScratchRecord());
        }
    }
    OpeningSteps::SelectTextsTabSource();                                  // 20

    // The text written for the copy, while nothing has changed the record since.
    if (copiedText && copiedRevision == record.Revision())                 // 21
        Preview_ValidateTheRecord(record, true, false, *copiedText);
    else
        Preview_ValidateTheRecord(record, true, false);
    View().SetMessageListLayout(s.MessageList);
    View().SetAuthorityRtf(ReplaceAll(
        Preview_AuthorityPaneRtf(record, options.DisplayFontSize, options.RecordFixedFieldFontSize),
        "\\par  \\f1 *", "\\par  \\f1  "));

    auto& slot = s.SessionSlots[0];                                        // 22
    slot.Record.SetSettledCopyOf(record);
    // The copy is made again only when the checks changed the record: the same record
    // gives the same copy (MyMarcRecord1 holds what it was made from), and nothing between
    // used the scratch record.
    if (!copied || (copiedRevision != record.Revision() && !MyMarcRecord1().WritesAlike(slot.Record.Record())))
        slot.ShortDisplay = Preview_CopyHeldRecord(slot.Record.Record(), MyScratchRecord());
    // The message detail reads this display for new records too.
    slot.RtfDisplay = Preview_SlotDisplayRtf(record);
    s.gbllUndoLast = 0;
    s.UndoStack.clear();
    s.UndoStack.resize(2);
    s.UndoStack[0] = RecordSnapshot::Of(slot.Record);
    NoteOpenedRecord(s.UndoStack[0], std::move(asHanded));

    const int tab = options.DefaultTab;                                    // 23
    View().ShowTab(tab < 0 || tab > 4 ? 0 : tab);

    if (options.AutomaticVerificationOnArrival) ReverifyTheRecord(record, false);  // 24
    if (s.MessageLines.size() > 1 && s.MessageLines[0] == "-- VALIDATION --") {
        Preview_MessageListClick(1);
    }
    YieldToEvents();
    YieldToEvents();
    s.m_iReturnCode = 3;                                                   // 25
}

}  // namespace
