#include "engine/authority_operations.h"
#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/engine_text.h"
#include "engine/new_formulate.h"
#include "engine/operation_frame.h"
#include "engine/operation_steps.h"
#include "engine/working_record.h"
#include "fields/music/music_fields.h"
#include "fields/note678/note678_lists.h"
#include "fields/qualifiers/heading_qualifiers.h"
#include "fields/rda/rda_assistant.h"
#include "platform/error.h"
#include "record/model/utf8_marc_record.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/working_records.h"

namespace {

const char* const kCreateError = "Authority create error: ";

// The first field of the tag, when the field after it is not another of the same tag.
bool SingleLeadingField(const Utf8MarcRecordClass& record, const std::string& tag, std::string& text) {
    const std::optional<FieldView> first = FirstField(record, tag);
    if (!first) return false;
    text = first->Text();
    bool after = false;
    for (const FieldView field : record.Fields()) {
        if (after) return field.Tag() != tag;
        after = field.Index() == first->Index();
    }
    return true;
}

void InsertDpcc(Utf8MarcRecordClass& record, const std::string& tag) {
    if (!record.FldFindFirst(tag, "")) return;
    if (record.SfdFindFirst("5", "")) record.SfdInsertBefore("5", "DPCC");
    else {
        record.FldFindFirst(tag, "");
        record.SfdAdd("5", "DPCC");
    }
}

std::string ComposerKey(Utf8MarcRecordClass& record) {
    const std::optional<FieldView> heading = FirstField(record, "100");
    if (!heading || !HasSubfield(*heading, "t")) return {};
    // The name's normalized forms are read at the cursor.
    record.FldFindFirst("100", "");
    std::string key;
    for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true)) {
        if (record.SfdCode() == "t") break;
        key += record.SfdNorm() + " ";
    }
    return TrimBlanks(key);
}

// Accepts the candidate when it carries one of the composer's number prefixes, and
// puts it in the prefix's form ("CAT1007" with "CAT" becomes "CAT 1007").
bool AcceptThematicCandidate(std::string& candidate,
                             const std::vector<std::pair<std::string, std::string>>& entries) {
    for (const auto& e : entries)
        if (!e.second.empty() && ContainsNonEmpty(candidate, e.second)) return true;
    const long length = static_cast<long>(candidate.size());
    if (length <= 1) return false;
    auto hasPrefix = [&](const std::string& p) {
        for (const auto& e : entries)
            if (e.second == p) return true;
        return false;
    };
    for (long i = 2; i <= length; ++i) {
        const char c = candidate[static_cast<size_t>(i - 2)];
        const char here = candidate[static_cast<size_t>(i - 1)];
        const bool digit = here >= '0' && here <= '9';
        const std::string p = Left(candidate, i - 1);
        const std::string rest = TrimBlanks(Mid(candidate, i));
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        if (upper >= 'A' && upper <= 'Z' && digit) {
            if (hasPrefix(p)) candidate = p + " " + rest;
            else if (hasPrefix(p + ".")) candidate = p + "." + rest;
            else return false;
            return true;
        }
        if (c == '.' && digit) {
            if (!hasPrefix(TrimBlanks(p))) return false;
            candidate = TrimBlanks(p) + " " + rest;
            return true;
        }
        if (c == ' ' && digit) {
            const std::string q = TrimBlanks(p);
            if (hasPrefix(q)) candidate = q + " " + rest;
            else if (hasPrefix(q + ".")) candidate = q + ". " + rest;
            else return false;
            return true;
        }
    }
    return false;
}

