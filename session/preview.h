#pragma once

// The record session's procedures: opening a record, the finish after every change,
// validation and its message list, message detail, web re-verification, the operator
// corrections that messages carry, the field at the caret, the display copy and the
// saved-state test.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "session/session_services.h"
#include "session/session_state.h"

class Utf8MarcRecordClass;
struct HandedBackRecords;

// --- opening ---
// The record handed over is taken as it is held (a record is not written and read back);
// what the opening's own steps change in it is left there; so is the bibliographic record
// (one ISO 2709 cannot hold is shown whole). The text forms hand texts.
// The bibliographic record is the session's own from here on: a caller that keeps its own
// hands over a Copy().
void InvokePreviewForm(SlotRecord& authorityRecord, SlotRecord bibliographicRecord, std::string sThirdRecord);
void InvokePreviewForm(SlotRecord& authorityRecord, const std::string& sBibliographicRecord,
                       std::string sThirdRecord);
void InvokePreviewForm(std::string& sAuthRecord, const std::string& sBibliographicRecord,
                       std::string sThirdRecord);
// Shows in the window what an operation handed back to its caller (the record made, its
// source record, the third record), an error on the way trapped as the operation traps its
// own (the error line, errorPrefix and its text, in made.ErrorLine): kOperationHandedOver,
// or -1. The records are the window's from here on: `made` is left holding none of them.
int ShowHandedBackRecords(const std::string& errorPrefix, HandedBackRecords& made);
// The modify operation on `input`, its record shown in the window: kOperationHandedOver,
// or the operation's code where it made none.
int ModifyAndShow(const SlotRecord& input, bool& fromFileMenu);
// The undifferentiate operation on `input`, its record shown: kOperationHandedOver, or its
// code.
int UndifferentiateAndShow(const SlotRecord& input);
// The resume with `thirdRecord`, the open record shown again with it: kOperationHandedOver,
// or the resume's code.
int ResumeAndShow(const SlotRecord& thirdRecord);
// The caption of the main window for a record: its 1XX as plain text (cut to 58
// characters and " ..." beyond 60) and the kind of work.
std::string Preview_WindowCaption(Utf8MarcRecordClass& record, int baseRecordTypeForBehavior);

// --- validation run and message list ---
void Preview_ValidateTheRecord(Utf8MarcRecordClass& record, bool resetErrors, bool resetChanges);
// The same, `written` being the record's ISO 2709 text as the caller just wrote it (the
// record unchanged since): the run does not write it again.
void Preview_ValidateTheRecord(Utf8MarcRecordClass& record, bool resetErrors, bool resetChanges,
                               const std::string& written);
// What the validation run finds in a record that is not empty, into the message centre:
// the RDA assistant's offers on a settled copy in report mode, the validator's messages
// (the offered 400s taken up when the options allow), the new-record messages of an
// existing record taken out, what the assistant's last settling found of the 046 fields,
// the 046 checks against the 670s and the notes of the operation. `reload` reads the
// record again from its own ISO 2709 form first, as the run does. Raises what the
// validator raises; then the 046 checks and the notes are not made.
// `scratch`, when given, is the record object a report-only run settles its copy in (one
// used again from record to record keeps its order tables); else a new one is made.
void Preview_ValidationFindings(Utf8MarcRecordClass& record, bool reload, Utf8MarcRecordClass* scratch = nullptr);
// The same for a record whose text the caller has written, the record unchanged since
// (its Revision the same): the run does not write it again.
void Preview_ValidationFindings(Utf8MarcRecordClass& record, const std::string& written, bool reload,
                                Utf8MarcRecordClass* scratch = nullptr);
// True while the record holds the 670 the note concerns.
bool RecordNoteStands(const Utf8MarcRecordClass& record, const RecordNote& note);
void Preview_Check046Against670(Utf8MarcRecordClass& record);
// The list's line that was clicked becomes the selected line, then its detail is shown.
void Preview_MessageListClick(int index);
void Preview_ShowMessageDetail();

// --- validator configuration ---
// The 109 option properties of authority work, in the order they are set.
std::vector<ValidatorOptionValue> AuthorityValidatorConfiguration();
// The same with the table folder and NACO symbol given.
std::vector<ValidatorOptionValue> AuthorityValidatorConfiguration(const std::string& configurationFolder,
                                                                  const std::string& nucCode);
void Preview_InitializeMyCertan();
void Preview_SyncAddSubfield0();

// --- finish after every change, undo ---
void Preview_GenericFinishForChanges(Utf8MarcRecordClass& record, int32_t changeKind,
                                     const std::string& tagFilter, bool resetMessages);
// Whether "Add death date" applies: the first 100 ends in a $d ending with "-" and an
// 046 has a $g.
bool Preview_AddDeathDateApplies(Utf8MarcRecordClass& record);
// The Edit menu's Undo.
void Preview_Undo();

