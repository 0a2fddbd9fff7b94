#include "settings/working_records.h"

#include <memory>

#include "record/model/utf8_marc_record.h"
#include "settings/pellworth_state.h"

namespace {

struct WorkingRecordsState {
    std::unique_ptr<Utf8MarcRecordClass> input1, input2, scratch1, scratch2, output;
    // Whether the output record was given the engine's field order (a record made on first
    // use, outside the engine's creation, was not).
    bool outputInEngineOrder = false;
};

WorkingRecordsState& Records() {
    static WorkingRecordsState state;
    return state;
}

// A new record object carries what the option set holds for record objects.
Utf8MarcRecordClass& Ensure(std::unique_ptr<Utf8MarcRecordClass>& slot) {
    if (!slot) {
        slot = std::make_unique<Utf8MarcRecordClass>();
        const RecordObjectValues& v = PellworthState().RecordObjects;
        slot->SetUseDoubleWidthDiacritics(v.UseDoubleWidthDiacritics);
    }
    return *slot;
}

void EngineFieldOrder(Utf8MarcRecordClass& record) {
    record.ClearFldOrder("A");
    record.SetFldOrder("A", "000", "399", 6);
    record.SetFldOrder("A", "400", "499", 5);
    record.SetFldOrder("A", "500", "599", 5);
    record.SetFldOrder("A", "600", "999", 6);
}

}  // namespace

Utf8MarcRecordClass& InputRecord1() { return Ensure(Records().input1); }
Utf8MarcRecordClass& InputRecord2() { return Ensure(Records().input2); }
Utf8MarcRecordClass& ScratchRecord1() { return Ensure(Records().scratch1); }
Utf8MarcRecordClass& ScratchRecord2() { return Ensure(Records().scratch2); }
Utf8MarcRecordClass& OutputRecord() {
    WorkingRecordsState& r = Records();
    if (!r.output) r.outputInEngineOrder = false;
    return Ensure(r.output);
}

std::unique_ptr<Utf8MarcRecordClass> TakeOutputRecord() {
    WorkingRecordsState& r = Records();
    OutputRecord();
    std::unique_ptr<Utf8MarcRecordClass> made = std::move(r.output);
    const bool engineOrder = r.outputInEngineOrder;
    Utf8MarcRecordClass& next = OutputRecord();
    if (engineOrder) EngineFieldOrder(next);
    r.outputInEngineOrder = engineOrder;
    // Taken after the engine's order, as the folder is when the engine's records are made.
    if (!made->FldOrderFolder().empty()) next.SetFldOrderFolder(made->FldOrderFolder());
    next.SetCharacterSetOut(made->CharacterSetOut());
    next.SetUseDoubleWidthDiacritics(made->UseDoubleWidthDiacritics());
    next.SetNuc(made->Nuc());
    next.SetRtfColorTableExtension(made->RtfColorTableExtension());
    next.SetFixedFieldsContainOnlyNacoValues(made->FixedFieldsContainOnlyNacoValues());
    return made;
}

bool ScratchRecordExists(int which) {
    return which == 1 ? Records().scratch1 != nullptr : which == 2 ? Records().scratch2 != nullptr : false;
}

namespace PellworthClassCode {

void CreateWorkingRecords() {
    WorkingRecordsState& r = Records();
    r.input1.reset();
    r.output.reset();
    EngineFieldOrder(InputRecord1());
    EngineFieldOrder(InputRecord2());
    EngineFieldOrder(OutputRecord());
    r.outputInEngineOrder = true;
    PushValuesIntoRecords();
}

void PushValuesIntoRecords() {
    const RecordObjectValues& v = PellworthState().RecordObjects;
    WorkingRecordsState& r = Records();
    for (auto* slot : {&r.input1, &r.input2}) {
        if (!*slot) continue;
        if (!v.CharacterSetIn.empty()) (*slot)->SetCharacterSetIn(v.CharacterSetIn);
        if (!v.CharacterSetOut.empty()) (*slot)->SetCharacterSetOut(v.CharacterSetOut);
    }
    if (r.output && !v.CharacterSetOut.empty()) r.output->SetCharacterSetOut(v.CharacterSetOut);
    for (auto* slot : {&r.input1, &r.input2, &r.scratch1, &r.output}) {
        if (*slot) (*slot)->SetUseDoubleWidthDiacritics(v.UseDoubleWidthDiacritics);
    }
}

void DiscardWorkingRecords() {
    WorkingRecordsState& r = Records();
    r.input1.reset();
    r.input2.reset();
    r.scratch1.reset();
    r.scratch2.reset();
    r.output.reset();
}

}  // namespace PellworthClassCode