// Steps 1 to 21, inside the error trap.
int CreateMainBody(const SlotRecord& input, bool& stopBeforeRda, std::string& composerKey, bool& has382) {
    OperationFrameState& ops = Operations();
    PellworthClassCodeState& o = PellworthState();

    ops.OperationKind = 1;
    ops.BaseRecordType = 1;
    ops.RotationTextLast = 0;
    ops.AppliedReferenceCorrections = "\n";
    DaroridudAvirad_Initialize();
    ops.Kept383Text.clear();
    ops.Kept384Text.clear();
    // An offered 670 belongs to the session of the record it was made for.
    ops.Exposed670.clear();
    ops.Exposed670Notes.clear();
    ClearVariantOffer();
    // The 678 notes collected for another record are not this one's.
    Generate678::EmptyCollected678List();
    Music650To382::SetParm_Music382TargetRecordIsAuthority(true);

    BeginOperationRun(1);

    if (input.HoldsNoRecord()) {
        RestoreRdaSwitches();
        RaiseError(1000, kOperationSource, "No MarcIn1 provided");
    }
    Utf8MarcRecordClass& source = InputRecord1();
    input.CopyInto(source);
    has382 = !source.FindFields("382").empty();

    const FieldGenerationRow& row = o.FieldGenerationTable[0];
    if (InputTag() == "240" || InputTag() == "245") {
        std::string text;
        if (row[kSw383] && SingleLeadingField(source, "383", text)) ops.Kept383Text = text;
        if (row[kSw384] && SingleLeadingField(source, "384", text)) ops.Kept384Text = text;
    }

    const std::string kind = source.MarcRecordFormat();
    if (kind.size() != 1 || !ContainsNonEmpty("ABDFMPSU", kind)) {
        RestoreRdaSwitches();
        RaiseError(1001, kOperationSource, "MarcIn1 not a bibliographic or authority record");
    }
    if (o.Nuc.empty()) o.Nuc = "???";

    Utf8MarcRecordClass& out = OutputRecord();
    out.SetNuc(o.Nuc);
    out.SetCharacterSetOut(source.CharacterSetOut());
    out.NewRecord("z", "m");
    out.Change008Value(39, Left(o.DefaultCatalogingSourceCode + " ", 1));
    if (o.FixedFieldsContainOnlyNacoValues && out.Get008Value(39, 1) == "d")
        out.Change008Value(39, o.Nuc == "DLC" ? " " : "c");

    NewFormulate();

    composerKey = ComposerKey(out);

    // 008/11 from the subject system option, unless a thesaurus named by $2 already
    // settled it (008/11 "z" with 040 $f).
    bool thesaurusGiven = false;
    if (const std::optional<FieldView> field040 = FirstField(out, "040")) {
        std::string f;
        thesaurusGiven = FirstSubfield(*field040, "f", f);
    }
    if (!thesaurusGiven) {
        const std::string& code = o.DefaultSubjectSystemCode;
        out.Change008Value(11, Left(code.empty() ? "a" : code, 1));
        if (Left(code, 1) == "z" && code.size() > 1 && out.FldFindFirst("040", "")) out.SfdAdd("f", Mid(code, 2));
    }

    const std::string s12 = out.Get008Value(12, 1);
    if (!s12.empty() && ContainsNonEmpty("abcz", s12)) {
        if (o.NewRecordCreate430ForSeriesP && out.FldFindFirst("130", "") && out.SfdMoveLast(true) &&
            out.SfdCode() == "p") {
            const std::string p = out.SfdText();
            const std::string pForm = out.SfdNorm();
            bool present = false;
            for (bool more = out.FldFindFirst("430", ""); more && !present; more = out.FldFindNext("430", ""))
                present = out.FldNorm() == pForm;
            if (!present) {
                out.FldAddGeneric("430", " 0", Sf('a') + p);
                if (out.Get008Value(29, 1) == "n") out.Change008Value(29, "a");
            }
        }
        Parenthetical130::Add37XFrom130Qualifier(out, ScratchRecord1(), QualifierSwitchesOfRow0());
    }

    if (ops.ReturnCode == kOperationRunAgain) {
        stopBeforeRda = true;
        return kOperationRunAgain;
    }
    if (o.Add642DPCC) {
        InsertDpcc(out, "642");
        InsertDpcc(out, "645");
    }
    HandOnOutputRecordAsMarcOut();
    return ops.ReturnCode;
}

