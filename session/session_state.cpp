#include "session/session_state.h"

#include <algorithm>
#include <memory>

#include "engine/authority_operations.h"
#include "engine/operation_frame.h"
#include "engine/session_hooks.h"
#include "record/model/utf8_marc_record.h"
#include "session/editing/editing_commands.h"
#include "session/preview.h"
#include "session/session_services.h"
#include "settings/working_records.h"

// The record operations ask this session for heading types.
void InstallSessionOperationHooks() {
    SessionHooks::SetHeadingTypeClassifier(
        [](Utf8MarcRecordClass& record) { return SessionFields().Preview_HeadingType(record); });
    // The variant 4XX fields an operation offers the opening (none: the list is emptied).
    SessionHooks::SetVariantOfferSink([] {
        const OperationFrameState& ops = Operations();
        FieldsToSelect& list = Session().NewVariantsToSelect;
        list.Count = 0;
        list.Chosen.clear();
        list.Candidates.clear();
        list.Instruction = ops.VariantInstruction;
        for (const OperationFrameState::Variant& v : ops.VariantCandidates) list.Add({v.tag, v.indicators, v.text});
        list.Rtf = ops.VariantRtf;
    });
    // The resume shows the open record in the authority slot before the session re-opens.
    SessionHooks::SetAuthoritySlotFiller([](const SlotRecord& held) {
        auto& slot = Session().SessionSlots[0];
        Utf8MarcRecordClass record;
        held.CopyInto(record);
        slot.Record = held.Copy();
        slot.RtfDisplay = Preview_SlotDisplayRtf(record);
        slot.ShortDisplay = Preview_CopyHeldRecord(record, MyScratchRecord());
    });
    // The create operation completes the references of the record it formulated.
    SessionHooks::SetMissing400Adder([](Utf8MarcRecordClass& record) {
        Preview_AddMissing400Fields(record, 0, SessionFields().Preview_HeadingType(record));
    });
}

namespace {

std::unique_ptr<PellmoreUtf8PreviewState> CreateState() {
    return std::make_unique<PellmoreUtf8PreviewState>();
}

std::unique_ptr<PellmoreUtf8PreviewState>& StateHolder() {
    static std::unique_ptr<PellmoreUtf8PreviewState> state = CreateState();
    return state;
}

int& StepDepth() {
    static int depth = 0;
    return depth;
}

}  // namespace

PellmoreUtf8PreviewState& Session() { return *StateHolder(); }
void ResetSessionState() {
    StateHolder() = CreateState();
    // The operation values the session reads start afresh with it.
    Operations().OperationKind = 0;
    Operations().BaseRecordType = 0;
    Operations().BaseRecordTypeForBehavior = 0;
    ClearModify046ByAssistant();
}

Utf8MarcRecordClass& MyMarcRecord1() { return InputRecord1(); }
Utf8MarcRecordClass& MyMarcRecord2() { return InputRecord2(); }
Utf8MarcRecordClass& MyScratchRecord() { return ScratchRecord1(); }
Utf8MarcRecordClass& MyScratchRecord2() { return ScratchRecord2(); }
Utf8MarcRecordClass& MyOutputRecord() { return OutputRecord(); }

void FieldsToSelect::Add(const FieldToSelect& candidate) {
    ++Count;
    if (Count > Capacity) Capacity += 10;
    if (static_cast<int32_t>(Candidates.size()) < Capacity + 1) Candidates.resize(static_cast<size_t>(Capacity) + 1);
    Candidates[static_cast<size_t>(Count)] = candidate;
}

void SessionEnable(const std::string& name, bool enabled) {
    auto& list = Session().Enabled;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == name; });
    if (it == list.end())
        list.emplace_back(name, enabled);
    else
        it->second = enabled;
    View().SetEnabled(name, enabled);
}

bool SessionEnabled(const std::string& name) {
    for (const auto& [entry, enabled] : Session().Enabled)
        if (entry == name) return enabled;
    return false;
}

void SessionShowMessageList() {
    View().SetMessageLines(Session().MessageLines);
    View().SetMessageListLayout(Session().MessageList);
}

void SessionSelectMessageLine(int index) {
    Session().SelectedMessageLine = index;
    View().SelectMessageLine(index);
}

bool MessageLineIsValidationMessage(int index) {
    const auto& lines = Session().MessageLines;
    if (index < 1 || index >= static_cast<int>(lines.size())) return false;
    for (int i = index - 1; i >= 0; --i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        if (line == "-- VERIFICATION --" || line == "-- CHANGES MADE --" ||
            line == "-- NOT VERIFIED BECAUSE $2 NOT RECOGNIZED --" || line == "-- WEB SERVICES --" ||
            line == kLoadReportHeader)
            return false;
    }
    return true;
}

SessionStepGuard::SessionStepGuard() { ++StepDepth(); }
SessionStepGuard::~SessionStepGuard() { --StepDepth(); }
bool SessionStepRunning() { return StepDepth() > 0; }
