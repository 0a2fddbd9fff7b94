#include "engine/operation_frame.h"

#include <exception>
#include <filesystem>

#include "engine/engine_options.h"
#include "engine/engine_text.h"
#include "engine/folder_switch.h"
#include "engine/heading_state.h"
#include "engine/session_hooks.h"
#include "fields/note678/note678_lists.h"
#include "platform/error.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "settings/config_lists.h"
#include "settings/message_central.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/working_records.h"
#include "web/resources/web_resource_table.h"

namespace {

const char* const kNoteMarker = "%%FAKESLP%%";

}  // namespace

OperationFrameState& Operations() {
    static OperationFrameState state;
    return state;
}

bool OperationRunning() { return IsBusy(); }

SlotRecord InputRecordText(const std::string& text, const std::string& name) {
    if (!text.empty() && !Utf8MarcRecordClass::IsMarcProblem(text).empty())
        RaiseError(kInvalidPropertyValue, kOperationSource, name + " is not a MARC record");
    SlotRecord input;
    input.SetText(text);
    return input;
}

SlotRecord TakeOutOf(SlotRecord& slot) {
    SlotRecord taken = std::move(slot);
    slot = SlotRecord();
    return taken;
}

void InputTag_Let(const std::string& text) {
    if (!text.empty()) {
        bool digits = text.size() <= 3;
        for (char c : text) digits = digits && c >= '0' && c <= '9';
        if (!digits) RaiseError(kInvalidPropertyValue, kOperationSource, "InputTag is not a valid tag");
    }
    EngineOption::SetInputTag(text);
}

std::string InputTag() { return EngineOption::InputTag(); }

void InputInd_Let(const std::string& text) {
    if (text.size() > 2) RaiseError(kInvalidPropertyValue, kOperationSource, "InputInd has unrecognized length");
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == ' '))
            RaiseError(kInvalidPropertyValue, kOperationSource, "InputInd is not valid");
    Operations().InputInd = text;
}

std::string RewriteInputField(const std::string& given) {
    std::string text = given;
    if (const long p = InStr(text, kNoteMarker); p > 0) {
        text = TrimBlanks(Mid(text, p + 11));
        if (FirstChar(given) == kDelimiter) text = Sf('a') + text;
        return text;
    }
    const long first = InStr(text, Sf('a'));
    const long last = InStrRev(text, Sf('a'));
    if (first > 0 && last != first) text[static_cast<size_t>(last)] = 't';
    if (const long t = InStr(text, Sf('t')); t >= 2) {
        const char before = text[static_cast<size_t>(t - 2)];
        if (before == ')' || (before >= '0' && before <= '9')) text.insert(static_cast<size_t>(t - 1), ".");
    }
    return text;
}

void InputField_Let(const std::string& text) {
    OperationFrameState& s = Operations();
    s.FakeSlp = Contains(text, kNoteMarker);
    if (!text.empty() && text == s.LastRewrittenInputField) {
        s.InputField = text;
        return;
    }
    s.InputField = RewriteInputField(text);
    if (!text.empty()) s.LastRewrittenInputField = s.InputField;
}

void ClearInputs_Sub() {
    InputTag_Let("");
    InputInd_Let("");
    OperationFrameState& s = Operations();
    s.InputField.clear();
    s.FakeSlp = false;
    HeadingEngineState& h = HeadingState();
    h.VernacularReferenceLine.clear();
    EngineOption::SetTextToUseIn670b("");
    h.SeriesStatementList.clear();
    h.ChosenSeriesStatement.clear();
    EngineOption::SetNo670b(false);
    PellworthState().IndirectSubdivisionAllowed = false;
    EngineOption::SetInputStatusOfTerminalFullStop(0);
    PellworthState().NonUniqueName = false;
}

void DaroridudAvirad_Initialize() {
    // Which web sources offer an 024 follows the verifier's configuration of the moment.
    PellworthClassCode::BuildWebResourceTable(true);
    // The heading engine's flags and texts, the terminal full-stop verdict among them;
    // the input tag and the full-stop setting given by the caller are options, not
    // working state, and stay.
    ResetHeadingState();
    // The 678 lines offered for another record's choice are not offered again.
    Generate678::EmptyOffered678Lines();
    OperationFrameState& s = Operations();
    s.Field008_17 = "n";
    s.TextToInspectFor670b.clear();
    s.MarcOut.Clear();
}

void SaveRdaSwitches() {
    OperationFrameState& s = Operations();
    FieldGenerationRow& row = PellworthState().FieldGenerationTable[0];
    const std::string tag = InputTag();
    if (!tag.empty() && tag[0] == '6') {
        s.SwitchesSaved = true;
        s.Saved370 = row[kSw370];
        s.Saved377 = row[kSw377];
        row[kSw370] = false;
        row[kSw377] = false;
    } else {
        s.SwitchesSaved = false;
    }
}

void RestoreRdaSwitches() {
    OperationFrameState& s = Operations();
    if (!s.SwitchesSaved) return;
    FieldGenerationRow& row = PellworthState().FieldGenerationTable[0];
    row[kSw370] = s.Saved370;
    row[kSw377] = s.Saved377;
}

void BeginOperationRun(int recordKind) {
    // How the session treats the record follows the record this operation makes; only
    // the resume treats a new record as an existing one.
    Operations().BaseRecordTypeForBehavior = Operations().BaseRecordType;
    // The record this operation makes is another record: what was changed in or noted
    // for the one before is not its own.
    Operations().RecordNotes.clear();
    Operations().ChangeOffers.clear();
    MessageCentral().ResetChanges();
    PellworthClassCode::UseFieldGenerationRowFor(recordKind);
    SaveRdaSwitches();
    PellworthClassCode::PropagateMemvarsForRdaObject();
    FillFoldersAndLanguages();
    Operations().ReturnCode = kOperationNoRecord;
}

void FillFoldersAndLanguages() {
    ApplicationPath();
    if (PellworthState().FldOrderFolder.empty()) PellworthClassCode::FldOrderFolder_Let(Operations().ApplicationPath);
    if (PellworthState().MarcLanguageCount < 0) Preview_LoadLanguageCodes();
}

void ClearVariantOffer() {
    OperationFrameState& s = Operations();
    s.VariantCandidates.clear();
    s.VariantRtf.clear();
    s.VariantInstruction.clear();
    SessionHooks::OfferVariants();
}

int EndOperationRun() {
    InputRecord1().SetMarcRecordIn("");
    ClearInputs_Sub();
    const int result = Operations().ReturnCode;
    RestoreRdaSwitches();
    return result;
}

const std::string& ApplicationPath() {
    OperationFrameState& s = Operations();
    if (s.ApplicationPath.empty()) {
        s.ApplicationPath = PellworthClassCode::ProgramFolder();
        if (!EndsWith(s.ApplicationPath, "/")) s.ApplicationPath += "/";
    }
    return s.ApplicationPath;
}

int RunTrapped(const std::string& errorPrefix, const std::function<int()>& body, std::string* errorLine) {
    // Nested operations (the 670 offer runs a create) keep the outer busy time.
    BusyScope busy;
    std::string text;
    try {
        return body();
    } catch (const ProgramError& e) {
        text = e.Text();
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "unknown error";
    }
    Operations().MarcOut.SetText(errorPrefix + text);
    if (errorLine != nullptr) *errorLine = errorPrefix + text;
    RestoreRdaSwitches();
    return kOperationError;
}
