#include "engine/authority_operations.h"
#include "engine/engine_questions.h"
#include "engine/engine_text.h"
#include "engine/operation_frame.h"
#include "engine/session_hooks.h"
#include "engine/working_record.h"
#include "platform/error.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/working_records.h"

namespace {

const char* const kAllCodes = "0123456789abcdefghijklmnopqrstuvwxyz";

bool BracketedCurrent670(Utf8MarcRecordClass& record) {
    if (record.FldTag() != "670") return false;
    std::string a;
    if (!FirstSubfield(record, "a", a)) return false;
    return FirstChar(a) == '[' && LastChar(a) == ']';
}

// The person's 670 fields: after the bracketed 670 that opens the group of the 670
// holding the key, up to the next bracketed 670, a field that is not a 670, or a 670
// without $a.
void CopyPersonsGroup(Utf8MarcRecordClass& old, Utf8MarcRecordClass& out, const std::string& key) {
    bool found = false;
    for (bool more = old.FldFindFirst("670", ""); more; more = old.FldFindNext("670", "")) {
        YieldToEvents();
        if (ContainsNonEmpty(old.FldText(), key)) {
            found = true;
            break;
        }
    }
    if (!found) return;
    bool bracketed = BracketedCurrent670(old);
    while (!bracketed && old.FldMovePrev(true)) bracketed = BracketedCurrent670(old);
    // Without a bracketed 670 before it, the group cannot be told from the others:
    // nothing is copied.
    if (!bracketed) return;
    std::vector<OperationFrameState::Variant> group;
    while (old.FldMoveNext(true)) {
        YieldToEvents();
        std::string a;
        if (old.FldTag() != "670" || !FirstSubfield(old, "a", a) || BracketedCurrent670(old)) break;
        group.push_back({old.FldTag(), old.FldInd(), old.FldText()});
    }
    for (const auto& f : group) out.FldAddGeneric(f.tag, f.indicators, f.text);
}

int UndifferentiateBody() {
    OperationFrameState& ops = Operations();
    PellworthClassCodeState& o = PellworthState();
    ops.OperationKind = 3;
    SessionHooks::SetSessionHeadingType(4);
    ops.BaseRecordType = 2;
    ops.AppliedReferenceCorrections = "\n";
    DaroridudAvirad_Initialize();
    BeginOperationRun(1);
    if (ops.MarcIn1.empty()) RaiseError(1000, kOperationSource, "No MarcIn1 provided");
    if (ops.InputField.empty()) RaiseError(1000, kOperationSource, "No InputField provided");

    Utf8MarcRecordClass& old = InputRecord1();
    old.SetMarcRecordIn(ops.MarcIn1);
    ops.MarcOut = ops.MarcIn1;
    if (old.MarcRecordFormat() != "A") RaiseError(1001, kOperationSource, "MarcIn1 not a bibliographic or authority record");
    std::string lccn;
    if (old.FldFindFirst("010", "") && FirstSubfield(old, "a", lccn)) lccn = Trim(lccn);
    if (o.Nuc.empty()) PellworthClassCode::Nuc_Let("???");

    Utf8MarcRecordClass& out = OutputRecord();
    out.SetNuc(o.Nuc);
    out.SetCharacterSetOut(old.CharacterSetOut());
    out.NewRecord("z", "m");
    if (!lccn.empty())
        out.FldAddGeneric("667", "  ", "Formerly on undifferentiated name record: " + CollapseBlanks(lccn));
    if (!out.FldFindFirst("040", "")) out.FldAddGeneric("040", "  ", Sf('a') + o.Nuc + Sf('c') + o.Nuc);
    if (out.FldFindFirst("040", "") && !out.SfdFindFirst("b", "")) {
        out.FldFindFirst("040", "");
        out.SfdAdd("b", "eng");
    }
    if (out.FldFindFirst("040", "") && !out.SfdFindFirst("e", "")) {
        out.FldFindFirst("040", "");
        out.SfdAdd("e", "rda");
    }
    const std::pair<int, const char*> fixed[] = {{6, "n"},  {8, " "},  {10, "z"}, {11, "a"}, {12, "n"},
                                                 {13, "n"}, {14, "aab"}, {17, "n"}, {28, " "}, {29, "n"},
                                                 {31, "a"}, {32, "a"}, {33, "a"}, {38, " "}, {39, "c"}};
    for (const auto& [position, value] : fixed) out.Change008Value(position, value);

    if (old.FldFindFirst("1", "")) {
        const std::string tag = old.FldTag(), indicators = old.FldInd(), text = old.FldText();
        PanelAnswer answer;
        if (o.UndifferentiatedForce100Change) {
            std::string plain = ReplaceAll(old.FldTextFormatted(0, false, 10, kAllCodes, ""), "|", "$");
            answer = AskEngineFieldPanel("Improve the 100 field", tag, indicators, plain);
        }
        if (answer.ok && answer.text.size() > 5)
            out.FldAddGeneric(Left(answer.text, 3), Mid(answer.text, 4, 2), Mid(answer.text, 6));
        else
            out.FldAddGeneric(tag, indicators, text);
    }

    std::string key = ops.InputField;
    if (const long mark = InStr(key, "\xC7\x82"); mark > 0) key = Trim(Left(key, mark - 1));
    CopyPersonsGroup(old, out, key);

    ClearVariantOffer();
    bool references = false;
    for (const FieldView field : old.Fields()) {
        references = StartsWith(field.Tag(), "4") || StartsWith(field.Tag(), "5");
        if (references) break;
    }
    if (references) {
        ops.VariantInstruction = "Click on one or more lines, then click 'OK'";
        std::string list;
        for (bool more = old.FldMoveFirst(true); more; more = old.FldMoveNext(true)) {
            const std::string tag = old.FldTag();
            if ((tag != "400" && tag != "500") || !old.SfdFindFirst("a", "")) continue;
            const int pointer = old.FldPointer();
            if (old.SfdFindFirst("w", "")) old.SfdDelete(false);
            old.SetFldPointer(pointer);
            ops.VariantCandidates.push_back({"4" + Mid(tag, 2, 2), old.FldInd(), old.FldText()});
            list += "<RIVEZOZ>" + old.FldText();
        }
        Utf8MarcRecordClass drawing;
        drawing.NewRecord("a", "m");
        drawing.FldAddGeneric("582", "  ", list + "<RIVEZOZ>");
        if (drawing.FldFindFirst("582", "")) {
            std::string rtf = drawing.FldTextFormatted(10, true, o.DisplayFontSize > 0 ? o.DisplayFontSize : 10,
                                                       kAllCodes, "");
            rtf = ReplaceAll(rtf, "\\u8225?a ", "");
            ops.VariantRtf = ReplaceAll(rtf, "<RIVEZOZ>", "\\pard\\nowrap\\li500\\fi-500\\par ");
        }
        SessionHooks::OfferVariants();
    }

    std::string record = out.MarcRecordOut();
    if (SessionHooks::InvokePreviewForm(record, "", "") && ops.ReturnCode == kOperationNoRecord)
        ops.ReturnCode = kOperationHandedOver;
    return EndOperationRun();
}

}  // namespace

int AuthorityUndifferentiate_Sub() {
    RefuseWhileQuestionOpen("AuthorityUndifferentiate_Sub");
    return RunTrapped("Authority undifferentiate error: ", UndifferentiateBody);
}
