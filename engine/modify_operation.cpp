#include "engine/authority_operations.h"
#include "engine/engine_questions.h"
#include "engine/engine_text.h"
#include "engine/new_formulate.h"
#include "engine/operation_frame.h"
#include "engine/operation_steps.h"
#include "engine/session_hooks.h"
#include "engine/working_record.h"
#include "fields/music/music_fields.h"
#include "fields/qualifiers/heading_qualifiers.h"
#include "fields/rda/rda_assistant.h"
#include "platform/error.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/working_records.h"
#include "web/verification/web_verifier.h"

namespace {

const char* const kModifyError = "Authority modify error: ";


struct ModifyModule {
    bool modify046ByAssistant = false;
};

ModifyModule& ModifyState() {
    static ModifyModule module;
    return module;
}

void FirstSubfieldTo(Utf8MarcRecordClass& record, const std::string& tag, const std::string& code,
                     const std::string& newCode) {
    if (record.FldFindFirst(tag, "") && record.SfdFindFirst(code, "")) record.SetSfdCode(newCode);
}

// Whether the record has no field of the tag while its first 1XX has a subfield of the code.
bool LacksFieldWithHeadingCode(const Utf8MarcRecordClass& record, const std::string& tag, const std::string& code) {
    if (!record.FindFields(tag).empty()) return false;
    const std::optional<FieldView> heading = FirstField(record, "1");
    return heading && HasSubfield(*heading, code);
}

void MusicSteps(Utf8MarcRecordClass& record, const FieldGenerationRow& row) {
    OperationFrameState& ops = Operations();
    // 382 from the medium named in the 1XX's $m.
    if (row[kSw382] && LacksFieldWithHeadingCode(record, "382", "m")) {
        std::vector<PellworthMusicFieldsEtc::MediumEntry> media;
        std::string recast;
        const int found = PellworthMusicFieldsEtc::AnalyzeEnsembleTitle(record, media, recast);
        if ((found == 1 || found == 2) && !media.empty()) {
            if (found == 2 && record.FldFindFirst("1", "") && record.SfdFindFirst("m", "")) record.SetSfdText(recast);
            PellworthMusicFieldsEtc::AddMedium382(record, media);
        } else if (found == 4) {
            const std::string text = PellworthMusicFieldsEtc::HeadingMediumStatement382(
                record, PellworthMusicFieldsEtc::ProgramMusicConverter(PellworthState().FldOrderFolder, false));
            if (!text.empty()) record.FldAddGeneric("382", "0 ", text);
        }
    }
    // 383.
    if (row[kSw383] && record.FindFields("383").empty()) {
        if (RdaAddExtraFields::Add383NumericDesignation(record, ops.Candidate383Text) == 1) {
            ops.Candidate383Text.clear();
        } else if (!ops.Candidate383Text.empty()) {
            const std::string candidate = ops.Candidate383Text;
            if (AskEngineYesNo(kOperationQuestionTitle, "Is this a thematic index number, for the 383 field? \n\n" + candidate)) {
                if (const std::optional<FieldView> field383 = FirstField(record, "383")) {
                    if (InStrNoCase(field383->Text(), candidate) > 0 && HasSubfield(*field383, "a")) {
                        FirstSubfieldTo(record, "383", "a", "c");
                        AddThematicCode(record);
                    }
                } else {
                    record.FldAddGeneric("383", "  ", Sf('c') + candidate);
                }
                ops.Candidate383Text.clear();
            }
        }
    }
    PellworthMusicFieldsEtc::Add383ThematicIndexCode(record);
    if (row[kSw384] && LacksFieldWithHeadingCode(record, "384", "r")) RdaAddExtraFields::Add384Key(record);
}

// The cataloguer's agency as the record's modifying agency (040 $d), unless it is the
// last one already ("$aDLC$beng$cDLC$dOCoLC" modified by DLC gains "$dDLC").
void AddModifyingAgency(Utf8MarcRecordClass& record, const std::string& nuc) {
    if (nuc.empty() || nuc == "???" || !record.FldFindFirst("040", "")) return;
    std::string last;
    for (const SubfieldView sub : FirstField(record, "040")->Subfields())
        if (sub.Code == "d") last = TrimBlanks(std::string(sub.Text));
    if (last != nuc) record.SetFldText(record.FldText() + Sf('d') + nuc);
}

// Steps 1 to 29; an error anywhere reaches the operation's trap.
int ModifyBody(const SlotRecord& input, HandedBackRecords* made) {
    OperationFrameState& ops = Operations();
    PellworthClassCodeState& o = PellworthState();
    ops.AppliedReferenceCorrections = "\n";
    ops.BaseRecordType = 2;
    ops.OperationKind = 3;
    // The opening offers no variant fields of an earlier run.
    ClearVariantOffer();
    DaroridudAvirad_Initialize();
    BeginOperationRun(2);
    if (input.HoldsNoRecord()) {
        RestoreRdaSwitches();
        return kOperationDone;
    }

    Utf8MarcRecordClass& record = InputRecord1();
    input.CopyInto(record);
    const FieldGenerationRow& row = o.FieldGenerationTable[0];
    if (!ops.ModifyingNewRecord && !o.MakeNoChange) AddModifyingAgency(record, o.Nuc);

    // With no change allowed the validator offers the tidied LCCN instead.
    if (!o.MakeNoChange && record.FldFindFirst("010", "") && record.SfdFindFirst("a", "")) {
        const std::string tidied = TidyLccn(record.SfdText());
        if (tidied != record.SfdText()) record.SetSfdText(tidied);
    }
    SessionHooks::SetSessionHeadingType(SessionHooks::HeadingType(record));
    // The field steps; with no change allowed they run on a copy and what they would
    // have done is offered when the record opens.
    auto fieldSteps = [&](Utf8MarcRecordClass& target) {
        if (o.CoerceIncomingProvisionalEtcToFull) {
            const std::string level = target.Get008Value(33, 1);
            if (level == "c" || level == "d") target.Change008Value(33, "a");
        }
        AddGeographicFields(target);
        Parenthetical130::Add37XFrom130Qualifier(target, ScratchRecord1(), QualifierSwitchesOfRow0());
        RdaAssistant::DiscombobulateFieldsInRecord(target);

        std::vector<int> identifiers;
        for (const FieldView field : target.FindFields("024")) identifiers.push_back(field.Index());
        for (const int pointer : identifiers) {
            YieldToEvents();
            target.SetFldPointer(pointer);
            if (target.SfdFindFirst("0", "") || target.SfdFindFirst("1", "")) continue;
            target.SetFldPointer(pointer);
            WebVerification::Field024AssignOne(target);
        }
        MusicSteps(target, row);
    };
    if (o.MakeNoChange) {
        std::vector<ChangeOffer> offers = OffersFromChanges(record, fieldSteps);
        ops.ChangeOffers.insert(ops.ChangeOffers.end(), offers.begin(), offers.end());
    } else {
        fieldSteps(record);
    }
    if (o.RdaAssistant.AuthorityAdd510)
        RdaAddExtraFields::Add510ForHierarchicalSuperior(record, InputRecord2(), o.Validator.MakeNoChange);
    HandOnAsMarcOut(record);

    const std::string kind = record.MarcRecordFormat();
    if (kind.size() != 1 || !ContainsNonEmpty("ABDFMPSU", kind)) {
        RestoreRdaSwitches();
        return kOperationDone;
    }
    if (o.Nuc.empty()) PellworthClassCode::Nuc_Let("???");
    Utf8MarcRecordClass& out = OutputRecord();
    out.SetNuc(o.Nuc);
    out.SetCharacterSetOut(record.CharacterSetOut());
    out.NewRecord("z", "m");

    // The RDA step.
    LanguageOfOriginalAsLanguage(record);
    if (!ops.Candidate383Text.empty()) {
        const std::string candidate = ops.Candidate383Text;
        ops.Candidate383Text.clear();
        if (AskEngineYesNo(kOperationQuestionTitle,
                           "Does this subfield $n text represent the numeric designation of a musical work "
                           "(potential 383 field)?\n\n" + candidate)) {
            ops.MarcOut.CopyInto(record);
            record.FldAddGeneric("383", "  ", Sf('c') + candidate);
            AddThematicCode(record);
            HandOnAsMarcOut(record);
        }
    }
    const bool had046 = !record.FindFields("046").empty();
    if (!RunRdaPipeline(record, o.Validator.MakeNoChange)) {
        const std::string step = RdaAssistant::AuthorityAddFieldsErrorMessage();
        RaiseError(1021, kOperationSource,
                   step.empty() ? "RDA add fields error; no message" : "RDA add fields error in step: " + step);
    }
    if (o.Validator.MakeNoChange) TakeAssistantFieldOffers(ops.ChangeOffers);
    if (!had046) {
        ops.MarcOut.CopyInto(record);
        if (!record.FindFields("046").empty()) ModifyState().modify046ByAssistant = true;
    }
    AddGatheredSuperiorsToExamine(ops.MarcOut.Record());

    ops.ReturnCode = kOperationDone;
    // Taken before the end of the run empties the inputs.
    if (made != nullptr) made->Record = TakeOutOf(ops.MarcOut);
    return EndOperationRun();
}

}  // namespace