// Step 22: the RDA step. A failure raises, so that the operation's trap turns it into
// the error line: a record the pipeline broke off is never handed on as ready.
void RdaStep(bool has382) {
    OperationFrameState& ops = Operations();
    Utf8MarcRecordClass& source = InputRecord1();
    LanguageOfOriginalAsLanguage(source);
    if (!ops.Candidate383Text.empty()) {
        const std::string candidate = ops.Candidate383Text;
        ops.Candidate383Text.clear();
        if (AskEngineYesNo(kOperationQuestionTitle,
                           "Does this subfield $n text represent the numeric designation of a musical "
                           "work (potential 383 field)?\n\n" + candidate)) {
            Utf8MarcRecordClass& scratch = ScratchRecord2();
            ops.MarcOut.CopyInto(scratch);
            scratch.FldAddGeneric("383", "  ", Sf('c') + candidate);
            AddThematicCode(scratch);
            HandOnAsMarcOut(scratch);
        }
    }
    if (has382) RdaAssistant::SetAuthorityAdd382(false);
    if (!RunRdaPipeline(source, PellworthState().Validator.MakeNoChange)) {
        const std::string step = RdaAssistant::AuthorityAddFieldsErrorMessage();
        RaiseError(1020, kOperationSource,
                   step.empty() ? "RDA add fields error; no message" : "RDA add fields error in step: " + step);
    }
    if (PellworthState().Validator.MakeNoChange) TakeAssistantFieldOffers(ops.ChangeOffers);
    AddGatheredSuperiorsToExamine(ops.MarcOut.Record());
}

// What one create changes for its own run only, put back on every road out: the
// assistant's 382 switch, and a numeric-designation candidate nobody settled (it
// belongs to this record, never to the next one).
class CreateRunScope {
public:
    CreateRunScope() : add382_(RdaAssistant::AuthorityAdd382()) {}
    ~CreateRunScope() {
        RdaAssistant::SetAuthorityAdd382(add382_);
        Operations().Candidate383Text.clear();
    }
    CreateRunScope(const CreateRunScope&) = delete;
    CreateRunScope& operator=(const CreateRunScope&) = delete;

private:
    bool add382_;
};

// Step 24: a thematic index number the RDA step left as a candidate.
void ThematicIndexStep(const std::string& composerKey) {
    OperationFrameState& ops = Operations();
    if (ops.Candidate383Text.empty()) return;
    std::string candidate = ops.Candidate383Text;
    const auto entries = PellworthMusicFieldsEtc::ComposerThematicEntries(composerKey);
    bool accepted = !entries.empty() && AcceptThematicCandidate(candidate, entries);
    if (!accepted &&
        !AskEngineYesNo(kOperationQuestionTitle, "Is this a thematic index number, for the 383 field? \n\n" + candidate))
        return;
    Utf8MarcRecordClass& record = InputRecord1();
    ops.MarcOut.CopyInto(record);
    if (record.FldFindFirst("383", "")) {
        if (InStrNoCase(record.FldText(), candidate) > 0 && record.SfdFindFirst("a", "")) record.SetSfdCode("c");
    } else {
        record.FldAddGeneric("383", "  ", Sf('c') + candidate);
    }
    AddThematicCode(record);
    ops.Candidate383Text.clear();
    HandOnAsMarcOut(record);
}

}  // namespace

namespace {

int RunCreate(const SlotRecord& input, HandedBackRecords* made) {
    RefuseWhileQuestionOpen("DaroridudAvirad_Sub");
    OperationFrameState& ops = Operations();
    CreateRunScope scope;
    return RunTrapped(kCreateError, [&] {
        bool stopBeforeRda = false;
        bool has382 = false;
        std::string composerKey;
        CreateMainBody(input, stopBeforeRda, composerKey, has382);
        if (!stopBeforeRda) {
            RdaStep(has382);
            if (ops.MarcOut.HoldsNoRecord()) {
                ops.ReturnCode = kOperationNoRecord;
            } else {
                ThematicIndexStep(composerKey);
                ops.ReturnCode = kOperationDone;
            }
        }
        // Taken before the end of the run empties the inputs.
        if (made != nullptr && ops.ReturnCode == kOperationDone) made->Record = TakeOutOf(ops.MarcOut);
        return EndOperationRun();
    }, made != nullptr ? &made->ErrorLine : nullptr);
}

}  // namespace

int DaroridudAvirad_Sub(const SlotRecord& input) { return RunCreate(input, nullptr); }

int DaroridudAvirad_Sub(SlotRecord input, HandedBackRecords& made) {
    const int code = RunCreate(input, &made);
    if (code == kOperationDone) made.Source = std::move(input);
    return code;
}