// --- web re-verification ---
// The web verification of one record as Verify runs it (the verifier's switches from the
// options, the multi-valued fields split, a conference's 370s realigned and verified
// again): Changed when it changed the record; Failed when the verifier failed, after
// onFailure was called with the step reached. A run that left the record unverified
// gives it back as it was. Step is the last step reached.
struct WebVerificationRun {
    bool Changed = false;
    bool Failed = false;
    std::string Step;
};
WebVerificationRun Preview_RunWebVerification(Utf8MarcRecordClass& record,
                                              const std::function<void(const std::string&)>& onFailure);
void ReverifyTheRecord(Utf8MarcRecordClass& record, bool useRecordAsIs);
// The Verify command.
void Preview_VerifyCommand();

// --- operator corrections ---
void FixWithSuggestions(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch,
                        const std::string& correction, bool batch, int32_t messageFieldPointer);
void Preview_FixMessagesWithStar();
// A double-click on the selected line of the message list.
void Preview_MessageListDoubleClick();

// --- field at the caret ---
struct PaneCaret {
    std::string Text;      // the pane's plain text, paragraphs separated by CR LF
    long SelStart = 0;     // characters before the caret
    std::string SelText;
    std::string SelRtf;
};
long Preview_FieldPointerAtCaret(const PaneCaret& pane, Utf8MarcRecordClass& record);

// --- record copy, redisplay, saved state ---
std::string Preview_CopyRecord(Utf8MarcRecordClass& source, Utf8MarcRecordClass& target);
// What a copy is made of: the source's ISO 2709 text, its output character set and
// whether it is an authority record. Alike inputs give alike copies.
struct RecordCopySource {
    std::string Text;
    std::string CharacterSet;
    bool Authority = false;
    bool operator==(const RecordCopySource&) const = default;
};
RecordCopySource Preview_CopySourceOf(Utf8MarcRecordClass& source);
std::string Preview_CopyRecord(const RecordCopySource& source, Utf8MarcRecordClass& target);
// The same, where `record` is the record whose text `source` holds: taken over as it is
// held, its text read only where the copy reads text otherwise (another character set).
std::string Preview_CopyRecord(const RecordCopySource& source, const Utf8MarcRecordClass* record,
                               Utf8MarcRecordClass& target);
// The same as Preview_CopyRecord(source, target), with `source` taken over as it is held:
// written and its text read only where the copy reads text otherwise (another character
// set), so that a record longer than ISO 2709 can hold is copied whole.
std::string Preview_CopyHeldRecord(Utf8MarcRecordClass& source, Utf8MarcRecordClass& target);
void RedisplayMarcRecordsMaybe(int oldDisplayFontSize, int newDisplayFontSize,
                               int& oldFixedFieldFontSize, int& newFixedFieldFontSize);
// True when nothing would be lost by discarding the record in the window: there is none,
// or it is the record as last saved or opened from a file, whatever road brought it
// (create, modify, New record, Derive, Add, undo, corrections).
bool Preview_RecordIsSaved();
// Saved, and no different from the record its file or the cataloguing client handed over
// when it has not been saved since it was opened: the opening's own changes (filing, the
// RDA coding, an 040 $d) count too. Quitting asks this.
bool Preview_RecordIsAsItsFile();
// File, Save has written the record of slot 0.
void Preview_NoteRecordSaved();

// Declares what the records opened in the window while it lives count as (see
// OpenedRecordCounts); the roads that open a record declare it around their operation.
class OpeningRoad {
public:
    explicit OpeningRoad(OpenedRecordCounts counts);
    ~OpeningRoad();
    OpeningRoad(const OpeningRoad&) = delete;
    OpeningRoad& operator=(const OpeningRoad&) = delete;

private:
    OpenedRecordCounts before_;
};

// Names the record a road starts from, for the change guard of the validation run that
// ends the road (Session().ChangeGuardBefore), unless a road around it named one first;
// the one that named it forgets it when it ends.
class ChangeGuardStart {
public:
    explicit ChangeGuardStart(const std::string& record);
    // The start held as a record: the guard compares it with the record at the end as
    // both are held, neither written nor read back.
    explicit ChangeGuardStart(ParsedMarcRecord record);
    ~ChangeGuardStart();
    ChangeGuardStart(const ChangeGuardStart&) = delete;
    ChangeGuardStart& operator=(const ChangeGuardStart&) = delete;

private:
    bool owner_;
};

// File, Open of an authority record that the modify operation takes: the record as its
// input, modified and opened in the window as the record read from its file. The
// operation's code: 3 when the record was opened.
int Preview_ModifyOpenedAuthority(const std::string& marcIn1);
// The same for the record File, Open read and routed on: its text is the one it keeps.
int Preview_ModifyOpenedAuthority(ParsedMarcRecord& record);

// The record's RTF display as the authority pane shows it.
std::string Preview_AuthorityPaneRtf(Utf8MarcRecordClass& record, int fontSize, int fixedFieldFontSize);
// The display kept with session slot 0, which the message detail puts in the pane: made at
// the pane's own sizes (DisplayFontSize, RecordFixedFieldFontSize), so that a record whose
// message the detail shows keeps the size the cataloguer chose.
std::string Preview_SlotDisplayRtf(Utf8MarcRecordClass& record);
