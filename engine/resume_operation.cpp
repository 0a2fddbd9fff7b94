#include "engine/authority_operations.h"
#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/engine_text.h"
#include "engine/heading_state.h"
#include "engine/operation_frame.h"
#include "engine/session_hooks.h"
#include "engine/working_record.h"
#include "fields/note678/note678_lists.h"
#include "platform/error.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/working_records.h"
#include "web/resources/web_resource_table.h"
#include "web/verification/web_verifier.h"

namespace {


bool IsBibliographicKind(const std::string& kind) { return kind.size() == 1 && ContainsNonEmpty("BDFMPSU", kind); }

// Whether the record added is offered as a 670 source: one whose text's Leader/06 is not
// "z" (a held record's leader is the one its text is written with, an octet that is no
// printable ASCII written as a blank), told without writing it.
bool IsOfferedAsSource(const SlotRecord& record) {
    if (record.TextUnread()) {
        const std::string& text = record.Text();
        return text.size() > 6 && text[6] != 'z';
    }
    if (record.TextEmpty()) return false;
    const std::string& leader = record.Record().Leader();
    return leader.size() <= 6 || leader[6] != 'z';
}

// Puts an option back on every road out.
class SavedBool {
public:
    SavedBool(bool& target, bool value) : target_(target), saved_(target) { target_ = value; }
    ~SavedBool() { target_ = saved_; }
    SavedBool(const SavedBool&) = delete;
    SavedBool& operator=(const SavedBool&) = delete;

private:
    bool& target_;
    bool saved_;
};

}  // namespace

void SetResumeRecords(SlotRecord authorityRecord, SlotRecord bibliographicRecord) {
    PellworthState().ResumeAuthorityRecord.Record = std::move(authorityRecord);
    PellworthState().ResumeBibliographicRecord.Record = std::move(bibliographicRecord);
}

void SetResumeRecords(const std::string& authorityRecord, const std::string& bibliographicRecord) {
    SlotRecord authority, bibliographic;
    authority.SetText(authorityRecord);
    bibliographic.SetText(bibliographicRecord);
    SetResumeRecords(std::move(authority), std::move(bibliographic));
}

bool Create670Enabled() { return !Operations().Exposed670.empty(); }

int Add670_Sub(const SlotRecord& bibliographicRecord, const SlotRecord& authorityRecord, bool /*justExposeTheResults*/) {
    OperationFrameState& ops = Operations();
    // A text not yet read is refused as a driver's text is.
    if (bibliographicRecord.TextUnread()) InputRecordText(bibliographicRecord.Text());
    if (authorityRecord.TextUnread()) InputRecordText(authorityRecord.Text(), "MarcIn2");
    ops.ReturnCode = kOperationNoRecord;
    ops.Exposed670.clear();
    ops.Exposed670Notes.clear();
    if (bibliographicRecord.HoldsNoRecord()) RaiseError(1000, kOperationSource, "No MarcIn1 provided");
    Utf8MarcRecordClass& bib = InputRecord1();
    bibliographicRecord.CopyInto(bib);
    if (authorityRecord.HoldsNoRecord()) RaiseError(1005, kOperationSource, "No MarcIn2 provided");
    Utf8MarcRecordClass& authority = InputRecord2();
    authorityRecord.CopyInto(authority);
    if (!IsBibliographicKind(bib.MarcRecordFormat()) || authority.MarcRecordFormat() != "A")
        RaiseError(1006, kOperationSource, "Need one authority and one bibliographic record");

    const std::string s12 = authority.Get008Value(12, 1);
    const bool series = !s12.empty() && s12 != " " && s12 != "n" && s12 != authority.MarcFill();
    const std::optional<FieldView> heading = FirstField(authority, "1");
    if (!heading) RaiseError(1014, kOperationSource, "Authority record 2 lacks 1XX field\"");
    const std::string tag(heading->Tag()), indicators(heading->Indicators()), text = heading->Text();
    InputTag_Let(series ? "8" + Mid(tag, 2, 2) : tag);
    InputInd_Let(indicators);
    InputField_Let(text);

    // The trial record is never shown: what its formulation reported (an 046 added, a
    // reference dropped) is not about the record in the window, and goes with it.
    const MessageCentralClass::Saved messages = MessageCentral().Save();
    const int created = DaroridudAvirad_Sub(bibliographicRecord);
    MessageCentral().Restore(messages);
    // The trial's notes on its 670 go with the citation it offers, never with the record
    // in hand; those on its heading concern a record no one sees.
    ops.Exposed670Notes.clear();
    for (RecordNote& note : ops.RecordNotes)
        if (note.tag == "670") ops.Exposed670Notes.push_back(std::move(note));
    ops.RecordNotes.clear();
    if (created == kOperationNoRecord || created == kOperationRunAgain) return created;
    if (created == kOperationError) return kOperationNoRecord;
    Utf8MarcRecordClass& result = InputRecord1();
    ops.MarcOut.CopyInto(result);
    if (const std::optional<FieldView> citation = FirstField(result, "670")) {
        ops.Exposed670 = std::string(citation->Tag()) + std::string(citation->Indicators()) + citation->Text();
        // The offer's notes concern the offered 670 and no other.
        for (RecordNote& note : ops.Exposed670Notes) note.fieldText = citation->Text();
        return kOperationDone;
    }
    return kOperationNoRecord;
}

