#pragma once

// The frame shared by the authority record operations (create, modify, resume, the
// 670 from a bibliographic record): their inputs with the checking setters, the
// output record and return code, the reset of the working state at the start, the
// 370/377 switch save for subject headings, the clearing of the inputs at the end
// and the error trap with its error line.

#include <functional>
#include <string>
#include <vector>

#include "engine/change_offers.h"
#include "record/model/slot_record.h"

class Utf8MarcRecordClass;

// The source the operations' errors name, and the caption of their questions.
inline constexpr const char* kOperationSource = "DuroDezi";
inline constexpr const char* kOperationQuestionTitle = "Work with an authority record";

// Return codes of the operations.
inline constexpr int kOperationDone = 0;        // record made, no window opened
inline constexpr int kOperationNoRecord = 1;    // nothing produced
inline constexpr int kOperationRunAgain = 2;    // run again with No670b set
inline constexpr int kOperationHandedOver = 3;  // the main window took the record
inline constexpr int kOperationError = -1;      // an error was trapped; its line handed back

// The note a 670 $b in the heading's form brings with its record.
inline constexpr const char* kHeadingFormIn670b =
    "670 $b: the name was not found in the source; the heading's form was used";

// A line the message list shows while the record holds the field it concerns (its text,
// delimiters and all; a 670 unless the note names another tag).
struct RecordNote {
    std::string text;
    std::string fieldText;
    std::string tag = "670";
    std::string indicators = "";  // the field's, when the note concerns them; "" for any
};

struct OperationFrameState {
    // Inputs (InputTag is held with the engine options: the heading engine reads it). The
    // input records are the operations' parameters.
    std::string InputInd;
    std::string InputField;
    // The last text InputField_Let produced: given back as it is, it is not rewritten
    // again (the second run after return code 2 passes the rewritten text).
    std::string LastRewrittenInputField;

    // Outputs. MarcOut is the engine's working record between an operation's own steps
    // (the record made), or the error line of a trapped error as its text; what leaves the
    // engine goes back to the caller in a HandedBackRecords.
    SlotRecord MarcOut;
    int ReturnCode = 0;  // m_iReturnCode

    // Session values for the session controller.
    long OperationKind = 0;     // 1 create, 3 modify and undifferentiate
    int BaseRecordType = 0;     // 1 new record, 2 existing record
    int BaseRecordTypeForBehavior = 0;
    long RotationTextLast = 0;
    std::string ApplicationPath;  // the program's folder, ending in "/"
    std::string AppliedReferenceCorrections = "\n";

    // Working state reset at the start of every operation.
    std::string Field008_17 = "n";
    std::string TextToInspectFor670b;
    bool FakeSlp = false;  // the input heading came from a note ("%%FAKESLP%%")

    // Texts that outlive one operation.
    std::string Candidate383Text;  // m_sCandidate383Text
    std::string Exposed670;        // m_sExposed670
    // What the cataloguer must be told about the record the last create made (a 670 $b
    // not found in the source), one line each; the session takes them with the record.
    std::vector<RecordNote> RecordNotes;
    std::vector<RecordNote> Exposed670Notes;  // the same for Exposed670
    // What the operation would have changed in the record it hands on, had changes been
    // allowed (MakeNoChange); the session lists them with the record.
    std::vector<ChangeOffer> ChangeOffers;
    // The modify road opens a record Derive or New record made: no agency modified it.
    bool ModifyingNewRecord = false;
    std::string Kept383Text;
    std::string Kept384Text;
    std::string ComposerText;

    // Variant 4XX fields the undifferentiate operation offers the opening (tag,
    // indicators and text each; the list drawn as RTF).
    struct Variant {
        std::string tag, indicators, text;
    };
    std::string VariantInstruction;
    std::vector<Variant> VariantCandidates;
    std::string VariantRtf;

    // Saved-switch record of SaveRdaSwitches.
    bool SwitchesSaved = false;
    bool Saved370 = false;
    bool Saved377 = false;
};

OperationFrameState& Operations();

// What an operation hands back to its caller (the window that shows it, or a driver that
// reads it): the record it made and the source record shown beside it, moved out of the
// operation's output and input (nothing copied; the operation keeps neither), the third
// record's text, and the error line of a trapped error (its prefix and text; "" for none).
struct HandedBackRecords {
    SlotRecord Record;
    SlotRecord Source;
    std::string Third;
    std::string ErrorLine;
};
// The record `slot` holds, moved out; `slot` is left empty.
SlotRecord TakeOutOf(SlotRecord& slot);

// --- inputs ---
// A driver's record text as an operation's input, read when the operation takes it ("" for
// none); raises 380 (source "DuroDezi", "`name` is not a MARC record") for a text that is
// no MARC record.
SlotRecord InputRecordText(const std::string& text, const std::string& name = "MarcIn1");
// Each raises 380 (source "DuroDezi") for a value it does not accept; the old value
// then stays.
void InputTag_Let(const std::string& text);
void InputInd_Let(const std::string& text);
// Stores the text rewritten: a note marker keeps what follows it; of several $a the
// last becomes $t; a full stop goes before a $t that follows ")" or a digit.
void InputField_Let(const std::string& text);
std::string InputTag();

// The rewrite of InputField_Let on its own.
std::string RewriteInputField(const std::string& text);

// Empties the variant 4XX fields offered to the opening, here and in the session.
void ClearVariantOffer();

// The program's folder and the configuration folder filled when empty, and the
// language codes loaded when they are not yet.
void FillFoldersAndLanguages();

// Empties the inputs and the per-request settings; MarcOut stays.
void ClearInputs_Sub();
// Resets the working state of the heading engine and of the operations; empties MarcOut.
void DaroridudAvirad_Initialize();

// Subject-heading inputs get no 370 and no 377: the two switches of row 0 are saved
// and turned off, and put back by RestoreRdaSwitches (harmless to run twice).
void SaveRdaSwitches();
void RestoreRdaSwitches();

// The shared start of an operation, after its session values and the reset: row 1
// (new record) or 2 (existing record) of the field-generation table into row 0, the
// switch save for subject headings, row 0 into the RDA assistant, the program and
// configuration folders filled when empty, and return code 1.
void BeginOperationRun(int recordKind);
// The shared normal end: the working record emptied, the inputs cleared and the
// switches restored; gives the return code.
int EndOperationRun();

// The program's folder, filled on first need.
const std::string& ApplicationPath();

// Runs body inside the operation's error trap: any error leaves
// errorPrefix + its text in MarcOut (and in *errorLine, given one, for the caller the
// record goes back to), restores the switches and gives -1. Runs under the busy guard, so
// that a yield inside the operation lets the window repaint but starts no other command.
int RunTrapped(const std::string& errorPrefix, const std::function<int()>& body, std::string* errorLine = nullptr);

// True while an operation (or anything else holding the program's busy scope) runs.
bool OperationRunning();
