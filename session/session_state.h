#pragma once

// The state of the record session: the record slots, the undo history, the session
// flags and the session's lists. One instance, on the event-loop thread, living from one
// opening of a record to the next.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/operation_frame.h"
#include "platform/events.h"
#include "session/choice_lists.h"
#include "session/session_view.h"
#include "record/model/record_snapshot.h"
#include "record/model/slot_record.h"

class Utf8MarcRecordClass;

struct SessionSlot {
    SlotRecord Record;             // holds no record when its text is empty
    // The record as ISO 2709, for the steps that take a text ("" when the slot is empty).
    const std::string& RecordText() const { return Record.Text(); }
    void SetRecordText(std::string text) { Record.SetText(std::move(text)); }
    std::string ShortDisplay;      // the Texts tab's source-pane RTF (Preview_CopyRecord)
    std::string RtfDisplay;        // the whole record as RTF at 10 points
    std::string CaretTag;
    int32_t CaretFieldPointer = 0;
    std::string PaintText;         // emptied with CaretTag by the window's paint handler
};

inline constexpr int kSessionSlotCount = 6;

// What a record opened in the window counts as for the saved-state test.
enum class OpenedRecordCounts {
    ByOperation,  // as the operation says: a create's record is new, any other as opened
    AsOpened,     // read from a file: saved until it changes
    New,          // never in a file (created, derived, an identity taken out): unsaved until saved
    AsBefore,     // the open record with another added to it: measured against the open
                  // record's last save or opening, so the addition counts as unsaved work
};

struct PellmoreUtf8PreviewState {
    std::array<SessionSlot, kSessionSlotCount> SessionSlots;

    // Undo history: element 0 is the record as opened.
    std::vector<RecordSnapshot> UndoStack;
    int32_t gbllUndoLast = 0;
    // gbllUndoLast at the last save, -1 when not saved since the record was opened.
    int32_t SavedAtUndo = -1;
    // The record as last saved or opened from a file: the saved-state test compares the
    // record in slot 0 with it. Not valid for a record that never was in a file. The undo
    // step that holds the same state is shared, not copied again.
    RecordSnapshot SavedRecord;
    bool SavedRecordTextValid = false;
    // The record as its file (or the cataloguing client) handed it to the opening, until
    // the first save: what the opening itself changed counts at quitting. Empty when the
    // opening named no start or the record was saved since.
    SlotRecord RecordAsHanded;
    // What the next opening makes of that text (OpeningRoad).
    OpenedRecordCounts NextOpeningCounts = OpenedRecordCounts::ByOperation;

    // Session flags and values.
    bool RecordVerified = false;
    int32_t SessionHeadingType = 0;
    bool CorruptDataWarning = false;
    int16_t m_iReturnCode = 0;
    std::string InputTag;                       // the operation's input tag
    // The single 382 the record builder found for a 240 or 245 heading.
    std::string Forced382Text;

    // Re-entry guards.
    bool m_bFinishingChangeRunning = false;
    bool m_bVerifyCommandRunning = false;
    bool m_bChangeWithChangeOffered = false;

    int m_iTextSourceIndex = 0;

    // Reference texts the cataloguer removed, which validation must not add again.
    std::string RemovedReferenceTexts = "\n";
    std::string RemovedReferenceForms = "\n";
    // Missing-reference corrections already applied (one per line).
    std::string AppliedReferenceCorrections = "\n";
    // Countries the cataloguer removed from a 370 (normalized form, one per line), which
    // validation must not add again; a single line break when a record is opened.
    std::string DeletedCountries = "\n";

    // Additional record.
    std::string AdditionalHeadingTag;
    std::string AdditionalMoveTags;
    // The records an operation's additional text held beyond its first, listed with it as
    // search results: each as read from that text, which stands for it while it is unchanged.
    std::vector<ParsedMarcRecord> SearchResultRecords;  // element 0 unused
    int32_t SearchResultCount = 0;
    bool SearchResultsUpdating = false;

    // The choice lists of the opening.
    FieldsToSelect New382sToSelect;
    FieldsToSelect NewVariantsToSelect;
    FieldsToSelect FieldsToCarryForward;
    std::string ChoiceLinesText;

    // What the message list tells of the record in hand besides the validation's
    // findings (a 670 $b in the heading's form), each while its 670 stands.
    std::vector<RecordNote> RecordNotes;
    // What the reader of the file said of the record opened from it (what it dropped or
    // read otherwise), one line each, listed under their own header while the record is
    // open; File, Open hands them on in NextLoadReportLines for the opening it starts.
    std::vector<std::string> LoadReportLines;
    std::vector<std::string> NextLoadReportLines;
    // The leader of the authority record File, Open opened as its file held it (the
    // validation reads the record again from its written form, whose Leader/10-11 and
    // 20-23 the writer sets), handed on the same way; empty for any other record.
    std::string LeaderAsRead;
    std::string NextLeaderAsRead;
    // How the load report lines of that record open ("record N (octet P): "), for the lines
    // the opening adds of what its filing changed.
    std::string NextLoadReportPlace;
    // The record as the file held it: the file's own text handed in and given back as it
    // was (what filing moved is told against those octets), read by nothing on the road.
    SlotRecord NextRecordAsRead;
    // What the opening (and the operation before it) would have changed in the record
    // had changes been allowed: listed with the validation's findings while they apply.
    std::vector<ChangeOffer> ChangeOffers;
    // The record as the road now running found it (the file's record for File, Open, the
    // record before the command for a change): the next validation run tells in the
    // change list what the road changed that no step's message names, and clears it.
    std::optional<SlotRecord> ChangeGuardBefore;
    // The message list as last built, and its selected line.
    std::vector<std::string> MessageLines;
    MessageListLayout MessageList;
    int SelectedMessageLine = -1;
    int AuthorityPaneHeight = 0;
    // Menu items and controls whose state the session set, by name.
    std::vector<std::pair<std::string, bool>> Enabled;
};

PellmoreUtf8PreviewState& Session();
// A fresh session state (tests, and the start of a run).
void ResetSessionState();
// Puts this session behind the record operations' hooks: they open their records in it,
// ask it for heading types and hand it the variants they offer (the program's services
// call it; so does a test that runs operations through the session).
void InstallSessionOperationHooks();

// The session's working record objects.
Utf8MarcRecordClass& MyMarcRecord1();
Utf8MarcRecordClass& MyMarcRecord2();
Utf8MarcRecordClass& MyScratchRecord();
Utf8MarcRecordClass& MyScratchRecord2();
Utf8MarcRecordClass& MyOutputRecord();

// Enables or disables a menu item or control and remembers the state.
void SessionEnable(const std::string& name, bool enabled);
// The state the session last gave the item (false when never set).
bool SessionEnabled(const std::string& name);

// Shows the message list lines, its layout and the selected line in the view.
void SessionShowMessageList();
void SessionSelectMessageLine(int index);
// Whether a line of the message list is a message of the validation section (no header
// of another section above it, and not the first line).
bool MessageLineIsValidationMessage(int index);
// The header of the message list's section of the reader's lines on the open record.
inline constexpr const char* kLoadReportHeader = "-- RECORD AS READ FROM THE FILE --";

// Marks a session step under way: while one runs the window dispatches no command, and
// the program is busy.
class SessionStepGuard {
public:
    SessionStepGuard();
    ~SessionStepGuard();
    SessionStepGuard(const SessionStepGuard&) = delete;
    SessionStepGuard& operator=(const SessionStepGuard&) = delete;

private:
    BusyScope busy_;
};
bool SessionStepRunning();