int AuthorityResume_Sub(const std::string& thirdRecord, HandedBackRecords& made) {
    SlotRecord third;
    third.SetText(thirdRecord);
    return AuthorityResume_Sub(third, made);
}

namespace {

int ResumeRun(const SlotRecord& thirdRecord, HandedBackRecords& made) {
    OperationFrameState& ops = Operations();
    PellworthClassCodeState& o = PellworthState();
    PellworthClassCode::UseFieldGenerationRowFor(1);
    PellworthClassCode::PropagateMemvarsForRdaObject();
    ops.AppliedReferenceCorrections = "\n";
    PellworthClassCode::BuildWebResourceTable(true);
    WebVerification::Reset(InputRecord2());
    Generate678::EmptyOffered678Lines();
    // The offer of an earlier record is never carried over to this one.
    ops.Exposed670.clear();
    ops.Exposed670Notes.clear();

    // The session's records as they are held, neither written nor read here.
    SlotRecord authorityIn = o.ResumeAuthorityRecord.Record.Copy();
    SlotRecord bibliographicIn = o.ResumeBibliographicRecord.Record.Copy();
    int result = RunTrapped("Authority resume error #1: ", [&] {
        Utf8MarcRecordClass authority;
        authority.SetUseDoubleWidthDiacritics(o.UseDoubleWidthDiacritics);
        authorityIn.CopyInto(authority);
        SessionHooks::FillAuthoritySlot(authorityIn);
        if (!bibliographicIn.TextEmpty()) {
            Utf8MarcRecordClass bib;
            bibliographicIn.CopyInto(bib);
            if (!IsBibliographicKind(bib.MarcRecordFormat()))
                RaiseError(1001, kOperationSource, "gblsResumeBibliographicRecord$ not a bibliographic or authority record");
        }
        ops.BaseRecordType = 1;
        ops.BaseRecordTypeForBehavior = 2;
        ops.RotationTextLast = 0;
        FillFoldersAndLanguages();
        ops.ReturnCode = kOperationNoRecord;
        // The open record as a driver's text is refused where it is no MARC record.
        if (authorityIn.TextUnread()) InputRecordText(authorityIn.Text(), "MarcIn2");
        if (IsOfferedAsSource(thirdRecord)) {
            SavedBool always(o.PersonalName670BAlways, true);
            // The formulation runs a create: the session values stay the resume's.
            const long kind = ops.OperationKind;
            const int type = ops.BaseRecordType, behavior = ops.BaseRecordTypeForBehavior;
            const int formulated = Add670_Sub(thirdRecord, authorityIn, true);
            ops.OperationKind = kind;
            ops.BaseRecordType = type;
            ops.BaseRecordTypeForBehavior = behavior;
            if (formulated == kOperationRunAgain) {
                EngineOption::SetInputStatusOfTerminalFullStop(HeadingState().ReturnStatusOfTerminalFullStop);
                EngineOption::SetTextToUseIn670b("");
                EngineOption::SetNo670b(true);
            }
        }
        if (o.Nuc.empty()) PellworthClassCode::Nuc_Let("???");
        return kOperationDone;
    }, &made.ErrorLine);
    if (result == kOperationError) return result;
    result = RunTrapped("Authority resume error #2: ", [&] {
        ops.ReturnCode = kOperationNoRecord;
        made.Record = std::move(authorityIn);
        made.Source = std::move(bibliographicIn);
        made.Third = thirdRecord.Text();
        ops.MarcOut.Clear();
        InputRecord1().SetMarcRecordIn("");
        ClearInputs_Sub();
        return ops.ReturnCode;
    }, &made.ErrorLine);
    return result;
}

}  // namespace

int AuthorityResume_Sub(const SlotRecord& thirdRecord, HandedBackRecords& made) { return ResumeRun(thirdRecord, made); }