std::string TidyLccn(const std::string& text) {
    long digit = 0;
    for (long i = 1; i <= static_cast<long>(text.size()); ++i) {
        const char c = text[static_cast<size_t>(i - 1)];
        if (c >= '0' && c <= '9') {
            digit = i;
            break;
        }
    }
    if (digit == 0) return text;
    const std::string prefix = TrimBlanks(Left(text, digit - 1));
    const std::string number = TrimBlanks(Mid(text, digit));
    if (prefix.empty()) return text;
    if (number.size() == 8) return Left(prefix + "   ", 3) + number + " ";
    if (number.size() == 10) return Left(prefix + "  ", 2) + number;
    return text;
}

bool Modify046ByAssistant() { return ModifyState().modify046ByAssistant; }
void ClearModify046ByAssistant() { ModifyState().modify046ByAssistant = false; }

int AuthorityModify_Sub(const SlotRecord& input, bool& /*fromFileMenu*/) {
    RefuseWhileQuestionOpen("AuthorityModify_Sub");
    return RunTrapped(kModifyError, [&] { return ModifyBody(input, nullptr); });
}

int AuthorityModify_Sub(const SlotRecord& input, bool& /*fromFileMenu*/, HandedBackRecords& made) {
    RefuseWhileQuestionOpen("AuthorityModify_Sub");
    return RunTrapped(kModifyError, [&] { return ModifyBody(input, &made); }, &made.ErrorLine);
}
